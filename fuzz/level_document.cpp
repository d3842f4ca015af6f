// A level document as the game reads it (from a file, the store or a server): read, written
// again and read back, which must give the same level.
#include "fuzz_support.h"
#include "game/data/data_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Quorvell::Data::LevelData;
    LevelData level;
    try {
        level = LevelData::FromJsonText(FuzzSupport::Text(data, size));
    } catch (const Quorvell::Data::DataError&) {
        return 0;  // refused with a reason: what a reader must do
    }
    const std::string written = level.ToJson().dump();
    LevelData again;
    try {
        again = LevelData::FromJsonText(written);
    } catch (const Quorvell::Data::DataError& error) {
        FuzzSupport::Broken("the level the game wrote cannot be read back: " +
                            std::string(error.what()) + "\n" + written);
    }
    if (!(again == level)) {
        FuzzSupport::Broken("the level read back differs from the one written:\n" + written + "\n" +
                            again.ToJson().dump());
    }
    return 0;
}
