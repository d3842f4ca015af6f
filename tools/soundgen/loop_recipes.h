#pragma once

#include "wave.h"

namespace soundgen {

/// The sounds that loop: whatever rings past a loop's end is folded onto its start, so the
/// loop has no seam.
class LoopRecipes {
public:
    /// The ship's engine: a steady low hum with a breath of noise, one second long.
    static Wave Engine();
    /// The background music: 16 seconds of soft pads over A minor, F, C and G, a gentle bass
    /// and a plucked arpeggio with echoes.
    static Wave Music();
};

}  // namespace soundgen
