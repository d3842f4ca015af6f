/*
 * Gives the fuzz targets one scratch folder per process, a common way to crash on a broken
 * promise, and a short mission flight whose data lives in that folder.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/debug.h"
#include "game/sim/mission_content.h"
#include "game/sim/mission_runner.h"

namespace {

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        // The process id keeps fuzzers running side by side out of each other's files.
        path = std::filesystem::temp_directory_path() /
               ("quorvell-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& FuzzSupport::ScratchFolder() {
    // Built on the first call and removed by the static's destructor at normal exit; the abort in
    // Broken skips that removal.
    static const Scratch scratch;
    return scratch.path;
}

void FuzzSupport::Quiet() {
    engine::Debug::SetEcho(false);
}

void FuzzSupport::Broken(const std::string& what) {
    std::fprintf(stderr, "BROKEN: %s\n", what.c_str());
    std::abort();
}

Quorvell::Data::LevelData FuzzSupport::BundledLevel(const std::string& file) {
    return MissionContent::LoadLevel(MissionContent::BundledDir() / "levels" / "published" / file);
}

void FuzzSupport::Fly(MissionSetup setup, std::vector<SimRoute> routes, double seconds,
                      const std::string& folder) {
    setup.routes = std::move(routes);
    setup.fps = 30;
    setup.maxSeconds = seconds;
    setup.dataDir = ScratchFolder() / folder;
    std::error_code ec;
    // Clears what an earlier input's flight left, so each run depends on its own input; a missing
    // folder is no error.
    std::filesystem::remove_all(setup.dataDir, ec);
    MissionRunner runner(std::move(setup));
    runner.Run();
}
