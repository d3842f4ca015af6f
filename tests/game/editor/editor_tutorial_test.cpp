// The editor tutorial: once per configured version, its counter, its markers, the drawer at
// the seventh and eighth panels, and its analytics events.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/default_controls.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_prefs_manager.h"
#include "game/editor/tutorial/editor_tutorial_sequence.h"
#include "game/editor/tutorial/ui_panel.h"
#include "game/presentation/animator_state_toggle.h"
#include "game/presentation/translatable.h"
#include "services/analytics/analytics_service.h"
#include "services/settings/settings_store.h"
#include "services/settings/temp_folder.h"

namespace {

using engine::DefaultControls;
using Quorvell::Data::PanelData;

constexpr float FRAME = 1.0f / 60.0f;

// Keeps the names of the events logged.
class RecordingAnalytics : public services::AnalyticsService {
public:
    void CheckDependencies(services::CompletionOf<services::DependencyStatus>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    // Reports collection as on, so code that asks before logging still logs.
    bool IsAnalyticsCollectionEnabled() const override { return true; }
    void LogEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        names.push_back(name);
    }
    std::vector<std::string> names;
};

// Runs the tutorial in a small scene that is rebuilt on each load. The preferences, the analytics
// instance and the game data are reached through static calls and would carry over to later tests,
// so they are set for each test and dropped after it.
class EditorTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A temporary folder gives each test an empty store, so the tutorial version seen starts
        // at 0.
        PlayerPrefsManager::SetStore(std::make_shared<services::SettingsStore>(folder.Path()));
        services::AnalyticsService::SetDefaultInstance(&analytics);
        // The scene is registered once, but Build runs on each load, so opening it again gives new
        // objects.
        world.Scenes().RegisterScene("Editor", [this](engine::SceneBuild& build) { Build(build); });
    }
    void TearDown() override {
        // The default instance points at a member of this fixture and must be cleared before the
        // fixture is destroyed.
        services::AnalyticsService::SetDefaultInstance(nullptr);
        PlayerPrefsManager::SetStore(nullptr);
        DataManager::ForgetAppData();
    }
    // The configuration with `panels` panels (markers 0, 1, none, ...) at `version`.
    static void Configure(int version, int panels) {
        Quorvell::Data::GameData data;
        data.editor.tutorialVersion = version;
        for (int i = 0; i < panels; ++i) {
            // Four panels get the markers 0, 1, 9 and -1. There are two markers in the scene, so 9
            // lies beyond them and -1 stands for none.
            data.editor.tutorial.push_back(
                {"tutorial_" + std::to_string(i), "next", i < 2 ? i : (i == 2 ? 9 : -1)});
        }
        // Drops the earlier configuration first, so a test can call Configure again with a new
        // version.
        DataManager::ForgetAppData();
        DataManager::HoldGameData(data);
    }
    // Builds the panel, drawer and markers and connects them by hand. It overwrites drawer,
    // markers and tutorial, so a pointer a test copied before a reload must not be used after it.
    void Build(engine::SceneBuild& build) {
        engine::GameObject* canvas = DefaultControls::CreateCanvas(build.GetScene(), "Canvas");
        engine::GameObject* panelObject = DefaultControls::CreateElement(canvas, "Panel");
        auto* panel = panelObject->AddComponent<UIPanel>();
        panel->cta = DefaultControls::CreateButton(panelObject, "Next", "");
        panel->title = DefaultControls::CreateText(panelObject, "Counter", "");
        panel->contentText = DefaultControls::CreateText(panelObject, "Text", "")
                                 ->GetGameObject()
                                 .AddComponent<Translatable>();
        // Starts hidden, so Shown() is true only after the sequence has opened the panel.
        panelObject->SetActive(false);
        engine::GameObject* drawerObject = DefaultControls::CreateElement(canvas, "Drawer");
        drawer = drawerObject->AddComponent<AnimatorStateToggle>();
        markers = {DefaultControls::CreateElement(canvas, "Marker 0"),
                   DefaultControls::CreateElement(canvas, "Marker 1")};
        engine::GameObject* holder = DefaultControls::CreateElement(canvas, "Tutorial");
        tutorial = holder->AddComponent<EditorTutorialSequence>();
        tutorial->panel = panel;
        tutorial->stateToggle = drawer;
        for (engine::GameObject* marker : markers) {
            // The order counts: a panel's marker number is an index into this list.
            tutorial->selectors.emplace_back(marker);
        }
    }
    void Open() {
        world.Scenes().LoadSceneNow("Editor");
        // Runs one frame after loading, so that what the components do at their start is done
        // before a test looks.
        world.Frame(FRAME);
    }
    bool Shown() const { return tutorial->panel->GetGameObject().ActiveSelf(); }
    std::string Counter() const { return tutorial->panel->title->GetText(); }
    void Press() { tutorial->panel->cta->OnClick.Invoke(); }

    // Members are destroyed in reverse order, so the world goes before the analytics recorder and
    // the folder, which its objects may still use.
    testing_support::TempFolder folder;
    RecordingAnalytics analytics;
    engine::World world;
    EditorTutorialSequence* tutorial = nullptr;
    AnimatorStateToggle* drawer = nullptr;
    std::vector<engine::GameObject*> markers;
};

TEST_F(EditorTutorialTest, CheckTheTutorialRunsOncePerVersion) {
    Configure(2, 3);
    // A stored version equal to the configured one counts as seen; the 1 stored further down is
    // lower, so the tutorial runs.
    PlayerPrefsManager::SetEditorTutorialVersion(2);
    Open();
    EXPECT_FALSE(Shown()) << "version 2 was seen already";

    PlayerPrefsManager::SetEditorTutorialVersion(1);
    Open();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Counter(), "1/3");
    Press();
    Press();
    EXPECT_EQ(Counter(), "3/3");
    EXPECT_EQ(PlayerPrefsManager::EditorTutorialVersion(), 1) << "nothing stored before the end";
    // Three panels take three presses: two move on to 3/3, and the third closes the panel and
    // stores version 2.
    Press();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PlayerPrefsManager::EditorTutorialVersion(), 2);

    Open();
    EXPECT_FALSE(Shown()) << "seen: it does not run again";
    Configure(3, 3);
    Open();
    EXPECT_TRUE(Shown()) << "a raised version runs it again";
}

TEST_F(EditorTutorialTest, CheckLeavingBeforeTheEndStartsAgainFromTheFirstPanel) {
    Configure(1, 4);
    Open();
    Press();
    EXPECT_EQ(Counter(), "2/4");
    // Loads the scene again midway. Progress is not saved, so the counter goes back to the first
    // panel and the stored version stays 0.
    Open();
    EXPECT_EQ(Counter(), "1/4");
    EXPECT_EQ(PlayerPrefsManager::EditorTutorialVersion(), 0);
}

TEST_F(EditorTutorialTest, CheckWithoutConfigurationOrPanelsNothingRunsOrIsStored) {
    DataManager::ForgetAppData();
    Open();
    EXPECT_FALSE(Shown());
    // Version 5 is newer than the stored 0, but there is nothing to show. Storing 5 here would
    // hide panels added later under that version.
    Configure(5, 0);
    Open();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(PlayerPrefsManager::EditorTutorialVersion(), 0);
}

TEST_F(EditorTutorialTest, CheckEachPanelShowsItsOwnMarkerOnly) {
    Configure(1, 4);
    Open();
    EXPECT_TRUE(markers[0]->ActiveSelf());
    EXPECT_FALSE(markers[1]->ActiveSelf());
    Press();
    EXPECT_FALSE(markers[0]->ActiveSelf());
    EXPECT_TRUE(markers[1]->ActiveSelf());
    Press();  // marker 9: beyond the markers
    EXPECT_FALSE(markers[0]->ActiveSelf());
    EXPECT_FALSE(markers[1]->ActiveSelf());
    Press();  // -1: none
    EXPECT_FALSE(markers[1]->ActiveSelf());
    // The fourth panel has the key tutorial_3, because the keys count from 0 and the counter from
    // 1.
    EXPECT_EQ(tutorial->panel->contentText->Label(), "tutorial_3");
}

TEST_F(EditorTutorialTest, CheckTheDrawerOpensAtTheSeventhPanelAndClosesAtTheEighth) {
    Configure(1, 9);
    Open();
    for (int shown = 1; shown <= 9; ++shown) {
        EXPECT_EQ(Counter(), std::to_string(shown) + "/9");
        // Checked before each press: the sixth press brings panel 7 and opens the drawer, the
        // seventh brings panel 8 and closes it. The ninth press ends the tutorial.
        EXPECT_EQ(drawer->isOpen, shown == 7) << shown;
        Press();
    }
    EXPECT_FALSE(Shown());

    // The nine panels stored version 1 when they ended, so the version is raised to 2. With 1 the
    // tutorial would not run and the drawer check would prove nothing.
    Configure(2, 6);
    Open();
    for (int i = 0; i < 6; ++i) {
        Press();
        EXPECT_FALSE(drawer->isOpen) << "with six panels the drawer is never toggled";
    }
}

TEST_F(EditorTutorialTest, CheckTheTutorialLogsItsBeginAndEnd) {
    // With a single panel, opening logs the begin and one press logs the end. Comparing the whole
    // list also rules out extra events and a wrong order.
    Configure(1, 1);
    Open();
    Press();
    EXPECT_EQ(analytics.names,
              std::vector<std::string>({services::AnalyticsService::EVENT_TUTORIAL_BEGIN,
                                        services::AnalyticsService::EVENT_TUTORIAL_COMPLETE}));
}

}  // namespace
