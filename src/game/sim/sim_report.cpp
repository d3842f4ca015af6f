/*
 * Turns the record of one headless mission run into a JSON object and picks events of one type out
 * of its timeline. Both methods are const and work on copies, so a report can be queried or
 * written repeatedly and in either order. ToJson builds the timeline and label arrays first, then
 * places them beside the totals. Optional event fields are left out while they hold their
 * defaults, which keeps each entry down to what applies to it.
 */
#include "game/sim/sim_report.h"

#include <cmath>

namespace {

// Times to the microsecond, so reports compare across runs and machines.
double Rounded(double seconds) {
    // For example, 1.23456789 becomes 1234567.89, rounds to 1234568 and returns as 1.234568.
    return std::round(seconds * 1e6) / 1e6;
}

}  // namespace

// Matches the type exactly and keeps timeline order; with no match the result is an empty vector.
std::vector<SimEvent> SimReport::EventsOf(const std::string& type) const {
    std::vector<SimEvent> out;
    for (const SimEvent& event : events) {
        if (event.type == type) {
            out.push_back(event);
        }
    }
    return out;
}

nlohmann::ordered_json SimReport::ToJson() const {
    nlohmann::ordered_json timeline = nlohmann::ordered_json::array();
    for (const SimEvent& event : events) {
        nlohmann::ordered_json entry = {{"t", Rounded(event.t)}, {"type", event.type}};
        if (!event.cause.empty()) {
            entry["cause"] = event.cause;
        }
        // Indexes count from 0 and -1 means unset, so the test must be >= 0: route 0 is written,
        // -1 is not.
        if (event.route >= 0) {
            entry["route"] = event.route;
        }
        if (!event.object.empty()) {
            entry["object"] = event.object;
        }
        if (!event.target.empty()) {
            entry["target"] = event.target;
        }
        if (!event.kind.empty()) {
            entry["kind"] = event.kind;
        }
        if (event.amount >= 0) {
            entry["amount"] = event.amount;
        }
        if (!event.scene.empty()) {
            entry["scene"] = event.scene;
        }
        if (event.flow >= 0) {
            entry["flow"] = event.flow;
        }
        if (event.training >= 0) {
            entry["training"] = event.training;
        }
        // The key decides for both fields, so a message whose text is empty still gets a "text"
        // entry.
        if (!event.key.empty()) {
            entry["key"] = event.key;
            entry["text"] = event.text;
        }
        timeline.push_back(std::move(entry));
    }
    nlohmann::ordered_json read = nlohmann::ordered_json::array();
    for (const SimRead& entry : reads) {
        nlohmann::ordered_json item = {{"t", Rounded(entry.t)}, {"path", entry.path}};
        if (entry.found) {
            item["text"] = entry.text;
        } else {
            // Keeps a label that was not found distinct from one found with empty text.
            item["missing"] = true;
        }
        read.push_back(std::move(item));
    }
    // ordered_json keeps this insertion order in the output. The wall-clock figures stay
    // unrounded.
    nlohmann::ordered_json json = {{"outcome", outcome},
                                   {"landings", landings},
                                   {"losses", losses},
                                   {"shipsLeft", shipsLeft},
                                   {"gainMoney", gainMoney},
                                   {"gainMedals", gainMedals},
                                   {"fuel", fuel},
                                   {"simSeconds", Rounded(simSeconds)},
                                   {"frames", frames},
                                   {"wallSeconds", wallSeconds},
                                   {"framesPerSecond", framesPerSecond},
                                   {"moneyTotal", moneyTotal},
                                   {"medalsTotal", medalsTotal},
                                   {"winnings", winnings},
                                   {"fails", fails},
                                   {"levelId", levelId},
                                   {"playerId", playerId},
                                   {"trainingsCompleted", trainingsCompleted},
                                   {"currentMissionId", currentMissionId},
                                   {"events", std::move(timeline)},
                                   {"player", player}};
    if (!reads.empty()) {
        json["reads"] = std::move(read);
    }
    return json;
}
