#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

/// The administrators' console: a panel that collects the game's diagnostic lines while an
/// administrator plays; other players never see it.
class ConsolePanel : public engine::Component {
public:
    /// Scene setting: the panel, shown to administrators once a line arrives.
    engine::Handle<engine::GameObject> panel;
    /// Scene setting: the lines.
    engine::Handle<engine::Text> consoleText;
    /// The panel enabled last, or null.
    static engine::Handle<ConsolePanel> SharedInstance;

    /// Shows the panel to administrators and appends " <log>" and a line break.
    void ConsoleWrite(const std::string& log);
    /// The lines so far.
    std::string ConsoleRead() const;
    /// Empties the lines.
    void ConsoleClear();

    void OnEnable() override;
};
