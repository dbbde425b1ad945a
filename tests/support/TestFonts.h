#pragma once
// Tests whose figures hold for the templates' face, Tahoma as the setup script installs it (a
// face with Windows' Tahoma's metrics), are skipped where it is missing.
#include <gtest/gtest.h>

#include "Faces.h"

#define QX3_REQUIRE_TEMPLATE_FACE()                                                                \
    do {                                                                                           \
        if (qx3::docx::PrintingFamily({}) != "Tahoma")                                             \
            GTEST_SKIP() << "Tahoma is not installed (scripts/setup.sh installs it); the "         \
                            "figures of this test are Tahoma's";                                   \
    } while (false)
