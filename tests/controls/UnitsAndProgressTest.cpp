/*
 * Exercises the shared helpers behind the controls: stored blue-green-red colours and twips, the
 * throttling of progress-bar updates, and the seams for message boxes and sounds. The progress
 * test installs a recording bar with SetProgressBar and removes it at the end. The sound test
 * resets the preference to an empty function, so no later test inherits it.
 */
#include <gtest/gtest.h>

#include "FakeModals.h"
#include "MessageBox.h"
#include "Progress.h"
#include "Sound.h"
#include "Units.h"

namespace qx3 {
namespace {

TEST(UnitsTest, ColoursAreBlueGreenRedFromHighToLow) {
    struct Case {
        std::uint32_t bgr;
        int r, g, b;
    };
    const Case cases[] = {
        {0x6C0F6E, 0x6E, 0x0F, 0x6C}, // accent purple
        {0xCCCCCC, 0xCC, 0xCC, 0xCC}, // border grey
        {0x0000FF, 0xFF, 0x00, 0x00}, // pure red
        {0xFF0000, 0x00, 0x00, 0xFF}, // pure blue
        {0xFFFFFF, 0xFF, 0xFF, 0xFF},
        {0x999999, 0x99, 0x99, 0x99}, // button border at rest
        {0x666666, 0x66, 0x66, 0x66}, // header text shadow
        {0x000000, 0x00, 0x00, 0x00}, // button border on hover or focus
    };
    for (const Case& c : cases) {
        const QColor colour = ColourFromBGR(c.bgr);
        EXPECT_EQ(colour.red(), c.r) << std::hex << c.bgr;
        EXPECT_EQ(colour.green(), c.g) << std::hex << c.bgr;
        EXPECT_EQ(colour.blue(), c.b) << std::hex << c.bgr;
    }
    // This fixes the ratio at 15 twips to a pixel: 1500 / 15 = 100.
    EXPECT_EQ(TwipsToPixels(1500), 100);
}

// Every setter call adds to writes, so a test can tell whether SetProgress touched the bar at all,
// not only what it left there.
class RecordingBar : public IProgressBar {
public:
    long Max() const override { return max; }
    void SetMax(long m) override { max = m, ++writes; }
    long Value() const override { return value; }
    void SetValue(long v) override { value = v, ++writes; }
    QString Text() const override { return text; }
    void SetText(const QString& t) override { text = t, ++writes; }
    long max = 100, value = 0;
    QString text;
    int writes = 0;
};

TEST(ProgressTest, LargeRunsReachTheBarOnlyAtZeroOneAndMultiplesOf600) {
    RecordingBar bar;
    SetProgressBar(&bar);
    struct Case {
        long value, max;
        bool reaches;
    };
    const Case cases[] = {{0, 5000, true},   {1, 5000, true},    {2, 5000, false},
                          {599, 5000, false}, {600, 5000, true},  {1200, 5000, true},
                          {5000, 5000, false}, {7, 600, true},    {600, 601, true},
                          {2, 601, false}};
    for (const Case& c : cases) {
        // No case has the value -1, so a bar still at -1 shows the call never reached it. With a
        // maximum above 600, only 0, 1 and multiples of 600 get through, so 5000 of 5000 does not.
        // With a maximum of 600, 7 gets through too.
        bar.value = -1;
        SetProgress(c.value, c.max, "Loading");
        EXPECT_EQ(bar.value == c.value, c.reaches) << c.value << " of " << c.max;
    }
    SetProgress(600, 5000, "Loading");
    bar.writes = 0;
    SetProgress(600, 5000, "Loading");
    EXPECT_EQ(bar.writes, 0) << "the same values again write nothing to the bar";
    // ClearProgress empties the text and sets the value to 0 but leaves the maximum as last set.
    ClearProgress();
    EXPECT_EQ(bar.text, "");
    EXPECT_EQ(bar.value, 0);
    EXPECT_EQ(bar.max, 5000);
    SetProgressBar(nullptr);
}

TEST(MessageBoxSeamTest, ScriptedAnswersAndSoundPreference) {
    test::FakeMessageBox box;
    // The fake returns the scripted answer instead of showing a dialog and records each request,
    // so the buttons asked for can be checked.
    box.Answer(mrNo);
    EXPECT_EQ(CustomMessage("Save changes?", "Question", mbYesNoCancel, miQuestion), mrNo);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].Buttons, mbYesNoCancel);

    test::FakeSoundPlayer sound;
    SetSoundPreference([] { return false; });
    PlayWav("/x/Alert.wav");
    EXPECT_TRUE(sound.played.isEmpty());
    SetSoundPreference([] { return true; });
    PlayWav("/x/Alert.wav");
    EXPECT_EQ(sound.played, QStringList{"/x/Alert.wav"});
    SetSoundPreference({});
}

} // namespace
} // namespace qx3
