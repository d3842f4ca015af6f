/*
 * Translates between layer names and numbers through the current PhysicsSettings, and joins
 * several names into one bit mask.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/debug.h"
#include "engine/physics/physics_settings.h"

namespace engine {

int LayerMask::NameToLayer(const std::string& name) {
    return PhysicsSettings::Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return PhysicsSettings::Current().LayerName(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    const PhysicsSettings& settings = PhysicsSettings::Current();
    uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        int layer = settings.NameToLayer(std::string(name));
        // A negative layer must not reach the shift below, so the name is skipped and the others
        // still count.
        if (layer < 0) {
            Debug::LogWarning("no layer is called \"" + std::string(name) +
                              "\"; name it with PhysicsSettings::SetLayerName first");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
