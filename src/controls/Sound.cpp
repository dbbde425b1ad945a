/*
 * Keeps the shell's preference reader in one static function; a sound plays only when a reader is
 * set and returns true.
 */
#include "Sound.h"

#include "SoundPlayer.h"

namespace qx3 {
namespace {
std::function<bool()>& Preference() {
    static std::function<bool()> isOn;
    return isOn;
}
} // namespace

void SetSoundPreference(std::function<bool()> isOn) { Preference() = std::move(isOn); }

void PlayWav(const QString& path) {
    if (Preference() && Preference()())
        SoundPlayer().Play(path);
}

} // namespace qx3
