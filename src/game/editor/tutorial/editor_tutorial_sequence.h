#pragma once

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/editor/tutorial/panels_sequence.h"
#include "game/presentation/animator_state_toggle.h"

/// The editor's tutorial: the first time the editor opens, and again whenever the
/// configuration raises the tutorial's version, its panels explain the editor one by one,
/// pointing at parts of it with highlight markers and opening the tools drawer for the
/// seventh panel (closing it at the eighth). Finishing stores the version on the device, so
/// it runs once per version; leaving before the end stores nothing.
class EditorTutorialSequence : public PanelsSequence {
public:
    /// Panel positions (from 0) at which the drawer is toggled: open, then closed.
    static constexpr int DRAWER_OPEN_PANEL = 6;
    static constexpr int DRAWER_CLOSE_PANEL = 7;

    /// Scene setting: the drawer opened and closed during the tutorial, or none.
    engine::Handle<AnimatorStateToggle> stateToggle;
    /// Scene setting: the highlight markers.
    std::vector<engine::Handle<engine::GameObject>> selectors;

    /// Starts the tutorial of `tutorialVersion` (stored when it ends).
    void StartTutorial(std::optional<int> tutorialVersion);
    /// Shows only the marker the panel names (none for a negative or unknown one).
    void SetSelector(const std::optional<Quorvell::Data::PanelData>& panelData);
    /// Toggles the drawer at the seventh and eighth panels.
    void CheckIndex(const std::optional<Quorvell::Data::PanelData>& panelData);

protected:
    /// Runs the tutorial when the configured version differs from the stored one.
    void SetUp() override;
};
