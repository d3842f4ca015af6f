/*
 * Fills one leaderboard row from a player's record. The mission label holds a translated caption
 * followed by a number, and a new translation overwrites that label, so Awake hooks the caption's
 * translation callback and SetMissionText adds the number again. Initialize stores the record
 * first, because that callback reads it later.
 */
#include "game/menus/user_box.h"

#include "engine/core/game_object.h"
#include "game/auth/auth_manager.h"

void UserBox::Awake() {
    if (engine::Text* mission = textMission.Get()) {
        translatableMissionText = mission->GetGameObject().GetComponent<Translatable>();
    }
    if (Translatable* caption = translatableMissionText.Get()) {
        caption->OnTranslated = [this] { SetMissionText(); };
    }
}

void UserBox::OnDestroy() {
    // The callback captures this row, so it is detached here; a translation arriving afterwards
    // would otherwise call into a destroyed row.
    if (Translatable* caption = translatableMissionText.Get()) {
        caption->OnTranslated = nullptr;
    }
}

void UserBox::Initialize(int index, const Quorvell::Data::UserData& shown,
                         const std::string& userId) {
    user = shown;
    hasUser = true;
    if (engine::Text* position = textPosition.Get()) {
        position->SetText(std::to_string(index + 1));
    }
    if (engine::Text* name = textName.Get()) {
        name->SetText(user.name);
    }
    if (engine::Text* mission = textMission.Get()) {
        // The current mission is one past those completed: 4 completed shows 5.
        mission->SetText(mission->GetText() + " " + std::to_string(user.missionsCompleted + 1));
    }
    if (engine::Text* medals = textMedals.Get()) {
        medals->SetText(std::to_string(user.medalsTotal));
    }
    highlighted = isCurrentUser(userId);
    if (highlighted) {
        if (engine::Image* frame = border.Get()) {
            frame->SetColor(borderColor);
        }
        if (engine::Image* back = bg.Get()) {
            back->SetColor(bgColor);
        }
    }
}

bool UserBox::isCurrentUser(const std::string& userId) {
    return userId == AuthManager::CurrentUserId;
}

void UserBox::SetMissionText() {
    // A translation before Initialize needs no number yet, since Initialize appends it.
    if (!hasUser) {
        return;
    }
    if (engine::Text* mission = textMission.Get()) {
        mission->SetText(mission->GetText() + " " + std::to_string(user.missionsCompleted + 1));
    }
}
