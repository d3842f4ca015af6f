#pragma once

#include <cstdint>

namespace engine {

/// The clock of the running world; read through Time.
struct TimeState {
    float deltaTime = 0.0f;  ///< seconds of game time this frame (fixed step inside fixed updates)
    float unscaledDeltaTime = 0.0f;        ///< real seconds this frame
    float fixedDeltaTime = 0.02f;          ///< seconds of game time per physics step
    float timeScale = 1.0f;                ///< game seconds per real second
    float maximumDeltaTime = 1.0f / 3.0f;  ///< a longer frame counts as this much game time
    double time = 0.0;                     ///< game seconds since the world started
    double unscaledTime = 0.0;             ///< real seconds since the world started
    double fixedAccumulator = 0.0;         ///< game seconds not yet stepped by physics
    int64_t frameCount = 0;                ///< frames run so far
    bool inFixedStep = false;              ///< inside the fixed updates of a physics step
};

/// Static view of the running world's clock.
class Time {
public:
    /// Seconds of game time of this frame; the fixed step inside fixed updates.
    static float DeltaTime();
    /// Real seconds of this frame, unaffected by the time scale.
    static float UnscaledDeltaTime();
    /// Seconds of game time per physics step (0.02).
    static float FixedDeltaTime();
    /// Game seconds per real second; 0 stops game time.
    static float TimeScale();
    /// Sets the time scale (values below 0 count as 0).
    static void SetTimeScale(float scale);
    /// Game seconds since start.
    static double GameTime();
    /// Real seconds since start.
    static double RealTime();
    /// Frames run so far.
    static int64_t FrameCount();
};

}  // namespace engine
