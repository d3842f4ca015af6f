#include "engine/render/render_registry.h"

#include <atomic>

#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

RenderRegistry::~RenderRegistry() {
    HandOver(cameras);
    HandOver(renderers);
    HandOver(animators);
}

template <class T>
void RenderRegistry::HandOver(std::vector<T*>& list) {
    // What is still listed when the scene ends was moved to another scene (kept across
    // loads) while live: it goes on in the registry of the scene it now belongs to.
    std::vector<T*> left;
    left.swap(list);
    for (T* item : left) {
        RenderRegistry*& slot = item->RegistrySlot();
        slot = nullptr;
        if (&item->GetGameObject().GetScene() != scene) {
            Join(item, slot);
        }
    }
}

uint64_t RenderRegistry::NextVersion() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

Camera* RenderRegistry::FirstCamera() const {
    Camera* first = nullptr;
    for (Camera* camera : cameras) {
        if (!first || camera->InstanceId() < first->InstanceId()) {
            first = camera;
        }
    }
    return first;
}

}  // namespace engine
