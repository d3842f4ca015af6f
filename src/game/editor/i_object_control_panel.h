#pragma once

#include <functional>

#include "game/data/level_object_data.h"

class EditorObject;

/// What the editor needs of the object control panel, where a placed object's parameters
/// (movement, rotation, timers, parent, switch target) are set. The panel opens for one object
/// and, on confirmation, writes its values into a record.
class IObjectControlPanel {
public:
    /// Called with the record the panel has written.
    using ParsedAction = std::function<void(const Quorvell::Data::LevelObjectData&)>;

    virtual ~IObjectControlPanel() = default;
    /// Opens the panel for `obj`, with the values of its record when it holds saved ones.
    virtual void Initialize(EditorObject& obj) = 0;
    /// Writes the panel's values into a copy of `record` and hands it to `onParsed`.
    virtual void ParsePanelDataToLevelObject(const Quorvell::Data::LevelObjectData& record,
                                             ParsedAction onParsed) = 0;
    /// Closes the panel without writing anything.
    virtual void Hide() = 0;
    /// True while the panel is open.
    virtual bool IsOpen() const = 0;
};
