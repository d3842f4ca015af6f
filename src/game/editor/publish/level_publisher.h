#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "game/data/level_data.h"
#include "services/docdb/document_reference.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace services {
class DocumentStore;
}  // namespace services

class ProofRecorder;
class Spaceship;

/// The publishing panels of an editor test flight. The first landing of the flight opens them
/// (a level holding nothing but the planet is denied); the player names the level (a published
/// level keeps its title) and publishes it. A new level is published through the store's one
/// step that picks the next free number (the number freed longest ago, else the count plus
/// one) and writes it, with the recorded landing as its proof; an update is written over its
/// own number; an administrator's training level goes to "trainingLevels" under its title, a
/// positive whole number, and takes no level number. Only a write that succeeded shows the
/// success panel and pays the "publish" reward; a refused or failed one shows why, and the
/// level keeps no number. A second press while a write is under way does nothing.
class LevelPublisher : public engine::Component {
public:
    /// Scene setting: the first panel (offers to publish).
    engine::Handle<engine::GameObject> panelFirst;
    /// Scene setting: the title panel.
    engine::Handle<engine::GameObject> panelInput;
    /// Scene setting: shown once the level was written.
    engine::Handle<engine::GameObject> panelSuccess;
    /// Scene setting: shown when the level holds nothing but the planet.
    engine::Handle<engine::GameObject> panelDenied;
    /// Scene setting: shown when the level could not be published.
    engine::Handle<engine::GameObject> panelFailed;
    /// Scene setting: the reason on panelFailed.
    engine::Handle<engine::Text> textFailed;
    /// Scene setting: what panelSuccess says (the level's number or collection).
    engine::Handle<engine::Text> textSuccess;
    /// Scene setting: the level title.
    engine::Handle<engine::InputField> inputName;
    /// Scene setting: publishes; enabled by CheckInputLength.
    engine::Handle<engine::Button> publishButton;
    /// Scene setting: marks the level as a training level; shown to administrators only.
    engine::Handle<engine::Toggle> toggleTraining;
    /// Scene setting: the flight's recorder, whose flight becomes the proof.
    engine::Handle<ProofRecorder> recorder;
    /// The mission's ship, found at creation.
    engine::Handle<Spaceship> spaceship;
    /// The title to publish.
    std::string levelName;
    /// Fewest title characters (`EditorData.missionNameMinChars`).
    int MIN_CHARS = 0;
    /// True while a publication is under way.
    bool publishing = false;
    /// The store written to (the default one).
    services::DocumentStore* db = nullptr;

    /// Raised with the number (0 for a training level) once the level was written.
    engine::Event<int> OnPublished;
    /// Raised with the reason when the level could not be published.
    engine::Event<const std::string&> OnPublishFailed;

    /// Outside a test flight removes itself; otherwise follows the ship's landings.
    void Awake() override;
    /// Stops following the ship.
    void OnDisable() override;

    /// A landing: the denied panel for a level of the planet alone, else the first panel.
    void StartPublishing();
    /// The first panel's button: a titled level is published at once, else the title panel.
    void CheckInputNameStep();
    /// The title changed: the publish button is enabled for a title of MIN_CHARS (16-bit text
    /// units) or more, or, with the training toggle on, for a positive whole number.
    void CheckInputLength(const std::string& value);
    /// Publishes the level being edited (see the class).
    void Publish();
    /// Shows the training toggle to administrators.
    void ShowTrainingToggle();
    /// Shows a published level's title, which can no longer be changed.
    void SetLevelName();
    /// The level's title, or nothing when it has none.
    static std::optional<std::string> GetLevelDataName();
    /// The number of a new level, through the store's atomic publication, then its save.
    void AssignNewIdAndSave();
    /// Gives the level its number and its creation and update times.
    static void InitializeLevelToPublish(int index);
    /// Pays the "publish" reward into the player's record (in memory).
    static void GetRewards();
    /// Writes the level over its own number `index` (an update).
    void SaveLevel(int index);

    /// True when `title` is a training level's title: a positive whole number, digits only.
    static bool IsTrainingTitle(const std::string& title);
    /// `text`'s length in 16-bit text units.
    static int TextUnits(const std::string& text);

private:
    bool TrainingOn() const;
    void SaveTraining();
    void WriteLevel(const services::DocumentReference& target,
                    const Quorvell::Data::LevelData& level, int number,
                    std::function<void()> onWritten);
    void Succeeded(int number, const std::string& where);
    void Failed(const std::string& reason);
    void Show(engine::GameObject* panel, bool shown);

    engine::Subscription landing;
};
