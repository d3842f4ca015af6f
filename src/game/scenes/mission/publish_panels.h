#pragma once

namespace engine {
class GameObject;
}  // namespace engine

class LevelPublisher;
class ProofRecorder;
class Spaceship;

/// The publishing panels of an editor test flight on the mission canvas: the offer to publish,
/// the title with the administrators' training toggle, the success and the failure notes and
/// the refusal of a level holding only the planet, each a modal card that starts hidden, and
/// the LevelPublisher that runs them.
class PublishPanels {
public:
    /// Builds the panels under `canvas` and their publisher, following `ship` and `recorder`.
    static LevelPublisher* Build(engine::GameObject* canvas, Spaceship* ship,
                                 ProofRecorder* recorder);
};
