/*
 * Drives oTypeAheadBox through simulated keys, pointer events, focus changes and window changes,
 * and checks what the user sees: which rows show, which row is highlighted, where the results
 * window sits and what Click reports. Most tests use the TypeAheadBoxTest fixture, which puts the
 * box on an active dialog with a default button and three items. A few tests build their own plain
 * window, where a dialog's own key handling or a panel around the box would change what is being
 * tested. Items are always added through the INimbletypeTypeAheadBox interface, and rows are read
 * back through ShownRows and each row's item.
 */
#include "oTypeAheadBox.h"

#include <memory>

#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TextInk.h"
#include "oTypeAheadBoxResult.h"

using Nimbletype::ItemPtr;
using Nimbletype::oTypeAheadBox;
using Nimbletype::oTypeAheadBoxResult;

namespace {

// The box as a host sees it: through its interface, where the default arguments are.
INimbletypeTypeAheadBox& Items(oTypeAheadBox* box) {
    // The reference has the interface as its static type, so a call such as AddItem(text) is
    // resolved against the interface's declaration and takes its default arguments.
    return *box;
}

// Shows the window, makes it active and waits for the platform to confirm this. It returns false
// if activation never arrives, and callers assert on that so that no focus check runs against an
// inactive window.
bool Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// The box on a dialog with a default button, as a host shows it, holding Oak, oakum and Cork.
class TypeAheadBoxTest : public testing::Test {
protected:
    // The order matters: the box and the button go in a zero-margin layout, the items are added,
    // the window is activated, and focus is given last so that the box's text field holds it.
    void SetUp() override {
        host = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(host.get());
        box = new oTypeAheadBox(host.get());
        button = new QPushButton(QStringLiteral("Save"), host.get());
        // A default button lets the tests show that Return and Enter are taken by the box rather
        // than pressing Save.
        button->setDefault(true);
        // The box along the dialog's bottom edge, so its rows lie wholly outside the dialog: the
        // headless platform sends the pointer to the first window under it, not the topmost.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(button);
        layout->addWidget(box);
        for (const char* text : {"Oak", "oakum", "Cork"})
            Items(box).AddItem(text);
        // A fatal assertion in SetUp skips the test body, so no test runs with an inactive dialog.
        ASSERT_TRUE(Activate(host.get()));
        box->setFocus();
        // Focus given to the box must land in its line edit, because Type and Press send their
        // keys straight there.
        ASSERT_TRUE(box->txtText->hasFocus());
    }

    // keyClicks sends a press and a release for each character, so every letter refilters the rows
    // just as typing would.
    void Type(const QString& text) { QTest::keyClicks(box->txtText, text); }
    void Press(Qt::Key key) { QTest::keyClick(box->txtText, key); }

    // The texts come in the order ShownRows returns them, which the first test shows to be top to
    // bottom.
    QStringList ShownTexts() const {
        QStringList texts;
        for (oTypeAheadBoxResult* row : box->ShownRows())
            texts << row->Item()->Text();
        return texts;
    }
    // Returns the first highlighted row's text, or an empty string when no row is highlighted, so
    // a test can check for no highlight by comparing with "".
    QString SelectedText() const {
        for (oTypeAheadBoxResult* row : box->ShownRows()) {
            if (row->Selected())
                return row->Item()->Text();
        }
        return {};
    }
    // Looks at the results window itself, so a hidden window counts as no rows shown even when row
    // widgets still exist.
    bool RowsShown() const { return box->ResultsWindow()->isVisible(); }

    std::unique_ptr<QDialog> host;
    oTypeAheadBox* box = nullptr;
    QPushButton* button = nullptr;
};

// "o" matches all three items: case is ignored, and the letters may fall anywhere in the text, as
// in Cork. The first row is highlighted at once.
TEST_F(TypeAheadBoxTest, TypingShowsMatchingRowsDirectlyUnderTheBox) {
    Type("o");
    ASSERT_TRUE(RowsShown());
    EXPECT_EQ(ShownTexts(), (QStringList{"Oak", "oakum", "Cork"}));
    EXPECT_EQ(SelectedText(), "Oak");

    const QWidget* window = box->ResultsWindow();
    // The results window is placed in global coordinates at the box's bottom-left corner.
    EXPECT_EQ(window->geometry().topLeft(), box->mapToGlobal(QPoint(0, box->height())));
    EXPECT_EQ(window->width(), box->width());
    // The rows stack with no gaps. Rows 20 pixels tall sit at 0, 20 and 40, and the window is then
    // 60 tall.
    int offset = 0;
    for (oTypeAheadBoxResult* row : box->ShownRows()) {
        EXPECT_EQ(row->geometry(), QRect(0, offset, box->width(), row->height()));
        offset += row->height();
    }
    EXPECT_EQ(window->height(), offset);
    // Showing the rows must leave focus in the text field, or further typing would not reach it.
    EXPECT_TRUE(box->txtText->hasFocus());
}

TEST_F(TypeAheadBoxTest, TheMatchIsBoldInTheItemsOwnLetters) {
    // Oak equals the typed text once case is ignored, so it is left out and only oakum is offered.
    // The chosen-row tests below depend on this same rule.
    Type("OAK");
    ASSERT_EQ(ShownTexts(), QStringList{"oakum"});
    const oTypeAheadBoxResult* row = box->ShownRows().front();
    // The row splits its text over three labels: before the match, the match, and after it. The
    // labels show the item's own letters, "oak", not the typed "OAK".
    EXPECT_EQ(row->lblText1->text(), "");
    EXPECT_EQ(row->lblText2->text(), "oak");
    EXPECT_EQ(row->lblText3->text(), "um");
    // The bold part starts at the margin and the rest follows it on the same line.
    EXPECT_EQ(row->lblText2->x(), oTypeAheadBoxResult::kMargin);
    EXPECT_EQ(row->lblText3->y(), row->lblText2->y());
}

// The matched part reads as bold, and each part starts where the text before it ends, with no
// gap at either join: the parts' unrounded advances, summed, place them.
TEST_F(TypeAheadBoxTest, TheMatchLooksBoldAndJoinsTheRest) {
    // Clear empties the item list but leaves the typed text, as
    // SettingTextOffersMatchesAndReadsBack checks.
    box->Clear();
    Items(box).AddItem("Associates Ltd");
    Type("soc");
    ASSERT_EQ(box->ShownRows().size(), 1u);
    const oTypeAheadBoxResult* row = box->ShownRows().front();
    ASSERT_EQ(row->lblText2->text(), "soc");
    // For each string, the ink from the match label's font is compared with the ink from the first
    // label's font. The streamed text names the string that failed.
    for (const QString& text : {QStringLiteral("soc"), QStringLiteral("Associates Ltd")})
        EXPECT_GE(qx3::test::TextInk(row->lblText2->font(), text) /
                      qx3::test::TextInk(row->lblText1->font(), text),
                  qx3::test::kBoldInkRatio)
            << text.toStdString();
    // Only the sums are rounded. With a margin of 4 and advances of 13.4 and 19.4, the rest starts
    // at round(36.8) = 37, whereas rounding each advance first would give 4 + 13 + 19 = 36 and
    // leave a one-pixel gap.
    const qreal first = QFontMetricsF(row->lblText1->font()).horizontalAdvance("As");
    const qreal match = QFontMetricsF(row->lblText2->font()).horizontalAdvance("soc");
    EXPECT_EQ(row->lblText2->x(), qRound(oTypeAheadBoxResult::kMargin + first));
    EXPECT_EQ(row->lblText3->x(), qRound(oTypeAheadBoxResult::kMargin + first + match));
}

TEST_F(TypeAheadBoxTest, ADescriptionAddsASecondLine) {
    box->Clear();
    Items(box).AddItem("Oak");
    Items(box).AddItem("Oak tree", "A broad-leaved tree");
    Type("oa");
    const std::vector<oTypeAheadBoxResult*> rows = box->ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    // A row without a description is one text line plus a margin above and below it. A description
    // adds its label's height on top of that.
    const int line = rows[0]->lblText1->height();
    EXPECT_EQ(rows[0]->height(), line + 2 * oTypeAheadBoxResult::kMargin);
    EXPECT_EQ(rows[1]->height(), rows[0]->height() + rows[1]->lblDescription->height());
    EXPECT_EQ(rows[1]->lblDescription->text(), "A broad-leaved tree");
    // isVisibleTo is measured against the row rather than the screen, so it does not depend on
    // whether the results window is showing.
    EXPECT_TRUE(rows[1]->lblDescription->isVisibleTo(rows[1]));
    EXPECT_FALSE(rows[0]->lblDescription->isVisibleTo(rows[0]));
}

TEST_F(TypeAheadBoxTest, KeysChooseARowRaisingClickOnce) {
    QSignalSpy clicks(box, &oTypeAheadBox::Click);
    QSignalSpy pressed(button, &QPushButton::clicked);
    Type("o");
    // Down moves the highlight one row at a time and stops at the last row rather than wrapping
    // round. Up moves it back.
    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedText(), "oakum");
    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedText(), "Cork");
    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedText(), "Cork");
    Press(Qt::Key_Up);
    EXPECT_EQ(SelectedText(), "oakum");
    EXPECT_EQ(box->Text(), "o") << "the arrows change the highlight only";

    // Return chooses the highlighted row. Click fires once with its item, the text becomes the
    // item's text with the cursor at its end (5 for "oakum"), and the key never reaches the
    // default button.
    Press(Qt::Key_Return);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<ItemPtr>()->Text(), "oakum");
    EXPECT_EQ(box->Text(), "oakum");
    EXPECT_EQ(box->txtText->cursorPosition(), 5);
    EXPECT_FALSE(RowsShown()) << "nothing else matches the chosen text";
    EXPECT_TRUE(box->txtText->hasFocus());
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(host->isVisible());
}

// Without the box taking these keys, Enter or Return would press Save and accept the dialog. A
// dialog's result stays Rejected until it is accepted, so Rejected together with still-visible
// shows that no key closed it.
TEST_F(TypeAheadBoxTest, EnterNeverReachesTheDefaultButton) {
    QSignalSpy pressed(button, &QPushButton::clicked);
    QSignalSpy clicks(box, &oTypeAheadBox::Click);
    Press(Qt::Key_Enter); // nothing typed, nothing selected
    Type("x");
    Press(Qt::Key_Return); // typed, nothing offered
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(box->txtText->hasFocus());
    EXPECT_EQ(host->result(), QDialog::Rejected);
    EXPECT_TRUE(host->isVisible());
}

TEST_F(TypeAheadBoxTest, SettingTextOffersMatchesAndReadsBack) {
    // SetText refilters just as typing does: "ak" occurs in Oak and oakum but not in Cork.
    box->SetText("ak");
    EXPECT_EQ(box->Text(), "ak");
    EXPECT_EQ(ShownTexts(), (QStringList{"Oak", "oakum"}));
    box->Clear();
    EXPECT_FALSE(RowsShown());
    EXPECT_EQ(box->Text(), "ak");
}

// On a plain window, since a dialog closes itself on Escape: the box gives the key no meaning.
TEST(TypeAheadBoxEscapeTest, EscapeLeavesTextAndRowsAlone) {
    QWidget host;
    auto* box = new oTypeAheadBox(&host);
    Items(box).AddItem("Oak");
    Items(box).AddItem("Cork");
    ASSERT_TRUE(Activate(&host));
    box->setFocus();
    QTest::keyClicks(box->txtText, "o");
    QTest::keyClick(box->txtText, Qt::Key_Down);
    QTest::keyClick(box->txtText, Qt::Key_Escape);
    EXPECT_EQ(box->Text(), "o");
    EXPECT_TRUE(box->ResultsWindow()->isVisible());
    EXPECT_EQ(box->Rows().SelectedItem()->Text(), "Cork");
}

TEST_F(TypeAheadBoxTest, RowsHideWhenTheBoxLosesFocusAndReturnWithIt) {
    Type("o");
    ASSERT_TRUE(RowsShown());
    // Moving focus to the button hides the rows at once. When focus comes back, the rows return
    // asynchronously, hence the wait of up to a second. The same three rows return because the
    // text still reads "o".
    button->setFocus();
    EXPECT_FALSE(RowsShown());
    box->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowsShown(); }, 1000));
    EXPECT_EQ(ShownTexts(), (QStringList{"Oak", "oakum", "Cork"}));
}

// The rows follow the host by its events alone: each check comes once the pending events are
// handled, long before any polling timer could have run.
void HandlePendingEvents() {
    QCoreApplication::processEvents();
}

// Activating a second top-level window hides the rows, and reactivating the host brings them back
// along with the field's focus. Each step is checked after a single pass of the event loop.
TEST_F(TypeAheadBoxTest, RowsHideWhileTheHostWindowIsNotActive) {
    Type("o");
    ASSERT_TRUE(RowsShown());
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    HandlePendingEvents();
    EXPECT_FALSE(RowsShown());

    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    HandlePendingEvents();
    EXPECT_TRUE(RowsShown());
    EXPECT_TRUE(box->txtText->hasFocus());
}

TEST_F(TypeAheadBoxTest, RowsFollowTheHostWindowWhenItMovesOrResizes) {
    Type("o");
    ASSERT_TRUE(RowsShown());
    // Compares the whole global rectangle of the results window with the strip just below the box,
    // keeping the window's own height.
    const auto underTheBox = [&] {
        return box->ResultsWindow()->geometry() ==
               QRect(box->mapToGlobal(QPoint(0, box->height())),
                     QSize(box->width(), box->ResultsWindow()->height()));
    };
    // Moving the dialog moves the box in global coordinates, while its geometry inside the dialog
    // stays the same.
    host->move(host->pos() + QPoint(40, 30));
    HandlePendingEvents();
    EXPECT_TRUE(underTheBox());
    // Resizing widens the box through the layout, so the rows must widen with it.
    host->resize(host->width() + 60, host->height() + 20);
    HandlePendingEvents();
    EXPECT_TRUE(underTheBox());
    EXPECT_EQ(box->ShownRows().front()->width(), box->width());
}

// Only a widget between the window and the box moves: the box itself neither moves nor resizes
// within its parent.
TEST(TypeAheadBoxFollowTest, RowsFollowWhenAPanelAroundTheBoxMoves) {
    QWidget host;
    host.resize(300, 200);
    auto* panel = new QWidget(&host);
    panel->setGeometry(0, 0, 200, 60);
    // The box's parent is the panel, not the window, so the rows must follow moves of any
    // ancestor.
    auto* box = new oTypeAheadBox(panel);
    box->setGeometry(10, 10, 150, box->height());
    Items(box).AddItem("Oak");
    ASSERT_TRUE(Activate(&host));
    box->setFocus();
    QTest::keyClicks(box->txtText, "o");
    ASSERT_TRUE(box->ResultsWindow()->isVisible());
    // With the panel at (30, 40) and the box at (10, 10) inside it, the box is at (40, 50) in the
    // host, so the rows start at (40, 50 + box height).
    panel->move(30, 40);
    HandlePendingEvents();
    EXPECT_EQ(box->ResultsWindow()->pos(), box->mapToGlobal(QPoint(0, box->height())));
    EXPECT_EQ(box->ResultsWindow()->pos(), host.mapToGlobal(QPoint(40, 50 + box->height())));

    // Moved to another panel, it follows the new one.
    auto* other = new QWidget(&host);
    other->setGeometry(0, 100, 200, 60);
    other->show();
    // After reparenting, the rows must follow moves of the new panel and ignore moves of the old
    // one.
    box->setParent(other);
    box->show();
    box->setFocus();
    QTest::keyClicks(box->txtText, "a");
    other->move(5, 110);
    HandlePendingEvents();
    EXPECT_EQ(box->ResultsWindow()->pos(), box->mapToGlobal(QPoint(0, box->height())));
    panel->move(0, 0); // the old panel is no longer followed
    HandlePendingEvents();
    EXPECT_EQ(box->ResultsWindow()->pos(), box->mapToGlobal(QPoint(0, box->height())));
}

// AddItem reports a full box instead of throwing, so a host may call it from any handler.
TEST(TypeAheadBoxAddItemTest, AFullBoxSaysSoWithoutAnException) {
    QWidget host;
    auto* box = new oTypeAheadBox(&host);
    INimbletypeTypeAheadBox& items = Items(box);
    Nimbletype::ItemPtr last;
    Nimbletype::AddItemError error = Nimbletype::AddItemError::None;
    // The adds run inside an event-loop callback, just as they would from a host's handler.
    QTimer::singleShot(0, &host, [&] {
        // The loop runs kMaxRows + 1 times, so the final add is one past the limit: it returns
        // null and leaves Overflow as the last error.
        for (int i = 0; i <= Nimbletype::TypeAheadBoxRows::kMaxRows; ++i)
            last = items.AddItem(QString::number(i));
        error = items.LastAddItemError();
    });
    // qWait runs the event loop, so the zero-delay timer fires before the checks below.
    QTest::qWait(50);
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(error, Nimbletype::AddItemError::Overflow);
    // After Clear there is room again, and a successful add resets the last error to None.
    items.Clear();
    EXPECT_NE(items.AddItem("Oak"), nullptr);
    EXPECT_EQ(items.LastAddItemError(), Nimbletype::AddItemError::None);
}

TEST_F(TypeAheadBoxTest, ThePointerMovesTheHighlightAndAClickChooses) {
    // Modal, as the program shows its dialogs: the rows must not be shut out by it.
    host->hide();
    // Window modality takes effect when a window is shown, which is why the dialog was hidden
    // first and is activated again here.
    host->setWindowModality(Qt::ApplicationModal);
    ASSERT_TRUE(Activate(host.get()));
    box->setFocus();
    QSignalSpy clicks(box, &oTypeAheadBox::Click);
    Type("o");
    const std::vector<oTypeAheadBoxResult*> rows = box->ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    QTest::mouseMove(box->txtText); // the pointer starts where the user typed
    // Hovering a row highlights it and clears the previous highlight. Moving onto the button,
    // outside the results window, leaves no row highlighted.
    QTest::mouseMove(rows[1], rows[1]->rect().center());
    EXPECT_EQ(SelectedText(), "oakum");
    QTest::mouseMove(rows[2], rows[2]->rect().center());
    EXPECT_EQ(SelectedText(), "Cork");
    EXPECT_FALSE(rows[1]->Selected());
    QTest::mouseMove(button, button->rect().center());
    EXPECT_EQ(SelectedText(), "") << "leaving the rows deselects them";

    // A click chooses the row under the pointer even though no key moved the highlight there.
    QTest::mouseClick(rows[2], Qt::LeftButton, {}, rows[2]->rect().center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<ItemPtr>()->Text(), "Cork");
    EXPECT_EQ(box->Text(), "Cork");
    EXPECT_TRUE(box->txtText->hasFocus());
}

TEST_F(TypeAheadBoxTest, DraggingOverARowChoosesItOnce) {
    QSignalSpy clicks(box, &oTypeAheadBox::Click);
    Type("o");
    oTypeAheadBoxResult* row = box->ShownRows().at(1);
    const QPoint centre = row->rect().center();
    // Moving a few pixels between press and release, as an unsteady hand does, must still count as
    // exactly one choice of that row.
    QTest::mousePress(row, Qt::LeftButton, {}, centre);
    QTest::mouseMove(row, centre + QPoint(2, 0));
    QTest::mouseMove(row, centre + QPoint(4, 0));
    QTest::mouseRelease(row, Qt::LeftButton, {}, centre + QPoint(4, 0));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<ItemPtr>()->Text(), "oakum");
}

// A host may release the box as soon as it is told of the choice, whether by key or by mouse.
TEST_F(TypeAheadBoxTest, TheHostMayDeleteTheBoxFromItsClickHandler) {
    // Runs once choosing by key and once by mouse. Each round deletes the box inside its handler
    // and then builds a fresh box for the next round.
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "mouse" : "key");
        QPointer<oTypeAheadBox> watched(box);
        // The QPointer becomes null once the box is destroyed, and the check after the choice
        // relies on that.
        box->ConnectClick(host.get(), [&](const ItemPtr&) { delete watched; });
        Type("o");
        // The mouse chooses row 1, oakum, and Return chooses the first row, Oak, which is
        // highlighted as soon as the rows appear.
        if (byMouse)
            QTest::mouseClick(box->ShownRows().at(1), Qt::LeftButton);
        else
            Press(Qt::Key_Return);
        EXPECT_TRUE(watched.isNull());
        // box is reassigned so that the next round, and TearDown's dialog, hold a live box.
        box = new oTypeAheadBox(host.get());
        Items(box).AddItem("Oak");
        Items(box).AddItem("oakum");
        host->layout()->addWidget(box);
        box->setFocus();
    }
}

// After Clear, keys that would move or choose do nothing, and no item is left selected.
TEST_F(TypeAheadBoxTest, ClearingWhileARowIsHighlightedLeavesNothingToChoose) {
    QSignalSpy clicks(box, &oTypeAheadBox::Click);
    Type("o");
    Press(Qt::Key_Down);
    box->Clear();
    EXPECT_FALSE(RowsShown());
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return})
        Press(key);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(box->Rows().SelectedItem(), nullptr);
}

// The next simulated click comes within the double-click time of the last one, as a user's second
// click of a double-click does.
void WithinDoubleClickTime() {
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
}

// The first click chooses Oak and sets the text to "Oak". That refilters the rows, so oakum now
// fills the same row widget. The quick second click lands on that widget and must not choose
// oakum.
TEST_F(TypeAheadBoxTest, DoubleClickingARowChoosesItNotTheRowThatTakesItsPlace) {
    QSignalSpy clicks(box, &oTypeAheadBox::Click);
    Type("oa");
    oTypeAheadBoxResult* row = box->ShownRows().at(0);
    const QPoint centre = row->rect().center();
    QTest::mouseClick(row, Qt::LeftButton, {}, centre);
    ASSERT_EQ(ShownTexts(), QStringList{"oakum"}) << "oakum now shows where Oak was";
    WithinDoubleClickTime();
    QTest::mouseClick(row, Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(box->Text(), "Oak");
}

TEST_F(TypeAheadBoxTest, TheSecondClickOfADoubleClickOnARowPressesNothingUnderIt) {
    // Choosing Cork hides the rows and uncovers a button that lay beneath them. The second press
    // of a double-click there must be swallowed, while a later ordinary click goes through.
    Type("cor");
    oTypeAheadBoxResult* row = box->ShownRows().at(0);
    const QPoint clickAt = row->mapToGlobal(row->rect().center());
    // A button of the host that the row covers.
    QPushButton under(QStringLiteral("Covered"));
    // WA_ShowWithoutActivating keeps the dialog active, so the box keeps its focus.
    under.setAttribute(Qt::WA_ShowWithoutActivating);
    // The button covers exactly the area the results window occupied.
    under.setGeometry(box->ResultsWindow()->geometry());
    under.show();
    QSignalSpy pressed(&under, &QPushButton::clicked);

    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    ASSERT_EQ(box->Text(), "Cork");
    ASSERT_FALSE(RowsShown());
    WithinDoubleClickTime();
    QTest::mouseClick(&under, Qt::LeftButton, {}, under.mapFromGlobal(clickAt));
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(box->txtText->hasFocus());

    QTest::mouseClick(&under, Qt::LeftButton, {}, under.mapFromGlobal(clickAt));
    EXPECT_EQ(pressed.count(), 1) << "a later click is the user's own";
}

} // namespace
