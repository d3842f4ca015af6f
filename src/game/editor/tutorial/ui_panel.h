#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/presentation/translatable.h"

/// The controls of one explaining panel: its button, the counter, the text and the button's
/// caption.
class UIPanel : public engine::Component {
public:
    /// Scene setting: the button that moves on.
    engine::Handle<engine::Button> cta;
    /// Scene setting: the counter ("3/9").
    engine::Handle<engine::Text> title;
    /// Scene setting: the panel's text.
    engine::Handle<Translatable> contentText;
    /// Scene setting: the button's caption.
    engine::Handle<Translatable> ctaText;
};
