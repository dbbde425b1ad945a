// The windows made of accordion pages (the preferences and the disbursements) show all they hold:
// every control of an open page lies within what the page shows, below its caption band and
// inside its border, and the last of many rows of a list scrolls wholly into view.
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "../feeearners/FeeEarnersFixture.h"
#include "frmDisbursements.h"
#include "frmPreferences.h"
#include "oContentSwitcher.h"
#include "oFrame.h"
#include "oSGrid.h"

namespace qx3::test {
namespace {

// One case: a window and the page to open in it, plus the object name of the page's grid, or null
// when the page has none.
struct AccordionPage {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    int page;
    const char* grid; // the page's list, if it has one
};

// Each case builds its own window, so no page or scroll state carries over from one case to the
// next.
template <class W> std::unique_ptr<QWidget> Open() {
    return std::make_unique<W>();
}

// Disbursement pages are given by index; only pages that hold a list name a grid to scroll.
const AccordionPage kPages[] = {
    {"preferences general", Open<frmPreferences>, frmPreferences::pgGeneral, nullptr},
    {"preferences replacements", Open<frmPreferences>, frmPreferences::pgReplacements,
     "sgReplacements"},
    {"preferences rate sets", Open<frmPreferences>, frmPreferences::pgRateSets, "sgRateSets"},
    {"disbursements expert invoices", Open<frmDisbursements>, 1, "sgExpertInvoices"},
    {"disbursements experts' standard", Open<frmDisbursements>, 2, nullptr},
    {"disbursements joint instructions", Open<frmDisbursements>, 3, "sgJointInstructions"},
    {"disbursements other disbursements", Open<frmDisbursements>, 4, "sgOtherDisbursements"},
};

// What an open page shows of its content, in the page's own coordinates.
QRect ShownArea(const oFrame& page) {
    // One pixel of border is taken off each side; the caption band is cut from the top and the
    // bottom border from the height. A 400 × 300 page gives (1, kBandHeight, 398 × (300 −
    // kBandHeight − kBottomBorder)).
    return {1, oContentSwitcher::kBandHeight, page.width() - 2,
            page.height() - oContentSwitcher::kBandHeight - oFrame::kBottomBorder};
}

std::string Describe(const QRect& r) {
    return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

class AccordionPagesTest : public FeeEarnersTest {
protected:
    // Thirty rows in each list, far more than a page shows, so reaching the last one needs
    // scrolling; the test expects row 29 for this reason.
    void SetUp() override {
        for (int i = 1; i <= 30; ++i) {
            const std::string n = std::to_string(i);
            AddRateSet("Rate set " + n, "100.00");
            const auto replacement = Preferences()->AddReplacement();
            replacement->SetInputText("in" + n);
            replacement->SetOutputText("out " + n);
            Claim().AddExpertInvoice()->SetExpertType("Expert " + n);
            Claim().AddJointInstruction()->SetExpertType("Expert " + n);
            Claim().AddDisbursement()->SetDescription("Disbursement " + n);
        }
    }
};

TEST_F(AccordionPagesTest, AnOpenPageShowsEveryControlAndTheLastRowWhole) {
    for (const AccordionPage& c : kPages) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> window = c.open();
        auto* switcher = window->findChild<oContentSwitcher*>();
        // The page is switched to before showing, and the animation is stepped to its end, so
        // every geometry checked afterwards is final.
        switcher->SwitchTo(c.page);
        ASSERT_TRUE(ShowActive(*window));
        while (switcher->IsAnimating())
            switcher->AnimationTick();

        oFrame* page = switcher->Page(c.page);
        EXPECT_TRUE(switcher->rect().contains(page->geometry())) << Describe(page->geometry());
        const QRect shown = ShownArea(*page);
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Hidden controls are skipped, and so are the caption label, its shadow and the glyph,
            // which sit in the band above the shown area.
            if (!w->isVisibleTo(page) || w == page->CaptionLabel() || w == page->ShadowLabel() ||
                w == page->Glyph())
                continue;
            const QRect at(w->mapTo(page, QPoint(0, 0)), w->size());
            EXPECT_TRUE(shown.contains(at))
                << w->metaObject()->className() << " " << w->objectName().toStdString() << " at "
                << Describe(at) << " outside " << Describe(shown);
        }

        if (!c.grid)
            continue;
        QTableView* view = window->findChild<oSGrid*>(QString::fromLatin1(c.grid))->sgGrid();
        view->setFocus(Qt::MouseFocusReason);
        // Ctrl+End must move to the last row, index 29 of the thirty added, and scroll it into
        // view.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
        EXPECT_EQ(view->currentIndex().row(), 29);
        const QRect cell = view->visualRect(last);
        const QRect row(view->viewport()->mapTo(page, cell.topLeft()), cell.size());
        // The last cell must lie wholly inside the view's viewport and also inside the page's
        // shown area, in page coordinates.
        EXPECT_TRUE(view->viewport()->rect().contains(cell)) << Describe(cell);
        EXPECT_TRUE(shown.contains(row)) << Describe(row) << " outside " << Describe(shown);
    }
}

} // namespace
} // namespace qx3::test
