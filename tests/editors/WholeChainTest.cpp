// The whole chain through the real windows, as the main window's loop opens them: a new claim,
// its fee earner groups and fee earners, fifty schedule of time items entered through the item
// dialog, Jump To between the schedule of time, disbursements and communications with the grid
// focused, File > Save, and the claim opened again with the same totals.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ClaimSession.h"
#include "EditorsRegistration.h"
#include "FakeModals.h"
#include "FileCommands.h"
#include "ItemDialog.h"
#include "ListWindow.h"
#include "RecordingServices.h"
#include "ShellTestSupport.h"
#include "TempDir.h"
#include "TimeFormatting.h"
#include "TypeAheadNameBox.h"
#include "ValidatedTextBox.h"
#include "WindowDispatcher.h"
#include "clsQX3Form.h"
#include "frmScheduleOfTimeItemEdit.h"
#include "mdGetColumnTotals.h"
#include "mdGetCommsInfo.h"
#include "oCheckBox.h"
#include "oCustomButton.h"
#include "oDateBox.h"
#include "oFeeEarnerCombo.h"
#include "oFeeEarnerGroupCombo.h"
#include "oSGrid.h"
#include "oTimeBox.h"

namespace qx3::test {
namespace {

// Each window that opens writes its log line before its modal loop runs; the line schedules the
// next scripted step for that window, run once the window is the modal one.
class ScriptedWindows : public RecordingServices {
public:
    using Step = std::function<void(QDialog&)>;

    // Steps for one window name run first in, first out, one per opening of that window, so the
    // order of Then calls for a name must match the order the windows open in.
    void Then(const std::string& window, Step step) { script[window].push_back(std::move(step)); }
    // True only when every queue is empty; a step left over means its window opened fewer times
    // than it was scripted.
    bool Done() const {
        for (const auto& [window, steps] : script)
            if (!steps.empty())
                return false;
        return true;
    }

    // The base class still records every line. Only a line ending in " Opened" with text before it
    // schedules a step: "frmScheduleOfTime Opened" gives the name "frmScheduleOfTime", while a
    // bare " Opened" is skipped.
    void WriteLog(const std::string& text) override {
        RecordingServices::WriteLog(text);
        const std::string suffix = " Opened";
        if (text.size() > suffix.size() &&
            text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
            const std::string window = text.substr(0, text.size() - suffix.size());
            // A zero-delay timer runs Run from the event loop after the window's modal loop has
            // started, not inside WriteLog. Tying it to context drops the call if context is
            // destroyed first.
            QTimer::singleShot(0, &context, [this, window] { Run(window); });
        }
    }

    // Queues keyed by the window's object name, which is also the text before " Opened" in the log
    // line.
    std::map<std::string, std::deque<Step>> script;
    // Gives the posted timer calls an owner that lives exactly as long as this object.
    QObject context;

private:
    // The active modal widget must be a QDialog named after the window; otherwise it only records
    // a failure. With no step left it also rejects the window so the modal loop ends instead of
    // hanging.
    void Run(const std::string& window) {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || modal->objectName().toStdString() != window) {
            ADD_FAILURE() << window << " is not the modal window";
            return;
        }
        auto& steps = script[window];
        if (steps.empty()) {
            ADD_FAILURE() << "nothing scripted for " << window;
            modal->reject();
            return;
        }
        // The step is taken off its queue before it runs, so a nested opening of the same name
        // during the step gets the next step, not this one again.
        const Step step = std::move(steps.front());
        steps.pop_front();
        step(*modal);
        // After its step, a window whose name contains "Edit" must have closed itself. Others,
        // such as the list windows, may stay open while their later steps come.
        if (modal->isVisible() && QApplication::activeModalWidget() == modal &&
            window.find("Edit") != std::string::npos) {
            ADD_FAILURE() << window << " was left open";
            modal->reject();
        }
    }
};

// Writes the value straight into the named field through ItemDialogBase::SetValue, without typing.
// A failed ASSERT_NE returns from Set only, not from the test.
void Set(QDialog& dialog, const char* field, const QString& value) {
    auto& item = static_cast<ItemDialogBase&>(dialog);
    QWidget* control = item.Field(QString::fromLatin1(field));
    ASSERT_NE(control, nullptr) << field;
    ItemDialogBase::SetValue(control, value);
}

// A line edit has its text selected first, so the typed keys replace what was there. Other widgets
// get the keys as they stand.
void Type(QWidget* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    QTest::keyClicks(box, text);
}

// Activates the window and focuses its grid, then presses the shortcut there.
void PressInGrid(QDialog& window, oSGrid* grid, Qt::Key key) {
    // The window must be active and its grid's view must hold focus, or the Ctrl shortcut would go
    // to another widget. A failed ASSERT returns from this helper only.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->sgGrid()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(grid->sgGrid()->hasFocus());
    QTest::keyClick(grid->sgGrid(), key, Qt::ControlModifier);
}

// The fifty items: fee earner (F1 to F3), date, code, minutes and kind of time.
enum class Kind { Plain, Travel, Advocacy, Counsel, Waiting };
// One item to enter; feeEarner also indexes kGroupOf and the references array in the test.
struct Entry {
    int feeEarner; // 0-based position in the list
    QString date;
    QString code;
    int minutes;
    Kind kind;
};

// Worked case, i = 3: day 1+21%28 = 22, month 1+15%12 = 4, "22/04/2026", fee earner 0, code "res",
// 24 minutes, Counsel. Codes and kinds both follow i % 5, so each code always comes with the same
// kind.
std::vector<Entry> Entries() {
    const char* codes[] = {"dot", "hfn", "ACT", "res", "AEX"};
    std::vector<Entry> entries;
    for (int i = 0; i < 50; ++i) {
        // Entered out of date order: the grid sorts them.
        const int day = 1 + (i * 7) % 28;
        const int month = 1 + (i * 5) % 12;
        // Days stay from 1 to 28, so every date is valid in every month. Minutes are multiples of
        // 6 from 6 to 60.
        entries.push_back({i % 3,
                           QStringLiteral("%1/%2/2026")
                               .arg(day, 2, 10, QLatin1Char('0'))
                               .arg(month, 2, 10, QLatin1Char('0')),
                           QString::fromLatin1(codes[i % 5]), 6 * (1 + i % 10),
                           static_cast<Kind>(i % 5)});
    }
    return entries;
}

// Pence per hour of each kind of time, for the groups G1 and G2.
struct Rates {
    std::int64_t hourly, advocacy, counsel, travel;
};
// Index 0 is G1 and index 1 is G2. The fields run hourly, advocacy, counsel and travel, so G1's
// hourly rate of 6000 pence is 60.00 an hour.
const Rates kRates[2] = {{6000, 12000, 9000, 3000}, {9000, 15000, 6000, 4500}};
// Group of each fee earner AB, CD, EF.
const int kGroupOf[3] = {0, 1, 0};

// Travel and Waiting both use the travel rate, and Plain uses the hourly rate. For i = 3 (AB,
// group 0, Counsel, 24 minutes): 9000 × 24 / 60 = 3600 pence. Every rate is a multiple of 10 and
// every time a multiple of 6 minutes, so the division is exact.
Money Expected(const Entry& e) {
    const Rates& r = kRates[kGroupOf[e.feeEarner]];
    std::int64_t perHour = r.hourly;
    if (e.kind == Kind::Travel || e.kind == Kind::Waiting)
        perHour = r.travel;
    else if (e.kind == Kind::Counsel)
        perHour = r.counsel;
    else if (e.kind == Kind::Advocacy)
        perHour = r.advocacy;
    // Every rate and time is chosen to come to whole pence.
    EXPECT_EQ(perHour * e.minutes % 60, 0);
    return Money::FromPence(perHour * e.minutes / 60);
}

// Turns a pence amount into the text that the rate boxes are given.
QString Pounds(std::int64_t pence) {
    return QString::fromStdString(Money::FromPence(pence).ToString(2));
}

// Members are built in declaration order, so session and environment exist before commands takes
// references to them.
class WholeChainTest : public ::testing::Test {
protected:
    // A new claim comes first. Then the session and commands are installed as the program's, and
    // then the editors are registered with the dispatcher that opens windows by name.
    void SetUp() override {
        test_hooks::ResetTypeAheadReport();
        ASSERT_TRUE(commands.NewForm(true));
        SetProgramSession(&session);
        SetProgramFileCommands(&commands);
        RegisterEditors(dispatcher);
    }
    // Clears the program-wide pointers before the fixture's members are destroyed, so no later
    // code can reach a freed session.
    void TearDown() override {
        SetProgramFileCommands(nullptr);
        SetProgramSession(nullptr);
    }
    clsQX3Form& Claim() { return session.CurrentClaim(); }

    ScriptedWindows windows;
    FakeMessageBox box;
    FakeFileDialogs dialogs;
    FakeShellEnvironment environment;
    ClaimSession session;
    FileCommands commands{session, environment};
    WindowDispatcher dispatcher;
    TempDir dir;
};

TEST_F(WholeChainTest, ANewClaimThroughTheWindowsSavedAndOpenedAgainKeepsItsTotals) {
    Claim().SetFormType("Claim1");

    // Fee earner groups and fee earners.
    windows.Then("frmFeeEarnerGroups", [](QDialog& window) {
        // The two group clicks and the three fee earner clicks use up, in order, the two
        // group-edit steps and three fee-earner-edit steps queued below.
        auto* addGroup = window.findChild<oCustomButton*>("cmdAddFeeEarnerGroup");
        auto* addFeeEarner = window.findChild<oCustomButton*>("cmdAddFeeEarner");
        ASSERT_TRUE(addGroup && addFeeEarner);
        addGroup->click();
        addGroup->click();
        for (int i = 0; i < 3; ++i)
            addFeeEarner->click();
        window.findChild<oCustomButton*>("cmdClose")->click();
    });
    for (int g = 0; g < 2; ++g) {
        // g is captured by value, so each queued step fills its own group. Only G1 gets
        // communication prices: 4.00, 3.00 and 5.00.
        windows.Then("frmFeeEarnerGroupEdit", [g](QDialog& dialog) {
            const Rates& r = kRates[g];
            Set(dialog, "txtReference", QStringLiteral("G%1").arg(g + 1));
            Set(dialog, "txtName",
                g == 0 ? QStringLiteral("Partner") : QStringLiteral("Associate"));
            Set(dialog, "txtHourly", Pounds(r.hourly));
            Set(dialog, "txtAdvocacy", Pounds(r.advocacy));
            Set(dialog, "txtCounsel", Pounds(r.counsel));
            Set(dialog, "txtTravelAndWaiting", Pounds(r.travel));
            Set(dialog, "txtCalls", g == 0 ? "4.00" : "0.00");
            Set(dialog, "txtLettersIn", g == 0 ? "3.00" : "0.00");
            Set(dialog, "txtLettersOut", g == 0 ? "5.00" : "0.00");
            static_cast<ItemDialogBase&>(dialog).cmdSave()->click();
        });
    }
    const char* references[3] = {"AB", "CD", "EF"};
    for (int f = 0; f < 3; ++f) {
        // references is captured by reference. It is read later, inside the window steps and the
        // checks, and it lives until the end of the test body.
        windows.Then("frmFeeEarnerEdit", [this, f, &references](QDialog& dialog) {
            Set(dialog, "txtReference", QString::fromLatin1(references[f]));
            auto* group = dialog.findChild<oFeeEarnerGroupCombo*>();
            ASSERT_NE(group, nullptr);
            // Groups are looked up by 1-based order ID, so AB and EF join G1 and CD joins G2.
            group->SetSelectedFeeEarnerGroupUniqueID(
                Claim().FeeEarnerGroupByOrderID(kGroupOf[f] + 1)->UniqueID());
            static_cast<ItemDialogBase&>(dialog).cmdSave()->click();
        });
    }
    // Returns once the groups window has closed, after every scripted step above has run inside
    // its modal loops.
    dispatcher.Open(QStringLiteral("Fee Earners / Rates"));
    ASSERT_EQ(Claim().FeeEarnersCollection()->Count(), 3);
    ASSERT_EQ(Claim().FeeEarnerGroupsCollection()->Count(), 2);

    // Fifty items through the dialog, then round the three windows by their shortcuts.
    const std::vector<Entry> entries = Entries();
    windows.Then("frmScheduleOfTime", [&](QDialog& window) {
        // The active dialog is the list window, so it can be cast to ListWindowBase.
        auto& list = static_cast<ListWindowBase&>(window);
        ASSERT_TRUE(list.AddButton()->isEnabled());
        // Each click opens an item dialog, whose queued step enters the matching entry in the
        // order of entries.
        for (std::size_t i = 0; i < entries.size(); ++i)
            list.AddButton()->click();
        EXPECT_EQ(list.Grid()->Rows(), 50);
        // Ctrl+D with the grid focused jumps to the disbursements window scripted below.
        PressInGrid(window, list.Grid(), Qt::Key_D);
    });
    for (const Entry& e : entries) {
        // e is copied into the step because the loop variable is gone by the time the step runs.
        windows.Then("frmScheduleOfTimeItemEdit", [e](QDialog& dialog) {
            auto& edit = static_cast<frmScheduleOfTimeItemEdit&>(dialog);
            dialog.activateWindow();
            QComboBox* feeEarners = edit.cmbFeeEarner()->List();
            feeEarners->setFocus(Qt::TabFocusReason);
            // F1, F2 or F3 in the fee earner list picks the fee earner at position 0, 1 or 2.
            QTest::keyClick(feeEarners, static_cast<Qt::Key>(Qt::Key_F1 + e.feeEarner));
            Type(edit.txtDate()->TextBox(), e.date);
            Type(edit.cmbCode()->lineEdit(), e.code);
            Type(edit.txtTime()->TextBox(), QString::number(e.minutes));
            const char* tick = e.kind == Kind::Travel     ? "chkTravel"
                               : e.kind == Kind::Advocacy ? "chkAdvocacy"
                               : e.kind == Kind::Counsel  ? "chkCounsel"
                               : e.kind == Kind::Waiting  ? "chkWaiting"
                                                          : nullptr;
            // Plain items tick no box and so are priced at the hourly rate.
            if (tick)
                edit.Check(tick)->SetChecked(true);
            // A real mouse click on Save, rather than click(), so the dialog saves the way a user
            // would.
            QTest::mouseClick(edit.cmdSave(), Qt::LeftButton);
        });
    }
    windows.Then("frmDisbursements", [](QDialog& window) {
        auto* grid = window.findChild<oSGrid*>();
        ASSERT_NE(grid, nullptr);
        PressInGrid(window, grid, Qt::Key_C);
    });
    // On the communications grid, three C presses and one Shift+C must net two calls, with two
    // letters in and one letter out; the checks on AB below expect exactly these counts. Ctrl+T
    // then jumps back to the schedule of time.
    windows.Then("frmCommunications", [](QDialog& window) {
        auto* grid = window.findChild<oSGrid*>("sgCommunications");
        grid->SelectRow(1);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->sgGrid()->setFocus(Qt::OtherFocusReason);
        for (Qt::Key key : {Qt::Key_C, Qt::Key_C, Qt::Key_C, Qt::Key_I, Qt::Key_I, Qt::Key_O})
            QTest::keyClick(grid->sgGrid(), key);
        QTest::keyClick(grid->sgGrid(), Qt::Key_C, Qt::ShiftModifier);
        PressInGrid(window, grid, Qt::Key_T);
    });
    const QString path = QString::fromStdString(dir.file("whole chain.qx3"));
    // The save prompt's answer is queued before Ctrl+S, so File > Save writes to this path.
    dialogs.Answer(path);
    // The second visit to the schedule of time saves with Ctrl+S and then closes, which ends the
    // chain and lets dispatcher.Open return.
    windows.Then("frmScheduleOfTime", [](QDialog& window) {
        auto& list = static_cast<ListWindowBase&>(window);
        EXPECT_EQ(list.Grid()->Rows(), 50);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        list.Grid()->sgGrid()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list.Grid()->sgGrid(), Qt::Key_S, Qt::ControlModifier);
        list.cmdClose()->click();
    });
    dispatcher.Open(QStringLiteral("Schedule of Time"));
    EXPECT_TRUE(windows.Done());
    // No window may be left open once the chain has returned.
    EXPECT_EQ(OpenModalCount(), 0);

    // What was entered is in the claim, and priced as the rates say.
    ASSERT_EQ(Claim().ScheduleOfTimeItemsCollection()->Count(), 50);
    Money expected;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Items are read by 1-based position in entry order, even though the grid shows them
        // sorted by date.
        const auto item = Claim().ScheduleOfTimeItem(static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(item->FeeEarnerReference(), references[e.feeEarner]) << i;
        // Codes are stored in capitals: "dot" becomes "DOT".
        EXPECT_EQ(item->Code(), e.code.toUpper().toStdString()) << i;
        EXPECT_EQ(item->TTime(), MinutesToTime(e.minutes)) << i;
        // Dates are kept with a two-digit year: "22/04/2026" becomes "22/04/" plus "26".
        EXPECT_EQ(item->dDate(), (e.date.left(6) + "26").toStdString()) << i;
        expected += Expected(e);
    }
    const auto ab = Claim().FeeEarnerByOrderID(1);
    EXPECT_EQ(ab->Calls(), 2);
    EXPECT_EQ(ab->LettersIn(), 2);
    EXPECT_EQ(ab->LettersOut(), 1);
    const Money scheduleTotal = GetColumnsGrandTotal(Claim());
    const Money netProfit = GetNetProfitCosts(Claim());
    EXPECT_EQ(scheduleTotal, expected);
    // G1's prices give 2 × 400 + 2 × 300 + 1 × 500 = 1900 pence for AB's communications, so net
    // profit costs are the schedule total plus 1900.
    EXPECT_EQ(GetCommsGrandTotal(Claim()), Money::FromPence(2 * 400 + 2 * 300 + 1 * 500));
    EXPECT_EQ(netProfit, expected + Money::FromPence(1900));
    // The save must leave the claim marked as unchanged.
    EXPECT_FALSE(session.FormHasChanged());
    // Kept so the reloaded claim can be compared with it whole.
    const std::string saved = Claim().XMLOutput();

    // Opened again from its file: the same claim and the same totals.
    ASSERT_TRUE(commands.NewForm(true));
    ASSERT_EQ(commands.LoadFormFromFile(path), OpenResult::Opened);
    EXPECT_EQ(Claim().XMLOutput(), saved);
    EXPECT_EQ(Claim().ScheduleOfTimeItemsCollection()->Count(), 50);
    EXPECT_EQ(GetColumnsGrandTotal(Claim()), scheduleTotal);
    EXPECT_EQ(GetNetProfitCosts(Claim()), netProfit);
    EXPECT_EQ(Claim().ScheduleOfTimeItemsForExportCollection()->Count(), 50);
}

} // namespace
} // namespace qx3::test
