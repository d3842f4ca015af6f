#pragma once

/// The level editor's memory budget as the memory shop sees it: what was bought, where it
/// started, buying one more unit, and the notice that the ceiling is reached.
class IMemoryBudget {
public:
    virtual ~IMemoryBudget() = default;
    /// Memory bought for the level so far.
    virtual int AdditionalMemory() const = 0;
    /// The level's memory before any purchase.
    virtual int StartingMaxMemory() const = 0;
    /// Raises the budget by `value` units and refreshes the panel's money.
    virtual void AddMemory(int value) = 0;
    /// Shows the notice that no more memory can be bought.
    virtual void EnablePopupMemoryMax() = 0;
};
