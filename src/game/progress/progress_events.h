#pragma once

#include <string>

#include "engine/core/event.h"

/// Game-wide moments of the training and its message box, for whoever follows a run (the
/// headless runner's timeline). Nothing of the game relies on them.
class ProgressEvents {
public:
    /// A message box began showing flow `index` (from 0).
    static engine::Event<int> OnFlowStarted;
    /// A message popped up: its translation key and the text shown.
    static engine::Event<const std::string&, const std::string&> OnMessageShown;
    /// Flow `index` (from 0) was shown to its end and the box hid itself.
    static engine::Event<int> OnFlowCompleted;
    /// Training number `number` (from 1) was completed.
    static engine::Event<int> OnTrainingCompleted;
};
