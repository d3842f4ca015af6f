/*
 * Enabling the object picks one delayed action: removals are scheduled with `Invoke`, while hiding
 * runs as a routine that waits first.
 */
#include "game/presentation/disable_object.h"

#include "engine/core/game_object.h"

void DisableObject::OnEnable() {
    switch (behaviour) {
        case Behaviour::DoNothing:
            break;
        case Behaviour::Destroy:
            Invoke("Destroy", delay, [this] { engine::GameObject::Destroy(&GetGameObject()); });
            break;
        case Behaviour::RemoveComponent:
            // Passing `this` instead of the object removes just the component; the object stays.
            Invoke("RemoveComponent", delay, [this] { engine::GameObject::Destroy(this); });
            break;
        case Behaviour::Disable:
            StartRoutine(StartDisabling());
            break;
    }
}

engine::Routine DisableObject::StartDisabling() {
    co_await engine::Seconds{delay};
    GetGameObject().SetActive(false);
}
