#pragma once
// Tests whose figures hold for the templates' face, Tahoma as the setup script installs it (a
// face with Windows' Tahoma's metrics), are skipped where it is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "Faces.h"

#define QX3_REQUIRE_TEMPLATE_FACE()                                                                \
    do {                                                                                           \
        if (qx3::docx::PrintingFamily({}) != "Tahoma")                                             \
            GTEST_SKIP() << "Tahoma is not installed (scripts/setup.sh installs it); the "         \
                            "figures of this test are Tahoma's";                                   \
    } while (false)

#ifdef QX3_SCRIPT_FONTS_DIR
// Tests whose figures are of the faces fonts-noto-core gives the scripts Tahoma lacks (Thai,
// Lao, Khmer, Burmese, Devanagari ...), which the setup script installs, are skipped where the
// package is missing.
#define QX3_REQUIRE_SCRIPT_FACES()                                                                 \
    do {                                                                                           \
        QX3_REQUIRE_TEMPLATE_FACE();                                                               \
        if (!std::filesystem::exists(std::filesystem::path(QX3_SCRIPT_FONTS_DIR) /                 \
                                     "NotoSansThai-Regular.ttf"))                                  \
            GTEST_SKIP() << "fonts-noto-core is not installed (scripts/setup.sh installs it)";     \
    } while (false)
#endif
