#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "fuzz/FuzzHarness.h"

namespace cw {
namespace {

// Every file of a fuzz target's corpus (the seeds and every input that once broke a loader)
// goes through the same harness as under the fuzzer, here with the normal compiler, so that a
// fault found by fuzzing stays fixed.
// One harness behind a uniform face: the test only runs texts and asks how many were accepted.
struct CorpusRunner {
    std::function<std::string(std::string_view)> run;
    std::function<int()> accepted;
};

template <class Harness>
CorpusRunner Runner(std::shared_ptr<Harness> harness) {
    return {[harness](std::string_view text) { return harness->Run(text); },
            [harness] { return harness->Accepted(); }};
}

std::optional<CorpusRunner> RunnerFor(const std::string& target) {
    if (target == "LeagueFile") {
        return Runner(std::make_shared<fuzz::LeagueFileHarness>());
    }
    if (target == "CustomLeague") {
        return Runner(std::make_shared<fuzz::CustomLeagueHarness>());
    }
    if (target == "NameList") {
        return Runner(std::make_shared<fuzz::NameListHarness>());
    }
    if (target == "ItemFile") {
        return Runner(std::make_shared<fuzz::ItemFileHarness>());
    }
    if (target == "CloudRecord") {
        return Runner(std::make_shared<fuzz::CloudRecordHarness>());
    }
    if (target == "RemoteConfig") {
        return Runner(std::make_shared<fuzz::RemoteConfigHarness>(
            std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "fuzz-remote-config"));
    }
    if (target == "SaveFile") {
        return Runner(std::make_shared<fuzz::SaveFileHarness>());
    }
    if (target == "Preferences") {
        return Runner(std::make_shared<fuzz::PreferencesHarness>(
            std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "fuzz-preferences"));
    }
    if (target == "AuthoredConfig") {
        return Runner(std::make_shared<fuzz::AuthoredConfigHarness>());
    }
    if (target == "Picture") {
        return Runner(std::make_shared<fuzz::PictureHarness>(
            std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR) / "fuzz-picture"));
    }
    return std::nullopt;
}

const std::filesystem::path& CorpusFolder() {
    static const std::filesystem::path folder =
        std::filesystem::path(COURTWISE_SOURCE_DIR) / "fuzz" / "corpus";
    return folder;
}

std::vector<std::filesystem::path> CorpusFiles(const std::string& target) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder() / target)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every file of a fuzz target's corpus (the seeds and every input that once broke a loader)
// goes through the same harness as under the fuzzer, here with the normal compiler, so that a
// fault found by fuzzing stays fixed. Some seed of each target must be accepted, or the harness
// would only ever see the loader's first check.
class FuzzCorpusTest : public ::testing::TestWithParam<const char*> {
protected:
    ~FuzzCorpusTest() override { engine::Resources::SetRoot(COURTWISE_ASSET_DIR); }
};

TEST_P(FuzzCorpusTest, EveryInputLoadsOrFailsCleanly) {
    const std::vector<std::filesystem::path> files = CorpusFiles(GetParam());
    ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam();
    const std::optional<CorpusRunner> runner = RunnerFor(GetParam());
    ASSERT_TRUE(runner.has_value()) << "no harness for " << GetParam();
    for (const std::filesystem::path& file : files) {
        const auto text = engine::ReadWholeFile(file.string());
        ASSERT_TRUE(text.has_value()) << file;
        EXPECT_EQ(runner->run(*text), "") << file;
    }
    EXPECT_GT(runner->accepted(), 0) << "no input of " << GetParam() << " was accepted";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest,
                         ::testing::Values("LeagueFile", "CustomLeague", "NameList", "ItemFile", "CloudRecord",
                                           "RemoteConfig", "SaveFile", "Preferences",
                                           "AuthoredConfig", "Picture"),
                         [](const auto& info) { return std::string(info.param); });

TEST(FuzzCorpusFolders, EveryCorpusHasAHarness) {
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder())) {
        EXPECT_TRUE(RunnerFor(entry.path().filename().string()).has_value()) << entry.path();
    }
}

}  // namespace
}  // namespace cw
