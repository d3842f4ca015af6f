#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/bonus_settings_data.h"
#include "game/data/localization_data.h"
#include "game/data/objects_settings_data.h"
#include "game/data/reward_data.h"
#include "game/data/spaceship_data.h"
#include "game/data/vector2.h"

namespace Quorvell::Data {

/// The look-ups of the configuration records: lists searched linearly, the
/// first match wins. Each returns a pointer into the list, or nullptr when nothing matches.
class ConfigLookup {
public:
    /// The first `BonusSettingsData` whose `id` equals `id` (exact, case-sensitive).
    static const BonusSettingsData* FindBonusSettings(const std::vector<BonusSettingsData>& list,
                                                      std::string_view id);
    /// The first `ObjectsSettingsData` whose `id` equals the type name `type`.
    static const ObjectsSettingsData* FindObjectsSettings(
        const std::vector<ObjectsSettingsData>& list, std::string_view type);
    /// The first `RewardData` whose `name` equals `name` ("publish" in `EditorData.rewards`).
    static const RewardData* FindReward(const std::vector<RewardData>& list, std::string_view name);
    /// The text of `key` in the table of `locale`; nullptr when the locale has no table or the
    /// table no such key.
    static const std::string* FindTranslation(const LocalizationData& data,
                                              const std::string& locale, const std::string& key);

    /// The ship's (x, y) scale from `SpaceshipData.scale`: one value for both axes, two for x
    /// and y; (1, 1) for an empty list (a served file must have one).
    static Vector2 SpaceshipScale(const SpaceshipData& ship);
    /// The ship's launch point from `SpaceshipData.startingPosition`; a missing coordinate is 0.
    static Vector2 SpaceshipStartingPosition(const SpaceshipData& ship);
};

}  // namespace Quorvell::Data
