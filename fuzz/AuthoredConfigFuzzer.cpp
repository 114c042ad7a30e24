// Feeds libFuzzer's inputs to the AuthoredConfig harness (fuzz/FuzzHarness.h).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cw::fuzz::AuthoredConfigHarness harness;
    const std::string problem = harness.Run(cw::fuzz::AsText(data, size));
    if (!problem.empty()) {
        // The abort makes libFuzzer report a crash and keep the input; the message printed before
        // it tells which check did not hold.
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
