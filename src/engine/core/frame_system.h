#pragma once

namespace engine {

class World;

/// A part of the engine that the frame loop calls at its fixed points (input, physics,
/// animations, rendering). Systems run in the order they were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// Start of the frame: read input events and route them.
    virtual void ReadInput(World& world) { (void)world; }
    /// One physics step of `step` seconds, after the fixed updates; deliver its contacts.
    virtual void PhysicsStep(World& world, float step) {
        (void)world;
        (void)step;
    }
    /// After routines and delayed calls: run animations.
    virtual void Animate(World& world) { (void)world; }
    /// After the late updates: draw the frame.
    virtual void Render(World& world) { (void)world; }
};

}  // namespace engine
