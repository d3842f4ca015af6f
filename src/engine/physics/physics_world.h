#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class ContactRecorder;
class FixtureLossListener;
class KinematicTriggerTracker;
class LayerContactFilter;
class PhysicsBody;
class PhysicsSettings;
class Rigidbody2D;

/// A scene's physics: one Box2D world without gravity, the bodies and colliders of the
/// scene's active objects, and the contacts between them. Created with the first collider or
/// rigid body of the scene (which also installs the PhysicsSystem that steps it).
///
/// One step: every body takes the pose its transform was given by code (teleport); the
/// world steps; every moving body hands its pose to its transform; the trigger contacts
/// between non-dynamic bodies are found; then the contacts begun in the step are told to
/// both sides, never from inside Box2D.
class PhysicsWorld : public SceneExtension {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;  ///< Box2D velocity iterations per step
    static constexpr int POSITION_ITERATIONS = 3;  ///< Box2D position iterations per step

    /// The physics of `scene`; use Scene::Extension<PhysicsWorld>().
    explicit PhysicsWorld(Scene& scene);
    /// Hands whatever still uses it over to the scene it lives in now, then ends.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The scene this physics belongs to.
    Scene& GetScene() const { return *scene; }
    /// The layer names and collision matrix in use.
    PhysicsSettings& Settings() const { return *settings; }
    /// The Box2D world (engine use).
    b2World& Box2D() const { return *world; }
    /// Steps run so far.
    uint64_t StepCount() const { return steps; }

    /// Runs one step of `seconds` and delivers its contacts.
    void Step(float seconds);
    /// Brings bodies and shapes in line with transforms, components and layers (before every
    /// step and every query, so queries see what code just moved). After a change of what
    /// holds the physics together (see ChangeClock) every body and shape is looked at; when
    /// only objects moved, only the bodies and shapes that follow them; when nothing changed,
    /// nothing.
    void Refresh();
    /// Counts bodies, colliders and rigid bodies joining and leaving.
    uint64_t Registrations() const { return registrations; }
    /// Runs `change`, taking the contacts Box2D ends meanwhile as changes of the same contact.
    void Reshape(const std::function<void()>& change);

    // Registration, driven by bodies and colliders.
    /// A body was created; answers its place in the order of registration.
    uint64_t AddBody(PhysicsBody& body);
    /// A body is being destroyed (whoever destroys it says what else changes).
    void RemoveBody(PhysicsBody& body);
    /// A collider joined; answers its place in the order of registration.
    uint64_t AddCollider(Collider2D& collider);
    /// A collider left; `changesOthers` when the rigid body it rode on stays (its mass
    /// follows its shapes), which counts as a change of structure.
    void RemoveCollider(Collider2D& collider, bool changesOthers);
    /// A rigid body joined.
    void AddRigidbody(Rigidbody2D& rigidbody);
    /// A rigid body left; `changesOthers` when colliders that stay rode on it (they move to
    /// bodies of their own), which counts as a change of structure.
    void RemoveRigidbody(Rigidbody2D& rigidbody, bool changesOthers);
    /// The transform `body` follows moved: the body takes its pose at the next refresh.
    void NoteMoved(PhysicsBody& body);
    /// The object of `collider` moved: its shape is placed again at the next refresh.
    void NoteMoved(Collider2D& collider);
    /// Code put `body` somewhere (not the step): its contacts are looked for again.
    void NotePlaced(const b2Body& body);

private:
    void SyncEverything();
    void SyncMoved();
    void TakeMoveNotes(std::vector<PhysicsBody*>& movedBodies,
                       std::vector<Collider2D*>& colliderNotes);
    void MoveStrays();
    void DeliverContacts();

    Scene* scene;
    PhysicsSettings* settings;
    std::unique_ptr<ContactRecorder> recorder;
    std::unique_ptr<LayerContactFilter> filter;
    std::unique_ptr<FixtureLossListener> lossListener;
    std::unique_ptr<KinematicTriggerTracker> tracker;
    std::unique_ptr<b2World> world;
    std::vector<PhysicsBody*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> rigidbodies;
    std::vector<PhysicsBody*> bodyMoves;     // bodies noted as moved, in no order
    std::vector<Collider2D*> colliderMoves;  // colliders noted as moved, in no order
    uint64_t steps = 0;
    uint64_t registrations = 0;
    bool refreshing = false;
    bool synced = false;          // a walk has run; syncedAt and syncedSettings hold its counts
    uint64_t syncedAt = 0;        // the ChangeClock when the walk ended
    uint64_t syncedSettings = 0;  // the settings' version then
};

}  // namespace engine
