// An editor script as quorvell-sim --scene Editor reads it: through the parser, which either
// refuses it with a reason or gives steps whose every field is one the runner can use.
#include <string>

#include "fuzz_support.h"
#include "game/editor/panel/object_control_panel.h"
#include "game/sim/editor_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        FuzzSupport::Quiet();
        return true;
    }();
    (void)quiet;
    try {
        for (const EditorStep& step : EditorScript::Parse(FuzzSupport::Text(data, size))) {
            if (step.name.empty()) {
                FuzzSupport::Broken("a step was read without its key");
            }
            if (step.kind == EditorStep::Kind::SetField &&
                (step.field < 0 || step.field >= ObjectControlPanel::FIELDS_COUNT ||
                 step.values.empty() || step.object.empty())) {
                FuzzSupport::Broken("a set-field step names no field, value or object");
            }
            if (step.times < 1) {
                FuzzSupport::Broken("a step is repeated fewer than once");
            }
        }
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).empty()) {
            FuzzSupport::Broken("an editor script was refused without a reason");
        }
    }
    return 0;
}
