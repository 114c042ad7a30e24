// Feeds libFuzzer's inputs to the Preferences harness (fuzz/FuzzHarness.h).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzHarness.h"

namespace {

// Each fuzzing process gets a folder of its own, so that parallel runs do not share the file.
std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() /
           ("courtwise-fuzz-preferences-" + std::to_string(getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cw::fuzz::PreferencesHarness harness(Folder());
    const std::string problem = harness.Run(cw::fuzz::AsText(data, size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
