#include <QCoreApplication>
#include <QFile>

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
        ASSERT_GT(bytes.size(), 44) << name;
        EXPECT_EQ(bytes.left(4), "RIFF");
        EXPECT_EQ(Little(bytes, 4, 4), static_cast<std::uint32_t>(bytes.size() - 8)) << name;
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(Little(bytes, 20, 2), 1u) << name << ": PCM";
        EXPECT_EQ(Little(bytes, 22, 2), 1u) << name << ": mono";
        EXPECT_EQ(Little(bytes, 34, 2), 16u) << name << ": 16 bits";
        EXPECT_EQ(bytes.mid(36, 4), "data");
        const std::uint32_t dataBytes = Little(bytes, 40, 4);
        EXPECT_EQ(dataBytes, static_cast<std::uint32_t>(bytes.size() - 44)) << name;
        int loudest = 0;
        for (int at = 44; at + 1 < bytes.size(); at += 2)
            loudest = std::max(loudest, std::abs(static_cast<std::int16_t>(Little(bytes, at, 2))));
        EXPECT_GT(loudest, 8000) << name << " is silent";
        EXPECT_LT(loudest, 32768) << name;
    }
}

TEST(SoundsTest, PlayWavPlaysThroughThePlayerOnlyWithTheSoundOn) {
    test::FakeSoundPlayer player;
    bool soundOn = true;
    SetSoundPreference([&] { return soundOn; });
    PlayWav(SoundPath("Blip.wav"));
    soundOn = false;
    PlayWav(SoundPath("Blip Low.wav"));
    SetSoundPreference(nullptr);
    PlayWav(SoundPath("Alert.wav"));
    EXPECT_EQ(player.played, QStringList{SoundPath("Blip.wav")});
}

} // namespace
} // namespace qx3
