// A whole walk through the section chain, as the main window's loop runs it: each window is
// shown modally, the test presses Previous or Next in it as soon as it is up, and the loop opens
// the window it asked for. The list windows and Actual Costs stand in as openers that only pass
// on to their neighbour. At no time is more than one modal window open.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "EditorsRegistration.h"
#include "Navigation.h"
#include "SectionEditorFixture.h"
#include "WindowDispatcher.h"

namespace qx3::test {
namespace {

const QStringList kClaim1Order{"Client Details",
                               "Solicitor Details",
                               "Previous Advice",
                               "Case Information",
                               "Outcome of Case",
                               "Late Submission",
                               "Counsel Outstanding Claims",
                               "Details of Work",
                               "Schedule of Time",
                               "Disbursements",
                               "Communications",
                               "Details of Costs Awarded",
                               "Details of Monies Awarded",
                               "Debtor's Details"};

const QStringList kClaim1AOrder{"Client Details",
                                "Solicitor Details",
                                "Previous Advice",
                                "Outcome of Case",
                                "Nature of Proceedings",
                                "Actual Costs",
                                "Counsel Outstanding Claims",
                                "Disbursements",
                                "Family Advocacy Scheme",
                                "Details of Work",
                                "Schedule of Time",
                                "Communications",
                                "Details of Costs Awarded",
                                "Debtor's Details"};

const QStringList kStandIns{"Schedule of Time", "Disbursements", "Communications",
                            "Family Advocacy Scheme", "Actual Costs"};

// Every window that opens writes its log line before it is shown; the line schedules the press
// of the switcher for the moment the window's own modal loop runs.
class DrivingServices : public RecordingServices {
public:
    void WriteLog(const std::string& text) override {
        RecordingServices::WriteLog(text);
        if (text.size() > 7 && text.compare(text.size() - 7, 7, " Opened") == 0)
            QTimer::singleShot(0, &context, [this] { Press(); });
    }

    NavigationDirection direction = NavigationDirection::Next;
    QStringList visited;
    int mostModals = 0;
    QObject context; // pending presses die with the test

private:
    void Press() {
        auto* editor = qobject_cast<SectionEditor*>(QApplication::activeModalWidget());
        if (!editor) {
            ADD_FAILURE() << "no section editor is the modal window";
            return;
        }
        visited << editor->Spec().key;
        mostModals = std::max(mostModals, OpenModalCount());
        auto* switcher = editor->findChild<oLeftRightButton*>("oFormSwitcher");
        QWidget* half = direction == NavigationDirection::Next ? switcher->RightButton()
                                                               : switcher->LeftButton();
        // The chain's end, or a walk gone astray: leave by Cancel.
        if (half->isEnabled() && visited.size() < 40)
            QTest::mouseClick(half, Qt::LeftButton);
        else
            QTest::mouseClick(editor->findChild<oCustomButton*>("cmdCancel"), Qt::LeftButton);
    }
};

struct Walk {
    const char* formType;
    NavigationDirection direction;
};

class SectionChain : public ::testing::TestWithParam<Walk> {
protected:
    void SetUp() override {
        ASSERT_TRUE(commands.NewForm(true));
        SetProgramSession(&session);
    }
    void TearDown() override { SetProgramSession(nullptr); }

    DrivingServices services;
    FakeMessageBox box;
    FakeFileDialogs dialogs;
    FakeShellEnvironment environment;
    ClaimSession session;
    FileCommands commands{session, environment};
};

TEST_P(SectionChain, VisitsEverySectionOfTheFormInTabOrderOneModalWindowAtATime) {
    const Walk walk = GetParam();
    session.CurrentClaim().SetFormType(walk.formType);
    services.direction = walk.direction;

    WindowDispatcher dispatcher;
    RegisterEditors(dispatcher);
    for (const QString& key : kStandIns) {
        dispatcher.Register(key, [this, key, walk] {
            services.visited << key;
            return NavigationTarget(key, walk.direction, walk.formType);
        });
    }

    QStringList expected = std::string(walk.formType) == "Claim1" ? kClaim1Order : kClaim1AOrder;
    if (walk.direction == NavigationDirection::Previous)
        std::reverse(expected.begin(), expected.end());
    dispatcher.Open(expected.front());

    EXPECT_EQ(services.visited, expected);
    EXPECT_EQ(services.mostModals, 1);
    EXPECT_EQ(OpenModalCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothFormsBothWays, SectionChain,
                         ::testing::Values(Walk{"Claim1", NavigationDirection::Next},
                                           Walk{"Claim1", NavigationDirection::Previous},
                                           Walk{"Claim1A", NavigationDirection::Next},
                                           Walk{"Claim1A", NavigationDirection::Previous}),
                         [](const ::testing::TestParamInfo<Walk>& p) {
                             return std::string(p.param.formType) +
                                    (p.param.direction == NavigationDirection::Next ? "Next"
                                                                                    : "Previous");
                         });

} // namespace
} // namespace qx3::test
