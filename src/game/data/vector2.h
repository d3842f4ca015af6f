#pragma once

namespace Quorvell::Data {

/// A 2D value of the records (a position in world units, or a scale or range pair). The
/// records do not depend on the engine; game code converts to the engine's vector type.
struct Vector2 {
    float x = 0.0f;  ///< first component
    float y = 0.0f;  ///< second component

    friend bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace Quorvell::Data
