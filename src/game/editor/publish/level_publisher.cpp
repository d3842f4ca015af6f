/*
 * Publishes the edited level after a flight started from the editor reaches its target. That
 * landing calls StartPublishing, which opens the first panel or the denial; CheckInputNameStep
 * goes on to Publish when the level has a title and asks for one otherwise. Publish then saves a
 * training level, overwrites a level that has an id, or has the store number a new one. The edited
 * level and its LevelRef are static state of EditorManager, so store callbacks can update them
 * after this component is gone. While it lives, an attempt ends in Succeeded or Failed, which
 * release the `publishing` flag.
 */
#include "game/editor/publish/level_publisher.h"

#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/auth/auth_manager.h"
#include "game/core/clamped_int.h"
#include "game/core/clock.h"
#include "game/core/data_manager.h"
#include "game/core/logging.h"
#include "game/core/utils.h"
#include "game/data/config_lookup.h"
#include "game/editor/editor_manager.h"
#include "game/editor/publish/proof_recorder.h"
#include "game/mission/game_manager.h"
#include "game/mission/spaceship.h"
#include "game/presentation/localization.h"
#include "services/docdb/document_store.h"

namespace {

constexpr const char* LEVELS = "levels";
constexpr const char* TRAINING_LEVELS = "trainingLevels";
// The longest training title: training numbers stay well inside an int.
constexpr std::size_t TRAINING_TITLE_MAX = 6;

// The text of `key` in the player's language, `fallback` without one.
std::string Text(const std::string& key, const std::string& fallback) {
    return Localization::Find(key).value_or(fallback);
}

}  // namespace

void LevelPublisher::Awake() {
    // Outside a flight from the editor the component removes itself before subscribing, so a
    // landing there starts no publication.
    if (!GameManager::FromEditor) {
        engine::GameObject::Destroy(this);
        return;
    }
    db = services::DocumentStore::DefaultInstance();
    MIN_CHARS = DataManager::GameData.editor.missionNameMinChars;
    if (!spaceship) {
        spaceship = GetGameObject().GetScene().FindObjectOfType<Spaceship>();
    }
    if (Spaceship* ship = spaceship.Get()) {
        // The callback captures a raw `this`; OnDisable resets `landing` to end the subscription.
        landing = ship->OnTargetReached.Subscribe([this] { StartPublishing(); });
    }
    ShowTrainingToggle();
    SetLevelName();
    // Comes last because the check needs MIN_CHARS and the title just filled in. SetLevelName
    // fills it without a notification, so the button's state has to be set here.
    if (inputName) {
        CheckInputLength(inputName->GetText());
    }
}

void LevelPublisher::OnDisable() {
    landing.Reset();
}

void LevelPublisher::Show(engine::GameObject* panel, bool shown) {
    if (panel != nullptr) {
        panel->SetActive(shown);
    }
}

void LevelPublisher::StartPublishing() {
    auto& level = EditorManager::EditorLevelData;
    if (!level) {
        return;
    }
    // The first landing of the flight is the proof that the level as it stands is winnable.
    if (!level->proof && recorder) {
        level->proof = recorder->Proof();
    }
    // The proof is stored before this test, so a level denied for having fewer than two objects
    // keeps it.
    if (level->levelObjects.size() < 2) {
        Show(panelDenied.Get(), true);
        return;
    }
    Show(panelFirst.Get(), true);
}

void LevelPublisher::CheckInputNameStep() {
    Show(panelFirst.Get(), false);
    if (const auto title = GetLevelDataName()) {
        levelName = *title;
        Publish();
        return;
    }
    Show(panelInput.Get(), true);
}

bool LevelPublisher::TrainingOn() const {
    // The admin test is repeated here although the toggle is hidden from others: a hidden toggle
    // that is on must not count.
    return toggleTraining && toggleTraining->IsOn() && Utils::isUserAdmin();
}

// Counts 16-bit units of UTF-8 text by looking at the first byte of each character. An "a", an "é"
// and an emoji take 1, 2 and 4 bytes and count 1 + 1 + 2 = 4. Malformed text is not detected.
int LevelPublisher::TextUnits(const std::string& text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte
        }
        // Characters beyond the basic plane (4-byte sequences) take two 16-bit units.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

bool LevelPublisher::IsTrainingTitle(const std::string& title) {
    if (title.empty() || title.size() > TRAINING_TITLE_MAX ||
        title.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // "7" and "120" pass, "0" and "007" do not. As SaveTraining names the document after the
    // title, refusing leading zeros gives each number a single document.
    return title.find_first_not_of('0') != std::string::npos && title[0] != '0';
}

// levelName takes the text even when it is invalid; only the button is blocked, and Publish checks
// the title again.
void LevelPublisher::CheckInputLength(const std::string& value) {
    levelName = value;
    const bool valid = TrainingOn() ? IsTrainingTitle(value) : TextUnits(value) >= MIN_CHARS;
    if (publishButton) {
        publishButton->SetInteractable(valid);
    }
}

void LevelPublisher::ShowTrainingToggle() {
    if (toggleTraining) {
        toggleTraining->GetGameObject().SetActive(Utils::isUserAdmin());
    }
}

std::optional<std::string> LevelPublisher::GetLevelDataName() {
    const auto& level = EditorManager::EditorLevelData;
    if (!level || level->title.empty()) {
        return std::nullopt;
    }
    return level->title;
}

void LevelPublisher::SetLevelName() {
    const auto title = GetLevelDataName();
    if (!title || !inputName) {
        return;
    }
    inputName->SetTextWithoutNotify(*title);
    inputName->SetInteractable(false);
    levelName = *title;
}

void LevelPublisher::Publish() {
    // The flag stays set until Succeeded or Failed clears it, so a second press while the store is
    // still answering does nothing. The level is tested before the flag is set, or a missing level
    // would leave it set.
    if (publishing || !EditorManager::EditorLevelData) {
        return;
    }
    publishing = true;
    auto& level = *EditorManager::EditorLevelData;
    // Training goes first because its titles are numbers and may be shorter than MIN_CHARS.
    if (TrainingOn()) {
        SaveTraining();
        return;
    }
    // Needed despite the button's check, since CheckInputNameStep gets here with a stored title
    // and without the button.
    if (TextUnits(levelName) < MIN_CHARS) {
        Failed(Text("publish_title_short", "The title is too short."));
        return;
    }
    // An id of 0 marks a level without a number. One that has a number is overwritten and keeps
    // its createdOn; only updatedOn moves.
    if (level.id != 0) {
        level.updatedOn = Clock::Now();
        SaveLevel(level.id);
        return;
    }
    AssignNewIdAndSave();
}

// Requires a level to be loaded. A new level passes here twice: with 0 before it is sent, then
// with the number the store returned.
void LevelPublisher::InitializeLevelToPublish(int index) {
    auto& level = *EditorManager::EditorLevelData;
    level.id = index;
    level.createdOn = Clock::Now();
    level.updatedOn = level.createdOn;
}

// Called only for a newly numbered level, so overwriting or saving a training level earns nothing.
// The count of missions rises even when no "publish" reward is configured. Only the user data in
// memory changes; the caller saves it afterwards.
void LevelPublisher::GetRewards() {
    const auto* reward =
        Quorvell::Data::ConfigLookup::FindReward(DataManager::GameData.editor.rewards, "publish");
    Quorvell::Data::UserData& user = AuthManager::CurrentUser;
    user.missionsCreated = ClampedInt::Add(user.missionsCreated, 1);
    if (reward != nullptr) {
        user.medalsTotal = ClampedInt::Add(user.medalsTotal, reward->medals);
        user.moneyTotal = ClampedInt::Add(user.moneyTotal, reward->money);
    }
}

void LevelPublisher::AssignNewIdAndSave() {
    if (db == nullptr) {
        Failed(Text("publish_failed", "The level could not be published."));
        return;
    }
    InitializeLevelToPublish(0);
    auto& level = *EditorManager::EditorLevelData;
    level.title = levelName;
    level.isTraining = false;
    engine::Handle<LevelPublisher> self = this;
    // Copied to a local because the callback may run when this object, and its `db` member with
    // it, no longer exists.
    services::DocumentStore* store = db;
    db->PublishLevel(
        level.ToJson(), [self, store](const services::ServiceResultOf<std::int64_t>& result) {
            // May be null. The level is stored by then, so its number, LevelRef and the rewards
            // are still applied; only the panels are skipped.
            LevelPublisher* publisher = self.Get();
            if (!result.IsSucceeded()) {
                if (publisher != nullptr) {
                    publisher->Failed(result.Error().Message());
                }
                return;
            }
            const int number = static_cast<int>(result.Value());
            // The level may have been closed while the store was answering.
            if (EditorManager::EditorLevelData) {
                InitializeLevelToPublish(number);
            }
            // From now on the level being edited is this stored document: withdrawing it in this
            // visit withdraws the level just published.
            EditorManager::LevelRef = store->Collection(LEVELS).Document(std::to_string(number));
            GetRewards();
            Utils::SaveUserData(AuthManager::CurrentUserId);
            if (publisher != nullptr) {
                publisher->Succeeded(number, std::string(LEVELS) + "/" + std::to_string(number));
            }
        });
}

void LevelPublisher::SaveLevel(int index) {
    if (db == nullptr) {
        Failed(Text("publish_failed", "The level could not be published."));
        return;
    }
    auto& level = *EditorManager::EditorLevelData;
    level.title = levelName;
    level.isTraining = false;
    // A known LevelRef wins; without one, id 42 leads to "levels/42".
    const services::DocumentReference target =
        EditorManager::LevelRef ? *EditorManager::LevelRef
                                : db->Collection(LEVELS).Document(std::to_string(index));
    // LevelRef is set only after the write succeeded, because Failed takes a missing LevelRef as
    // the sign of a first publication.
    WriteLevel(target, level, index, [target] {
        EditorManager::LevelRef = target;
        Logging::Log("Level succesfully saved: " + target.Path());
    });
}

void LevelPublisher::SaveTraining() {
    if (!IsTrainingTitle(levelName)) {
        Failed(Text("publish_training_title",
                    "A training level's title is its number: a whole number from 1 up."));
        return;
    }
    if (db == nullptr) {
        Failed(Text("publish_failed", "The level could not be published."));
        return;
    }
    // A training level is no published level: it takes no number of "levels".
    Quorvell::Data::LevelData level = *EditorManager::EditorLevelData;
    // These values go to a copy, which replaces the edited level only in the callback, once the
    // write has succeeded.
    level.id = 0;
    level.title = levelName;
    level.isTraining = true;
    level.createdOn = Clock::Now();
    level.updatedOn = level.createdOn;
    const services::DocumentReference target = db->Collection(TRAINING_LEVELS).Document(levelName);
    // The 0 stands for no number, which makes Succeeded show the document's path instead.
    WriteLevel(target, level, 0, [level] {
        if (EditorManager::EditorLevelData) {
            *EditorManager::EditorLevelData = level;
        }
    });
}

// `onWritten` is called unchecked, so it must not be empty. It runs before Succeeded and also when
// the publisher is gone, so it must not rely on this object.
void LevelPublisher::WriteLevel(const services::DocumentReference& target,
                                const Quorvell::Data::LevelData& level, int number,
                                std::function<void()> onWritten) {
    engine::Handle<LevelPublisher> self = this;
    target.Set(level, [self, target, number, onWritten](const services::ServiceResult& result) {
        LevelPublisher* publisher = self.Get();
        if (!result.IsSucceeded()) {
            if (publisher != nullptr) {
                publisher->Failed(result.Error().Message());
            }
            return;
        }
        onWritten();
        if (publisher != nullptr) {
            publisher->Succeeded(number, target.Path());
        }
    });
}

void LevelPublisher::Succeeded(int number, const std::string& where) {
    Logging::Log("Level succesfully saved: " + levelName);
    Show(panelInput.Get(), false);
    Show(panelFailed.Get(), false);
    if (textSuccess) {
        // Number 12 is shown as "#12"; a training level with title 7 passes 0 and is shown as
        // "trainingLevels/7".
        textSuccess->SetText(Text("publish_success", "Your level is published.") + "\n" +
                             (number > 0 ? "#" + std::to_string(number) : where));
    }
    Show(panelSuccess.Get(), true);
    // Released before the event is raised, so a listener may publish again at once; Failed keeps
    // the same order.
    publishing = false;
    OnPublished.Invoke(number);
}

void LevelPublisher::Failed(const std::string& reason) {
    engine::Debug::LogError("The level could not be published: " + reason);
    // A first publication that failed keeps no number and no locked title: the next try asks
    // for both again.
    if (auto& level = EditorManager::EditorLevelData; level && !EditorManager::LevelRef) {
        // With the id back at 0 the next Publish asks the store for a number again. A level that
        // has a LevelRef keeps id and title, as they belong to its stored document.
        level->id = 0;
        level->title.clear();
    }
    if (textFailed) {
        textFailed->SetText(Text("publish_failed", "The level could not be published.") + "\n" +
                            reason);
    }
    Show(panelFailed.Get(), true);
    publishing = false;
    OnPublishFailed.Invoke(reason);
}
