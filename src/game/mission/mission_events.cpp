/*
 * Defines the static mission events, one shared instance of each for the whole program; nothing is
 * raised here.
 */
#include "game/mission/mission_events.h"

engine::Event<> MissionEvents::OnRouteStarted;
engine::Event<> MissionEvents::OnRouteCancelled;
engine::Event<const std::string&> MissionEvents::OnShipDestroyed;
engine::Event<int, int> MissionEvents::OnMissionCompleted;
engine::Event<> MissionEvents::OnMissionFailed;
engine::Event<> MissionEvents::OnMissionRetried;
