#pragma once

#include <cstdint>

namespace engine {

/// Counts the changes code makes to what a scene's physics follows: poses, parents, layers,
/// activity, objects and components coming and going, the shapes and bodies of colliders and
/// rigid bodies. The physics notes the count it last caught up with, so that queries made
/// between two changes (a laser gate's line cast each step, say) cost no walk over every body.
/// Main thread only, as the scenes are.
class ChangeClock {
public:
    /// The changes counted so far.
    static uint64_t Now() { return ticks; }
    /// Counts one change.
    static void Tick() { ++ticks; }

private:
    static inline uint64_t ticks = 0;
};

}  // namespace engine
