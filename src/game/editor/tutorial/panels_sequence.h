#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/scene_event.h"
#include "game/data/panel_data.h"
#include "game/editor/tutorial/ui_panel.h"

/// A sequence of explaining panels shown one after another on one panel: each shows its
/// text, its button's caption and the counter "n/N"; the button moves to the next, and after
/// the last the panel hides.
class PanelsSequence : public engine::Component {
public:
    /// Raised with none after the last panel.
    engine::Event<const std::optional<Quorvell::Data::PanelData>&> OnComplete;
    /// Raised with the panel's data each time a panel is shown.
    engine::Event<const std::optional<Quorvell::Data::PanelData>&> OnNext;
    /// Scene setting: the sound played for each panel shown; empty for none.
    std::string soundOnNext;
    /// Scene setting: the panel.
    engine::Handle<UIPanel> panel;
    /// Scene setting: raised each time a panel is shown.
    engine::SceneEvent<> onNext;

    /// Shows the next panel, or after the last hides the panel and raises OnComplete.
    void Next();
    /// False, with a warning naming the sequence, without panels or without a panel.
    bool IsValid() const;
    /// Number of panels shown so far.
    int Index() const { return index; }
    /// The panels of the sequence, or none.
    const std::optional<std::vector<Quorvell::Data::PanelData>>& PanelsData() const {
        return panelsData;
    }

    void Awake() override;
    /// Every subscriber of OnNext and OnComplete is dropped.
    void OnDisable() override;

protected:
    /// The set-up at creation: binds Next to the panel's button and shows the first panel.
    virtual void SetUp();

    /// Number of panels shown so far.
    int index = 0;
    /// The panels to show; set before the sequence starts.
    std::optional<std::vector<Quorvell::Data::PanelData>> panelsData;

private:
    bool bound = false;
};
