#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "fuzz/FuzzHarness.h"

namespace cw {
namespace {

// Every file of a fuzz target's corpus (the seeds and every input that once broke a loader)
// goes through the same harness as under the fuzzer, here with the normal compiler, so that a
// fault found by fuzzing stays fixed.
class FuzzCorpusTest : public ::testing::TestWithParam<const char*> {
protected:
    static std::vector<std::filesystem::path> CorpusFiles(const std::string& target) {
        const std::filesystem::path folder =
            std::filesystem::path(COURTWISE_SOURCE_DIR) / "fuzz" / "corpus" / target;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    static std::function<std::string(std::string_view)> HarnessFor(const std::string& target);
};

std::function<std::string(std::string_view)> FuzzCorpusTest::HarnessFor(const std::string& target) {
    if (target == "LeagueFile") {
        auto harness = std::make_shared<fuzz::LeagueFileHarness>();
        return [harness](std::string_view text) { return harness->Run(text); };
    }
    if (target == "NameList") {
        return [](std::string_view text) { return fuzz::NameListHarness().Run(text); };
    }
    if (target == "ItemFile") {
        auto harness = std::make_shared<fuzz::ItemFileHarness>();
        return [harness](std::string_view text) { return harness->Run(text); };
    }
    if (target == "CloudRecord") {
        return [](std::string_view text) { return fuzz::CloudRecordHarness().Run(text); };
    }
    if (target == "RemoteConfig") {
        auto harness = std::make_shared<fuzz::RemoteConfigHarness>(
            std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "fuzz-remote-config");
        return [harness](std::string_view text) { return harness->Run(text); };
    }
    return nullptr;
}

TEST_P(FuzzCorpusTest, EveryInputLoadsOrFailsCleanly) {
    const std::vector<std::filesystem::path> files = CorpusFiles(GetParam());
    ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam();
    {
        const auto run = HarnessFor(GetParam());
        ASSERT_TRUE(run) << "no harness for " << GetParam();
        for (const std::filesystem::path& file : files) {
            const auto text = engine::ReadWholeFile(file.string());
            ASSERT_TRUE(text.has_value()) << file;
            EXPECT_EQ(run(*text), "") << file;
        }
    }
    engine::Resources::SetRoot(COURTWISE_ASSET_DIR);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest,
                         ::testing::Values("LeagueFile", "NameList", "ItemFile", "CloudRecord",
                                           "RemoteConfig"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace cw
