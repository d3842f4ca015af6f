#pragma once

/// Counters and amounts of the game (money, medals, missions, fuel) are ints that a level's
/// author, the configuration or a long career can push to the edge of the range: sums are
/// made in a wider type and end at the nearest end of the int range instead of wrapping.
class ClampedInt {
public:
    /// `a + b`, held to the int range.
    static int Add(int a, long long b);
    /// `value` rounded toward zero and held to the int range; NaN gives 0.
    static int From(double value);
    /// `value` held to the int range.
    static int From(long long value);
};
