#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A short, silent 8-bit mono wave file.
QByteArray SilentWave() {
    const quint32 samples = 800;
    QByteArray wav;
    auto u32 = [&wav](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&wav](quint16 v) { wav.append(char(v & 0xFF)); wav.append(char(v >> 8)); };
    wav.append("RIFF"); u32(36 + samples); wav.append("WAVE");
    wav.append("fmt "); u32(16); u16(1); u16(1); u32(8000); u32(8000); u16(1); u16(8);
    wav.append("data"); u32(samples); wav.append(QByteArray(int(samples), char(0x80)));
    return wav;
}

// The effects must go with the application object: kept in a static alone, they were destroyed
// after the multimedia library's own statics at exit and wrote into freed memory.
TEST(SoundPlayerTest, EffectsBelongToTheApplicationSoTheyEndBeforeExit) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Blip.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SilentWave());
    file.close();

    qx3::DefaultOf<qx3::ISoundPlayer>().Play(path);

    const auto effects = QCoreApplication::instance()->findChildren<QSoundEffect*>();
    ASSERT_EQ(effects.size(), 1);
    EXPECT_EQ(effects.front()->source().toLocalFile(), path);

    // A second play of the same file reuses its effect.
    qx3::DefaultOf<qx3::ISoundPlayer>().Play(path);
    EXPECT_EQ(QCoreApplication::instance()->findChildren<QSoundEffect*>().size(), 1);

    // The multimedia library loads the sample on a thread of its own; the temporary file and the
    // test's process must outlive that load.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return effects.front()->status() != QSoundEffect::Loading; }, 10000));
}

} // namespace
