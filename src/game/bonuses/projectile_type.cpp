/*
 * Converts projectile types to names and back, with one name table serving both directions.
 */
#include "game/bonuses/projectile_type.h"

#include <cctype>

std::string_view ProjectileTypeName(ProjectileType type) {
    return type == ProjectileType::Cannon ? "Cannon" : "Missile";
}

std::optional<ProjectileType> ParseProjectileType(std::string_view name) {
    for (ProjectileType type : {ProjectileType::Cannon, ProjectileType::Missile}) {
        const std::string_view known = ProjectileTypeName(type);
        // Equal lengths are required first, so indexing both strings below stays in range and a
        // prefix such as "Can" does not match.
        if (known.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            // The casts matter because tolower is undefined for negative char values.
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(known[i]));
        }
        if (same) {
            return type;
        }
    }
    return std::nullopt;
}
