/*
 * Holds the layer names and a symmetric collision matrix with one 32-bit mask per layer.
 * IgnoreLayerCollision writes a pair into both masks, so the order of the two layers does not
 * matter, and raises the version that PhysicsWorld::Refresh compares to decide on a full sync. The
 * setters refuse an index outside 0 to 31 with an error.
 */
#include "engine/physics/physics_settings.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace engine {

PhysicsSettings::PhysicsSettings() {
    names[0] = "Default";
    names[2] = "Ignore Raycast";
    names[5] = "UI";
    masks.fill(0xFFFFFFFFu);
}

PhysicsSettings& PhysicsSettings::Current() {
    if (World* world = World::Current()) {
        return PhysicsSystem::Install(*world).Settings();
    }
    static PhysicsSettings detached;
    // Reset at each call, so a reference taken earlier sees its changes gone too.
    detached = PhysicsSettings();
    return detached;
}

void PhysicsSettings::SetLayerName(int index, const std::string& name) {
    if (!IsLayer(index)) {
        Debug::LogError("cannot name layer " + std::to_string(index) + " \"" + name +
                        "\": layers are numbered 0 to 31");
        return;
    }
    names[static_cast<size_t>(index)] = name;
}

const std::string& PhysicsSettings::LayerName(int index) const {
    static const std::string none;
    return IsLayer(index) ? names[static_cast<size_t>(index)] : none;
}

int PhysicsSettings::NameToLayer(const std::string& name) const {
    // Unnamed layers hold empty strings, so the search would otherwise answer the first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < LAYER_COUNT; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!IsLayer(a) || !IsLayer(b)) {
        Debug::LogError("cannot change the collision of layers " + std::to_string(a) + " and " +
                        std::to_string(b) + ": layers are numbered 0 to 31");
        return;
    }
    // Ignoring layers 2 and 5 clears bit 5 in mask 2 and bit 2 in mask 5. With a equal to b both
    // references name one mask.
    uint32_t& maskA = masks[static_cast<size_t>(a)];
    uint32_t& maskB = masks[static_cast<size_t>(b)];
    uint32_t bitA = 1u << a;
    uint32_t bitB = 1u << b;
    if (ignore) {
        maskA &= ~bitB;
        maskB &= ~bitA;
    } else {
        maskA |= bitB;
        maskB |= bitA;
    }
    ++version;
}

bool PhysicsSettings::GetIgnoreLayerCollision(int a, int b) const {
    return IsLayer(b) && (CollisionMask(a) & (1u << b)) == 0;
}

uint32_t PhysicsSettings::CollisionMask(int layer) const {
    return IsLayer(layer) ? masks[static_cast<size_t>(layer)] : 0u;
}

}  // namespace engine
