/*
 * Turns raw pointer events into handler calls on interface objects. OnPointerEvent keeps one
 * record per pointer id, refreshes its position, hit object and canvas-space values, and then
 * passes it to Press, Move or Release. Press chooses the targets of the whole gesture and stores
 * them as handles; Move and Release work from those, so a gesture stays with its objects wherever
 * the pointer goes. Enabled canvases register here, and the system listens for input only while it
 * has some. Handlers may change or destroy objects, so targets are looked up from their handles at
 * each stage.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/i_begin_drag_handler.h"
#include "engine/ui/i_drag_handler.h"
#include "engine/ui/i_end_drag_handler.h"
#include "engine/ui/i_pointer_click_handler.h"
#include "engine/ui/i_pointer_down_handler.h"
#include "engine/ui/i_pointer_up_handler.h"
#include "engine/ui/input_field.h"

namespace engine {

namespace {

// True when a live, enabled component of `object` implements H.
template <class H>
bool Handles(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsActiveAndEnabled() && !component->IsDestroying() &&
            dynamic_cast<H*>(component.get())) {
            return true;
        }
    }
    return false;
}

// The first object from `from` upwards that handles H, or null.
template <class H>
GameObject* FindHandler(GameObject* from) {
    // The search includes the starting object itself. A null start gives null, so a missed hit can
    // be passed straight in.
    for (GameObject* o = from; o; o = o->Parent()) {
        if (Handles<H>(*o)) {
            return o;
        }
    }
    return nullptr;
}

// Calls `method` on every component of `target` implementing H; true when one did. The
// components are taken first, so handlers may add, remove or destroy freely.
template <class H>
bool Execute(GameObject* target, void (H::*method)(PointerEventData&), PointerEventData& data) {
    if (!target) {
        return false;
    }
    std::vector<Handle<Component>> components;
    for (const auto& component : target->Components()) {
        components.emplace_back(component.get());
    }
    bool handled = false;
    for (const auto& handle : components) {
        Component* component = handle.Get();
        // Checked again just before each call, since an earlier handler in this loop may have
        // disabled or destroyed the component.
        if (!component || !component->IsActiveAndEnabled() || component->IsDestroying()) {
            continue;
        }
        if (auto* handler = dynamic_cast<H*>(component)) {
            (handler->*method)(data);
            handled = true;
        }
    }
    return handled;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : world(&scene.GetWorld()) {}

EventSystem::~EventSystem() {
    // The input system was given a pointer to this object, so it must be withdrawn before the
    // object goes away.
    Listen(false);
}

EventSystem& EventSystem::Of(World& target) {
    return target.Scenes().PersistentScene().Extension<EventSystem>();
}

EventSystem* EventSystem::Current() {
    World* current = World::Current();
    return current ? &Of(*current) : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    EventSystem* system = Current();
    return system && system->PointerOverUI(pointerId);
}

bool EventSystem::PointerOverUI(int pointerId) {
    for (auto& [id, data] : pointers) {
        // A negative id matches every pointer seen so far. A pointer that has sent no event has no
        // record and counts as not over anything.
        if (pointerId >= 0 && id != pointerId) {
            continue;
        }
        // A press begun on an element counts even after the pointer has left it. Otherwise the
        // last position is tested afresh, so elements that appeared or vanished since the last
        // event are taken into account.
        if ((data.pressed && data.rawPointerPress) || Raycast(data.position)) {
            return true;
        }
    }
    return false;
}

bool EventSystem::IsDragging(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.dragging;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

void EventSystem::Listen(bool on) {
    if (on == listening) {
        return;
    }
    InputSystem* input = world->GetSystem<InputSystem>();
    // Without an input system the flag stays false, so the next AddCanvas tries to register again.
    if (!input) {
        listening = false;
        return;
    }
    if (on) {
        input->AddPointerListener(this);
    } else {
        input->RemovePointerListener(this);
    }
    listening = on;
}

void EventSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) {
        canvases.push_back(canvas);
    }
    Listen(true);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
    if (canvases.empty()) {
        Listen(false);
    }
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    // Later canvases of the same order draw later, so they are hit first.
    std::vector<Canvas*> sorted(canvases.rbegin(), canvases.rend());
    // The sort must be stable to keep the reversed order among equals: A (order 0), C (order 5)
    // and B (order 0), added in that sequence, come out as C, B, A.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() > b->SortingOrder();
    });
    return sorted;
}

GameObject* EventSystem::Raycast(Vec2 pixels, Canvas** canvasOut) {
    for (Canvas* canvas : SortedCanvases()) {
        if (GameObject* hit = canvas->Raycast(pixels)) {
            if (canvasOut) {
                *canvasOut = canvas;
            }
            return hit;
        }
    }
    if (canvasOut) {
        *canvasOut = nullptr;
    }
    return nullptr;
}

void EventSystem::SetFocusedField(InputField* field) {
    InputField* previous = focused.Get();
    if (previous == field) {
        return;
    }
    // Stored before the old field is told, so FocusedField already returns the new one while the
    // old field ends its edit.
    focused = field;
    if (previous) {
        previous->DeactivateInputField();
    }
    textInput.SetTextWanted(field != nullptr);
}

void EventSystem::SetInputBlocked(bool value) {
    // Only Press reads this flag. A press already under way keeps receiving its drag and release
    // events.
    blocked = value;
}

void EventSystem::UpdateCanvasValues(PointerEventData& data, Vec2 previous, GameObject* reference) {
    Canvas* canvas = nullptr;
    // The walk doesn't stop at the first canvas found, so with nested canvases the outermost one
    // supplies the scale. With no canvas above the reference, the frontmost registered one is
    // used.
    for (GameObject* o = reference; o; o = o->Parent()) {
        if (auto* found = o->GetComponent<Canvas>()) {
            canvas = found;
        }
    }
    if (!canvas && !canvases.empty()) {
        canvas = SortedCanvases().front();
    }
    if (!canvas) {
        data.scaleFactor = 1.0f;
        data.canvasPosition = data.position;
        // With no canvas, one unit is one pixel and y is flipped: a pixel delta of (0, 10) becomes
        // (0, -10).
        data.canvasDelta = {data.delta.x, -data.delta.y};
        return;
    }
    data.scaleFactor = canvas->ScaleFactor();
    data.canvasPosition = canvas->ScreenToCanvas(data.position);
    data.canvasDelta = data.canvasPosition - canvas->ScreenToCanvas(previous);
}

void EventSystem::OnPointerEvent(const PointerEvent& event) {
    // References into a std::map survive later insertions, so data stays valid if a handler causes
    // another pointer to be added.
    auto [it, added] = pointers.try_emplace(event.pointerId);
    PointerEventData& data = it->second;
    if (added) {
        data.pointerId = event.pointerId;
        // Seeds the position so that a pointer's first event has a zero delta instead of a jump
        // from the origin.
        data.position = event.position;
    }
    Vec2 previous = data.position;
    data.delta = event.position - previous;
    data.position = event.position;
    data.pointerEnter = Raycast(event.position);
    // The drag target takes precedence, so scale and delta stay tied to its canvas while the
    // pointer crosses others.
    GameObject* reference = data.pointerDrag ? data.pointerDrag.Get() : data.pointerEnter.Get();
    UpdateCanvasValues(data, previous, reference);
    switch (event.phase) {
        case PointerPhase::Down:
            if (data.pressed) {
                Release(data);  // a release was missed: finish the old press first
            }
            Press(data);
            break;
        case PointerPhase::Move:
            Move(data);
            break;
        case PointerPhase::Up:
            Release(data);
            break;
    }
}

void EventSystem::Press(PointerEventData& data) {
    data.pressed = true;
    data.pressPosition = data.position;
    // The jump from the last known position to the press point isn't movement, so down handlers
    // see zero deltas.
    data.delta = {};
    data.canvasDelta = {};
    data.dragging = false;
    // Restored before the down handlers run; one that clears it makes the drag begin on the next
    // move, however small.
    data.useDragThreshold = true;
    // A blocked press has no hit object, so it finds no targets, yet it still takes the focus from
    // a text field.
    GameObject* hit = blocked ? nullptr : data.pointerEnter.Get();
    if (InputField* field = focused.Get();
        field && !(hit != nullptr && hit->IsWithin(field->GetGameObject()))) {
        SetFocusedField(nullptr);
    }
    data.rawPointerPress = hit;
    // A down handler anywhere up the chain wins over a click handler, even a nearer one. The click
    // handler is the fallback, so elements that take only clicks can still be pressed.
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (!press) {
        press = FindHandler<IPointerClickHandler>(hit);
    }
    data.pointerPress = press;
    data.eligibleForClick = press != nullptr;
    // Looked up separately from the press target, so a button inside a scrolling list can be
    // pressed while the list is the one to drag.
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IPointerDownHandler>(press, &IPointerDownHandler::OnPointerDown, data);
}

void EventSystem::Move(PointerEventData& data) {
    if (!data.pressed) {
        return;
    }
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) {
        return;
    }
    if (!data.dragging) {
        // Positions are in pixels, so the threshold is scaled: 24 units at a scale of 1.5 are 36
        // pixels. Distance is measured from the press point, so slow movement adds up.
        float threshold = DRAG_THRESHOLD_UNITS * data.scaleFactor;
        if (data.useDragThreshold &&
            Vec2::Distance(data.position, data.pressPosition) < threshold) {
            return;
        }
        Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, data);
        data.dragging = true;
        // A drag taken by another element (a list scrolled from one of its buttons) ends
        // the press: no click follows.
        GameObject* press = data.pointerPress.Get();
        // Clearing the press target also keeps Release from sending a second up event. When the
        // press and drag targets are the same object, the press lives on and a click can still
        // follow the drag.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, data);
            data.eligibleForClick = false;
            data.pointerPress.Reset();
        }
    }
    // Looked up again because OnBeginDrag may have destroyed the target. The move that starts a
    // drag also delivers its first OnDrag.
    if (GameObject* target = data.pointerDrag.Get()) {
        Execute<IDragHandler>(target, &IDragHandler::OnDrag, data);
    }
}

void EventSystem::Release(PointerEventData& data) {
    data.pressed = false;
    GameObject* press = data.pointerPress.Get();
    if (press) {
        Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, data);
        // Pressing button A and releasing over button B finds B here, so A gets its up event but
        // neither gets a click.
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(data.pointerEnter.Get());
        if (data.eligibleForClick && clickTarget == press) {
            Execute<IPointerClickHandler>(press, &IPointerClickHandler::OnPointerClick, data);
        }
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(), &IEndDragHandler::OnEndDrag, data);
    }
    // Cleared only after the handlers have run, so a click or end-drag handler can still see that
    // a drag took place.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

}  // namespace engine
