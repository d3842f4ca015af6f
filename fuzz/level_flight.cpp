// A level as a player meets it: read from its document and flown headless through the real
// mission scene on the bundled configuration, a ship following a route up the field.
#include "fuzz_support.h"
#include "game/data/data_error.h"
#include "game/sim/mission_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    Quorvell::Data::LevelData level;
    try {
        level = Quorvell::Data::LevelData::FromJsonText(FuzzSupport::Text(data, size));
    } catch (const Quorvell::Data::DataError&) {
        return 0;
    }
    static const MissionSetup bundled = MissionContent::Bundled({});
    MissionSetup setup = bundled;
    setup.level = std::move(level);
    FuzzSupport::Fly(std::move(setup),
                     {{{0.0f, -4.0f}, {0.0f, 4.5f}}, {{2.0f, 1.0f}, {-2.0f, 4.0f}}}, 2.0, "flight");
    return 0;
}
