// data.json as the game downloads it: through the configuration parser and, when accepted,
// into a mission on a bundled level, flown headless for a moment with a ship on a route.
#include "fuzz_support.h"
#include "game/core/app_data_parser.h"
#include "game/sim/mission_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    auto parsed = AppDataParser::ParseGameData(FuzzSupport::Text(data, size));
    if (!parsed.Ok()) {
        if (parsed.error.empty()) {
            FuzzSupport::Broken("data.json was refused without a reason");
        }
        return 0;
    }
    static const MissionSetup bundled =
        MissionContent::Bundled(FuzzSupport::BundledLevel("001.json"));
    MissionSetup setup = bundled;
    setup.gameData = std::move(*parsed.value);
    FuzzSupport::Fly(std::move(setup), {{{0.0f, -4.0f}, {0.0f, 4.5f}}}, 1.5, "mission");
    return 0;
}
