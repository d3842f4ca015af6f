#pragma once

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text_input_source.h"

namespace engine {

class Canvas;
class GameObject;
class InputField;
class World;

/// Routes the pointer to interface elements. It is the interface's one pointer listener
/// (priority 0, before the input actions, which still see every event) while any canvas is
/// enabled. The topmost element that takes hits gets the press (canvases by falling sorting
/// order, within a canvas the element drawn last): press, release, click (press and release
/// on the same element), drag begin (movement past a threshold while pressed), drag and drag
/// end, each going to the first object from the hit element upwards that handles it. Drags
/// keep flowing while the pointer is outside every element.
class EventSystem : public SceneExtension, public PointerListener {
public:
    /// Movement that turns a press into a drag, canvas units.
    static constexpr float DRAG_THRESHOLD_UNITS = 24.0f;

    /// The event system of the world that runs `scene` (use Of or Current instead).
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;

    /// The event system of `world` (kept with the scene that survives loads).
    static EventSystem& Of(World& world);
    /// The running world's event system, or null without a world.
    static EventSystem* Current();
    /// True when the pointer (any pointer for -1) is over an element that takes hits, or holds
    /// a press that began on one: what the game's world input should leave alone.
    static bool IsPointerOverUI(int pointerId = -1);

    /// True when that pointer (any for -1) is over an element or holds a press begun on one.
    bool PointerOverUI(int pointerId = -1);
    /// True while that pointer drags an element.
    bool IsDragging(int pointerId) const;
    /// What is known of a pointer, or null before its first event.
    const PointerEventData* PointerData(int pointerId) const;
    /// The topmost element under a point in output pixels over all canvases, or null; its
    /// canvas goes to `canvasOut` when given.
    GameObject* Raycast(Vec2 pixels, Canvas** canvasOut = nullptr);

    /// A canvas became enabled (canvases call this).
    void AddCanvas(Canvas* canvas);
    /// A canvas stopped (canvases call this).
    void RemoveCanvas(Canvas* canvas);
    /// The enabled root canvases, highest sorting order first.
    std::vector<Canvas*> SortedCanvases() const;

    /// Typing for the focused text field.
    TextInputSource& TextInput() { return textInput; }
    /// The text field that has the keyboard, or null.
    InputField* FocusedField() const { return focused.Get(); }
    /// Gives the keyboard to a field (null: nobody); the previous one ends its edit.
    void SetFocusedField(InputField* field);

    /// While blocked (a loading screen covers everything) new presses reach no element.
    void SetInputBlocked(bool value);
    /// True while input is blocked.
    bool InputBlocked() const { return blocked; }

    int PointerPriority() const override { return 0; }
    void OnPointerEvent(const PointerEvent& event) override;

private:
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data);
    void UpdateCanvasValues(PointerEventData& data, Vec2 previous, GameObject* reference);
    void Listen(bool on);

    World* world;
    std::vector<Canvas*> canvases;
    std::map<int, PointerEventData> pointers;
    Handle<InputField> focused;
    TextInputSource textInput;
    bool listening = false;
    bool blocked = false;
};

}  // namespace engine
