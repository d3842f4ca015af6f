#pragma once

namespace Quorvell::Data {

/// A flag set of roles, stored in the user record as its integer value; `Admin` opens the
/// developer functions. The game names it `Const::Roles`.
enum class Roles : int { None = 0, Admin = 1, Tester = 2 };

constexpr Roles operator|(Roles a, Roles b) {
    return static_cast<Roles>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Roles operator&(Roles a, Roles b) {
    return static_cast<Roles>(static_cast<int>(a) & static_cast<int>(b));
}

}  // namespace Quorvell::Data
