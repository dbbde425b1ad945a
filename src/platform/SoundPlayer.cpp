#include "SoundPlayer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

#include <map>

namespace qx3 {
namespace {

// Whether the file is a whole wave file: a RIFF "WAVE" header, and every chunk up to and including
// the sound data within the file. The multimedia library never reports a file cut short: it waits
// for the rest for ever, and holds up the program's exit while it does.
bool WholeWaveFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8) != "WAVE")
        return false;
    const qint64 size = file.size();
    for (qint64 at = 12; file.seek(at);) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return false;
        const quint32 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        const qint64 end = at + 8 + length;
        if (end > size)
            return false;
        if (chunk.startsWith("data"))
            return true;
        at = end + (length & 1); // chunks start on even offsets
    }
    return false;
}

class QtSoundPlayer : public ISoundPlayer {
public:
    void Play(const QString& wavPath) override {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        // Only a regular file is read: opening a pipe would wait for a writer.
        if (!QFileInfo(wavPath).isFile() || !WholeWaveFile(wavPath)) {
            DesktopAlert().Alert();
            return;
        }
        // One effect per file, kept so that a sound is not cut off when the call returns. The
        // application owns it: an effect still alive at static destruction would outlive the
        // multimedia library's sample cache and write into freed memory at exit.
        const auto found = sounds_.try_emplace(wavPath).first;
        Sound& sound = found->second;
        if (!sound.effect) {
            sound.effect = new QSoundEffect(app);
            // A sample the library holds already is ready, or refused, at once: the status is
            // read below, and only later changes come through the signal.
            sound.effect->setSource(QUrl::fromLocalFile(wavPath));
            QObject::connect(sound.effect, &QSoundEffect::statusChanged, sound.effect,
                             [this, wavPath] { StatusChanged(wavPath); });
        }
        switch (sound.effect->status()) {
        case QSoundEffect::Error:
            Refused(found, 1);
            return;
        case QSoundEffect::Ready:
            break;
        default:
            ++sound.waiting;
        }
        sound.effect->play();
    }

private:
    struct Sound {
        QPointer<QSoundEffect> effect;
        int waiting = 0; // plays asked for while the file loads
    };
    using Sounds = std::map<QString, Sound>;

    void StatusChanged(const QString& wavPath) {
        const auto found = sounds_.find(wavPath);
        if (found == sounds_.end() || !found->second.effect)
            return;
        if (found->second.effect->status() == QSoundEffect::Ready)
            found->second.waiting = 0;
        else if (found->second.effect->status() == QSoundEffect::Error)
            Refused(found, found->second.waiting);
    }

    // The library could not load the file: the plays asked for give the alert, one each, and
    // the effect is not kept, so that the next play tries the file afresh.
    void Refused(Sounds::iterator found, int plays) {
        found->second.effect->deleteLater();
        sounds_.erase(found);
        for (int i = 0; i < plays; ++i)
            DesktopAlert().Alert();
    }

    Sounds sounds_;
};

class QtDesktopAlert : public IDesktopAlert {
public:
    void Alert() override {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

} // namespace

template <>
ISoundPlayer& DefaultOf<ISoundPlayer>() {
    static QtSoundPlayer player;
    return player;
}

template <>
IDesktopAlert& DefaultOf<IDesktopAlert>() {
    static QtDesktopAlert alert;
    return alert;
}

} // namespace qx3
