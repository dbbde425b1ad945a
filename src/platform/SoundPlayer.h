#pragma once
// Plays a wave file without waiting for it. With no audio device playing fails silently.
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

} // namespace qx3
