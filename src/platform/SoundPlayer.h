#pragma once
// Plays a wave file without waiting for it. A file that is missing or cannot be played gives the
// desktop's alert instead, once for each time it was asked for. With no audio device the sound
// and the alert go unheard.
#include <QString>

#include "Seam.h"

namespace qx3 {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const QString& wavPath) = 0;
};

template <>
ISoundPlayer& DefaultOf<ISoundPlayer>();

inline ISoundPlayer& SoundPlayer() { return Seam<ISoundPlayer>::Get(); }

// The desktop's alert sound, which the player gives in place of a sound it cannot play.
class IDesktopAlert {
public:
    virtual ~IDesktopAlert() = default;
    virtual void Alert() = 0;
};

template <>
IDesktopAlert& DefaultOf<IDesktopAlert>();

inline IDesktopAlert& DesktopAlert() { return Seam<IDesktopAlert>::Get(); }

} // namespace qx3
