/*
 * Edits a drop-down's options by exact text and keeps the selected index in step with the list,
 * since an index alone would point at another option once an earlier one is removed.
 */
#include "game/presentation/extension_methods.h"

#include <algorithm>
#include <iterator>

#include "engine/ui/dropdown.h"

namespace {

int IndexOf(const engine::Dropdown& dropdown, const std::string& label) {
    const auto& options = dropdown.Options();
    const auto found =
        std::find_if(options.begin(), options.end(),
                     [&](const engine::DropdownOption& o) { return o.text == label; });
    return found == options.end() ? -1 : static_cast<int>(std::distance(options.begin(), found));
}

}  // namespace

void ExtensionMethods::AddByLabel(engine::Dropdown& dropdown, const std::string& label,
                                  bool duplicates) {
    if (!duplicates && IndexOf(dropdown, label) >= 0) {
        return;
    }
    dropdown.AddOptions(std::vector<std::string>{label});
}

void ExtensionMethods::RemoveByLabel(engine::Dropdown& dropdown, const std::string& label) {
    const int index = IndexOf(dropdown, label);
    if (index < 0) {
        return;
    }
    const int selected = dropdown.Value();
    // Done before the erase, while the old option is still listed. When option 0 itself is
    // removed, the value stays 0 and the next option takes its place.
    if (index == selected) {
        dropdown.SetValue(0);
    }
    dropdown.Options().erase(dropdown.Options().begin() + index);
    // `selected` is the value from before the removal: with option 3 selected, removing option 1
    // gives 2, and removing option 4 changes nothing.
    if (index < selected) {
        // The selected option moved up by one: it stays the one selected.
        dropdown.SetValueWithoutNotify(selected - 1);
    }
    dropdown.RefreshShownValue();
}
