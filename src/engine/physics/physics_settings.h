#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

/// The project's physics settings for one running world: the names of the 32 layers and the
/// collision matrix that says which layers touch. Layers 0 "Default", 2 "Ignore Raycast" and
/// 5 "UI" are named from the start; every pair of layers collides until told otherwise.
class PhysicsSettings {
public:
    static constexpr int LAYER_COUNT = 32;  ///< layers 0..31

    PhysicsSettings();

    /// The settings of the running world's physics system (installed on first use). Without a
    /// running world, a fresh default copy whose changes are not kept.
    static PhysicsSettings& Current();

    /// Names layer `index` (0..31); an empty name clears it. Other indices log an error.
    void SetLayerName(int index, const std::string& name);
    /// The name of layer `index`, or "" when it has none or does not exist.
    const std::string& LayerName(int index) const;
    /// The lowest layer called `name`, or -1 when no layer has that name.
    int NameToLayer(const std::string& name) const;

    /// Keeps colliders on layers `a` and `b` from touching (or lets them touch again).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when colliders on layers `a` and `b` do not touch.
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// The layers that colliders on `layer` touch, one bit per layer (0 for a bad layer).
    uint32_t CollisionMask(int layer) const;

    /// Counts the changes to the collision matrix (bodies re-check their contacts on change).
    uint64_t Version() const { return version; }

private:
    static bool IsLayer(int index) { return index >= 0 && index < LAYER_COUNT; }

    std::array<std::string, LAYER_COUNT> names;
    std::array<uint32_t, LAYER_COUNT> masks;
    uint64_t version = 0;
};

}  // namespace engine
