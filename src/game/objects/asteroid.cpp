#include "game/objects/asteroid.h"

#include "game/mission/object_pooler.h"

void Asteroid::GotHitBy(engine::Object* obj) {
    (void)obj;
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (ObjectPooler::SharedInstance != nullptr && explosionPoolIndex >= 0) {
        if (engine::GameObject* explosion =
                ObjectPooler::SharedInstance->GetPooledObject(explosionPoolIndex)) {
            explosion->GetTransform().SetPosition(GetTransform().Position());
            explosion->SetActive(true);
        }
    }
    GetGameObject().SetActive(false);
}
