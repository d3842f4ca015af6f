/*
 * Decides whether the tutorial has to run, then hooks its own reactions onto the panel sequence it
 * inherits. SetUp compares the configured version with the stored one, StartTutorial loads the
 * panels and adds the listeners, and the base class then shows the panels one by one. Each shown
 * panel comes back through OnNext to move the highlight and perhaps toggle the drawer, and
 * OnComplete records the version.
 */
#include "game/editor/tutorial/editor_tutorial_sequence.h"

#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "services/analytics/analytics_service.h"

void EditorTutorialSequence::SetUp() {
    const int stored = PlayerPrefsManager::EditorTutorialVersion();
    if (!DataManager::HasGameData()) {
        return;
    }
    const int version = DataManager::GameData.editor.tutorialVersion;
    // Any difference starts the tutorial, a lower configured version included.
    if (version == stored) {
        return;
    }
    // The listeners and panelsData must be in place first, because the base SetUp shows the first
    // panel at once and raises OnNext for it.
    StartTutorial(version);
    PanelsSequence::SetUp();
}

void EditorTutorialSequence::StartTutorial(std::optional<int> tutorialVersion) {
    if (services::AnalyticsService* analytics = services::AnalyticsService::DefaultInstance()) {
        analytics->LogTutorialBegin();
    }
    panelsData = DataManager::GameData.editor.tutorial;
    // The listeners hold a handle instead of this, so a call after the component is gone does
    // nothing.
    engine::Handle<EditorTutorialSequence> self = this;
    OnNext.AddListener([self](const std::optional<Quorvell::Data::PanelData>& data) {
        if (EditorTutorialSequence* tutorial = self.Get()) {
            tutorial->SetSelector(data);
        }
    });
    OnNext.AddListener([self](const std::optional<Quorvell::Data::PanelData>& data) {
        if (EditorTutorialSequence* tutorial = self.Get()) {
            tutorial->CheckIndex(data);
        }
    });
    OnComplete.AddListener([tutorialVersion](const std::optional<Quorvell::Data::PanelData>&) {
        if (services::AnalyticsService* analytics = services::AnalyticsService::DefaultInstance()) {
            analytics->LogTutorialComplete();
        }
        // Called without a version, the tutorial still runs to its end but leaves the stored
        // version unchanged.
        if (tutorialVersion) {
            PlayerPrefsManager::SetEditorTutorialVersion(*tutorialVersion);
        }
    });
}

void EditorTutorialSequence::SetSelector(
    const std::optional<Quorvell::Data::PanelData>& panelData) {
    if (selectors.empty()) {
        return;
    }
    // All markers are hidden first, so a panel without a valid selector leaves none showing. With
    // three markers, selector 2 shows the last one and 3 shows none.
    for (const auto& marker : selectors) {
        if (engine::GameObject* shown = marker.Get()) {
            shown->SetActive(false);
        }
    }
    if (panelData && panelData->selector >= 0 &&
        panelData->selector < static_cast<int>(selectors.size())) {
        if (engine::GameObject* shown = selectors[static_cast<size_t>(panelData->selector)].Get()) {
            shown->SetActive(true);
        }
    }
}

void EditorTutorialSequence::CheckIndex(const std::optional<Quorvell::Data::PanelData>&) {
    // Next raises index before it raises OnNext, so the panel on show is at index - 1: the seventh
    // panel arrives with index 7 and gives position 6.
    const int position = index - 1;
    if (position == DRAWER_OPEN_PANEL || position == DRAWER_CLOSE_PANEL) {
        if (AnimatorStateToggle* drawer = stateToggle.Get()) {
            // This flips the drawer's current state, so opening and then closing relies on the
            // drawer being closed when the seventh panel appears.
            drawer->ToggleState();
        }
    }
}
