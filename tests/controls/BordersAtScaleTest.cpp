// Every control that draws a border keeps all four of its edges at any display scale: at 125%
// and 150% a widget's edges fall between device pixels, where a line drawn at its logical edge
// used to round off its own pixels and vanish.
#include <QLabel>
#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "BorderEdges.h"
#include "oAllPurposeBox.h"
#include "oCheckBox.h"
#include "oContentSwitcher.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oDecimalBox.h"
#include "oFrame.h"
#include "oIntegerBox.h"
#include "oLeftRightButton.h"
#include "oSGrid.h"
#include "oTimeBox.h"
#include "oTimeSpentBox.h"

namespace qx3 {
namespace {

struct Kind {
    const char* name;
    std::function<QWidget*(QWidget* host)> make;
    QSize size;           // a length of 0: the control's own
    int borders;          // borders the control draws
    bool focused = false; // the first of the four has the focus
};

QWidget* TickBox(QWidget* host, bool ticked, bool enabled) {
    auto* box = new oCheckBox(host);
    box->SetChecked(ticked);
    box->SetEnabled(enabled);
    return box;
}

QWidget* TextBox(QWidget* host, bool multiLine, int allowance) {
    auto* box = new oAllPurposeBox(host);
    box->SetMultiLine(multiLine);
    box->SetCharacterAllowance(allowance);
    box->SetText(QStringLiteral("Some text"));
    return box;
}

const Kind kKinds[] = {
    // The frame round the tick box, and its square.
    {"tick box", [](QWidget* h) { return TickBox(h, false, true); }, {}, 2},
    {"ticked box", [](QWidget* h) { return TickBox(h, true, true); }, {}, 2},
    {"disabled tick box", [](QWidget* h) { return TickBox(h, true, false); }, {}, 2},
    {"tick box its host asked to be larger",
     [](QWidget* h) {
         QWidget* box = TickBox(h, true, true);
         box->setFixedSize(21, 21);
         return box;
     },
     {},
     2},
    {"tick box with the focus", [](QWidget* h) { return TickBox(h, true, true); }, {}, 2, true},
    {"amount box with the focus", [](QWidget* h) { return new oDecimalBox(h); }, {77, 0}, 1, true},
    {"text box", [](QWidget* h) { return TextBox(h, false, 40); }, {161, 0}, 1},
    {"multi-line text box", [](QWidget* h) { return TextBox(h, true, 0); }, {203, 61}, 1},
    {"date box with its tick box",
     [](QWidget* h) {
         auto* box = new oDateBox(h);
         box->SetShowTickBox(true);
         return box;
     },
     {83, 0},
     3},
    {"amount box", [](QWidget* h) { return new oDecimalBox(h); }, {77, 0}, 1},
    {"count box", [](QWidget* h) { return new oIntegerBox(h); }, {51, 0}, 1},
    {"time box", [](QWidget* h) { return new oTimeBox(h); }, {45, 0}, 1},
    {"time-spent box", [](QWidget* h) { return new oTimeSpentBox(h); }, {}, 2},
    {"frame",
     [](QWidget* h) {
         auto* frame = new oFrame(h);
         frame->SetCaption(QStringLiteral("General"));
         return frame;
     },
     {177, 93},
     1},
    {"button",
     [](QWidget* h) { return new oCustomButton(QStringLiteral("Save"), h); },
     {73, 33},
     1},
    {"previous/next switcher",
     [](QWidget* h) {
         auto* switcher = new oLeftRightButton(h);
         switcher->SetRightEnabled(false);
         return switcher;
     },
     {131, 33},
     2},
    {"list grid",
     [](QWidget* h) {
         auto* grid = new oSGrid(h);
         grid->AddColumn(QStringLiteral("Name"), 0, 0, 100, QStringLiteral("Name"));
         return grid;
     },
     {201, 97},
     1},
    {"content switcher",
     [](QWidget* h) {
         auto* switcher = new oContentSwitcher(h);
         switcher->resize(221, 157);
         switcher->AddContent(new QLabel(QStringLiteral("First")), QStringLiteral("First"));
         switcher->AddContent(new QLabel(QStringLiteral("Second")), QStringLiteral("Second"));
         return switcher;
     },
     {221, 157},
     2},
};

// Each kind four times, a pixel further right and down and a pixel larger each time, so that
// its edges meet every rounding a scale of quarters gives.
TEST(BordersAtScaleTest, EveryControlShowsAllFourEdgesOfItsBorderAtEveryScale) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        QWidget host;
        host.resize(1200, 260);
        QPalette white = host.palette();
        white.setColor(QPalette::Window, Qt::white);
        host.setPalette(white);
        host.setAutoFillBackground(true);
        std::vector<QWidget*> controls;
        for (int k = 0; k < 4; ++k) {
            QWidget* control = controls.emplace_back(kind.make(&host));
            const int width = kind.size.width() > 0 ? kind.size.width() + k : control->width();
            const int height = kind.size.height() > 0 ? kind.size.height() + k : control->height();
            control->setGeometry(10 + k * 290 + k, 10 + k, width, height);
        }
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        if (kind.focused) {
            host.activateWindow();
            controls.front()->setFocus();
            ASSERT_TRUE(controls.front()->hasFocus());
        } else if (QWidget* focus = host.focusWidget()) {
            focus->clearFocus();
        }
        ASSERT_TRUE(test::OpenAccordions(host)); // a switcher's page opens
        EXPECT_EQ(test::BordersIn(host).size(), static_cast<size_t>(4 * kind.borders));
        for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0})
            EXPECT_EQ(test::BrokenBorders(host, scale).join(QStringLiteral("; ")).toStdString(), "")
                << "at " << scale;
    }
}

} // namespace
} // namespace qx3
