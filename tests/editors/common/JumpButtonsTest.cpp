/*
 * Checks that the jump buttons linking Disbursements, Schedule of Time and Communications show
 * their whole captions on one line and share one width. It checks this in the three real windows
 * and in a row built directly by AddChainButtons. ExpectCaptionsFit finds each button by object
 * name. It then compares the button's width, less its margins, with the caption's measured length
 * and with the width of the button before it.
 */
#include <QHBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

#include "../scheduleoftime/ScheduleFixture.h"
#include "SectionChain.h"
#include "Units.h"
#include "frmCommunications.h"
#include "frmDisbursements.h"
#include "frmScheduleOfTime.h"
#include "oCustomButton.h"

namespace qx3 {
namespace {

using test::ScheduleTest;

class JumpButtonsTest : public ScheduleTest {
protected:
    // Each button's caption fits on one line inside its margins; the buttons share one width.
    static void ExpectCaptionsFit(QWidget& window, std::initializer_list<const char*> names) {
        // -1 marks that no button has been seen yet, so the first one sets the width the rest must
        // match.
        int width = -1;
        for (const char* name : names) {
            SCOPED_TRACE(name);
            auto* button = window.findChild<oCustomButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr);
            // Room left for the text once a 45-twip margin is taken off each side.
            const int room = button->width() - 2 * TwipsToPixels(45);
            EXPECT_GE(room, button->fontMetrics().horizontalAdvance(button->Caption()));
            if (width >= 0) {
                EXPECT_EQ(button->width(), width);
            }
            width = button->width();
        }
    }
};

TEST_F(JumpButtonsTest, TheChainWindowsJumpButtonsShowTheirWholeCaptions) {
    AddFeeEarner("AB");
    {
        frmDisbursements window;
        ExpectCaptionsFit(window, {"cmdScheduleOfTime", "cmdCommunications"});
    }
    {
        frmScheduleOfTime window;
        ExpectCaptionsFit(window, {"cmdDisbursements", "cmdCommunications"});
    }
    {
        frmCommunications window;
        ExpectCaptionsFit(window, {"cmdScheduleOfTime", "cmdDisbursements"});
    }
}

TEST_F(JumpButtonsTest, AButtonGrowsToALongCaption) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    // One short and one long caption: the long one forces its button wider, and the shared-width
    // check then needs the short one to grow with it.
    AddChainButtons(&window, *row, QStringLiteral("Communications"),
                    {{QStringLiteral("Disbursements"), QStringLiteral("cmdShort"), {}},
                     {QStringLiteral("Details of Costs Awarded and Monies Received"),
                      QStringLiteral("cmdLong"),
                      {}}});
    ExpectCaptionsFit(window, {"cmdShort", "cmdLong"});
}

} // namespace
} // namespace qx3
