/*
 * Forwards static clock calls to the state of whichever world is current.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
// Looked up on each call, so the result follows a change of world. With no world, reads give the
// defaults and a time scale set then stays in `fallback`.
TimeState& Clock() {
    static TimeState fallback;
    World* world = World::Current();
    return world ? world->Clock() : fallback;
}
}  // namespace

float Time::DeltaTime() {
    return Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
float Time::TimeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    Clock().timeScale = std::max(0.0f, scale);
}
double Time::GameTime() {
    return Clock().time;
}
double Time::RealTime() {
    return Clock().unscaledTime;
}
int64_t Time::FrameCount() {
    return Clock().frameCount;
}

}  // namespace engine
