#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/message_box_state.h"
#include "game/progress/flow.h"

/// The animated panel through which the training talks to the player. Activating its object
/// shows the next flow: the portrait slides in, the background fades in and the messages pop
/// up one at a time, the next button showing once each has popped up. The press after the
/// last message slides and fades the box out; when it has hidden itself the flow is complete
/// (its entry of OnFlowCompleted is raised) and the next activation shows the following flow.
/// While a flow shows, no route can be started on the mission field.
///
/// A flow completes only when the box hides itself: a box that is switched off by anything
/// else (its scene ending, the player quitting or restarting mid-message) completes nothing.
class MessageBox : public engine::Component {
public:
    /// True while a message box is showing a flow of messages (held in core, read by the
    /// mission below this folder).
    static inline bool& ShowingMessages = MessageBoxState::ShowingMessages;

    /// One entry per flow: entry i is raised when flow i has been shown and the box hid itself.
    /// (Shared, so that a handler that loads new flows cannot pull its event from under it.)
    std::vector<std::shared_ptr<engine::Event<>>> OnFlowCompleted;
    /// Scene setting: the portrait, sliding between `startingPosition` and `finalPosition`.
    engine::Handle<engine::RectTransform> portrait;
    /// Scene setting: the background, fading between `alphaStart` and `alphaFinal`.
    engine::Handle<engine::CanvasGroup> background;
    /// Scene setting: the label that shows the current message.
    engine::Handle<engine::Text> textMessage;
    /// Scene setting: the button that moves to the next message.
    engine::Handle<engine::Button> buttonNext;
    /// Scene setting: the portrait's hidden anchored position (canvas units).
    engine::Vec2 startingPosition;
    /// Scene setting: the portrait's shown anchored position (canvas units).
    engine::Vec2 finalPosition;
    /// Scene setting: the slide's ease.
    engine::Ease easeType = engine::Ease::OutBack;
    /// Scene setting: the background's opacity when hidden.
    float alphaStart = 0.0f;
    /// Scene setting: the background's opacity when shown.
    float alphaFinal = 1.0f;
    /// Scene setting: the fading rate, opacity per second.
    float fadeTime = 2.0f;
    /// Scene setting: the text's scale before it pops up.
    engine::Vec3 scaleStart{0.0f, 0.0f, 1.0f};
    /// Scene setting: the text's scale when shown.
    engine::Vec3 scaleFinal{1.0f, 1.0f, 1.0f};
    /// Scene setting: seconds of the text's pop-up.
    float scaleTime = 0.3f;
    /// The flows, in order.
    std::vector<Flow> flows;
    /// The flow shown next (or being shown).
    int FlowIndex = 0;

    /// Seconds of the portrait's slide in and out.
    static constexpr float SLIDE_TIME = 1.0f;

    /// Wires the next button; sets up the completion events of flows given in the scene.
    void Awake() override;
    /// Shows the next flow; with every flow shown, switches the box off again.
    void OnEnable() override;
    /// Stops the animations; no flow shows any more (nothing is completed).
    void OnDisable() override;
    /// Unwires the next button.
    void OnDestroy() override;

    /// One empty completion event per flow (handlers attached before are dropped).
    void InitializeFlowEvents();
    /// Shows the next message, or hides the box after the last one.
    void NextMessage();
    /// Slides and fades the box out, then switches it off and completes the flow; with
    /// `resetIndex` the flow's cursor goes back to its first message first.
    void Hide(bool resetIndex);
    /// Switches the box off as the end of its flow: the flow is complete.
    void Disable();
    /// Shows the next button.
    void ShowButtonNext();
    /// Hides the next button.
    void HideButtonNext();
    /// Puts the portrait at `position` (anchored, canvas units).
    void MoveGuiElement(engine::Vec2 position);
    /// True when a flow after the current one exists.
    bool HasOtherFlows() const;
    /// Replaces every message by the translation of its key in the player's language, with
    /// the placeholders filled; a key without translation (or a language without a table)
    /// keeps its text.
    void TranslateAll();
    /// The flow being shown, or null while none shows.
    Flow* CurrentFlow();
    /// True while the box is sliding out.
    bool IsHiding() const { return hiding; }

private:
    void StartFlow();
    void CompleteFlow();
    void SetTextScale(engine::Vec3 scale);
    void SetBackgroundAlpha(float alpha);
    engine::Routine StartFadeIn();
    engine::Routine StartFadeOut();
    engine::Tween* Slide(engine::Vec2 from, engine::Vec2 to);

    engine::Subscription clickSubscription;
    engine::RoutineHandle fading;
    bool showing = false;
    bool hiding = false;
};
