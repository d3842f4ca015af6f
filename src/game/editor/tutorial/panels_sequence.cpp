/*
 * Steps through a list of panel entries on a single reused panel, with index counting the entries
 * shown so far. Awake runs the virtual SetUp, which ties the button to Next and shows the first
 * entry; from then on each press calls Next, until the press after the last entry hides the panel
 * and raises OnComplete.
 */
#include "game/editor/tutorial/panels_sequence.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "game/presentation/audio_manager.h"

void PanelsSequence::Awake() {
    SetUp();
}

void PanelsSequence::SetUp() {
    if (!IsValid()) {
        return;
    }
    // Guards against a second SetUp adding another listener, which would make one press skip a
    // panel.
    if (!bound) {
        bound = true;
        engine::Handle<PanelsSequence> self = this;
        panel->cta->OnClick.AddListener([self] {
            if (PanelsSequence* sequence = self.Get()) {
                sequence->Next();
            }
        });
    }
    // With an empty list Next would raise OnComplete straight away, so it isn't called.
    if (!panelsData->empty()) {
        Next();
    }
}

bool PanelsSequence::IsValid() const {
    if (!panelsData) {
        engine::Debug::LogWarning("PanelsSequence on \"" + GetGameObject().GetName() +
                                  "\" has no panel data");
        return false;
    }
    if (!panel || !panel->cta) {
        engine::Debug::LogWarning("PanelsSequence on \"" + GetGameObject().GetName() +
                                  "\" has no panel assigned");
        return false;
    }
    return true;
}

void PanelsSequence::Next() {
    if (!IsValid()) {
        return;
    }
    const int count = static_cast<int>(panelsData->size());
    // index stays at the count here, so a further call ends in this branch again instead of
    // reading past the list.
    if (index >= count) {
        panel->GetGameObject().SetActive(false);
        OnComplete.Invoke(std::nullopt);
        return;
    }
    if (!soundOnNext.empty()) {
        AudioManager::PlaySound(soundOnNext);
    }
    index += 1;
    // On the first of 9 panels index has just become 1, so entry 0 is read and the counter shows
    // "1/9". The entry is a copy and stays valid even if a listener replaces panelsData.
    const Quorvell::Data::PanelData entry = (*panelsData)[static_cast<size_t>(index - 1)];
    if (engine::Text* counter = panel->title.Get()) {
        counter->SetText(std::to_string(index) + "/" + std::to_string(count));
    }
    if (Translatable* text = panel->contentText.Get()) {
        text->SetLabel(entry.text);
    }
    if (Translatable* caption = panel->ctaText.Get()) {
        caption->SetLabel(entry.cta);
    }
    panel->GetGameObject().SetActive(true);
    onNext.Invoke();
    OnNext.Invoke(entry);
}

void PanelsSequence::OnDisable() {
    OnNext.Clear();
    OnComplete.Clear();
}
