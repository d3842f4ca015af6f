#pragma once

namespace engine {

/// How a rigid body takes part in the simulation.
enum class RigidbodyType2D {
    Static,     ///< never moves by itself; has no velocity
    Kinematic,  ///< moves by its velocity or by code; pushed by nothing
    Dynamic,    ///< moved by velocity, forces and contacts
};

}  // namespace engine
