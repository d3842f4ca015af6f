#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers, one bit per layer (bit i is layer i), as the queries take it. The names
/// come from the running world's PhysicsSettings.
class LayerMask {
public:
    /// A mask of these bits.
    constexpr LayerMask(uint32_t bits = 0) : value(bits) {}  // NOLINT(google-explicit-constructor)
    /// The bits, one per layer.
    constexpr operator uint32_t() const { return value; }  // NOLINT(google-explicit-constructor)
    /// The bits, one per layer.
    constexpr uint32_t Value() const { return value; }
    /// True when layer `layer` (0..31) is in the mask.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }

    /// The layer called `name`, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    /// The name of layer `layer`, or "" when it has none.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; an unknown name logs a warning and adds nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
    /// The mask of the named layers, as GetMask({...}).
    template <class... Names>
    static uint32_t GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }

private:
    uint32_t value;
};

}  // namespace engine
