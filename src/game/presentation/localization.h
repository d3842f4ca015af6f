#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class Translatable;

/// Translates a fixed list of labels into the player's language (`PlayerPrefsManager::Locale`,
/// tables of `DataManager::Localization`) and switches the language. Each label's key is the
/// text it shows in the scene, remembered at the first run, so later runs translate from the
/// keys and not from the texts already translated. Found texts get their placeholders filled:
/// "{username}", "{missionCurrent}", "{useremail}", "{author}" and "{appVersion}".
class Localization : public engine::Component {
public:
    /// Scene setting: the labels this component translates.
    std::vector<engine::Handle<engine::Text>> texts;
    /// The locale of the last translation run.
    std::string currentLocale;
    /// The key of each label of `texts`, by position; filled by the first run.
    std::vector<std::string> textKeys;

    /// Translates every label of `texts` into the stored locale; a locale without a table logs
    /// "Localization data does not contain current locale: <locale>" and changes nothing.
    void DoLocalization();
    /// Logs "[<locale>] Translation not found for key: <the label's text>".
    void HandleMissingLabel(const engine::Text& el);
    /// Stores the locale after `currentLocale` in `Const::Lang` (the first after the last) and
    /// translates again; a locale outside the table changes nothing but the translation.
    void ChangeLanguage();

    /// Shows the translation of `translatable`'s key in the stored locale on its text, then calls
    /// `onTranslated`; a key without translation is shown as it is. Nothing without a text.
    static void Translate(Translatable& translatable, const std::function<void()>& onTranslated);
    /// Replaces the placeholders in `text`: the signed-in player's name, completed missions + 1
    /// and email (the name when there is none), the held level's author, the game's version.
    static void ConvertSpecialCharacters(std::string& text);
    /// The text of `key` in the stored locale with its placeholders filled, or nothing when the
    /// locale has no table or the key no text.
    static std::optional<std::string> Find(const std::string& key);

    /// Translates the labels (creation).
    void Awake() override;
};
