/*
 * Gives the static events declared in the class their single definition for the program.
 */
#include "game/progress/progress_events.h"

engine::Event<int> ProgressEvents::OnFlowStarted;
engine::Event<const std::string&, const std::string&> ProgressEvents::OnMessageShown;
engine::Event<int> ProgressEvents::OnFlowCompleted;
engine::Event<int> ProgressEvents::OnTrainingCompleted;
