/*
 * Answers look-ups in configuration records already held in memory: linear scans for the lists,
 * two nested finds for translations, and defaults for short number lists. The pointers handed out
 * refer into the caller's containers, so they last no longer than those, and changing a searched
 * vector can invalidate them.
 */
#include "game/data/config_lookup.h"

namespace Quorvell::Data {

const BonusSettingsData* ConfigLookup::FindBonusSettings(const std::vector<BonusSettingsData>& list,
                                                         std::string_view id) {
    for (const auto& entry : list) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

const ObjectsSettingsData* ConfigLookup::FindObjectsSettings(
    const std::vector<ObjectsSettingsData>& list, std::string_view type) {
    for (const auto& entry : list) {
        if (entry.id == type) {
            return &entry;
        }
    }
    return nullptr;
}

const RewardData* ConfigLookup::FindReward(const std::vector<RewardData>& list,
                                           std::string_view name) {
    for (const auto& entry : list) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// An empty text that is present still gives a non-null pointer, which lets a caller tell it from a
// missing key.
const std::string* ConfigLookup::FindTranslation(const LocalizationData& data,
                                                 const std::string& locale,
                                                 const std::string& key) {
    const auto table = data.t.find(locale);
    if (table == data.t.end()) {
        return nullptr;
    }
    const auto text = table->second.find(key);
    return text == table->second.end() ? nullptr : &text->second;
}

Vector2 ConfigLookup::SpaceshipScale(const SpaceshipData& ship) {
    if (ship.scale.empty()) {
        return {1.0f, 1.0f};
    }
    // {2} gives (2, 2) and {2, 3} gives (2, 3); entries past the second are ignored.
    return {ship.scale[0], ship.scale.size() > 1 ? ship.scale[1] : ship.scale[0]};
}

Vector2 ConfigLookup::SpaceshipStartingPosition(const SpaceshipData& ship) {
    const auto& p = ship.startingPosition;
    // Each coordinate is checked by itself: {5} gives (5, 0).
    return {p.size() > 0 ? p[0] : 0.0f, p.size() > 1 ? p[1] : 0.0f};
}

}  // namespace Quorvell::Data
