/*
 * Sells memory one unit at a time: the buy button leads to Buy, which checks the ceiling, then
 * asks Utils::PayMoney for the price and adds the unit to the MemoryController once that has been
 * paid. Start fills both labels and wires the button. A reached ceiling and a failed payment each
 * show their own notice.
 */
#include "game/editor/add_memory_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/auth/auth_manager.h"
#include "game/core/data_manager.h"
#include "game/core/utils.h"
#include "game/editor/memory_controller.h"

int AddMemoryPanel::Price() {
    return DataManager::GameData.editor.memoryPrice;
}

void AddMemoryPanel::Start() {
    if (engine::Text* price = priceText.Get()) {
        price->SetText(std::to_string(Price()));
    }
    RefreshMoney();
    if (engine::Button* button = buyButton.Get()) {
        // The listener holds a handle, so a click after the panel is gone finds null and does
        // nothing.
        engine::Handle<AddMemoryPanel> self = this;
        button->OnClick.AddListener([self] {
            if (AddMemoryPanel* panel = self.Get()) {
                panel->Buy();
            }
        });
    }
}

bool AddMemoryPanel::Buy() {
    MemoryController* memory = memoryController.Get();
    if (memory == nullptr) {
        return false;
    }
    const int quantity = 1;
    // With 10 starting, 4 added and a ceiling of 15, this purchase makes 15 and passes; the next
    // would make 16 and is refused before PayMoney is called.
    if (memory->StartingMaxMemory() + memory->AdditionalMemory() + quantity >
        DataManager::GameData.editor.totalMemoryMax) {
        EnablePopupMemoryMax();
        return false;
    }
    bool paid = false;
    Utils::PayMoney(
        Price() * quantity, [&paid] { paid = true; },
        [this] {
            if (engine::GameObject* notice = popupNoMoney.Get()) {
                notice->SetActive(true);
            }
        });
    if (paid) {
        memory->AddMemory(quantity);
    }
    return paid;
}

void AddMemoryPanel::EnablePopupMemoryMax() {
    if (engine::GameObject* notice = popupMemoryMax.Get()) {
        notice->SetActive(true);
    }
}

void AddMemoryPanel::RefreshMoney() {
    if (engine::Text* money = moneyText.Get()) {
        money->SetText(std::to_string(AuthManager::CurrentUser.moneyTotal));
    }
}
