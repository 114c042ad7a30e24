// Feeds libFuzzer's inputs to the loader of the remote configuration file.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzHarness.h"

namespace {

// Each fuzzing process gets a folder of its own, so that parallel runs do not share the file.
std::filesystem::path RemoteConfigFolder() {
    return std::filesystem::temp_directory_path() /
           ("courtwise-fuzz-remote-config-" + std::to_string(getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cw::fuzz::RemoteConfigHarness harness(RemoteConfigFolder());
    const std::string problem = harness.Run(cw::fuzz::AsText(data, size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
