/*
 * Turns the JSON text of an editor script into a list of EditorStep values and produces the help
 * text for the same format. One table, built in Rows(), holds the key, example, help and reader of
 * every step kind; parsing, error messages and help all draw on it, so they stay in agreement.
 * Parse finds the one row whose key a step contains, lets that row's reader fill the step, and
 * adds the step's position and the row's example to whatever problem the reader throws. Only the
 * form of a script is checked here, not whether the named objects exist in a level.
 */
#include "game/sim/editor_script.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/editor/panel/object_control_panel.h"
#include "game/sim/script_file.h"

namespace {

using nlohmann::json;

// A step's problem: thrown by the readers, completed with the step's place and example.
struct StepError {
    // Parse puts this text between the step's place and "; write it as ...", so it reads as the
    // middle of a sentence and carries no final full stop.
    std::string what;
};

// One kind of step: its key, an example of it, what it does, and how its fields are read.
struct StepRow {
    // Both the JSON field that identifies the step and the name stored in EditorStep::name. It
    // must differ from every side field such as "at", "to" or "object", because Parse counts each
    // row key it finds in a step and refuses more than one.
    const char* key;
    EditorStep::Kind kind;
    // Shown in the help and at the end of each reader's error, so it has to be a step that Parse
    // accepts.
    const char* example;
    // May hold several lines separated by \n; HelpText indents each of them.
    const char* help;
    // Called only once the key is known to be present in the step. It reports bad input by
    // throwing StepError and leaves fields that were not given as EditorStep initialises them.
    std::function<void(const json&, EditorStep&)> read;
};

// The field must exist: at() on a missing one throws the JSON library's own exception, which Parse
// does not turn into a step message. Readers therefore test contains() first and give their own
// "needs ..." text.
engine::Vec2 Point(const json& entry, const char* field) {
    const json& value = entry.at(field);
    // The order of the tests matters: the elements are indexed only after the value is known to be
    // an array of exactly two.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw StepError{std::string("\"") + field + "\" is a point [x, y] in world units"};
    }
    // Whole numbers are converted as well, so [0, 3] gives 0.0 and 3.0.
    return {value[0].get<float>(), value[1].get<float>()};
}

// An empty text is refused like a wrong type, so a step never carries an empty id, type, title or
// folder. The parameter `what` completes the message after "takes".
std::string Text(const json& entry, const char* field, const char* what) {
    const json& value = entry.at(field);
    if (!value.is_string() || value.get<std::string>().empty()) {
        throw StepError{std::string("\"") + field + "\" takes " + what};
    }
    return value.get<std::string>();
}

// A missing field counts as 1, whatever the range is. A caller for whom absence means something
// else has to check contains() itself, as the drag step does for "point".
int Count(const json& entry, const char* field, int low, int high) {
    if (!entry.contains(field)) {
        return 1;
    }
    const json& value = entry.at(field);
    // The range is compared as long long before narrowing, so a large number is refused instead of
    // wrapping into a valid int. A number written with a fraction, such as 2.0, is not an integer
    // to the JSON library and is refused too.
    if (!value.is_number_integer() || value.get<long long>() < low ||
        value.get<long long>() > high) {
        throw StepError{std::string("\"") + field + "\" takes a whole number from " +
                        std::to_string(low) + " to " + std::to_string(high)};
    }
    return static_cast<int>(value.get<long long>());
}

// The id of the object a step works on, and "twin" for a gate's twin.
void ReadObject(const json& entry, const char* key, EditorStep& step) {
    step.object = Text(entry, key, "the id of a placed object, as in \"switch_0\"");
    if (entry.contains("twin")) {
        if (!entry["twin"].is_boolean()) {
            throw StepError{"\"twin\" is true (the gate's twin) or false"};
        }
        step.twin = entry["twin"].get<bool>();
    }
}

// A value of a control as the panel takes it: text as it stands, numbers and switches as text.
std::string ControlValue(const json& value) {
    // Text is returned without the quotes that dump() would add; numbers go through dump(), so 25
    // becomes "25" and 0.5 becomes "0.5".
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    if (value.is_number()) {
        return value.dump();
    }
    // Null, objects and lists end up here. The list of two that the message mentions is taken
    // apart by ReadSetField, which passes its elements in one by one.
    throw StepError{"\"value\" is a text, a number, true or false, or a list of two of them"};
}

void ReadSetField(const json& entry, EditorStep& step) {
    const std::string name = Text(entry, "set-field", "the name of a control panel field");
    std::string names;
    // One pass does two jobs: it finds the index of the name and collects all known names for the
    // error below. The index is what the step stores, so the order of FIELD_NAMES has to match the
    // panel's FIELD_ constants.
    for (size_t i = 0; i < ObjectControlPanel::FIELD_NAMES.size(); ++i) {
        const std::string known(ObjectControlPanel::FIELD_NAMES[i]);
        names += (names.empty() ? "" : ", ") + known;
        if (known == name) {
            step.field = static_cast<int>(i);
        }
    }
    // Relies on EditorStep starting with a negative field, which then still stands when no name
    // matched.
    if (step.field < 0) {
        throw StepError{"\"" + name + "\" is not a field of the control panel; write one of " +
                        names};
    }
    if (!entry.contains("object")) {
        throw StepError{"needs \"object\", the id of the placed object whose panel it is"};
    }
    step.object = Text(entry, "object", "the id of the placed object whose panel it is");
    if (!entry.contains("value")) {
        throw StepError{"needs \"value\", what the field is set to"};
    }
    const json& value = entry.at("value");
    // Scale and angles have two controls each, so {"set-field": "scale", "value": ["0.5", "1.5"]}
    // with an object yields two entries in step.values. Other fields yield one, and a list given
    // to them is refused by ControlValue.
    const bool pair = step.field == ObjectControlPanel::FIELD_SCALE ||
                      step.field == ObjectControlPanel::FIELD_ANGLES;
    if (pair) {
        if (!value.is_array() || value.size() != 2) {
            throw StepError{"\"" + name + "\" takes two values, as in [\"0.5\", \"1.5\"]"};
        }
        for (const json& each : value) {
            step.values.push_back(ControlValue(each));
        }
    } else {
        step.values.push_back(ControlValue(value));
    }
}

// Built on the first call and kept for the whole run, which lets Parse hold a pointer to a row.
// The order of the rows is the order in the help and in Keys(). A new step kind needs a row here
// and a matching EditorStep::Kind.
const std::vector<StepRow>& Rows() {
    static const std::vector<StepRow> rows = {
        {"place", EditorStep::Kind::Place, R"({"place": "switch", "at": [1.5, -2]})",
         "drag the palette entry of that type onto the field at [x, y]",
         [](const json& e, EditorStep& s) {
             s.type = Text(e, "place", "the type of a palette entry, as in \"switch\"");
             if (!e.contains("at")) {
                 throw StepError{"needs \"at\": [x, y], where the object goes"};
             }
             s.at = Point(e, "at");
         }},
        {"drag", EditorStep::Kind::Drag, R"({"drag": "switch_0", "to": [0, 3]})",
         "drag a placed object (\"twin\": true: a gate's twin; \"point\": N: its path point N,\n"
         "from 0) to [x, y]",
         [](const json& e, EditorStep& s) {
             ReadObject(e, "drag", s);
             if (!e.contains("to")) {
                 throw StepError{"needs \"to\": [x, y], where the object goes"};
             }
             s.at = Point(e, "to");
             // Checked here because Count would turn a missing "point" into 1 and drag path point
             // 1 instead of the object itself.
             if (e.contains("point")) {
                 s.point = Count(e, "point", 0, 1000);
             }
         }},
        {"select", EditorStep::Kind::Select, R"({"select": "switch_0"})",
         "press and let go on a placed object",
         [](const json& e, EditorStep& s) { ReadObject(e, "select", s); }},
        {"rotate", EditorStep::Kind::Rotate, R"({"rotate": "switch_0", "times": 2})",
         "select the object and press its rotate button (15 degrees) \"times\" times (default 1)",
         [](const json& e, EditorStep& s) {
             ReadObject(e, "rotate", s);
             // At 15 degrees a press, the upper limit of 24 is one full turn.
             s.times = Count(e, "times", 1, 24);
         }},
        {"remove", EditorStep::Kind::Remove, R"({"remove": "switch_0"})",
         "select the object and press its remove button (a gate goes with its twin)",
         [](const json& e, EditorStep& s) { ReadObject(e, "remove", s); }},
        {"add-path-point", EditorStep::Kind::AddPathPoint,
         R"({"add-path-point": "asteroid_0", "to": [2, 1]})",
         "open the object's path and press add point; \"to\": drag the new point there",
         [](const json& e, EditorStep& s) {
             ReadObject(e, "add-path-point", s);
             // The target is optional: without "to" the step's position is left unset by this
             // reader.
             if (e.contains("to")) {
                 s.at = Point(e, "to");
             }
         }},
        {"buy-memory", EditorStep::Kind::BuyMemory, R"({"buy-memory": 1})",
         "buy that many memory units in the memory shop, with the player's money",
         [](const json& e, EditorStep& s) { s.times = Count(e, "buy-memory", 1, 100); }},
        {"test-flight", EditorStep::Kind::TestFlight,
         R"({"test-flight": ["0,-4 0,4"], "max-seconds": 60})",
         "press test flight and fly the level: one route per ship, as --route takes them\n"
         "([] or true: the command line's --route), then come back to the editor",
         [](const json& e, EditorStep& s) {
             const json& routes = e.at("test-flight");
             // An empty list and true both leave s.routes empty, which is how a step says that the
             // command line's routes are to be flown. False, null and anything else are refused.
             if (routes.is_array()) {
                 for (const json& route : routes) {
                     std::string error;
                     SimRoute read;
                     if (!route.is_string() ||
                         !SimCommandLine::ParseRoute(route.get<std::string>(), read, error)) {
                         // ParseRoute's own message is used only when it was actually called; for
                         // an entry that is not a text it never ran and the error is still empty.
                         throw StepError{
                             route.is_string() ? error : "a route is a text \"x1,y1 x2,y2 ...\""};
                     }
                     s.routes.push_back(std::move(read));
                 }
             } else if (routes != true) {
                 throw StepError{
                     "\"test-flight\" takes a list of routes \"x1,y1 x2,y2 ...\" or true"};
             }
             if (e.contains("max-seconds")) {
                 const json& max = e["max-seconds"];
                 // Zero is excluded and 3600 included; fractions such as 0.5 are accepted.
                 if (!max.is_number() || max.get<double>() <= 0.0 || max.get<double>() > 3600.0) {
                     throw StepError{"\"max-seconds\" takes seconds above 0, up to 3600"};
                 }
                 s.maxSeconds = max.get<double>();
             }
         }},
        {"publish", EditorStep::Kind::Publish,
         R"({"publish": "Around the moon", "training": false})",
         "right after a test flight that landed: press publish on the panel the landing opened,\n"
         "type the title (a published level keeps its own) with the training toggle as given\n"
         "(administrators, --admin), press publish and wait for the answer, then come back to\n"
         "the editor; reports the number, the collection, the reward and whether the proof was\n"
         "kept, or the error",
         [](const json& e, EditorStep& s) {
             s.title = Text(e, "publish", "the level's title");
             if (e.contains("training")) {
                 if (!e["training"].is_boolean()) {
                     throw StepError{"\"training\" is true or false"};
                 }
                 s.training = e["training"].get<bool>();
             }
         }},
        {"delete", EditorStep::Kind::Delete, R"({"delete": true})",
         "press delete and confirm: an unpublished level starts anew, a published one is\n"
         "withdrawn (its number freed); reports the warnings shown and the scene that opens",
         [](const json& e, EditorStep&) {
             // The value carries no information but must be exactly true, so {"delete": false} is
             // an error rather than a step that deletes anyway.
             if (e["delete"] != true) {
                 throw StepError{"\"delete\" takes true"};
             }
         }},
        {"list-levels", EditorStep::Kind::ListLevels, R"({"list-levels": true})",
         "list the player's own levels as the main screen does, newest change first",
         [](const json& e, EditorStep&) {
             if (e["list-levels"] != true) {
                 throw StepError{"\"list-levels\" takes true"};
             }
         }},
        {"export", EditorStep::Kind::Export, R"({"export": "levels"})",
         "write the level as JSON into that folder, named after its title",
         [](const json& e, EditorStep& s) {
             s.folder = Text(e, "export", "the folder the level's file goes to");
         }},
        {"set-field", EditorStep::Kind::SetField,
         R"({"set-field": "force", "object": "sentinel_0", "value": 25})",
         "open the object's control panel (its edit button) and set one field: respawns,\n"
         "delay, parent, scale, path, force, rotation, rotation-speed, angles, switch-target,\n"
         "enabled, timer; scale and angles take two values, lists an option's text",
         ReadSetField},
        {"confirm-panel", EditorStep::Kind::ConfirmPanel, R"({"confirm-panel": true})",
         "press the open control panel's confirm button, which writes its fields",
         [](const json& e, EditorStep&) {
             if (e.at("confirm-panel") != true) {
                 throw StepError{"\"confirm-panel\" takes true"};
             }
         }},
        {"tutorial-next", EditorStep::Kind::TutorialNext, R"({"tutorial-next": 1})",
         "press the editor tutorial's button that many times (default 1)",
         [](const json& e, EditorStep& s) { s.times = Count(e, "tutorial-next", 1, 100); }},
    };
    return rows;
}

// Joins the quoted keys with commas for Parse's message, as in "place", "drag", "select".
std::string Keys() {
    std::string keys;
    for (const StepRow& row : Rows()) {
        keys += std::string(keys.empty() ? "" : ", ") + "\"" + row.key + "\"";
    }
    return keys;
}

}  // namespace

// All or nothing: the first bad step throws and no steps are returned. An empty list is valid and
// gives no steps.
std::vector<EditorStep> EditorScript::Parse(std::string_view text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("the editor script is not JSON: ") + e.what());
    }
    if (!root.is_array()) {
        throw std::runtime_error(
            "the editor script must be a JSON list of steps, as in "
            R"([{"place": "planet", "at": [0, 3]}])");
    }
    std::vector<EditorStep> steps;
    for (size_t i = 0; i < root.size(); ++i) {
        const json& entry = root[i];
        // Steps are counted from 1 in messages, so root[0] is "step 1".
        const std::string where = "step " + std::to_string(i + 1);
        const StepRow* found = nullptr;
        int kinds = 0;
        if (entry.is_object()) {
            for (const StepRow& row : Rows()) {
                if (entry.contains(row.key)) {
                    found = &row;
                    ++kinds;
                }
            }
        }
        // Zero covers an entry that is not an object as well as one without a known key; two or
        // more means the step is ambiguous. Past this check `found` is never null. Additional
        // fields that no reader asks for are ignored.
        if (kinds != 1) {
            throw std::runtime_error(where + ": a step is an object with exactly one of " + Keys() +
                                     ", as in {\"place\": \"switch\", \"at\": [1.5, -2]}");
        }
        EditorStep step;
        step.kind = found->kind;
        step.name = found->key;
        try {
            found->read(entry, step);
        } catch (const StepError& e) {
            // A rotate step in second place with "times": 30 gives: step 2 ("rotate"): "times"
            // takes a whole number from 1 to 24; write it as {"rotate": "switch_0", "times": 2}.
            throw std::runtime_error(where + " (\"" + found->key + "\"): " + e.what +
                                     "; write it as " + found->example);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// Parse is handed over as a function, so it works on text alone and can be used without a file.
std::vector<EditorStep> EditorScript::Load(const std::string& path) {
    return ScriptFile::Load(path, "editor script", &EditorScript::Parse);
}

std::string EditorScript::HelpText() {
    std::ostringstream out;
    out << "An editor script is a JSON list of steps run in order, each an object with one of\n"
        << "these keys; objects are named by the ids the editor gives them, as the report lists\n"
        << "them (\"planet_0\", \"switch_0\"), positions are [x, y] in world units:\n";
    for (const StepRow& row : Rows()) {
        out << "  " << row.example << "\n";
        // The help is split at its line breaks so that continuation lines get the same six-space
        // indent as the first one.
        std::istringstream lines(row.help);
        for (std::string line; std::getline(lines, line);) {
            out << "      " << line << "\n";
        }
    }
    return out.str();
}
