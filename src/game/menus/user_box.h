#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/user_data.h"
#include "game/presentation/translatable.h"

/// One row of the leaderboard: rank, name, the translated mission caption with the player's
/// current mission number, and medals; the signed-in player's own row takes the highlight
/// colours.
class UserBox : public engine::Component {
public:
    /// Scene setting: the rank, from 1.
    engine::Handle<engine::Text> textPosition;
    /// Scene setting: the name.
    engine::Handle<engine::Text> textName;
    /// Scene setting: the caption (translated) and the current mission number.
    engine::Handle<engine::Text> textMission;
    /// Scene setting: the medals.
    engine::Handle<engine::Text> textMedals;
    /// Scene setting: the row's icon.
    engine::Handle<engine::Image> imgIcon;
    /// Scene setting: the row's border.
    engine::Handle<engine::Image> border;
    /// Scene setting: the row's background.
    engine::Handle<engine::Image> bg;
    /// Scene setting: the border colour of the player's own row.
    engine::Color borderColor = engine::Color::White();
    /// Scene setting: the background colour of the player's own row.
    engine::Color bgColor = engine::Color::White();
    /// The caption's Translatable, taken at creation.
    engine::Handle<Translatable> translatableMissionText;
    /// The player shown.
    Quorvell::Data::UserData user;

    /// Shows player `user` (id `userId`) at rank `index` + 1.
    void Initialize(int index, const Quorvell::Data::UserData& shown, const std::string& userId);
    /// True when `userId` is the signed-in player's.
    static bool isCurrentUser(const std::string& userId);
    /// Appends the mission number to the freshly translated caption.
    void SetMissionText();
    /// True once Initialize ran with the signed-in player.
    bool IsHighlighted() const { return highlighted; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool hasUser = false;
    bool highlighted = false;
};
