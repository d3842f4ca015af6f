#pragma once

#include <vector>

class LevelObject;

/// What the level objects need of the mission that places them: a list to register in
/// once, and the registered objects to find a parent or a switch target among. The mission
/// controller (GameManager) implements it and is `Active` while a mission scene runs; the
/// objects never include the mission's headers.
class LevelObjectRegistry {
public:
    virtual ~LevelObjectRegistry() = default;
    /// The running mission's registry, or null outside a mission.
    static LevelObjectRegistry* Active;

    /// Registers a level object (called once, when it is first initialised).
    virtual void AddLevelObject(LevelObject* levelObject) = 0;
    /// The registered level objects, in registration order.
    virtual const std::vector<LevelObject*>& GetLevelObjects() const = 0;
};
