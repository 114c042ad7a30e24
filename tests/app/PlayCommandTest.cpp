/*
 * Runs the built simulator as a separate process and judges it by its exit code and standard
 * output alone. The fixture skips a test when the program isn't there; otherwise the test hands an
 * argument line to RunSimulator and checks the RunResult that comes back. To show that a seed
 * fixes the outcome, tests run the same command twice and compare the texts. Output that reports
 * wall time first goes through one of two filters, since those lines differ between equal runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The simulator is built beside the test folders of the same build.
std::filesystem::path SimulatorPath() {
    // The macro must not end in a slash: the parent of build/tests is build, but the parent of
    // build/tests/ is build/tests, where the program would not be found.
    return std::filesystem::path(COURTWISE_TEST_OUTPUT_DIR).parent_path() / "courtwise-sim";
}

struct RunResult {
    // Stays at -1 if the process can't be started. Real exit codes run from 0 to 255, so it can't
    // be mistaken for one.
    int exitCode = -1;
    std::string output;
};

// Runs the simulator with the given arguments and keeps what it writes to standard output.
RunResult RunSimulator(const std::string& arguments) {
    // The shell splits the arguments at spaces. Error output is thrown away, so a check for empty
    // output says nothing about error messages.
    const std::string command = SimulatorPath().string() + " " + arguments + " 2>/dev/null";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    // Reads until the pipe is at its end. Closing it earlier would cut the output short and could
    // kill the simulator while it is still writing.
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code itself, so the code has to be unpacked. An end
    // other than a normal exit becomes -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Everything but the last line, which holds the run's wall time.
std::string WithoutTimingLine(const std::string& output) {
    std::string text = output;
    // The final newline goes first, so that the search below finds the one before the last line:
    // "a\nb\nElapsed 1 s\n" gives "a\nb\n". A text of a single line gives an empty one, because
    // npos + 1 is 0.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text.substr(0, text.rfind('\n') + 1);
}

// Without the lines that report wall time, which differ from run to run.
std::string WithoutTimes(const std::string& output) {
    std::string kept;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end == std::string::npos ? end : end - start);
        // A blank line has no first character other than a space, and the search returns npos;
        // substr would throw on that, so it is limited to the line's length. The trimmed text
        // serves only the test below, and the line is kept with its indentation.
        const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (!trimmed.starts_with("Time ") && !trimmed.starts_with("Elapsed ")) {
            kept += line + "\n";
        }
        // Moves past the newline, or to the end of the text when the last line has none, which
        // ends the loop.
        start = end == std::string::npos ? output.size() : end + 1;
    }
    return kept;
}

class PlayCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(SimulatorPath())) {
            // A skip in SetUp also keeps the test body from running.
            GTEST_SKIP() << "courtwise-sim is not built at " << SimulatorPath();
        }
    }
};

TEST_F(PlayCommand, ASeededSeasonEndsWithAChampionAndRepeatsExactly) {
    const RunResult first = RunSimulator("play --seed 1");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, StartsWith("Seed 1; the user runs "));
    EXPECT_THAT(first.output, HasSubstr("Final standings"));
    EXPECT_THAT(first.output, HasSubstr("Round 4"));
    EXPECT_THAT(first.output, HasSubstr("MVP race"));
    EXPECT_THAT(first.output, ::testing::ContainsRegex("\nChampion: [A-Z][^\n]+\n"));
    // The time has to be on the very last line, since WithoutTimingLine drops only that one.
    EXPECT_THAT(first.output, ::testing::ContainsRegex("\nElapsed [0-9.]+ s\n$"));

    const RunResult second = RunSimulator("play --seed 1");
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(WithoutTimingLine(first.output), WithoutTimingLine(second.output));
}

TEST_F(PlayCommand, ACareerReportsAndChecksEverySeasonAndRepeatsExactly) {
    const RunResult first = RunSimulator("play --seed 7 --team 3 --seasons 2 --gems 300");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr("wallet 300 gems"));
    for (const char* season : {"\nSeason 1\n", "\nSeason 2\n"}) {
        EXPECT_THAT(first.output, HasSubstr(season));
    }
    EXPECT_THAT(first.output, ::testing::ContainsRegex("\n  Champion: [A-Z][^\n]+\n"));
    EXPECT_THAT(first.output, ::testing::ContainsRegex("\n  [^\n]+: [0-9]+-[0-9]+, seed [0-9]+\n"));
    EXPECT_THAT(first.output, HasSubstr("Seasons played 2 of 2; checks passed in 2\n"));
    EXPECT_THAT(first.output, ::testing::Not(HasSubstr("CHECK FAILED")));

    const RunResult second = RunSimulator("play --seed 7 --team 3 --seasons 2 --gems 300");
    ASSERT_EQ(second.exitCode, 0);
    // Shows that the filter did find lines to drop, so the comparison below isn't made on
    // unfiltered text.
    EXPECT_NE(WithoutTimes(first.output), first.output);
    EXPECT_EQ(WithoutTimes(first.output), WithoutTimes(second.output));
}

TEST_F(PlayCommand, TheChosenTeamIsTheUsersAndAnUnknownOneIsRefused) {
    const RunResult chosen = RunSimulator("play --seed 3 --team 7");
    ASSERT_EQ(chosen.exitCode, 0);
    EXPECT_THAT(chosen.output, HasSubstr("(team 7)"));

    const RunResult unknown = RunSimulator("play --seed 3 --team 30");
    // An unknown team ends with code 2 and leaves standard output empty, so no season is reported
    // for it.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.output, "");
}

// The user's first match, one line per possession, and the same again for the same seed.
TEST_F(PlayCommand, WatchPrintsTheUsersFirstMatchPossessionByPossession) {
    const RunResult first = RunSimulator("watch --seed 3 --team 7");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, StartsWith("Seed 3; the user runs "));
    EXPECT_THAT(first.output, HasSubstr("(team 7)\n"));
    // The line naming the two teams must be followed directly by the first possession, with the
    // clock in the first quarter's opening minute and the score, as in "Q1 11:42  2-0  ".
    EXPECT_THAT(first.output, ::testing::ContainsRegex("\n[^\n]+ @ [^\n]+\nQ1 11:[0-9][0-9]  [0-9]+-[0-9]+  "));
    EXPECT_THAT(first.output, HasSubstr(" hits a "));
    EXPECT_THAT(first.output, HasSubstr(", assisted by "));
    EXPECT_THAT(first.output, ::testing::ContainsRegex("\nFinal: [^\n]+ [0-9]+ - [0-9]+ [^\n]+\n$"));
    const size_t lines = static_cast<size_t>(std::count(first.output.begin(), first.output.end(), '\n'));
    EXPECT_GT(lines, 150u);

    const RunResult second = RunSimulator("watch --seed 3 --team 7");
    // The texts are compared whole, with no filter, so the watch command must not print wall time.
    EXPECT_EQ(second.output, first.output);
    EXPECT_EQ(RunSimulator("watch --seed 3 --team 99").exitCode, 2);
}

}  // namespace
