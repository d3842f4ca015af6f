#pragma once

#include <cstdint>

namespace engine {

/// Counts the changes code makes to what holds a scene's physics together: parents, layers,
/// objects and components coming and going, the shapes and bodies of colliders and rigid
/// bodies. An object switched on or off counts through what of it joins or leaves the physics;
/// a collider or body that leaves without touching any other counts nothing. The physics notes the
/// count it last caught up with and walks every body only after it moved; moves of objects are told
/// to the physics by their transforms instead (see PoseListener), so that a step or a query brings
/// in line only what moved. Main thread only, as the scenes are.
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
