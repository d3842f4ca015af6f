/*
 * Shows one flow per activation. OnEnable starts it, NextMessage moves the flow's cursor until it
 * passes the end, Hide animates the box out, and Disable switches the object off before
 * CompleteFlow advances FlowIndex and raises the events. The showing and hiding flags guard these
 * steps: without showing there is no current flow, and while hiding a further press cannot start
 * another message or a second exit. Tween and click callbacks hold a handle to the box, so they do
 * nothing once it is gone.
 */
#include "game/progress/message_box.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween_system.h"
#include "game/presentation/localization.h"
#include "game/progress/progress_events.h"

void MessageBox::Awake() {
    if (engine::Button* button = buttonNext.Get()) {
        engine::Handle<MessageBox> self(this);
        clickSubscription = button->OnClick.Subscribe([self] {
            if (MessageBox* box = self.Get()) {
                box->NextMessage();
            }
        });
    }
    // Flows loaded before the box first woke already have their events (and the handlers
    // attached to them since): only flows given in the scene get theirs here.
    if (!flows.empty() && OnFlowCompleted.size() != flows.size()) {
        InitializeFlowEvents();
    }
}

void MessageBox::OnDestroy() {
    clickSubscription.Reset();
}

void MessageBox::InitializeFlowEvents() {
    OnFlowCompleted.clear();
    for (size_t i = 0; i < flows.size(); ++i) {
        OnFlowCompleted.push_back(std::make_shared<engine::Event<>>());
    }
}

void MessageBox::OnEnable() {
    StartFlow();
}

void MessageBox::OnDisable() {
    // Switched off by the end of the flow (Disable) or by anything else, such as the scene
    // ending: either way no flow shows any more. Only Disable completes the flow.
    if (showing) {
        // The flag is shared between boxes, so a box that had no flow on show leaves it alone.
        ShowingMessages = false;
    }
    showing = false;
    hiding = false;
    if (auto* tweens = engine::TweenSystem::Current()) {
        // The slide is registered under the box and the pop-up under the text's object, so each
        // needs its own call.
        tweens->KillAll(this);
        if (engine::Text* text = textMessage.Get()) {
            tweens->KillAll(&text->GetGameObject());
        }
    }
}

void MessageBox::StartFlow() {
    if (FlowIndex >= static_cast<int>(flows.size())) {
        GetGameObject().SetActive(false);
        return;
    }
    // CurrentFlow returns null until this is set, so it has to come before NextMessage at the end.
    // The start event is also raised before that call, so listeners hear of the flow before its
    // first message.
    showing = true;
    hiding = false;
    ShowingMessages = true;
    SetBackgroundAlpha(alphaStart);
    MoveGuiElement(startingPosition);
    SetTextScale(scaleStart);
    ProgressEvents::OnFlowStarted.Invoke(FlowIndex);
    fading = StartRoutine(StartFadeIn());
    Slide(startingPosition, finalPosition);
    NextMessage();
}

Flow* MessageBox::CurrentFlow() {
    if (!showing || FlowIndex < 0 || FlowIndex >= static_cast<int>(flows.size())) {
        return nullptr;
    }
    return &flows[static_cast<size_t>(FlowIndex)];
}

void MessageBox::NextMessage() {
    // Hidden before anything else, so the player cannot press again until the new message has
    // popped up.
    HideButtonNext();
    Flow* flow = CurrentFlow();
    if (flow == nullptr || hiding) {
        return;
    }
    if (flow->IsLastMessage()) {
        Hide(false);
        return;
    }
    SetTextScale(scaleStart);
    if (engine::Text* text = textMessage.Get()) {
        text->SetText(flow->GetCurrentMessage());
    }
    ProgressEvents::OnMessageShown.Invoke(flow->GetCurrentKey(), flow->GetCurrentMessage());
    engine::Handle<MessageBox> self(this);
    auto* tweens = engine::TweenSystem::Current();
    engine::Text* text = textMessage.Get();
    if (tweens != nullptr && text != nullptr) {
        tweens->Scale(&text->GetGameObject(), scaleFinal, scaleTime).OnComplete([self] {
            if (MessageBox* box = self.Get()) {
                box->ShowButtonNext();
            }
        });
    } else {
        // Without a tween system or a label there is no animation end to wait for, so the button
        // shows at once and the flow can go on.
        SetTextScale(scaleFinal);
        ShowButtonNext();
    }
    // The cursor points past the message on show. With two messages, activation shows the first
    // and leaves 1, a press shows the second and leaves 2, and the next press finds the end and
    // hides the box.
    flow->MessageIndex += 1;
}

void MessageBox::Hide(bool resetIndex) {
    Flow* flow = CurrentFlow();
    if (flow == nullptr || hiding) {
        return;
    }
    hiding = true;
    if (resetIndex) {
        flow->MessageIndex = 0;
    }
    HideButtonNext();
    // A fade-in that is still running would write the same alpha as the fade-out.
    StopRoutine(fading);
    fading = StartRoutine(StartFadeOut());
    SetTextScale(scaleStart);
    engine::Handle<MessageBox> self(this);
    engine::Tween* slide = Slide(finalPosition, startingPosition);
    // Slide has already put the portrait at its end position in this case, so the flow completes
    // without waiting.
    if (slide == nullptr) {
        Disable();
        return;
    }
    // The end of the slide, not of the fade, switches the box off. With the default values the
    // fade needs 0.5 seconds and the slide 1 second, so the fade is done by then.
    slide->OnComplete([self] {
        if (MessageBox* box = self.Get()) {
            box->Disable();
        }
    });
}

void MessageBox::Disable() {
    // Read before switching off, because OnDisable clears showing. A second call finds it false
    // and completes nothing.
    const bool completes = showing;
    GetGameObject().SetActive(false);
    if (completes) {
        CompleteFlow();
    }
}

void MessageBox::CompleteFlow() {
    ShowingMessages = false;
    const int completed = FlowIndex;
    // Advanced before the events are raised, so a handler that activates the box again gets the
    // following flow. When flow 2 ends, FlowIndex is already 3 while entry 2 is raised.
    FlowIndex += 1;
    ProgressEvents::OnFlowCompleted.Invoke(completed);
    if (completed >= 0 && completed < static_cast<int>(OnFlowCompleted.size())) {
        // The local copy keeps the event alive if a handler replaces the OnFlowCompleted list
        // during the call.
        const std::shared_ptr<engine::Event<>> event =
            OnFlowCompleted[static_cast<size_t>(completed)];
        event->Invoke();
    }
}

void MessageBox::ShowButtonNext() {
    if (engine::Button* button = buttonNext.Get()) {
        button->GetGameObject().SetActive(true);
    }
}

void MessageBox::HideButtonNext() {
    if (engine::Button* button = buttonNext.Get()) {
        button->GetGameObject().SetActive(false);
    }
}

void MessageBox::MoveGuiElement(engine::Vec2 position) {
    if (engine::RectTransform* rect = portrait.Get()) {
        rect->SetAnchoredPosition(position);
    }
}

bool MessageBox::HasOtherFlows() const {
    return FlowIndex < static_cast<int>(flows.size()) - 1;
}

void MessageBox::TranslateAll() {
    for (Flow& flow : flows) {
        if (flow.Keys.size() < flow.Messages.size()) {
            flow.Keys.resize(flow.Messages.size());
        }
        for (size_t i = 0; i < flow.Messages.size(); ++i) {
            // The first pass keeps the original text as the key. Later passes look up that key
            // rather than the translated text, which lets the language change more than once.
            if (flow.Keys[i].empty()) {
                flow.Keys[i] = flow.Messages[i];
            }
            if (std::optional<std::string> text = Localization::Find(flow.Keys[i])) {
                flow.Messages[i] = std::move(*text);
            }
        }
    }
}

void MessageBox::SetTextScale(engine::Vec3 scale) {
    if (engine::Text* text = textMessage.Get()) {
        // A pop-up still running would overwrite the scale set below.
        if (auto* tweens = engine::TweenSystem::Current()) {
            tweens->KillAll(&text->GetGameObject());
        }
        text->GetTransform().SetLocalScale(scale);
    }
}

void MessageBox::SetBackgroundAlpha(float alpha) {
    if (engine::CanvasGroup* group = background.Get()) {
        group->SetAlpha(alpha);
    }
}

engine::Tween* MessageBox::Slide(engine::Vec2 from, engine::Vec2 to) {
    auto* tweens = engine::TweenSystem::Current();
    if (tweens == nullptr) {
        MoveGuiElement(to);
        return nullptr;
    }
    engine::Handle<MessageBox> self(this);
    return &tweens
                ->Value(this, from, to, SLIDE_TIME,
                        [self](engine::Vec2 at) {
                            if (MessageBox* box = self.Get()) {
                                box->MoveGuiElement(at);
                            }
                        })
                .SetEase(easeType);
}

// Alpha grows by frame time times fadeTime, so going from 0 to 1 at rate 2 takes about half a
// second.
engine::Routine MessageBox::StartFadeIn() {
    float alpha = alphaStart;
    while (alpha <= alphaFinal) {
        SetBackgroundAlpha(alpha);
        co_await engine::NextFrame{};
        alpha += engine::Time::DeltaTime() * fadeTime;
    }
    // The last step usually overshoots the limit and is not drawn, so the exact end value is set
    // here.
    SetBackgroundAlpha(alphaFinal);
}

engine::Routine MessageBox::StartFadeOut() {
    float alpha = alphaFinal;
    while (alpha >= alphaStart) {
        SetBackgroundAlpha(alpha);
        co_await engine::NextFrame{};
        alpha -= engine::Time::DeltaTime() * fadeTime;
    }
    SetBackgroundAlpha(alphaStart);
}
