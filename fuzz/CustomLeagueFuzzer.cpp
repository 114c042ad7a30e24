// Feeds libFuzzer's inputs to the reader of league files (the JSON a new game starts from).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cw::fuzz::CustomLeagueHarness harness;
    const std::string problem = harness.Run(cw::fuzz::AsText(data, size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
