/*
 * Turns the JSON text of a pointer script into a time-ordered list of steps. Load hands a file's
 * text to Parse through ScriptFile, and Parse checks the entries in turn, with ReadPoint for the
 * coordinates of presses and moves. The first bad entry stops the parse with an exception, so a
 * caller gets either the whole script or none of it.
 */
#include "game/sim/pointer_script.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/sim/script_file.h"
#include "services/common/json_float.h"

namespace {

engine::Vec2 ReadPoint(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw std::runtime_error(where + ": a point is [x, y] in world units");
    }
    const auto x = services::FloatFromJson(value[0].get<double>());
    const auto y = services::FloatFromJson(value[1].get<double>());
    if (!x || !y) {
        throw std::runtime_error(where + ": a point's coordinates must be floats");
    }
    return {*x, *y};
}

}  // namespace

std::vector<PointerStep> PointerScript::Parse(std::string_view text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as std::runtime_error because ScriptFile::Load catches that type alone to put
        // the file's path in front.
        throw std::runtime_error(std::string("the script is not JSON: ") + e.what());
    }
    if (!root.is_array()) {
        throw std::runtime_error("the script must be a JSON list of pointer events");
    }
    std::vector<PointerStep> steps;
    for (size_t i = 0; i < root.size(); ++i) {
        const nlohmann::json& entry = root[i];
        const std::string where = "script entry " + std::to_string(i);
        // contains("t") is asked before entry["t"], since reading a missing key of a const JSON
        // object is undefined behaviour.
        if (!entry.is_object() || !entry.contains("t") || !entry["t"].is_number() ||
            entry["t"].get<double>() < 0.0) {
            throw std::runtime_error(where + ": needs \"t\", seconds from 0 up");
        }
        PointerStep step;
        step.t = entry["t"].get<double>();
        const int kinds =
            static_cast<int>(entry.contains("press")) + static_cast<int>(entry.contains("move")) +
            static_cast<int>(entry.contains("release")) + static_cast<int>(entry.contains("tap"));
        // An entry with both "press" and "move" counts 2 and one with no kind counts 0; both are
        // refused, so the last branch below can only be a release.
        if (kinds != 1) {
            throw std::runtime_error(
                where + ": needs exactly one of \"press\", \"move\", \"release\", \"tap\"");
        }
        if (entry.contains("tap")) {
            const nlohmann::json& path = entry["tap"];
            if (!path.is_string() || path.get<std::string>().empty()) {
                throw std::runtime_error(where +
                                         ": \"tap\" takes the path of an interface element, as "
                                         "in \"Mission Canvas/Bonus Bar/Slot cannon\"");
            }
            step.kind = PointerStep::Kind::Tap;
            step.path = path.get<std::string>();
        } else if (entry.contains("press")) {
            step.kind = PointerStep::Kind::Press;
            step.at = ReadPoint(entry["press"], where);
        } else if (entry.contains("move")) {
            step.kind = PointerStep::Kind::Move;
            step.at = ReadPoint(entry["move"], where);
        } else {
            // "release": 1 is refused as well, as a JSON number does not equal a boolean.
            if (entry["release"] != true) {
                throw std::runtime_error(where + ": \"release\" must be true");
            }
            step.kind = PointerStep::Kind::Release;
        }
        steps.push_back(step);
    }
    // A press and a release both at 1.0 stay in list order. The entry numbers in errors are list
    // positions from 0, taken before this sort.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const PointerStep& a, const PointerStep& b) { return a.t < b.t; });
    return steps;
}

std::vector<PointerStep> PointerScript::Load(const std::string& path) {
    return ScriptFile::Load(path, "script", &PointerScript::Parse);
}
