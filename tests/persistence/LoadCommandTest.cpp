/*
 * Runs the built command-line simulator as a child process and checks its exit code and what it
 * prints. One test lets it play and save a season, then starts it a second time to load that file,
 * so the two runs share nothing but the files on disk. The other gives it a save cut short and a
 * path with no file, and expects exit code 1 with the loader's own message. If the program has not
 * been built, the tests are skipped rather than failed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "persistence/LocalSaveManager.h"
#include "persistence/SaveTestSupport.h"

namespace cw {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing::TemporaryDataDirectory;

// The simulator is built beside the test folders of the same build.
std::filesystem::path SimulatorPath() {
    return std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR).parent_path() / "courtwise-sim";
}

struct RunResult {
    // The value stays -1 when the pipe cannot be opened, and is set to it when a signal ended the
    // program. An exit code is 0 to 255, so -1 cannot be mistaken for one.
    int exitCode = -1;
    std::string output;
};

// Runs the simulator and keeps all it writes, errors included.
RunResult RunSimulator(const std::string& arguments) {
    // popen passes on standard output only, so the shell is told to join the errors to it.
    const std::string command = SimulatorPath().string() + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    // The output is read to its end before pclose waits; a child with much to say could otherwise
    // block on a full pipe.
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class LoadCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(SimulatorPath())) {
            // A skip in SetUp also keeps the test body from running.
            GTEST_SKIP() << "courtwise-sim is not built at " << SimulatorPath();
        }
    }

    TemporaryDataDirectory folder;
};

// A season played and saved by `play` loads with `load`, which reports where the game stands.
TEST_F(LoadCommand, LoadsTheLeagueThatPlaySavedAndSummarisesIt) {
    const std::string file = folder.File("league.json");
    const RunResult played = RunSimulator("play --seed 5 --team 2 --save " + file);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_THAT(played.output, HasSubstr("Saved to " + file));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ParseSavePreview(testing::ReadFile(file + "_preview")).teamID, 2);

    const RunResult loaded = RunSimulator("load " + file);
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
    EXPECT_THAT(loaded.output, HasSubstr("Season 0, OffSeason, week 0\n"));
    // The names, the record and the seed are not fixed here, so only the shape of the line is
    // checked. The pattern has to cover the whole output, which is why both ends accept any lines.
    EXPECT_THAT(loaded.output, MatchesRegex("(.|\n)*The user runs [^\n]+ \\(team 2\\): "
                                            "[0-9]+ - [0-9]+, seed [0-9]+\n(.|\n)*"));
    EXPECT_THAT(loaded.output, HasSubstr("League: 30 teams"));
    // With two teams to a match, 1230 matches among 30 teams come to 82 for each.
    EXPECT_THAT(loaded.output, HasSubstr("season matches: 1230 (1230 played)"));
}

TEST_F(LoadCommand, ADamagedOrMissingFileFailsWithTheLoadersMessage) {
    const std::string file = folder.File("damaged.json");
    testing::WriteFile(file, "{\"TeamID\":2,\n\"SeasonStage\":");
    const RunResult damaged = RunSimulator("load " + file);
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_THAT(damaged.output, HasSubstr(file + ", line 2"));
    EXPECT_THAT(damaged.output, HasSubstr("ends before the save is complete"));

    const RunResult missing = RunSimulator("load " + folder.File("none.json"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.output, HasSubstr("No save file at " + folder.File("none.json")));
}

}  // namespace
}  // namespace cw
