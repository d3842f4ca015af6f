#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"

/// One timed pointer event of a scripted run, in world units, or a tap on an interface element.
struct PointerStep {
    enum class Kind { Press, Move, Release, Tap };
    double t = 0.0;          ///< seconds since the mission started
    Kind kind = Kind::Move;  ///< what the pointer does
    engine::Vec2 at;         ///< where, world units (press and move only)
    std::string path;        ///< for a tap: the element's path in the scene ("A/B/C")
};

/// Timed pointer events read from JSON: a list of {"t": s, "press": [x, y]},
/// {"t": s, "move": [x, y]}, {"t": s, "release": true} and {"t": s, "tap": "<path>"}, the path
/// of an interface element in the running scene (a press and release on its centre).
class PointerScript {
public:
    /// The steps of `text`, ordered by time (steps of the same time keep their order).
    /// Throws std::runtime_error naming the entry and what is wrong with it.
    static std::vector<PointerStep> Parse(std::string_view text);
    /// The steps of the JSON file at `path`; throws std::runtime_error when it cannot be read.
    static std::vector<PointerStep> Load(const std::string& path);
};
