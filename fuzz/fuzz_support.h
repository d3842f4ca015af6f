#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/level_data.h"
#include "game/sim/mission_setup.h"

/// What the fuzz targets share: the input as text, a scratch folder of the process, a quiet
/// engine log, and a way to report a broken promise as a crash.
class FuzzSupport {
public:
    /// The bytes as text.
    static std::string_view Text(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
    /// A folder of this process's own, made once and removed at exit.
    static const std::filesystem::path& ScratchFolder();
    /// Turns off the engine's echo of log lines (the targets log a lot on bad input).
    static void Quiet();
    /// Prints `what` and aborts: a promise of the game was broken by this input.
    [[noreturn]] static void Broken(const std::string& what);
    /// The bundled level `file` of content/levels/published.
    static Quorvell::Data::LevelData BundledLevel(const std::string& file);
    /// Flies `setup` headless through the real mission scene at 30 frames a second for at most
    /// `seconds`, ships following `routes`, in the scratch folder's `folder`, emptied first.
    static void Fly(MissionSetup setup, std::vector<SimRoute> routes, double seconds,
                    const std::string& folder);
};
