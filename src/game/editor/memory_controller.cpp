/*
 * Keeps the used amount and the budget in int fields and mirrors them to the slider, which Value
 * and Max read instead whenever it exists. SetMax and SetValue both end in CheckSliderValue, which
 * redraws text, fill colour and button animation from those getters. The budget has to be set
 * before the used amount, because SetValue limits its field by max.
 */
#include "game/editor/memory_controller.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/core/data_manager.h"
#include "game/editor/add_memory_panel.h"
#include "game/editor/editor_manager.h"

void MemoryController::AddAdditionalMemory(int value) {
    additionalMemory += value;
    SetMax(Max() + value);
}

int MemoryController::Max() const {
    if (const engine::Slider* bar = slider.Get()) {
        // The slider holds floats; rounding rather than truncating keeps a 99.9999 from becoming
        // 99 and breaking the equality test in CheckSliderValue.
        return static_cast<int>(std::lround(bar->MaxValue()));
    }
    return max;
}

void MemoryController::SetMax(int newMax) {
    max = newMax;
    if (engine::Slider* bar = slider.Get()) {
        bar->SetMaxValue(static_cast<float>(newMax));
    }
    CheckSliderValue();
}

int MemoryController::Value() const {
    if (const engine::Slider* bar = slider.Get()) {
        return static_cast<int>(std::lround(bar->Value()));
    }
    return value;
}

void MemoryController::SetValue(int newValue) {
    value = newValue < 0 ? 0 : (newValue > max ? max : newValue);
    if (engine::Slider* bar = slider.Get()) {
        bar->SetValue(static_cast<float>(newValue));
    }
    CheckSliderValue();
}

void MemoryController::Initialize(int registeredMemory) {
    int startingBudget = AuthManager::CurrentUser.levelObjectsMax;
    if (EditorManager::EditorLevelData) {
        AddAdditionalMemory(EditorManager::EditorLevelData->memoryAdded);
        startingBudget = EditorManager::EditorLevelData->memoryTotal;
    }
    startingMaxMemory = startingBudget;
    // Replaces the interim maximum left by AddAdditionalMemory: on a fresh controller, memoryTotal
    // 100 and memoryAdded 20 give 120.
    SetMax(startingMaxMemory + additionalMemory);
    // The bar shows what the registry counts, which is what decides placement.
    SetValue(registeredMemory);
    // Taken once, because after a full bar the fill may already carry maxMemoryColor. The calls to
    // CheckSliderValue before this point leave the fill alone while colorTaken is false, hence the
    // extra call below.
    if (engine::Image* fill = sliderFillImage.Get(); fill != nullptr && !colorTaken) {
        normalColor = fill->GetColor();
        colorTaken = true;
    }
    CheckSliderValue();
}

void MemoryController::AddMemory(int added) {
    if (AddMemoryPanel* panel = addMemoryPanel.Get()) {
        panel->RefreshMoney();
    }
    AddAdditionalMemory(added);
}

void MemoryController::SetText() {
    if (engine::Text* text = textMemory.Get()) {
        text->SetText(std::to_string(Value()) + "/" + std::to_string(Max()));
    }
}

void MemoryController::CheckSliderValue() {
    SetText();
    const int v = Value();
    const int m = Max();
    if (engine::Image* fill = sliderFillImage.Get(); fill != nullptr && colorTaken) {
        fill->SetColor(v == m ? maxMemoryColor : normalColor);
    }
    // At 50/50 with a totalMemoryMax of 80 the button punches; at 80/80 the bar just takes its
    // full colour.
    punching = v == m && m < DataManager::GameData.editor.totalMemoryMax;
    if (engine::Button* button = buttonAddMemory.Get()) {
        if (auto* animator = button->GetGameObject().GetComponent<engine::Animator>()) {
            animator->SetBool(PUNCH, punching);
        }
    }
}
