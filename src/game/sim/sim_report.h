#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// One moment of a mission run.
struct SimEvent {
    double t = 0.0;    ///< seconds since the mission started
    std::string type;  ///< "route-started", "flight-started", "landing", "destroyed", ...
    std::string
        cause;       ///< for "destroyed": "obstacle", "sentinel", "laser", "fuel" or "empty-tank"
    int route = -1;  ///< for "route-refused": the route's index (from 0)
    std::string object;  ///< for "alert", "switched", "object-destroyed": the level object's id
    std::string target;  ///< for "switched": the id of the object the switch toggled
    std::string kind;    ///< for bonus and projectile events: the bonus id or projectile type
    int amount = -1;     ///< for "bonus-sold": the money paid back
    int flow = -1;       ///< for "flow-started" and "flow-completed": the flow's index (from 0)
    int training = -1;   ///< for "training-completed": the training's number (from 1)
    std::string key;     ///< for "message-shown": the message's translation key
    std::string text;    ///< for "message-shown": the text shown
    std::string scene;   ///< for "scene-loaded": the scene's name
};

/// A label's text read at a moment of the run (--read).
struct SimRead {
    double t = 0.0;      ///< seconds since the run started, when it was read
    std::string path;    ///< the element's path in the scene
    bool found = false;  ///< false when no text was showing at the path
    std::string text;    ///< the label's text
};

/// What a headless mission run reports.
struct SimReport {
    std::string outcome = "running";  ///< "completed", "failed", or "running" when time ran out
    int landings = 0;                 ///< ships that landed
    int losses = 0;                   ///< ships lost
    int shipsLeft = 0;                ///< ships not used yet
    int gainMoney = 0;                ///< money the mission paid
    int gainMedals = 0;               ///< medals the mission paid
    double fuel = 0.0;                ///< fuel left in the tank
    double simSeconds = 0.0;          ///< seconds of the mission played
    long long frames = 0;             ///< frames run
    double wallSeconds = 0.0;         ///< real seconds the run took
    double framesPerSecond = 0.0;     ///< frames per real second
    int moneyTotal = 0;               ///< the player's money after the mission
    int medalsTotal = 0;              ///< the player's medals after the mission
    int winnings = 0;                 ///< the level's stored win count after the mission
    int fails = 0;                    ///< the level's stored fail count after the mission
    int levelId = 0;                  ///< the stored level the result was counted on (0: none)
    std::string playerId;             ///< the signed-in player's id
    int trainingsCompleted = 0;       ///< the trainings the player has completed after the run
    std::string currentMissionId;     ///< the player's current mission after the run
    std::vector<SimEvent> events;     ///< the timeline
    std::vector<SimRead> reads;       ///< the labels read, in time order
    nlohmann::json player;            ///< the player's record after the run

    /// The events of one type.
    std::vector<SimEvent> EventsOf(const std::string& type) const;
    /// The report as one JSON object.
    nlohmann::ordered_json ToJson() const;
};
