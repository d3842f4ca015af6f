// Runs a fuzz target on the inputs it is given (files, or folders of files) once each, as
// libFuzzer would with -runs=0: the normal build replays the seeds and the kept crashes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the fuzz target this runner is linked with, so the same main serves any target that
// has this entry point.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Returns 1 when the file cannot be opened and 0 otherwise, so that main can add the results up;
// the target's own return value is not looked at.
int RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read the input %s\n", file.c_str());
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // The name is printed before the target runs, so if the target ends the process, the last such
    // line tells which input did it.
    std::fprintf(stderr, "Running: %s\n", file.c_str());
    // An empty file is still run, with size 0 and a data pointer that may be null.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int failures = 0;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
            // A directory iterator gives its entries in no fixed order; sorting makes each replay
            // of a folder run in the same order.
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                failures += RunFile(file);
                ++inputs;
            }
        } else if (std::filesystem::exists(path, ec)) {
            failures += RunFile(path);
            ++inputs;
        }
    }
    std::fprintf(stderr, "Replayed %d input(s)\n", inputs);
    return failures == 0 ? 0 : 1;
}
