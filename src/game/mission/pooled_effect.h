#pragma once

#include "engine/core/component.h"

/// A short effect taken from the pool (an explosion): each time it is shown it bursts out and
/// fades, then hands itself back to the pool by deactivating.
class PooledEffect : public engine::Component {
public:
    /// Scene setting: seconds the effect shows.
    float lifetime = 0.8f;
    /// Scene setting: the scale it grows to, relative to its template's.
    float growTo = 1.6f;

    /// Remembers the template's scale.
    void Awake() override;
    /// Starts the burst and schedules the return to the pool.
    void OnEnable() override;
    /// Cancels what the burst left pending.
    void OnDisable() override;

private:
    float baseScale = 1.0f;
};
