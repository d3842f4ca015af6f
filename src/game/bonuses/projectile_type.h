#pragma once

#include <optional>
#include <string_view>

/// The kinds of projectile the ship fires.
enum class ProjectileType { Cannon = 0, Missile = 1 };

/// The type's name ("Cannon", "Missile").
std::string_view ProjectileTypeName(ProjectileType type);
/// The type whose name equals `name` ignoring case, or nothing.
std::optional<ProjectileType> ParseProjectileType(std::string_view name);
