/*
 * Tests the footer bar and its time-spent stopwatch. While a footer exists, its progress bar is
 * the target of the free SetProgress and ClearProgress calls; once the footer is destroyed,
 * nothing is driven. The footer shows the version and a date and time in UK form whatever the
 * locale. The stopwatch counts at most one minute per PollClock once a full minute has passed on
 * the FakeClock. It sends each new time to the writer callback. A time typed in its box is written
 * only after the box accepts it, when the focus leaves.
 */
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "BoxFixture.h"
#include "FakeModals.h"
#include "Progress.h"
#include "ProgressBarWidget.h"
#include "TextInk.h"
#include "oCustomButton.h"
#include "oFooterBar.h"
#include "oTimeBox.h"
#include "oTimeSpentBox.h"

namespace qx3 {
namespace {

TEST(FooterBarTest, SetProgressFromAnywhereDrivesTheFootersBar) {
    // The clock is declared outside the inner block so it outlives the footer, whose destruction
    // is checked after the block.
    test::FakeClock clock;
    {
        oFooterBar footer;
        footer.resize(800, 200);
        footer.show();
        ProgressBarWidget* bar = footer.ProgressBar();
        EXPECT_EQ(CurrentProgressBar(), bar);
        SetProgress(3, 10, "Exporting page 3");
        EXPECT_EQ(bar->Max(), 10);
        EXPECT_EQ(bar->Value(), 3);
        EXPECT_EQ(bar->Text(), "Exporting page 3");
        // The fraction is value over maximum: 3 / 10 = 0.3.
        EXPECT_DOUBLE_EQ(bar->Fraction(), 0.3);
        SetProgress(2, 10, "Loading", true);
        // With the last argument true, the bar shows what remains: 10 - 2 = 8.
        EXPECT_EQ(bar->Value(), 8);
        ClearProgress();
        EXPECT_EQ(bar->Text(), "");
        EXPECT_EQ(bar->Value(), 0);
        // Clearing keeps the bar across the full 800-pixel width, 14 pixels high at the top.
        EXPECT_EQ(bar->geometry(), QRect(0, 0, 800, 14));
    }
    // A footer that is gone is no longer driven.
    EXPECT_EQ(CurrentProgressBar(), nullptr);
    // The footer is gone, so this call must not reach its deleted bar; the test passes simply by
    // not crashing.
    SetProgress(1, 2, "after");
}

TEST(FooterBarTest, ShowsTheVersionAndAClockInUKForm) {
    // A German locale makes sure the month name and the layout do not follow the system locale.
    test::LocaleGuard locale("de_DE");
    test::FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(21, 5, 59)));
    oFooterBar footer;
    footer.SetVersionInfo("1.1.140");
    EXPECT_EQ(footer.ProgramInfo(), "Tolvex QX3 v1.1.140");
    EXPECT_EQ(footer.DateTimeInfo(), "14 December 2026 | 21:05");
    // The clock starts one second before the minute turns, so one more second moves the shown time
    // from 21:05 to 21:06 once UpdateInfo reads it again.
    clock.Advance(1);
    footer.UpdateInfo();
    EXPECT_EQ(footer.DateTimeInfo(), "14 December 2026 | 21:06");
    footer.resize(700, 300);
    footer.show();
    // The height is fixed at 60 even though the footer was resized to 300.
    EXPECT_EQ(footer.height(), 60);
    oTimeSpentBox* box = footer.TimeSpentTimer();
    // right() is inclusive, so right() + 1 is the box's outer edge: 700 - 8 = 692, eight pixels in
    // from the footer's edge.
    EXPECT_EQ(box->geometry().right() + 1, 700 - 8);
    EXPECT_EQ(box->y(), 18);
}

TEST(FooterBarTest, TheClockLooksBold) {
    test::FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(21, 5, 59)));
    oFooterBar footer;
    const auto* label = footer.findChild<QLabel*>(QStringLiteral("lblDateTime"));
    ASSERT_NE(label, nullptr);
    // InkOverRegular measures how much more ink the label's font puts down than a regular weight;
    // it must reach the bold ratio.
    EXPECT_GE(test::InkOverRegular(label->font(), footer.DateTimeInfo()), test::kBoldInkRatio);
}

class TimeSpentBoxTest : public ::testing::Test {
protected:
    // The writer lambda appends every time the box writes, so tests can check both what was
    // written and how often.
    TimeSpentBoxTest() {
        box = window.Add(new oTimeSpentBox);
        box->SetTimeSpentWriter([this](const QString& time) { written.push_back(time); });
    }
    // A minute passes on the clock and the stopwatch looks at it.
    void MinutePasses() {
        clock.Advance(60);
        box->PollClock();
    }

    test::FakeClock clock;
    test::ActiveWindow window;
    oTimeSpentBox* box = nullptr;
    QStringList written;
};

TEST_F(TimeSpentBoxTest, ARunningStopwatchAddsAMinuteEachMinuteAndWritesIt) {
    // Times read as hours:minutes, so "00:59" plus one minute gives "01:00"; at 59 seconds nothing
    // has been written yet.
    box->SetTimeSpent("00:59");
    box->StartTimer();
    // While the stopwatch runs, the time box cannot be edited.
    EXPECT_FALSE(box->TimeBox()->Enabled());
    clock.Advance(59);
    box->PollClock();
    EXPECT_TRUE(written.isEmpty());
    clock.Advance(1);
    box->PollClock();
    EXPECT_EQ(box->TimeSpent(), "01:00");
    EXPECT_EQ(written, QStringList{"01:00"});
    // A machine that slept for an hour counts one minute, not sixty.
    clock.Advance(3600);
    box->PollClock();
    MinutePasses();
    EXPECT_EQ(box->TimeSpent(), "01:02");
    // After StopTimer, further minutes are not counted and the time box is editable again.
    box->StopTimer();
    MinutePasses();
    EXPECT_EQ(box->TimeSpent(), "01:02");
    EXPECT_TRUE(box->TimeBox()->Enabled());
}

TEST_F(TimeSpentBoxTest, AnUnreadableTimeResetsToZeroAtTheNextMinute) {
    // Letters, an empty string, a negative time and a very large hours value are all unreadable.
    // Each must be replaced by "00:00" when the next minute is counted, and that zero is written.
    const char* const unreadable[] = {"abc", "", "-01:30", "35791394:07"};
    for (const char* text : unreadable) {
        written.clear();
        box->SetTimeSpent(text);
        box->StartTimer();
        MinutePasses();
        EXPECT_EQ(box->TimeSpent(), "00:00") << text;
        EXPECT_EQ(written, QStringList{"00:00"}) << text;
        box->StopTimer();
    }
}

TEST_F(TimeSpentBoxTest, TheButtonStartsAndStops) {
    // The button caption follows the running state, and the box keeps a fixed 41 by 36 size.
    oCustomButton* button = box->StartStopButton();
    EXPECT_EQ(button->text(), "Start");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(box->Running());
    EXPECT_EQ(button->text(), "Stop");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(box->Running());
    EXPECT_EQ(button->text(), "Start");
    EXPECT_EQ(box->size(), QSize(41, 36));
}

TEST_F(TimeSpentBoxTest, ATypedTimeIsWrittenOnlyOnceTheTimeBoxHasAcceptedIt) {
    window.Show();
    QLineEdit* inner = box->TimeBox()->TextBox();
    // "1.5" is accepted as one and a half hours and written as "01:30", but only when the focus
    // leaves the box.
    test::ActiveWindow::Type(inner, "1.5");
    // The header refresh does not overwrite what the user is typing.
    box->SetTimeSpent("00:10");
    // While the user is typing, SetTimeSpent from a header refresh does not replace the typed
    // text.
    EXPECT_EQ(box->TimeSpent(), "1.5");
    window.LeaveTo();
    EXPECT_EQ(written, QStringList{"01:30"});
    // "-1:00" is rejected: nothing new is written and the focus stays in the box.
    test::ActiveWindow::Type(inner, "-1:00");
    window.LeaveTo();
    EXPECT_EQ(written, QStringList{"01:30"}) << "an invalid time never reaches the claim";
    EXPECT_TRUE(inner->hasFocus());
    // A bare "2" is written as two minutes, "00:02".
    test::ActiveWindow::Type(inner, "2");
    window.LeaveTo();
    EXPECT_EQ(written, (QStringList{"01:30", "00:02"}));
    // Once the typed time is accepted, SetTimeSpent replaces the shown time again.
    box->SetTimeSpent("00:10");
    EXPECT_EQ(box->TimeSpent(), "00:10");
}

TEST_F(TimeSpentBoxTest, TheBoxMerelyHoldingTheFocusWritesNothing) {
    window.Show();
    box->SetTimeSpent("00:00");
    QLineEdit* inner = box->TimeBox()->TextBox();
    // Giving the box focus and leaving without typing must not write the unchanged time.
    inner->setFocus(Qt::TabFocusReason);
    window.LeaveTo();
    EXPECT_TRUE(written.isEmpty()) << "nothing was typed";

    // A claim made current meanwhile replaces what the user typed for the one before, even in
    // the box being edited, and that typing is never written.
    test::ActiveWindow::Type(inner, "abc");
    window.LeaveTo();
    ASSERT_TRUE(box->TimeBox()->ShownInvalid());
    // SetTimeSpent leaves the rejected "abc" in place. ShowClaimTime replaces it, clears the
    // invalid mark and takes the focus away, so the stale typing is never written.
    box->SetTimeSpent("05:00");
    EXPECT_EQ(box->TimeSpent(), "abc");
    box->ShowClaimTime("05:00");
    EXPECT_EQ(box->TimeSpent(), "05:00");
    EXPECT_FALSE(box->TimeBox()->ShownInvalid());
    window.LeaveTo();
    EXPECT_TRUE(written.isEmpty());
    EXPECT_FALSE(inner->hasFocus());
}

TEST_F(TimeSpentBoxTest, StartNeverRunsOnATimeThatIsNotValid) {
    window.Show();
    QLineEdit* inner = box->TimeBox()->TextBox();
    oCustomButton* start = box->StartStopButton();
    // Each rejected text, the empty one included, keeps Start from running, returns the focus to
    // the box and marks it invalid.
    for (const char* typed : {"abc", "2h", "1:30:00", ""}) {
        test::ActiveWindow::Type(inner, typed);
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_FALSE(box->Running()) << typed;
        EXPECT_TRUE(inner->hasFocus()) << typed;
        EXPECT_TRUE(box->TimeBox()->ShownInvalid()) << typed;
    }
    // A time the claim holds that is no time (a hand-made file), the box never entered: Start
    // refuses it too.
    box->ShowClaimTime("00:10");
    window.LeaveTo();
    box->ShowClaimTime("abc");
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(box->Running());
    EXPECT_TRUE(inner->hasFocus());
    EXPECT_TRUE(written.isEmpty());

    // A valid typed time is written when Start is pressed, and the running stopwatch then writes
    // each minute: 01:30, then 01:31.
    test::ActiveWindow::Type(inner, "1.5");
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(box->Running());
    EXPECT_EQ(written, QStringList{"01:30"});
    MinutePasses();
    EXPECT_EQ(written, (QStringList{"01:30", "01:31"}));
}

} // namespace
} // namespace qx3
