#pragma once

namespace engine {

/// How a force given to a rigid body is applied.
enum class ForceMode2D {
    Force,    ///< a continuous force over the next physics step (mass × world units/s²)
    Impulse,  ///< an instant change of momentum (mass × world units/s)
};

}  // namespace engine
