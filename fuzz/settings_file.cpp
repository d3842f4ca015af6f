// The player's settings file as the game finds it at start: whatever it holds, the store
// opens (setting a damaged file aside), and what it keeps is written and read back the same.
#include <fstream>

#include "fuzz_support.h"
#include "services/settings/settings_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = FuzzSupport::ScratchFolder() / "settings";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    {
        std::ofstream out(folder / "settings.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::string> keys;
    std::vector<std::string> seen;
    {
        services::SettingsStore store(folder);
        keys = store.Keys();
        for (const auto& key : keys) {
            seen.push_back(store.GetString(key, "\x01") + "|" +
                           std::to_string(store.GetInt(key, -7)) + "|" +
                           std::to_string(store.GetFloat(key, -7.5f)));
        }
        store.SetInt("fuzz-written", 1);  // forces a write of everything kept
        store.Flush();
    }
    services::SettingsStore again(folder);
    if (again.LoadProblem()) {
        FuzzSupport::Broken("the settings file the game wrote is refused: " + *again.LoadProblem());
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string value = again.GetString(keys[i], "\x01") + "|" +
                                  std::to_string(again.GetInt(keys[i], -7)) + "|" +
                                  std::to_string(again.GetFloat(keys[i], -7.5f));
        if (value != seen[i]) {
            FuzzSupport::Broken("the setting \"" + keys[i] + "\" changed over a save: " + seen[i] +
                                " became " + value);
        }
    }
    return 0;
}
