#pragma once
// Program sounds, played only while the user's sound preference is on.
#include <QString>

#include <functional>

namespace qx3 {

// The shell tells the controls how to read the sound preference; with none set, sounds are off.
void SetSoundPreference(std::function<bool()> isOn);

// Plays the wave file at path without waiting, when the sound preference is on.
void PlayWav(const QString& path);

} // namespace qx3
