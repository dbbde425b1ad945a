// The title-bar buttons each kind of window asks the window manager for: the message box none,
// every other window the close box alone. On X11 the window's flags become its window-manager
// hints (what is drawn and what may be done), so the flags are what is checked here.
#include <QString>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "../feeearners/FeeEarnersFixture.h"
#include "SectionEditor.h"
#include "SectionEditors.h"
#include "frmCounsel.h"
#include "frmCounselEdit.h"
#include "frmFormSetup.h"
#include "frmMessageBox.h"
#include "frmPreferences.h"

namespace qx3 {
namespace {

using WindowButtonsTest = test::FeeEarnersTest;

TEST_F(WindowButtonsTest, EachWindowAsksForTheTitleBarButtonsItHas) {
    const struct {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        Qt::WindowType type;
        bool close;
    } cases[] = {
        {"message box", [] { return std::make_unique<frmMessageBox>(); }, Qt::Tool, false},
        {"item dialog",
         [] {
             auto dialog = std::make_unique<frmCounselEdit>();
             dialog->Initialise(nullptr);
             return std::unique_ptr<QWidget>(std::move(dialog));
         },
         Qt::Dialog, true},
        {"section editor", [] { return std::make_unique<SectionEditor>(ClientDetailsEditor()); },
         Qt::Dialog, true},
        {"list window", [] { return std::make_unique<frmCounsel>(); }, Qt::Dialog, true},
        {"form setup", [] { return std::make_unique<frmFormSetup>(); }, Qt::Dialog, true},
        {"preferences", [] { return std::make_unique<frmPreferences>(); }, Qt::Dialog, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = c.make();
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_EQ(window->windowType(), c.type);
        // Without the customising flag Qt would add the buttons of a normal window.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close);
    }
}

} // namespace
} // namespace qx3
