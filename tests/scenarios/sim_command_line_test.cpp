// The headless runner's command line and pointer scripts: what they accept and how they say
// what is wrong.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/sim/editor_script.h"
#include "game/sim/pointer_script.h"
#include "game/sim/sim_options.h"

namespace {

// One argument list goes through the parser once and each field is compared with the text it came
// from. The list mixes both spellings of an option, the value as the next argument and the value
// after "=", so the two have to end in the same fields.
TEST(SimCommandLineTest, ReadsEveryOption) {
    std::string error;
    // --route appears twice, once in each spelling. A repeated --route adds a route instead of
    // replacing the earlier one, so the two occurrences become routes[0] and routes[1] in the
    // order given.
    const auto options = SimCommandLine::Parse({"--level",
                                                "l.json",
                                                "--content",
                                                "c",
                                                "--route",
                                                "0,-4 0,5",
                                                "--route=1.5,2",
                                                "--seed",
                                                "42",
                                                "--fps",
                                                "30",
                                                "--window",
                                                "400x900",
                                                "--language",
                                                "it",
                                                "--max-seconds",
                                                "12.5",
                                                "--from-editor",
                                                "--trainings-completed",
                                                "2",
                                                "--screenshot",
                                                "1.5:a.png",
                                                "--report",
                                                "r.json",
                                                "--data-dir",
                                                "d"},
                                               error);
    // An assertion, not an expectation: the lines below dereference the result, and a refusal
    // leaves nothing to dereference. Streaming the error shows which argument was refused.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->levelFile, "l.json");
    EXPECT_EQ(options->contentDir, "c");
    // The sizes are asserted before the indexing below, since reading past the end of a vector is
    // undefined. "0,-4 0,5" splits at the space into two points and each point at its comma, so
    // routes[0][1].y is 5.
    ASSERT_EQ(options->routes.size(), 2u);
    ASSERT_EQ(options->routes[0].size(), 2u);
    EXPECT_EQ(options->routes[0][1].y, 5.0f);
    EXPECT_EQ(options->routes[1][0].x, 1.5f);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->fps, 30);
    EXPECT_EQ(options->width, 400);
    EXPECT_EQ(options->height, 900);
    EXPECT_EQ(options->language, "it");
    EXPECT_DOUBLE_EQ(options->maxSeconds, 12.5);
    EXPECT_TRUE(options->fromEditor);
    EXPECT_EQ(options->trainingsCompleted, 2);
    ASSERT_EQ(options->screenshots.size(), 1u);
    // "1.5:a.png" splits at the colon: the part before it is the moment in seconds, the rest is
    // the file name.
    EXPECT_DOUBLE_EQ(options->screenshots[0].seconds, 1.5);
    EXPECT_EQ(options->screenshots[0].file, "a.png");
    EXPECT_EQ(options->reportFile, "r.json");
    EXPECT_EQ(options->dataDir, "d");
}

TEST(SimCommandLineTest, RefusesBadArgumentsSayingWhatIsWrong) {
    // A row pairs arguments that must be refused with a fragment the message must contain.
    // Matching a fragment leaves the rest of the wording free to change.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Apart from the first rows, which leave out the level or a value, a row is meant to break one
    // rule so that its message has one cause. In "0,1 2" the first point is good and the second
    // has no comma, so the message quotes just "2". The --training, --backend and --scene rows
    // cover combinations: options that are fine alone but exclude or require one another.
    const Case cases[] = {
        {{}, "--level FILE"},
        {{"--level"}, "needs a value"},
        {{"--level", "a", "--bogus"}, "unknown option \"--bogus\""},
        {{"--level", "a", "--route", "0,1 2"}, "\"2\" is not a point"},
        {{"--level", "a", "--route", ""}, "at least one point"},
        {{"--level", "a", "--fps", "0"}, "--fps takes a whole number from 1"},
        {{"--level", "a", "--seed", "-3"}, "--seed"},
        {{"--level", "a", "--window", "400"}, "--window takes a size WIDTHxHEIGHT"},
        {{"--level", "a", "--window", "0x900"}, "--window takes a size WIDTHxHEIGHT"},
        {{"--level", "a", "--language", "de"}, "--language takes en or it"},
        {{"--level", "a", "--max-seconds", "soon"}, "--max-seconds"},
        {{"--level", "a", "--screenshot", "shot.png"}, "SECONDS:FILE.png"},
        {{"--level", "a", "--from-editor=yes"}, "takes no value"},
        {{"--training", "0"}, "--training takes a whole number from 1"},
        {{"--training", "2", "--level", "a"}, "give no --level"},
        {{"--training", "2", "--trainings-completed", "1"}, "leave out --trainings-completed"},
        {{"--training", "2", "--messages", "sometimes"}, "auto or auto:SECONDS"},
        {{"--training", "2", "--messages", "auto:-1"}, "auto or auto:SECONDS"},
        {{"--level-id", "3"}, "give --backend URL too"},
        {{"--backend", "http://127.0.0.1:8480", "--level", "a", "--level-id", "3"},
         "either --level FILE or --level-id N"},
        {{"--backend", "http://127.0.0.1:8480"}, "--level-id N"},
        {{"--backend", "http://127.0.0.1:8480", "--level-id", "0"}, "--level-id takes"},
        {{"--backend", "ftp://host", "--level", "a"}, "--backend: "},
        {{"--backend", "http://user@host", "--level", "a"}, "--backend: "},
        {{"--scene", "Main", "--now", "yesterday"}, "--now takes a date and time"},
        {{"--scene", "Main", "--now", "2024-13-01T00:00:00Z"}, "--now takes"},
        {{"--scene", "Main", "--read", "Main Canvas/Play Button"}, "--read takes SECONDS:PATH"},
        {{"--scene", "Main", "--read", "-1:Main Canvas"}, "--read takes"},
        {{"--scene", "Main", "--follow-scenes=1"}, "takes no value"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message left by an earlier row cannot satisfy the search
        // of a later one.
        std::string error;
        // Expectations, not assertions, let the loop go on after a failing row, and the streamed
        // fragment tells which row it was.
        EXPECT_FALSE(SimCommandLine::Parse(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
}

TEST(SimCommandLineTest, RoutesGoWithTapStepsOnly) {
    // One route of one point: the outer braces are the list, the next the route, the innermost the
    // point. It is enough to make the list of routes non-empty.
    const std::vector<SimRoute> routes = {{{0.0f, 1.0f}}};
    const std::vector<PointerStep> taps = PointerScript::Parse(R"([{"t": 1, "tap": "A/B"}])");
    // A press at a position and its release, in contrast to the tap above, which names an element
    // by its path.
    const std::vector<PointerStep> presses =
        PointerScript::Parse(R"([{"t": 1, "press": [0, 1]}, {"t": 2, "release": true}])");
    std::string error;
    EXPECT_TRUE(SimCommandLine::CheckRoutesAndScript(routes, taps, error)) << error;
    // The same press script passes when there are no routes, so the refusal below comes from the
    // combination and not from the script itself.
    EXPECT_TRUE(SimCommandLine::CheckRoutesAndScript({}, presses, error)) << error;
    EXPECT_FALSE(SimCommandLine::CheckRoutesAndScript(routes, presses, error));
    EXPECT_NE(error.find("not both"), std::string::npos) << error;
}

TEST(SimCommandLineTest, ReadsATrainingAndItsMessages) {
    std::string error;
    const auto automatic =
        SimCommandLine::Parse({"--training", "3", "--messages", "auto:1.5"}, error);
    ASSERT_TRUE(automatic) << error;
    EXPECT_EQ(automatic->training, 3);
    // messagesAuto may be unset. The fallback of -1 can't be mistaken for a parsed value, because
    // "auto:-1" is refused, so an unset option fails this comparison instead of being read while
    // empty.
    EXPECT_DOUBLE_EQ(automatic->messagesAuto.value_or(-1.0), 1.5);
    const auto byDefault = SimCommandLine::Parse({"--training", "1", "--messages", "auto"}, error);
    ASSERT_TRUE(byDefault) << error;
    // Compared with the constant and not with a number, so the default can change without touching
    // this test.
    EXPECT_DOUBLE_EQ(byDefault->messagesAuto.value_or(-1.0), SimOptions::DEFAULT_MESSAGE_SECONDS);
}

TEST(SimCommandLineTest, ReadsAServerAndALevelOfIt) {
    std::string error;
    const auto byNumber = SimCommandLine::Parse(
        {"--backend", "http://127.0.0.1:8480/", "--level-id", "12", "--data-dir", "d"}, error);
    ASSERT_TRUE(byNumber) << error;
    // The parser drops the final slash, so appending a path, as in URL/config, gives one slash and
    // not two.
    EXPECT_EQ(byNumber->backendUrl, "http://127.0.0.1:8480") << "without the trailing slash";
    EXPECT_EQ(byNumber->levelId, 12);
    EXPECT_TRUE(byNumber->levelFile.empty());

    const auto byFile =
        SimCommandLine::Parse({"--backend=https://games.example", "--level", "l.json"}, error);
    ASSERT_TRUE(byFile) << error;
    EXPECT_EQ(byFile->backendUrl, "https://games.example");
    // 0 stands for "no level number". It can't clash with a real one, since --level-id 0 is
    // refused.
    EXPECT_EQ(byFile->levelId, 0);
    EXPECT_EQ(byFile->levelFile, "l.json");
}

TEST(SimCommandLineTest, ReadsAMainScreenRunWithoutALevel) {
    std::string error;
    const auto options = SimCommandLine::Parse(
        {"--scene", "Main", "--user", "u.json", "--now", "2024-05-01T10:00:00Z", "--follow-scenes",
         "--read", "0:Main Canvas/Top Bar/Lives/Charging Time", "--read=1.5:A:B"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scene, "Main");
    EXPECT_EQ(options->userFile, "u.json");
    EXPECT_EQ(options->now, "2024-05-01T10:00:00Z");
    EXPECT_TRUE(options->followScenes);
    // Both spellings of --read add to one list, in command line order. Here the later moment also
    // comes second, so this test doesn't tell whether the list is sorted by time.
    ASSERT_EQ(options->reads.size(), 2u);
    EXPECT_EQ(options->reads[0].path, "Main Canvas/Top Bar/Lives/Charging Time");
    EXPECT_DOUBLE_EQ(options->reads[1].seconds, 1.5);
    EXPECT_EQ(options->reads[1].path, "A:B");  // only the first colon splits
    // The mission scene still needs its level.
    EXPECT_FALSE(SimCommandLine::Parse({"--scene", "Mission"}, error));
}

TEST(SimCommandLineTest, HelpNeedsNoLevelAndNamesEveryOption) {
    std::string error;
    // An empty argument list is refused for want of --level, yet --help alone is accepted: a
    // request for help has to get past the check for required options.
    const auto options = SimCommandLine::Parse({"--help"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->help);
    const std::string help = SimCommandLine::HelpText("quorvell-sim");
    // Besides option names the list holds report keys, with their JSON quotes, and words from the
    // explanations. Each is looked up as a plain substring, so its place in the text doesn't
    // matter.
    for (const char* name : {"--level",
                             "--content",
                             "--route",
                             "--script",
                             "--seed",
                             "--fps",
                             "--window",
                             "--language",
                             "--max-seconds",
                             "--from-editor",
                             "--trainings-completed",
                             "--screenshot",
                             "--report",
                             "--data-dir",
                             "--backend",
                             "--level-id",
                             "URL/config",
                             "\"levelId\"",
                             "switched",
                             "Exit status",
                             "--scene",
                             "--now",
                             "--follow-scenes",
                             "scene-loaded",
                             "--read",
                             "\"reads\"",
                             "--scene Main"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

TEST(PointerScriptTest, ReadsTimedEventsInTimeOrder) {
    // The entries are written out of order on purpose: times 1, 0.5, 1, 2 must come back as 0.5,
    // 1, 1, 2. The two moves at time 1 differ in y, -7 and then -6, which shows whether the sort
    // is stable. An unstable one could swap them and change where the pointer ends up.
    const auto steps = PointerScript::Parse(
        R"([{"t": 1.0, "move": [0, -7]}, {"t": 0.5, "press": [0, -8.5]},
            {"t": 1.0, "move": [0, -6]}, {"t": 2, "release": true}])");
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, PointerStep::Kind::Press);
    EXPECT_EQ(steps[0].at.y, -8.5f);
    EXPECT_EQ(steps[1].at.y, -7.0f) << "steps of the same time keep their order";
    EXPECT_EQ(steps[2].at.y, -6.0f);
    EXPECT_EQ(steps[3].kind, PointerStep::Kind::Release);
}

TEST(PointerScriptTest, RefusesMalformedEntriesNamingThem) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Entries are counted from 0 in these messages. The row with a good first entry and a bad
    // second one expects "entry 1", which proves that the number follows the entry and isn't
    // fixed.
    const Case cases[] = {
        {"{", "not JSON"},
        {R"({"t": 1})", "a JSON list"},
        {R"([{"press": [0, 0]}])", "entry 0: needs \"t\""},
        {R"([{"t": -1, "press": [0, 0]}])", "entry 0: needs \"t\""},
        {R"([{"t": 0, "press": [0, 0]}, {"t": 1}])", "entry 1: needs exactly one"},
        {R"([{"t": 0, "move": [0]}])", "[x, y]"},
        {R"([{"t": 0, "release": false}])", "must be true"},
    };
    for (const Case& c : cases) {
        // Unlike the command line parser, which returns an empty result and fills in an error
        // text, the script parser reports by throwing.
        try {
            PointerScript::Parse(c.text);
            // Reached when Parse returns normally, which means that a malformed script was
            // accepted. Without this line such a row would pass unnoticed.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

TEST(SimCommandLineTest, ReadsAnEditorRunAndRefusesWhatItCannotUse) {
    std::string error;
    // An editor run is accepted without --level: the level to edit comes through --edit-level, and
    // the script is what the run requires.
    const auto options = SimCommandLine::Parse({"--scene", "Editor", "--edit-level", "l.json",
                                                "--editor-script", "s.json", "--route", "0,-4 0,4"},
                                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scene, "Editor");
    EXPECT_EQ(options->editLevelFile, "l.json");
    EXPECT_EQ(options->editorScriptFile, "s.json");
    EXPECT_EQ(options->routes.size(), 1u);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The Editor rows with --level or --screenshot are complete runs otherwise, so the extra
    // option is what gets refused. The last row is the reverse case, an editor script on a run
    // that isn't in the editor.
    const Case cases[] = {
        {{"--scene", "Editor"}, "needs --editor-script FILE"},
        {{"--scene", "Shop", "--level", "a"}, "--scene takes Mission, Main or Editor"},
        {{"--scene", "Editor", "--editor-script", "s", "--level", "a"}, "--edit-level FILE"},
        {{"--scene", "Editor", "--editor-script", "s", "--screenshot", "1:a.png"}, "--screenshot"},
        {{"--level", "a", "--editor-script", "s"}, "add --scene Editor"},
    };
    for (const Case& c : cases) {
        // The error string is shared by the rows and with the successful parse above, so each
        // refusal has to put its own message there for the search below to find.
        EXPECT_FALSE(SimCommandLine::Parse(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
    }
    const std::string help = SimCommandLine::HelpText("quorvell-sim");
    // Step names are searched with their quotes, as they are written in a script, so an ordinary
    // word such as "select" in the prose doesn't count.
    for (const char* step : {"--scene", "--edit-level", "--editor-script", "\"place\"", "\"drag\"",
                             "\"select\"", "\"rotate\"", "\"remove\"", "\"add-path-point\"",
                             "\"buy-memory\"", "\"test-flight\"", "\"export\""}) {
        EXPECT_NE(help.find(step), std::string::npos) << step;
    }
}

TEST(EditorScriptTest, ReadsEveryStep) {
    // Steps come back in the order written, so the indices below count through this list: 0 is the
    // place step, 6 the add-path-point, 10 the export.
    const auto steps = EditorScript::Parse(R"([
        {"place": "gate", "at": [1, 2]}, {"drag": "gate_0", "twin": true, "to": [0, -1]},
        {"drag": "asteroid_0", "point": 1, "to": [3, 3]}, {"select": "gate_0"},
        {"rotate": "gate_0", "times": 3}, {"remove": "gate_0"},
        {"add-path-point": "asteroid_0"}, {"buy-memory": 2},
        {"test-flight": ["0,-4 0,4", "1,1"], "max-seconds": 30}, {"test-flight": true},
        {"export": "out"}])");
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[0].kind, EditorStep::Kind::Place);
    EXPECT_EQ(steps[0].type, "gate");
    // The position is optional, and reading it through the arrow requires that it is set. A step
    // without "at" or "to", such as add-path-point, leaves it unset, as checked further down.
    EXPECT_EQ(steps[0].at->y, 2.0f);
    EXPECT_TRUE(steps[1].twin);
    EXPECT_EQ(steps[2].point, 1);
    EXPECT_EQ(steps[4].times, 3);
    EXPECT_FALSE(steps[6].at.has_value());
    // buy-memory keeps its amount in the same field as the number of turns of a rotate step.
    EXPECT_EQ(steps[7].times, 2);
    // Each text in the list is one whole route in the notation of --route, so "0,-4 0,4" and "1,1"
    // give two routes, not three points.
    ASSERT_EQ(steps[8].routes.size(), 2u);
    EXPECT_DOUBLE_EQ(steps[8].maxSeconds, 30.0);
    // With true in place of a list the step carries no routes of its own.
    EXPECT_TRUE(steps[9].routes.empty());
    EXPECT_EQ(steps[10].folder, "out");
}

TEST(EditorScriptTest, NamesTheBadStepAndWhatToWrite) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Steps are counted from 1 here, unlike the entries of a pointer script: the misspelt "plaice"
    // is the second item and is reported as step 2. Some rows expect a correct example or the
    // allowed range in the message, so a refusal also shows what to write. For "times", both 0 and
    // 1.5 are refused, one for its range and the other for not being whole.
    const Case cases[] = {
        {"{", "not JSON"},
        {R"({"place": "gate"})", "JSON list of steps"},
        {R"([{"place": "gate", "at": [0, 0]}, {"plaice": "gate"}])", "step 2: a step is an object"},
        {R"([{"select": "a", "remove": "a"}])", "exactly one of"},
        {R"([{"place": "gate"}])", "write it as {\"place\": \"switch\", \"at\": [1.5, -2]}"},
        {R"([{"place": "gate", "at": [1]}])", "\"at\" is a point [x, y]"},
        {R"([{"drag": "", "to": [0, 0]}])", "step 1 (\"drag\"): \"drag\" takes the id"},
        {R"([{"drag": "a", "twin": 1, "to": [0, 0]}])", "\"twin\" is true"},
        {R"([{"rotate": "a", "times": 0}])", "\"times\" takes a whole number from 1 to 24"},
        {R"([{"rotate": "a", "times": 1.5}])", "\"times\""},
        {R"([{"buy-memory": -1}])", "from 1 to 100"},
        {R"([{"test-flight": ["0,1 x"]}])", "\"x\" is not a point"},
        {R"([{"test-flight": [3]}])", "a route is a text"},
        {R"([{"test-flight": "0,1"}])", "a list of routes"},
        {R"([{"test-flight": true, "max-seconds": 0}])", "\"max-seconds\""},
        {R"([{"export": 7}])", "\"export\" takes the folder"},
    };
    for (const Case& c : cases) {
        try {
            EditorScript::Parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            // The script is printed beside the message, since a short fragment such as "times"
            // doesn't identify its row.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.text << " got: " << e.what();
        }
    }
}

}  // namespace
