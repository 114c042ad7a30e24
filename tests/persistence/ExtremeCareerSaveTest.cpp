#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "persistence/SaveTestSupport.h"

// Whatever the authored files hold within what the league and names files accept, every save
// the game reports as saved loads again, and the loaded game plays on to the next save. Short
// careers of two seasons, one seed for each set of inputs, with each stage change's autosave
// among the saves.

namespace cw {
namespace {

using testing::SaveRun;
using testing::TemporaryDataDirectory;

constexpr int kUserTeamID = 3;
constexpr size_t kMostNameBytes = 100;

// The league and names files of one career.
struct AuthoredInputs {
    const char* name;
    unsigned seed;
    int teams;
    // The rating of team `i`.
    int (*rating)(int i);
    // The name of team `i`.
    std::string (*teamName)(int i);
    // The lines of the first and the last names files.
    std::vector<std::string> firstNames;
    std::vector<std::string> lastNames;
};

void PrintTo(const AuthoredInputs& inputs, std::ostream* out) {
    *out << inputs.name;
}

std::string Padded(std::string text, char fill) {
    text.resize(kMostNameBytes, fill);
    return text;
}

// 100 bytes of two-byte letters, a number at the front to keep the names apart.
std::string WideName(int i) {
    std::string name = std::to_string(i) + " ";
    while (name.size() + 2 <= kMostNameBytes) {
        name += "\xC3\x89";
    }
    return name;
}

std::string LongName(int i) {
    return Padded("Team " + std::to_string(i) + " ", 'x');
}

std::string ShortName(int i) {
    return "T" + std::to_string(i);
}

const AuthoredInputs kCases[] = {
    {"SixteenTeamsAtTheHighestRating", 1, 16, [](int) { return 1000; }, &LongName,
     {Padded("A", 'a'), "B"}, {Padded("Z", 'z')}},
    {"SixteenTeamsAtTheLowestRating", 2, 16, [](int) { return -1000; }, &ShortName,
     {"A"}, {"Z"}},
    {"HundredTeamsOfBothExtremes", 3, 100, [](int i) { return i % 2 == 0 ? 1000 : -1000; },
     &WideName, {"Ann"}, {"Lee"}},
    // Bytes a save's text cannot carry as they are: quotes, back-slashes, tabs, bytes that are
    // no UTF-8 at all, a name as long as a name may be made of them.
    {"NamesOfBytesJsonMustEscapeOrReplace", 4, 18, [](int i) { return i * 10; }, &ShortName,
     {"Quote\"d \\back\tslash", std::string(kMostNameBytes, '\xFF')},
     {std::string(kMostNameBytes / 2, '"') + std::string(kMostNameBytes / 2, '\\'),
      "\xC3\x28\xA0\xA1"}},
};

std::string LeagueText(const AuthoredInputs& inputs) {
    std::string text;
    for (int i = 0; i < inputs.teams; ++i) {
        text += inputs.teamName(i) + "," + std::to_string(inputs.rating(i)) + "\n";
    }
    return text;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class ExtremeCareerSave : public ::testing::TestWithParam<AuthoredInputs> {
protected:
    void SetUp() override {
        const AuthoredInputs& inputs = GetParam();
        _originalRoot = engine::Resources::Root();
        _assets = std::filesystem::path(data.Folder()) / "assets";
        std::filesystem::copy(_originalRoot, _assets, std::filesystem::copy_options::recursive);
        testing::WriteFile((_assets / "Names" / "first_names.txt").string(),
                           Lines(inputs.firstNames));
        testing::WriteFile((_assets / "Names" / "last_names.txt").string(),
                           Lines(inputs.lastNames));
        engine::Resources::SetRoot(_assets.string());
    }
    void TearDown() override { engine::Resources::SetRoot(_originalRoot); }

    // Saves into the slot, which must be reported as saved, then loads it back into the running
    // game, which must take it.
    void SaveAndLoadBack(SaveRun& run, const char* when) {
        SCOPED_TRACE(when);
        const std::string slot = data.File("courtwise_0");
        ASSERT_TRUE(run.Saves().SetFilePath(slot));
        const SaveResult saved = run.Saves().SaveGame();
        ASSERT_TRUE(saved.Ok()) << saved.error;
        // The last autosave first, then the slot, from which the career goes on.
        const std::string autosave = run.Saves().GetAutosavePath();
        if (std::filesystem::exists(autosave)) {
            const LoadResult loaded = run.Saves().LoadGame(autosave);
            EXPECT_TRUE(loaded.Loaded()) << loaded.error;
        }
        const LoadResult loaded = run.Saves().LoadGame(slot);
        ASSERT_TRUE(loaded.Loaded()) << loaded.error;
        run.play.WaitUntilIdle();
    }

    TemporaryDataDirectory data;

private:
    std::string _originalRoot;
    std::filesystem::path _assets;
};

TEST_P(ExtremeCareerSave, EverySaveReportedAsSavedLoadsBack) {
    const AuthoredInputs& inputs = GetParam();
    engine::Random::Seed(inputs.seed);
    SaveRun run;
    ASSERT_TRUE(run.Saves().SetAutosavePath(LocalSaveManager::AutosavePath("/courtwise")));
    const TeamsReadResult read =
        run.League().ReadTeamsFromText(LeagueText(inputs), "league.txt", false);
    ASSERT_TRUE(read.Ok()) << read.error;
    run.play.StartGame(kUserTeamID);
    SaveAndLoadBack(run, "at the start");
    for (int season = 0; season < 2; ++season) {
        SCOPED_TRACE("season " + std::to_string(season + 1));
        run.play.Advance();
        SaveAndLoadBack(run, "after a week");
        run.AdvanceToStage(SeasonStage::Playoffs);
        SaveAndLoadBack(run, "at the playoffs");
        run.AdvanceToStage(SeasonStage::OffSeason);
        SaveAndLoadBack(run, "at the off-season");
        run.RunDraft();
        SaveAndLoadBack(run, "after the draft");
        run.Game().StartNewSeason();
        run.play.WaitUntilIdle();
        SaveAndLoadBack(run, "at the new season");
    }
}

INSTANTIATE_TEST_SUITE_P(AuthoredLimits, ExtremeCareerSave, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
