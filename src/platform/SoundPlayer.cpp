#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <map>

namespace qx3 {
namespace {

class QtSoundPlayer : public ISoundPlayer {
public:
    void Play(const QString& wavPath) override {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || !QFileInfo(wavPath).isFile())
            return;
        // One effect per file, kept so that a sound is not cut off when the call returns. The
        // application owns it: an effect still alive at static destruction would outlive the
        // multimedia library's sample cache and write into freed memory at exit.
        QPointer<QSoundEffect>& effect = effects_[wavPath];
        if (!effect) {
            effect = new QSoundEffect(app);
            effect->setSource(QUrl::fromLocalFile(wavPath));
        }
        effect->play();
    }

private:
    std::map<QString, QPointer<QSoundEffect>> effects_;
};

} // namespace

template <>
ISoundPlayer& DefaultOf<ISoundPlayer>() {
    static QtSoundPlayer player;
    return player;
}

} // namespace qx3
