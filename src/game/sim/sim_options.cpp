/*
 * Turns the runner's command line into SimOptions and writes its help text, both from one table of
 * options. Parse looks each argument up in the table, lets the row's function check and store the
 * value, and then checks that the options given go together. The row functions use the public
 * Parse... helpers for values with a syntax of their own. Failures are reported as false or an
 * empty optional with a message in the error string. CheckRoutesAndScript stands apart from Parse,
 * because it needs the steps of a script that has already been read.
 */
#include "game/sim/sim_options.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <sstream>

#include "engine/app/command_line.h"
#include "game/core/const.h"
#include "game/data/date_time.h"
#include "game/sim/editor_script.h"
#include "services/remote/remote_backend.h"

namespace {

// One option: its name, the name of its value ("" for a flag), what it does, and how it
// changes the options.
struct OptionRow {
    // Holds the leading dashes too, since FindRow compares it with the whole name as typed.
    const char* name;
    // Parse tests only whether this is empty to decide if the option takes a value; the text
    // itself appears in the help and in the "needs a value" error.
    const char* value;
    // Line breaks in it are kept: HelpText splits the text there and indents each line.
    const char* help;
    // Gets the options, the value ("" for a flag) and the error string. It returns false after
    // writing the error, and Parse then gives up the whole command line.
    std::function<bool(SimOptions&, const std::string&, std::string&)> apply;
};

bool ReadDouble(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Follows the same rule as ReadDouble for whole numbers: "2.5" is refused because reading stops at
// the point, and a number too big for long long is refused through ec.
bool ReadInt(const std::string& text, long long& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads a whole number and checks it against low and high, both included. With 1 to 1000, "1000"
// passes, while "0" and "abc" get the same message, which quotes the text as typed.
bool IntIn(const std::string& name, const std::string& text, long long low, long long high,
           long long& out, std::string& error) {
    // The bounds are compared only after a successful read, so a failed read never judges a stale
    // out.
    if (!ReadInt(text, out) || out < low || out > high) {
        error = name + " takes a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not \"" + text + "\"";
        return false;
    }
    return true;
}

// The table is built on the first call and lives until the program ends, so the pointers FindRow
// returns stay valid. The order of the rows is their order in the help text. A new option needs a
// row here and, when it cannot go with others, a test in Parse or CheckEditorRun.
const std::vector<OptionRow>& Rows() {
    static const std::vector<OptionRow> rows = {
        {"--level", "FILE",
         "the level to play: a level document as it is stored (required unless --level-id or\n"
         "--scene Main);\n"
         "with --backend its result counts on the server's level of the document's \"id\", when\n"
         "the server has one (and on none otherwise)",
         [](SimOptions& o, const std::string& v, std::string&) {
             // Only the path is kept; whether the file can be read does not show here. The other
             // FILE and DIR options work the same way.
             o.levelFile = v;
             return true;
         }},
        {"--content", "DIR",
         "the folder holding data.json and localization.json (default: the bundled content)",
         [](SimOptions& o, const std::string& v, std::string&) {
             o.contentDir = v;
             return true;
         }},
        {"--route", "\"x1,y1 x2,y2 ...\"",
         "a route for the next ship, in world units (repeat it for each ship); it is drawn from\n"
         "the ship through the points as soon as the ship is ready for it",
         [](SimOptions& o, const std::string& v, std::string& e) {
             SimRoute route;
             if (!SimCommandLine::ParseRoute(v, route, e)) {
                 return false;
             }
             // Appended rather than replaced, so repeated --route options keep their command-line
             // order, which is the order RoutePilot flies them in.
             o.routes.push_back(std::move(route));
             return true;
         }},
        {"--script", "FILE",
         "timed pointer events instead of routes: a JSON list of {\"t\": s, \"press\": [x, y]},\n"
         "{\"t\": s, \"move\": [x, y]} and {\"t\": s, \"release\": true}, world units, and\n"
         "{\"t\": s, \"tap\": \"PATH\"}: a tap on the interface element of that path in the scene",
         [](SimOptions& o, const std::string& v, std::string&) {
             o.scriptFile = v;
             return true;
         }},
        {"--seed", "N", "seed of the random numbers, so runs repeat (default 1)",
         [](SimOptions& o, const std::string& v, std::string& e) {
             long long n = 0;
             // The upper bound is the largest std::uint32_t, so the cast below loses nothing;
             // 4294967296 would wrap to 0.
             if (!IntIn("--seed", v, 0, 4294967295LL, n, e)) {
                 return false;
             }
             o.seed = static_cast<std::uint32_t>(n);
             return true;
         }},
        {"--fps", "N", "frames per second of game time (default 60)",
         [](SimOptions& o, const std::string& v, std::string& e) {
             long long n = 0;
             // Starting at 1 keeps out a rate of 0, which could not be divided by to turn frames
             // into seconds.
             if (!IntIn("--fps", v, 1, 1000, n, e)) {
                 return false;
             }
             o.fps = static_cast<int>(n);
             return true;
         }},
        {"--window", "WxH",
         "size of the screen the mission is played and pictured on (default 540x960)",
         [](SimOptions& o, const std::string& v, std::string& e) {
             // Both sizes are written by this one call. The parser is not handed the error string,
             // so the message is made here.
             if (!engine::CommandLine::ParseWindowSize(v, o.width, o.height)) {
                 e = "--window takes a size WIDTHxHEIGHT in pixels, as in 400x900, not \"" + v +
                     "\"";
                 return false;
             }
             return true;
         }},
        {"--language", "CODE", "language of the texts shown: en or it (default the stored one)",
         [](SimOptions& o, const std::string& v, std::string& e) {
             // The match is exact, so "EN" is refused.
             if (v != "en" && v != "it") {
                 e = "--language takes en or it, not \"" + v + "\"";
                 return false;
             }
             o.language = v;
             return true;
         }},
        {"--max-seconds", "S", "seconds of game time after which the run stops (default 300)",
         [](SimOptions& o, const std::string& v, std::string& e) {
             // The number goes straight into the options, even a refused one such as -5; that does
             // no harm because Parse returns no options after a false.
             if (!ReadDouble(v, o.maxSeconds) || o.maxSeconds <= 0.0) {
                 e = "--max-seconds takes a number of seconds above 0, not \"" + v + "\"";
                 return false;
             }
             return true;
         }},
        {"--replay", "",
         "replay the landing recorded with the --level file (its \"proof\": the seed, the frame\n"
         "rate and the finger's presses, moves and releases of the test flight that unlocked\n"
         "publishing) as a test flight from the editor, and report {\"replay\": {\"landed\",\n"
         "\"landingSeconds\", \"recordedSeconds\", \"frames\", \"reason\"}}; exit status 0 when a\n"
         "ship lands, 3 when none does. Takes --level and --content only",
         [](SimOptions& o, const std::string&, std::string&) {
             // The flag does not stand in for a level: a Mission run without one is still refused
             // at the end of Parse.
             o.replay = true;
             return true;
         }},
        {"--admin", "",
         "with --scene Editor: the player is an administrator, who may publish training levels\n"
         "(the \"publish\" step's \"training\": true)",
         [](SimOptions& o, const std::string&, std::string&) {
             o.admin = true;
             return true;
         }},
        {"--from-editor", "",
         "play the level as a test flight from the editor (ships never run out)",
         [](SimOptions& o, const std::string&, std::string&) {
             o.fromEditor = true;
             return true;
         }},
        {"--trainings-completed", "N",
         "trainings the player has completed (default: all, so the mission is an ordinary one)",
         [](SimOptions& o, const std::string& v, std::string& e) {
             long long n = 0;
             // 0 is a real choice here, for a player who has completed no training. Parse
             // therefore tests for >= 0, not > 0, to see whether the option was given.
             if (!IntIn("--trainings-completed", v, 0, 1000, n, e)) {
                 return false;
             }
             o.trainingsCompleted = static_cast<int>(n);
             return true;
         }},
        {"--training", "N",
         "play training level N (1 to the number of trainings) of the bundled training levels,\n"
         "stored in the \"trainingLevels\" collection, as a player who has completed the\n"
         "trainings before it, with its guided messages; the result counts on no published\n"
         "level. The run ends once the training is completed and the next one is loaded (or,\n"
         "after the last one, the main screen opens): the report's \"trainingsCompleted\" and\n"
         "\"currentMissionId\" tell where the player stands. Instead of --level. Taps on its\n"
         "panels: \"Mission Canvas/Message Box/Dialog/Next Button\", \"Mission Canvas/Continue\n"
         "Training Popup/Panel/Continue Button\", \"Mission Canvas/Bonus Container/Equip Bonus\n"
         "Button\"",
         [](SimOptions& o, const std::string& v, std::string& e) {
             long long n = 0;
             // Starts at 1 because a training of 0 means that the option was not given. The upper
             // bound is only a limit on the number; whether such a training exists is not checked
             // here.
             if (!IntIn("--training", v, 1, 1000, n, e)) {
                 return false;
             }
             o.training = static_cast<int>(n);
             return true;
         }},
        {"--messages", "auto[:SECONDS]",
         "press the next button of every message box by itself once a message has shown for\n"
         "SECONDS (default 0.5), and the continue button of the first training's popup; without\n"
         "it, messages wait for tap steps of a --script",
         [](SimOptions& o, const std::string& v, std::string& e) {
             double seconds = 0.0;
             // Parsed into a local first, so messagesAuto is set only from a value that passed.
             if (!SimCommandLine::ParseMessages(v, seconds, e)) {
                 return false;
             }
             o.messagesAuto = seconds;
             return true;
         }},
        {"--screenshot", "SECONDS:FILE.png",
         "save a picture of the window after that many seconds (repeatable); a time after\n"
         "the mission is decided shows its outcome screen (or the main screen a finished\n"
         "training opens), one past --max-seconds the last frame",
         [](SimOptions& o, const std::string& v, std::string& e) {
             SimScreenshot shot;
             if (!SimCommandLine::ParseScreenshot(v, shot, e)) {
                 return false;
             }
             // Repeated options add up in command-line order; they are not sorted by time here.
             o.screenshots.push_back(std::move(shot));
             return true;
         }},
        {"--report", "FILE", "where the JSON report goes (default: standard output)",
         [](SimOptions& o, const std::string& v, std::string&) {
             o.reportFile = v;
             return true;
         }},
        {"--data-dir", "DIR",
         "keep the player, the level and the settings in DIR (default: a fresh temporary folder,\n"
         "removed afterwards)",
         [](SimOptions& o, const std::string& v, std::string&) {
             o.dataDir = v;
             return true;
         }},
        {"--backend", "URL",
         "play on the game server at URL (as in http://127.0.0.1:8480): the runner signs in\n"
         "there as a new anonymous player (or as the one kept in --data-dir), makes the player's\n"
         "record as the game does, counts the result on the server's level (winnings or fails)\n"
         "and reports the server's counts; data.json and localization.json come from\n"
         "URL/config unless --content is given",
         [](SimOptions& o, const std::string& v, std::string& e) {
             // The address that CheckUrl returns is what gets stored, not the text as typed. When
             // it returns nothing, its message is kept and the option's name put in front.
             std::optional<std::string> url = services::RemoteBackend::CheckUrl(v, e);
             if (!url) {
                 e = "--backend: " + e;
                 return false;
             }
             o.backendUrl = *url;
             return true;
         }},
        {"--level-id", "N",
         "with --backend: play the server's published level N (of its \"levels\") instead of a\n"
         "--level file",
         [](SimOptions& o, const std::string& v, std::string& e) {
             long long n = 0;
             // Starts at 1 because a levelId of 0 means that none was given; the upper bound is
             // the largest 32-bit int, so the cast below keeps the value.
             if (!IntIn("--level-id", v, 1, 2147483647LL, n, e)) {
                 return false;
             }
             o.levelId = static_cast<int>(n);
             return true;
         }},
        {"--user", "FILE",
         "seed the player's record before the mission with the fields of the JSON object in\n"
         "FILE, as the record stores them: \"moneyTotal\", \"lives\", \"lifeLostTime\"\n"
         "(\"2024-05-01T10:00:00Z\"), \"bonusesEquipped\" ([{\"id\": \"cannon\", \"quantity\": "
         "2}]),\n"
         "\"role\" (1: administrator), \"missionsCompleted\", \"name\", ...; other fields keep "
         "the\n"
         "new player's values. The report ends with the player's record after the run",
         [](SimOptions& o, const std::string& v, std::string&) {
             o.userFile = v;
             return true;
         }},
        {"--bonuses", "\"ID=N,ID=N\"",
         "equip the player with these bonuses before the mission (replacing the record's), for\n"
         "example \"cannon=2,barrier=1\"; ids: fuel, cannon, missile, invisibility, turbo, "
         "barrier.\n"
         "Script steps {\"t\": s, \"tap\": \"Mission Canvas/Bonus Bar/Slot cannon\"} use them; a "
         "blank\n"
         "slot is \"Mission Canvas/Bonus Bar/Blank 1\", a shop card \"Mission Canvas/Equip Panel/\n"
         "Sheet/Cards/Card fuel\", its close button \"Mission Canvas/Equip Panel/Sheet/Close "
         "Button\"",
         [](SimOptions& o, const std::string& v, std::string& e) {
             std::vector<Quorvell::Data::BonusData> bonuses;
             // An empty value parses to an empty list, and storing that still counts as giving the
             // option: it replaces the record's bonuses with none.
             if (!SimCommandLine::ParseBonuses(v, bonuses, e)) {
                 return false;
             }
             o.bonuses = std::move(bonuses);
             return true;
         }},
        {"--scene", "NAME",
         "the scene the run opens: Mission (default: plays the level); Main (the main screen\n"
         "of the player seeded with --user; no --level needed, the run lasts --max-seconds);\n"
         "Editor opens the level editor and runs --editor-script in it, reporting the palette\n"
         "(\"tinted\": the type is used up), the placed ids, the memory used and its budget,\n"
         "both lists of the control panel (\"parents\", \"switchTargets\"), the built level,\n"
         "and per step what it did",
         [](SimOptions& o, const std::string& v, std::string& e) {
             // The names are matched exactly, so "main" is refused. Parse compares the same
             // strings later to choose which checks apply, so a new scene must be added in both
             // places.
             if (v != "Mission" && v != "Main" && v != "Editor") {
                 e = "--scene takes Mission, Main or Editor, not \"" + v + "\"";
                 return false;
             }
             o.scene = v;
             return true;
         }},
        {"--now", "ISO8601",
         "the instant the game's clock shows at the start of the run, as in\n"
         "2024-05-01T10:00:00Z; it moves on with the game time (default: the system clock).\n"
         "With \"lifeLostTime\" in --user it sets where the countdown of lives stands",
         [](SimOptions& o, const std::string& v, std::string& e) {
             try {
                 // Called only to see whether it throws; the result is dropped and the text itself
                 // is stored below.
                 Quorvell::Data::DateTime::FromIso8601(v);
             } catch (const std::exception&) {
                 e = "--now takes a date and time YYYY-MM-DDTHH:MM:SSZ, not \"" + v + "\"";
                 return false;
             }
             o.now = v;
             return true;
         }},
        {"--follow-scenes", "",
         "keep running when the game changes scene (a tap on Play loads the mission, a\n"
         "finished mission its outcome, ...): each scene that opens is reported as a\n"
         "\"scene-loaded\" event with its \"scene\" name, and the run lasts --max-seconds.\n"
         "Without it a run that opened Main ends when another scene opens",
         [](SimOptions& o, const std::string&, std::string&) {
             o.followScenes = true;
             return true;
         }},
        {"--read", "SECONDS:PATH",
         "copy the text of the label at PATH in the running scene into the report's \"reads\"\n"
         "after that many seconds (repeatable), as in 0:\"Main Canvas/Top Bar/Lives/Charging\n"
         "Time\" and 1:... for the countdown a second later; a path showing no text is\n"
         "reported \"missing\"",
         [](SimOptions& o, const std::string& v, std::string& e) {
             SimReadRequest read;
             if (!SimCommandLine::ParseRead(v, read, e)) {
                 return false;
             }
             // Each --read adds one request, so the same label can be read at several times, as in
             // 0:PATH and 1:PATH.
             o.reads.push_back(std::move(read));
             return true;
         }},
        {"--edit-level", "FILE",
         "with --scene Editor: edit this stored level document (default: a new level)",
         [](SimOptions& o, const std::string& v, std::string&) {
             o.editLevelFile = v;
             return true;
         }},
        {"--editor-script", "FILE",
         "with --scene Editor: the editor's steps, a JSON list (required; see Editor scripts)",
         [](SimOptions& o, const std::string& v, std::string&) {
             o.editorScriptFile = v;
             return true;
         }},
        {"--help", "", "show this text",
         [](SimOptions& o, const std::string&, std::string&) {
             // Only notes the wish; Parse still goes through the remaining arguments before it
             // returns.
             o.help = true;
             return true;
         }},
    };
    return rows;
}

// Finds the row with exactly this name, or null when there is none. Shortened names are not
// completed, so "--lev" is unknown.
const OptionRow* FindRow(const std::string& name) {
    for (const OptionRow& row : Rows()) {
        // name is a std::string, so this compares the characters and not two pointers.
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

// An editor run takes its level from --edit-level and flies the script's test flights with
// --route; the mission's own level and pointer options have no place in it.
std::optional<SimOptions> CheckEditorRun(const SimOptions& options, std::string& error) {
    // Tested first, so a run lacking its script is told about that even when it also has an option
    // that does not belong.
    if (options.editorScriptFile.empty()) {
        error = "--scene Editor needs --editor-script FILE: the steps to run in the editor";
        return std::nullopt;
    }
    // Each test asks whether the option was given, by comparing with its unset state: an empty
    // text or list, 0, false, or no value for bonuses. Options outside this list, such as --seed,
    // --fps and --route, pass. The message below names the same options, so the two must change
    // together.
    if (!options.levelFile.empty() || options.levelId > 0 || !options.backendUrl.empty() ||
        !options.scriptFile.empty() || !options.screenshots.empty() || !options.userFile.empty() ||
        options.bonuses || options.fromEditor || options.training > 0 || !options.now.empty() ||
        options.followScenes || !options.reads.empty()) {
        error =
            "--scene Editor takes none of --level, --level-id, --backend, --script, --screenshot, "
            "--user, --bonuses, --from-editor, --training, --now, --follow-scenes, --read: give "
            "the level to edit with --edit-level FILE, the steps with --editor-script FILE and "
            "the test flights' routes with --route";
        return std::nullopt;
    }
    return options;
}

}  // namespace

// Works in two stages: the loop reads and stores the options one by one, and the tests after it
// look at the combination, so the order of the options on the command line does not matter to
// them. The first problem found ends the parse. A single-valued option given twice keeps its last
// value: --fps 30 --fps 60 runs at 60.
std::optional<SimOptions> SimCommandLine::Parse(const std::vector<std::string>& args,
                                                std::string& error) {
    SimOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, because the part from "=" on is cut off below while the error for an unknown
        // option quotes the argument whole.
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first "=" only, so --bonuses=cannon=2 gives the name --bonuses and the
        // value cannon=2. An argument that does not start with "--" is left whole and fails the
        // lookup.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const OptionRow* row = FindRow(name);
        if (row == nullptr) {
            error = "unknown option \"" + args[i] + "\"";
            return std::nullopt;
        }
        const bool takesValue = row->value[0] != '\0';
        if (takesValue && !inlineValue) {
            // The option is the last argument, so there is nothing left to take as its value.
            if (i + 1 >= args.size()) {
                error = name + " needs a value: " + name + " " + row->value;
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, so a route may start with a minus
            // sign, as in --route "-1,2". Moving i on keeps the loop from reading the value as an
            // option.
            value = args[++i];
        } else if (!takesValue && inlineValue) {
            // inlineValue is tested rather than the value, so that "--replay=" with nothing after
            // it is refused too.
            error = name + " takes no value";
            return std::nullopt;
        }
        if (!row->apply(options, value, error)) {
            return std::nullopt;
        }
    }
    // Returned before the combination tests, so --help works without a level. An unknown option or
    // a bad value beside it has already failed in the loop.
    if (options.help) {
        return options;
    }
    // An editor run has rules of its own and leaves here; the tests below concern Mission and Main
    // runs only.
    if (options.scene == "Editor") {
        return CheckEditorRun(options, error);
    }
    if (!options.editLevelFile.empty() || !options.editorScriptFile.empty()) {
        error = "--edit-level and --editor-script are for the editor: add --scene Editor";
        return std::nullopt;
    }
    // From here on, a levelId above 0 implies a server address.
    if (options.levelId > 0 && options.backendUrl.empty()) {
        error =
            "--level-id reads a level from a game server: give --backend URL too, or play a "
            "file with --level FILE";
        return std::nullopt;
    }
    // --level with --backend remains allowed: the file is played and the result counts on the
    // server's level of its id, if there is one.
    if (options.levelId > 0 && !options.levelFile.empty()) {
        error = "give either --level FILE or --level-id N, not both";
        return std::nullopt;
    }
    if (options.training > 0 && (!options.levelFile.empty() || options.levelId > 0)) {
        error = "--training N plays a training level: give no --level or --level-id with it";
        return std::nullopt;
    }
    // trainingsCompleted is below 0 while the option was not given, so --trainings-completed 0
    // conflicts with --training as well.
    if (options.training > 0 && (options.trainingsCompleted >= 0 || options.fromEditor)) {
        error =
            "--training N plays as a player who completed the trainings before N, never from "
            "the editor: leave out --trainings-completed and --from-editor";
        return std::nullopt;
    }
    // Only the Mission scene needs a level, from any one of the three sources; Main opens without
    // one.
    if (options.levelFile.empty() && options.levelId == 0 && options.training == 0 &&
        options.scene == "Mission") {
        error =
            "no level given: pass --level FILE with a level document (or --backend URL "
            "--level-id N for a level of a game server, or --training N for a training level)";
        return std::nullopt;
    }
    return options;
}

// Puts together the usage lines, the meaning of the report, the option list from Rows, the
// editor's step help, examples and exit statuses. The option list follows the table by itself, but
// the usage lines, the examples and the report's description are fixed text and must be edited
// when the behaviour they describe changes.
std::string SimCommandLine::HelpText(const std::string& program) {
    std::ostringstream out;
    out << "Usage: " << program << " --level FILE [options]\n"
        << "       " << program << " --training N --messages auto --route ... [options]\n"
        << "       " << program << " --backend URL --level-id N [options]\n"
        << "       " << program << " --scene Main [--user FILE] [--now ISO8601] [options]\n"
        << "       " << program
        << " --scene Editor [--edit-level FILE] --editor-script FILE [--route ...]\n\n"
        << "Plays one mission of the game's real \"Mission\" scene headless, with a signed-in\n"
        << "player on a fresh local store (or on a game server, with --backend), and prints a\n"
        << "JSON report of what happened: the outcome (\"completed\", \"failed\",\n"
        << "\"training-completed\" for a training mission that ended the training, or \"running\"\n"
        << "when time ran out), landings, losses, ships left, the reward, the fuel left, the\n"
        << "player's and the level's totals after the mission (\"winnings\" and \"fails\" as\n"
        << "stored; \"levelId\": the stored level the result was counted on, 0 for none;\n"
        << "\"playerId\": the signed-in player), and a timeline of events (route-started,\n"
        << "route-refused, route-cancelled, flight-started, landing, destroyed with its cause,\n"
        << "mission-completed, mission-failed, training-completed, and what the level objects\n"
        << "do: alert with the gate's or sentinel's \"object\" id, switched with the switch's\n"
        << "\"object\" id and its \"target\", object-destroyed with the asteroid's \"object\"\n"
        << "id, and what the bonuses do: bonus-used, bonus-refused with its \"kind\" and "
           "\"cause\",\n"
        << "bonus-bought, bonus-sold with the \"amount\" paid back, timed-bonus-start and\n"
        << "timed-bonus-end, projectile-fired, projectile-hit with the struck \"object\",\n"
        << "missile-exploded; tap-missed with the \"cause\" path when a tap step found no\n"
        << "element; and in training: flow-started and flow-completed with the \"flow\" index,\n"
        << "message-shown with its \"key\" and \"text\", training-completed with the\n"
        << "\"training\" number), \"trainingsCompleted\" and \"currentMissionId\": where the\n"
        << "player stands after the run, and \"player\": the player's record after the run.\n"
        << "A --script of tap steps only may go with --route. Times are seconds "
        << "since the mission started.\n\n"
        << "With --scene Main the run opens the main screen instead, for the player of --user,\n"
        << "and script steps {\"t\": s, \"tap\": \"PATH\"} press its buttons (\"Main Canvas/Play\n"
        << "Button\", \"Main Canvas/Settings Button\", ...); with --follow-scenes the run goes on\n"
        << "into the scenes they open. Times are then seconds since the run started.\n\n"
        << "Options:\n";
    for (const OptionRow& row : Rows()) {
        std::string head = std::string("  ") + row.name;
        // A flag shows its name alone; another option shows the name of its value too, as in
        // "--fps N".
        if (row.value[0] != '\0') {
            head += std::string(" ") + row.value;
        }
        out << head << "\n";
        // The help text is cut at its line breaks so that each line gets the same indent of six
        // spaces under the option's name.
        std::istringstream lines(row.help);
        for (std::string line; std::getline(lines, line);) {
            out << "      " << line << "\n";
        }
    }
    // The editor's text is followed directly by the next sentence, so it has to end with its own
    // line break.
    out << "\nEditor scripts (--scene Editor):\n"
        << EditorScript::HelpText()
        << "A step the editor refuses (a type used up, no memory left) is reported, not an\n"
        << "error; a step naming an object that is not placed stops the run (exit status 2).\n"
        << "A test flight opens the real mission scene as an editor run (ships never run out),\n"
        << "its report is the step's \"flight\", and the pause menu's editor button brings the\n"
        << "level back.\n";
    out << "\nExample:\n  " << program
        << " --level content/levels/published/001.json --route \"0,-4 0,4\"\n  " << program
        << " --backend http://127.0.0.1:8480 --level-id 1 --route \"0,-4 0,4\"\n  " << program
        << " --scene Main --user player.json --now 2024-05-01T10:00:00Z \\\n"
        << "      --read \"0:Main Canvas/Top Bar/Lives/Charging Time\" \\\n"
        << "      --read \"1:Main Canvas/Top Bar/Lives/Charging Time\" --max-seconds 2\n"
        << "  " << program
        << " --training 1 --messages auto --route \"0,4.5\" --route \"0,4.5\" --route "
           "\"0,4.5\"\n"
        << "  " << program << " --scene Editor --editor-script steps.json --route \"0,-4 0,4\"\n"
        << "  " << program << " --level my-level.json --replay\n"
        << "\nExit status: 0 when the run finished (whatever the outcome), 2 for a bad option or\n"
        << "a level file that cannot be read, 1 when the run itself could not be set up (the\n"
        << "server did not answer or refused, its configuration could not be downloaded); with\n"
        << "--replay, 3 when the recorded flight does not land.\n";
    return out.str();
}

// Reads "0,-4 0,4" as the two points (0, -4) and (0, 4). Any run of white space separates points,
// so none may stand inside one: "0, 4" falls apart into "0," and "4", and the first is already
// refused. After a failure, route may hold the points read before the bad one.
bool SimCommandLine::ParseRoute(const std::string& text, SimRoute& route, std::string& error) {
    route.clear();
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const size_t comma = word.find(',');
        double x = 0.0;
        double y = 0.0;
        // A missing comma is tested first, since the substr calls need its position. In "1,2,3"
        // the split is at the first comma and "2,3" is then refused as a number.
        if (comma == std::string::npos || !ReadDouble(word.substr(0, comma), x) ||
            !ReadDouble(word.substr(comma + 1), y)) {
            error = "a route is points \"x,y\" separated by spaces, in world units; \"" + word +
                    "\" is not a point";
            return false;
        }
        route.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    // Empty or blank text reaches this point without an error in the loop. RoutePilot reads the
    // first position of a route without checking, so an empty route must not get through.
    if (route.empty()) {
        error = "a route needs at least one point \"x,y\"";
        return false;
    }
    return true;
}

// Accepts a script beside routes only when every step is a tap, because routes already press, move
// and release the pointer themselves. Without routes any script passes, and an empty script passes
// with any routes. One press step among ten taps is enough to refuse the pair.
bool SimCommandLine::CheckRoutesAndScript(const std::vector<SimRoute>& routes,
                                          const std::vector<PointerStep>& script,
                                          std::string& error) {
    if (routes.empty()) {
        return true;
    }
    for (const PointerStep& step : script) {
        if (step.kind != PointerStep::Kind::Tap) {
            error =
                "give either --route or a --script of press, move and release steps, not both "
                "(a script of tap steps only may go with --route)";
            return false;
        }
    }
    return true;
}

// Accepts "auto" for the default delay or "auto:1.5" for a delay of 1.5 seconds. Both limits are
// included, so auto:0 and auto:3600 pass. When it returns false, seconds holds the default or the
// refused number and must not be used.
bool SimCommandLine::ParseMessages(const std::string& text, double& seconds, std::string& error) {
    // Set before anything is read, so plain "auto" can return at once.
    seconds = SimOptions::DEFAULT_MESSAGE_SECONDS;
    if (text == "auto") {
        return true;
    }
    // substr(5) skips the five characters of "auto:"; with nothing after the colon, ReadDouble
    // refuses the empty text.
    if (text.rfind("auto:", 0) == 0 && ReadDouble(text.substr(5), seconds) && seconds >= 0.0 &&
        seconds <= 3600.0) {
        return true;
    }
    error =
        "--messages takes auto or auto:SECONDS (seconds from 0 to 3600), as in auto:1.5, "
        "not \"" +
        text + "\"";
    return false;
}

// Reads "cannon=2,barrier=1" into two entries in the order given. Empty text is valid and gives an
// empty list. On failure the list may hold the pairs read before the bad one.
bool SimCommandLine::ParseBonuses(const std::string& text,
                                  std::vector<Quorvell::Data::BonusData>& bonuses,
                                  std::string& error) {
    bonuses.clear();
    std::istringstream items(text);
    // getline yields no empty item after a final comma, so "cannon=2," passes, whereas the empty
    // item in "cannon=2,,fuel=1" is refused for lacking an "=".
    for (std::string item; std::getline(items, item, ',');) {
        const size_t eq = item.find('=');
        long long quantity = 0;
        const std::string id = eq == std::string::npos ? item : item.substr(0, eq);
        // The missing "=" is tested first, so the quantity is cut out only where there is one.
        // Const::ParseBonus decides which ids exist, while the message lists them by hand, so a
        // new bonus must be added to that text too. A quantity of 0 is allowed.
        if (eq == std::string::npos || !Const::ParseBonus(id) ||
            !ReadInt(item.substr(eq + 1), quantity) || quantity < 0 || quantity > 100000) {
            error =
                "--bonuses takes ID=N pairs separated by commas (ids: fuel, cannon, missile, "
                "invisibility, turbo, barrier; N from 0 to 100000), not \"" +
                item + "\"";
            return false;
        }
        // The same id twice is an error, not a sum: "cannon=1,cannon=2" does not say which
        // quantity is meant.
        for (const Quorvell::Data::BonusData& known : bonuses) {
            if (known.id == id) {
                error = "--bonuses names \"" + id + "\" twice";
                return false;
            }
        }
        bonuses.emplace_back(id, static_cast<int>(quantity));
    }
    return true;
}

// Splits at the first colon, so "1:Main Canvas/Top Bar/Money/Value" reads that label at 1 second
// and the path may itself hold colons. On failure, read.seconds may already be changed while the
// path is not.
bool SimCommandLine::ParseRead(const std::string& text, SimReadRequest& read, std::string& error) {
    const size_t colon = text.find(':');
    // The last test refuses "5:", where nothing follows the colon; ":PATH" fails earlier, as its
    // number is empty.
    if (colon == std::string::npos || !ReadDouble(text.substr(0, colon), read.seconds) ||
        read.seconds < 0.0 || colon + 1 >= text.size()) {
        error =
            "--read takes SECONDS:PATH (for example 1:Main Canvas/Top Bar/Money/Value), not \"" +
            text + "\"";
        return false;
    }
    read.path = text.substr(colon + 1);
    return true;
}

// Works as ParseRead does, with a file in place of the path: "2.5:flight.png" saves flight.png at
// 2.5 seconds. Only the first colon splits, so "1:C:/a.png" keeps "C:/a.png" whole. The file's
// ending is not checked here.
bool SimCommandLine::ParseScreenshot(const std::string& text, SimScreenshot& shot,
                                     std::string& error) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !ReadDouble(text.substr(0, colon), shot.seconds) ||
        shot.seconds < 0.0 || colon + 1 >= text.size()) {
        error = "--screenshot takes SECONDS:FILE.png (for example 2.5:flight.png), not \"" + text +
                "\"";
        return false;
    }
    shot.file = text.substr(colon + 1);
    return true;
}
