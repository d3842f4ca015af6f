#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "game/sim/sim_options.h"

/// One step of an editor script: what the player does in the editor next. Objects are named
/// by the ids the editor gave them ("switch_0"); a gate's twin by its gate's id with "twin".
struct EditorStep {
    enum class Kind {
        Place,
        Drag,
        Select,
        Rotate,
        Remove,
        AddPathPoint,
        BuyMemory,
        TestFlight,
        Export,
        SetField,
        ConfirmPanel,
        TutorialNext,
        Publish,
        Delete,
        ListLevels
    };
    Kind kind = Kind::Select;
    std::string name;                 ///< the step's key ("place", "drag", ...), for messages
    std::string type;                 ///< place: the palette entry's type
    std::string object;               ///< the placed object's id (drag ... add-path-point)
    bool twin = false;                ///< the gate's twin instead of the gate
    int point = -1;                   ///< drag: the object's path point of this index (from 0)
    std::optional<engine::Vec2> at;   ///< place: where; drag: where to; add-path-point: where to
    int times = 1;                    ///< rotate: presses (15° each); buy-memory: units bought
    std::vector<SimRoute> routes;     ///< test-flight: its routes ("" = the command line's)
    double maxSeconds = 120.0;        ///< test-flight: when the flight gives up
    std::string folder;               ///< export: the folder the level's JSON goes to
    int field = -1;                   ///< set-field: the control panel's group, by index
    std::vector<std::string> values;  ///< set-field: the value of each of the group's controls
    std::string title;                ///< publish: the title typed (a titled level keeps its own)
    bool training = false;            ///< publish: the training toggle on (administrators)
};

/// Editor scripts read from JSON: a list of steps, each an object with one key naming what
/// is done (see HelpText). Every step is checked before any runs.
class EditorScript {
public:
    /// The steps of `text`. Throws std::runtime_error naming the step, what is wrong with it
    /// and what to write instead.
    static std::vector<EditorStep> Parse(std::string_view text);
    /// The steps of the JSON file at `path`; throws std::runtime_error when it cannot be read.
    static std::vector<EditorStep> Load(const std::string& path);
    /// The step format, for --help.
    static std::string HelpText();
};
