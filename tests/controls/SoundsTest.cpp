/*
 * Checks the wave files placed in a Sounds folder beside the executable, and the way PlayWav
 * treats them. The first test reads each file's RIFF header field by field. The second uses a
 * FakeSoundPlayer to see which calls reach the player under SetSoundPreference. The third writes
 * broken files into a temporary folder and counts desktop alerts and the QSoundEffect objects that
 * remain. SetSoundPreference holds a callback across calls, so the tests that set it clear it
 * again with nullptr.
 */
#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "FakeModals.h"
#include "Sound.h"

namespace qx3 {
namespace {

QString SoundPath(const char* name) {
    return QCoreApplication::applicationDirPath() + "/Sounds/" + QString::fromUtf8(name);
}

// Reads size bytes starting at at as an unsigned little-endian number, taking the highest byte
// first. For the bytes 0x2C 0x01 with size 2, the loop gives 0x01, then 0x012C, which is 300.
std::uint32_t Little(const QByteArray& bytes, int at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

TEST(SoundsTest, TheProgramsSoundsLieBesideItAsPcmWaveFiles) {
    for (const char* name : {"Alert.wav", "Blip.wav", "Blip Low.wav"}) {
        QFile file(SoundPath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name << " was not made at build time";
        const QByteArray bytes = file.readAll();
        // More than the 44-byte header is needed before any field is read.
        ASSERT_GT(bytes.size(), 44) << name;
        EXPECT_EQ(bytes.left(4), "RIFF");
        // The RIFF size counts everything after its own first 8 bytes, so it must equal the file
        // size less 8.
        EXPECT_EQ(Little(bytes, 4, 4), static_cast<std::uint32_t>(bytes.size() - 8)) << name;
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        // Format code 1 at byte 20 is PCM, byte 22 holds the channel count, and byte 34 holds the
        // bits per sample.
        EXPECT_EQ(Little(bytes, 20, 2), 1u) << name << ": PCM";
        EXPECT_EQ(Little(bytes, 22, 2), 1u) << name << ": mono";
        EXPECT_EQ(Little(bytes, 34, 2), 16u) << name << ": 16 bits";
        // The data chunk must follow a 16-byte fmt chunk directly, so the samples start at byte 44
        // and fill the rest of the file.
        EXPECT_EQ(bytes.mid(36, 4), "data");
        const std::uint32_t dataBytes = Little(bytes, 40, 4);
        EXPECT_EQ(dataBytes, static_cast<std::uint32_t>(bytes.size() - 44)) << name;
        int loudest = 0;
        // Samples are signed 16-bit values, so each pair is cast to int16_t before abs. A trailing
        // odd byte is skipped.
        for (int at = 44; at + 1 < bytes.size(); at += 2)
            loudest = std::max(loudest, std::abs(static_cast<std::int16_t>(Little(bytes, at, 2))));
        EXPECT_GT(loudest, 8000) << name << " is silent";
        // The value 32768 could only come from a sample of -32768, which is full scale.
        EXPECT_LT(loudest, 32768) << name;
    }
}

TEST(SoundsTest, PlayWavPlaysThroughThePlayerOnlyWithTheSoundOn) {
    test::FakeSoundPlayer player;
    bool soundOn = true;
    // The callback is asked at each play. The first call plays, the second is muted, and with no
    // callback set the third plays nothing either, so only Blip.wav reaches the player.
    SetSoundPreference([&] { return soundOn; });
    PlayWav(SoundPath("Blip.wav"));
    soundOn = false;
    PlayWav(SoundPath("Blip Low.wav"));
    SetSoundPreference(nullptr);
    PlayWav(SoundPath("Alert.wav"));
    EXPECT_EQ(player.played, QStringList{SoundPath("Blip.wav")});
}

// The player's effects that play the file, once none is still loading.
qsizetype EffectsFor(const QString& path) {
    // The effects are found as children of the application object.
    const auto effects = [] { return QCoreApplication::instance()->findChildren<QSoundEffect*>(); };
    // Waits up to ten seconds until no effect is still loading, so that failed loads have settled
    // before they are counted.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto now = effects();
            return std::none_of(now.begin(), now.end(), [](QSoundEffect* effect) {
                return effect->status() == QSoundEffect::Loading;
            });
        },
        10000));
    // Runs pending deferred deletions, so effects already discarded are gone before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto all = effects();
    return std::count_if(all.begin(), all.end(), [&](QSoundEffect* effect) {
        return effect->source().toLocalFile() == path;
    });
}

// A sound that cannot be played gives the desktop's alert in its place, once for each play,
// while the sound preference is on; the player keeps nothing of it, so a file put right plays
// at the next call. With the preference off nothing sounds at all.
TEST(SoundsTest, ASoundThatCannotBePlayedGivesTheDesktopsAlertInstead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blip(SoundPath("Blip.wav"));
    ASSERT_TRUE(blip.open(QIODevice::ReadOnly));
    const QByteArray wave = blip.readAll();
    QByteArray compressed = wave;
    // Byte 20 is the format code that the first test requires to be 1.
    compressed[20] = 2; // a compressed format, which the player does not decode
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString missing = dir.filePath("Gone.wav");
    // At more than 44 bytes, this file can fail only on its content and not on its size.
    const QString text = write("Text.wav", "This is a text, not a sound, long enough for a header.");
    // Keeps the 44-byte header, whose sizes still claim the full data, but only 56 bytes of
    // samples.
    const QString cutShort = write("Cut short.wav", wave.left(100));
    const QString refused = write("Compressed.wav", compressed);
    const struct {
        const char* what;
        QString path;
        bool soundOn;
        int alertsPerPlay;
    } cases[] = {
        {"a missing file", missing, true, 1},
        {"a file that is not a wave file", text, true, 1},
        {"a wave file cut short", cutShort, true, 1},
        {"a wave file in a form the player refuses once it has read it", refused, true, 1},
        {"a wave file", SoundPath("Blip.wav"), true, 0},
        {"a missing file, the sound off", missing, false, 0},
        {"a file that is not a wave file, the sound off", text, false, 0},
    };
    // Each case plays twice. A playable file should leave exactly one effect for its path, so the
    // second play reuses it. A broken file leaves no effect and one alert per play, and with the
    // sound off there is no alert.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::FakeDesktopAlert alert;
        SetSoundPreference([&] { return c.soundOn; });
        PlayWav(c.path);
        PlayWav(c.path);
        EXPECT_EQ(EffectsFor(c.path), c.soundOn && c.alertsPerPlay == 0 ? 1 : 0);
        EXPECT_EQ(alert.alerts, 2 * c.alertsPerPlay);
        // Clears the callback so that the next case, and any later test, starts without a
        // preference.
        SetSoundPreference(nullptr);
    }
}

} // namespace
} // namespace qx3
