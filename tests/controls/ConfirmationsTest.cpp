/*
 * Tests the confirmation helpers: CheckForBlanks over a list of widgets, TextOf for reading a
 * widget's text, ConfirmDelete and ConfirmCancelEdit. Each test sets up a test::FakeMessageBox
 * that records every message request in `shown` and replies with the answers scripted through
 * Answer. The checks then read the recorded message, title, buttons and icon. An answer is
 * scripted only where a box is expected, so an unexpected box fails the test.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Confirmations.h"
#include "FakeModals.h"
#include "oAllPurposeBox.h"
#include "oDateBox.h"
#include "oDecimalBox.h"

namespace qx3 {
namespace {

// Table-driven: each case builds one line edit per text and expects true only when none of the
// texts is empty. For example, {"Smith", ""} gives false with a single message.
TEST(ConfirmationsTest, CheckForBlanksStopsAtTheFirstEmptyText) {
    struct Case {
        std::vector<const char*> texts;
        bool result;
    };
    const Case cases[] = {
        {{}, true},
        {{"Smith"}, true},
        {{" "}, true}, // spaces are not blank
        {{""}, false},
        {{"", ""}, false}, // one message for two blanks
        {{"Smith", ""}, false},
        {{"", "Smith"}, false},
    };
    for (const Case& c : cases) {
        // `boxes` owns the line edits for one loop pass, and `controls` holds the raw pointers
        // handed to CheckForBlanks. The edits are destroyed at the end of each pass, after every
        // check has run.
        std::vector<std::unique_ptr<QLineEdit>> boxes;
        QList<QWidget*> controls;
        for (const char* text : c.texts) {
            boxes.push_back(std::make_unique<QLineEdit>(QString::fromUtf8(text)));
            controls.push_back(boxes.back().get());
        }
        test::FakeMessageBox messages;
        // The answer is scripted only for the failing cases, because a passing check must show
        // nothing.
        if (!c.result)
            messages.Answer(mrOK);
        // Streaming the text count identifies the failing case in the output.
        EXPECT_EQ(CheckForBlanks(controls), c.result) << c.texts.size();
        // Exactly one message even for {"", ""} shows that the check stops at the first blank
        // instead of reporting each one.
        EXPECT_EQ(messages.shown.size(), c.result ? 0u : 1u);
        if (!c.result) {
            const MessageRequest& shown = messages.shown[0];
            EXPECT_EQ(shown.Message, QStringLiteral("Please complete all fields marked with a *"));
            EXPECT_EQ(shown.Title, QStringLiteral("Required Fields"));
            EXPECT_EQ(shown.Buttons, mbOK);
            EXPECT_EQ(shown.Icon, miNotice);
        }
    }
}

TEST(ConfirmationsTest, TextIsReadByNameFirstThenFromTheUsualFields) {
    QWidget ownBox; // the program's own boxes carry a "Text" property
    ownBox.setProperty("Text", QStringLiteral("31/12/29"));
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("Counsel"));
    QPlainTextEdit notes;
    notes.setPlainText(QStringLiteral("line"));
    // The three widgets are read three ways: the "Text" property, the editable combo's edit text,
    // and the plain text edit's contents.
    EXPECT_EQ(TextOf(&ownBox), QStringLiteral("31/12/29"));
    EXPECT_EQ(TextOf(&combo), QStringLiteral("Counsel"));
    EXPECT_EQ(TextOf(&notes), QStringLiteral("line"));
    // The braced list converts to QList<QWidget*>, so mixed widget types can be checked together.
    EXPECT_TRUE(CheckForBlanks({&ownBox, &combo, &notes}));

    // A widget with no text cannot be read: it does not pass as filled.
    QWidget unreadable;
    test::FakeMessageBox messages;
    messages.Answer(mrOK);
    // The plain QWidget has no "Text" property and none of the usual text fields. It counts as
    // blank even though ownBox before it is filled.
    EXPECT_FALSE(CheckForBlanks({&ownBox, &unreadable}));
}

TEST(ConfirmationsTest, TheProgramsOwnBoxesAreReadByTheirText) {
    oAllPurposeBox text;
    oDecimalBox amount;
    oDateBox date;
    text.SetText(QStringLiteral("Smith"));
    date.SetText(QStringLiteral("01/02/03"));
    EXPECT_EQ(TextOf(&text), QStringLiteral("Smith"));
    // An amount box with no text set reads "0.00", so a fresh amount box always passes as filled.
    EXPECT_EQ(TextOf(&amount), QStringLiteral("0.00"));
    EXPECT_EQ(TextOf(&date), QStringLiteral("01/02/03"));
    EXPECT_TRUE(CheckForBlanks({&text, &amount, &date}));
    text.SetText(QString());
    test::FakeMessageBox messages;
    messages.Answer(mrOK);
    // Here amount comes first and is filled. The text box, emptied with QString(), is the blank
    // that is reported.
    EXPECT_FALSE(CheckForBlanks({&amount, &text}));
}

TEST(ConfirmationsTest, ConfirmDeleteIsTrueOnlyForYes) {
    struct Case {
        int answer;
        bool result;
    };
    // Only mrYes gives true; mrOK, though an affirmative answer, gives false like mrNo.
    for (const Case& c : {Case{mrYes, true}, Case{mrNo, false}, Case{mrOK, false}}) {
        test::FakeMessageBox messages;
        messages.Answer(c.answer);
        EXPECT_EQ(ConfirmDelete(QStringLiteral("Fee Earner Group")), c.result) << c.answer;
        const MessageRequest& shown = messages.shown.at(0);
        EXPECT_EQ(shown.Message, QStringLiteral("Are you sure you wish to delete this Fee Earner Group?"));
        EXPECT_EQ(shown.Title, QStringLiteral("Delete?"));
        EXPECT_EQ(shown.Buttons, mbYesNo);
        EXPECT_EQ(shown.Icon, miQuestion);
    }
    test::FakeMessageBox messages;
    messages.Answer(mrYes);
    // The second argument switches the wording from "this" to "the selected".
    EXPECT_TRUE(ConfirmDelete(QStringLiteral("Replacement"), true));
    EXPECT_EQ(messages.shown.at(0).Message,
              QStringLiteral("Are you sure you wish to delete the selected Replacement?"));
}

TEST(ConfirmationsTest, ConfirmCancelEditAsksNothing) {
    test::FakeMessageBox messages; // any box would fail: none is scripted
    // True whether the first or the second argument is empty, and no box is shown for either.
    EXPECT_TRUE(ConfirmCancelEdit(QStringLiteral("Fee Earner Group"), QString()));
    EXPECT_TRUE(ConfirmCancelEdit(QString(), QStringLiteral("anything")));
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace qx3
