#pragma once

#include <functional>
#include <vector>

namespace Quorvell::Data {

/// A uniform draw between two values, both ends included: the random source of value lists.
/// It is meant to be `engine::Random::Range` (seedable; overloaded, so wrap it:
/// `[](float a, float b) { return engine::Random::Range(a, b); }`); any such callable fits.
/// The arguments are passed in the list's order, so the first may be larger than the second.
using RandomRange = std::function<float(float first, float second)>;

/// The value-list rule of level objects: a list of floats that describes either no
/// value (absent or empty), a fixed value (one entry) or a uniform random range from the first
/// entry to the second (two entries, both ends included). Entries beyond the second are ignored.
class ValueList {
public:
    /// True when the list holds at least one entry.
    static bool HasValue(const std::vector<float>& list) { return !list.empty(); }
    /// The first entry, or `fallback` for an empty list.
    static float First(const std::vector<float>& list, float fallback = 0.0f);
    /// A value by the rule: `fallback` for an empty list, the entry for one entry, a new draw of
    /// `random` between the first and the second entry for two or more. Each call draws anew.
    static float Draw(const std::vector<float>& list, const RandomRange& random,
                      float fallback = 0.0f);
    /// The same with the process-wide random source (DefaultRandom).
    static float Draw(const std::vector<float>& list, float fallback = 0.0f);

    /// `value` cut to two decimals toward zero, computed as the records store positions,
    /// rotations and scales: the value times 100 in 32-bit float, truncated toward zero, divided
    /// by 100 (1.239 gives 1.23, -1.239 gives -1.23, -0.019 gives -0.01).
    static float TruncateTwoDecimals(float value);

    /// The process-wide random source used when none is passed: at first a seedable uniform
    /// generator of the standard library; the game sets `engine::Random::Range` at start.
    static const RandomRange& DefaultRandom();
    /// Replaces the process-wide random source; an empty function restores the built-in one.
    static void SetDefaultRandom(RandomRange random);
    /// Seeds the built-in generator (for repeatable runs when no other source is set).
    static void SeedBuiltIn(unsigned seed);
};

}  // namespace Quorvell::Data
