#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/ui/scene_event.h"
#include "engine/ui/text.h"

/// Shows a translation key's text, in the player's language and with its placeholders filled,
/// on a text label. It translates each time it is enabled and each time its key changes. In the
/// scene the label's own text is its key: a Translatable without a key takes it from there.
/// A key without a text shows the fallback, or the key itself when there is no fallback.
class Translatable : public engine::Component {
public:
    /// Raised when the key changes; while enabled it carries Translate.
    engine::Event<> OnLabelChange;
    /// Called after each translation that found its key; may be empty.
    std::function<void()> OnTranslated;
    /// The translation key.
    std::string label;
    /// The label's text; found on the same object at creation when not set.
    engine::Handle<engine::Text> textComponent;
    /// Scene wiring: raised after OnLabelChange when the key changes.
    engine::SceneEvent<> onLabelChange;
    /// Shown when the key has no text (before the texts are downloaded, for instance); empty:
    /// the key itself is shown.
    std::string fallback;

    ~Translatable() override;

    /// The translation key.
    const std::string& Label() const { return label; }
    /// Sets the key and raises OnLabelChange (which translates while enabled), then
    /// onLabelChange.
    void SetLabel(std::string value);
    /// Translates now: Localization::Translate(*this, OnTranslated).
    void Translate();
    /// Translates every enabled Translatable again: after a language switch, or once the
    /// texts arrive, the labels on show follow at once.
    static void TranslateEnabled();

    /// Takes the text of its own object, and its shown text as the key when none is set.
    void Awake() override;
    /// Starts following key changes and translates at once.
    void OnEnable() override;
    /// Stops following key changes.
    void OnDisable() override;

private:
    engine::Subscription translateSubscription;
};
