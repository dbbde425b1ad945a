#include "SoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <map>
#include <memory>

namespace qx3 {
namespace {

class QtSoundPlayer : public ISoundPlayer {
public:
    void Play(const QString& wavPath) override {
        if (!QFileInfo(wavPath).isFile())
            return;
        // One effect per file, kept so that a sound is not cut off when the call returns.
        auto& effect = effects_[wavPath];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(wavPath));
        }
        effect->play();
    }

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

} // namespace

template <>
ISoundPlayer& DefaultOf<ISoundPlayer>() {
    static QtSoundPlayer player;
    return player;
}

} // namespace qx3
