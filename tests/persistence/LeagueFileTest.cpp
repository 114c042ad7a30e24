// League files: the shipped example league read and started from; damaged copies of it refused
// with the file, the line, the team or player and the reason, before anything of the game
// changes; and the league's own look kept by a save.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "model/Player.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"
#include "persistence/CustomLeague.h"
#include "persistence/LocalSaveManager.h"
#include "season/LeagueSystem.h"
#include "season/Match.h"
#include "support/GameSceneFixture.h"

namespace cw {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using nlohmann::json;

// COURTWISE_ASSET_DIR has to be a string literal, because the compiler joins it to the rest of the
// path by placing the two side by side.
constexpr const char* kExamplePath = COURTWISE_ASSET_DIR "/Leagues/lakeshore.json";
// This is only a label handed to ReadText together with the text. No file of this name is opened,
// yet the messages must begin with it.
constexpr const char* kFileName = "damaged.json";

// The bytes are read in binary mode, so line ends reach the reader as they are stored. If the file
// cannot be opened the result is an empty string, which then fails in json::parse or in the reader
// rather than here.
std::string ExampleText() {
    std::ifstream in(kExamplePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text is parsed anew on each call, so a test can damage its copy without touching another's.
// This json type keeps its keys sorted, so a dump of it does not follow the field order of the
// shipped file.
json Example() {
    return json::parse(ExampleText());
}

// The configuration is loaded on the first call and shared by the later ones in the same process.
// The lambda uses EXPECT_TRUE because ASSERT_TRUE needs a function that returns void; a failed
// load is therefore reported in whichever test asks first.
const Config& Configuration() {
    static const Config config = [] {
        Config loaded;
        std::string error;
        EXPECT_TRUE(Config::Load(ConfigManager::kDefaultConfigPath, loaded, error)) << error;
        return loaded;
    }();
    return config;
}

// The example with one team more, copied from the first with a name and abbreviation of its own.
void AddTeams(json& league, size_t count) {
    // The index goes into the name and the abbreviation, giving "Copy 0" with "C0", then "Copy 1"
    // with "C1". Without that the copies would be refused as duplicate abbreviations before the
    // number of teams could be the fault under test.
    for (size_t i = 0; i < count; ++i) {
        // This is a copy and not a reference: push_back below may move the array's elements, and a
        // reference into it would then dangle.
        json team = league["teams"][0];
        team["name"] = "Copy " + std::to_string(i);
        team["abbreviation"] = "C" + std::to_string(i);
        league["teams"].push_back(team);
    }
}

// One way to spoil the example, with what the refusal must say. The name becomes the end of the
// test's name, so it may hold only letters, digits and underscores and must differ from the others
// in the list.
struct Damage {
    const char* name;
    // The edit is made on the parsed league and not on its text, so what reaches the reader is
    // still well-formed JSON. These cases test the rules for the content; broken syntax has tests
    // of its own further down.
    std::function<void(json&)> damage;
    // The team or player named, and the field with what is wrong with it.
    std::string place;
    std::string reason;
};

class DamagedLeagueFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedLeagueFileTest, IsRefusedWithItsPlaceAndReason) {
    // The order matters: take a fresh example, damage it, and only then turn it into text for the
    // reader.
    json league = Example();
    GetParam().damage(league);
    // Every field on a line of its own.
    const std::string text = league.dump(1);
    // The text goes straight to ReadText, so no file is written for these cases.
    const league_file::LeagueFileRead read = league_file::ReadText(text, kFileName, Configuration());
    ASSERT_FALSE(read.Ok());
    // MatchesRegex has to match the whole message and not a part of it. The file name and the line
    // must therefore come first, and the closing .* takes in whatever place and reason follow.
    EXPECT_THAT(read.error, MatchesRegex(std::string(kFileName) + ", line [0-9]+: .*"));
    EXPECT_THAT(read.error, AllOf(HasSubstr(GetParam().place), HasSubstr(GetParam().reason)));
    // A refusal hands back no teams at all, not even those read before the fault. For a fault in
    // team 20 that means the nineteen teams before it are dropped as well.
    EXPECT_TRUE(read.league.teams.empty());
}

// The lambdas count from 0 and the messages from 1, so teams[2] with players[4] is expected as
// team 3, player 5. Paths into the season are the exception and keep the index from 0, as in
// season.schedule[0]. Several cases sit just past a limit: a skill of 1001, a logo of 30, 15 teams
// and 61 teams.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DamagedLeagueFileTest,
    ::testing::Values(
        Damage{"MissingAge", [](json& l) { l["teams"][2]["players"][4].erase("age"); },
               "team 3 \"Cobalt Hills Foxes\", player 5", "age: is missing"},
        Damage{"MissingAbbreviation", [](json& l) { l["teams"][9].erase("abbreviation"); },
               "team 10 \"Jasper Coast Rays\"", "abbreviation: is missing"},
        Damage{"MissingTeams", [](json& l) { l.erase("teams"); }, "teams", "is missing"},
        Damage{"TeamWithoutPlayers", [](json& l) { l["teams"][5]["players"] = json::array(); },
               "team 6 \"Fallow Creek Cranes\"", "players: the team has no players"},
        Damage{"DuplicateAbbreviation", [](json& l) { l["teams"][7]["abbreviation"] = "ABO"; },
               "team 8 \"Hollowmere Bison\"",
               "abbreviation: \"ABO\" is the abbreviation of team 1 already"},
        Damage{"SkillAboveRange",
               [](json& l) { l["teams"][0]["players"][0]["skills"]["Speed"] = 1001; },
               "team 1 \"Alder Bay Otters\", player 1", "Speed: 1001 is outside -1000 to 1000"},
        Damage{"SkillFarBelowRange",
               [](json& l) {
                   // The value needs 64 bits. Cut down to 32 bits it would become 1, which lies
                   // inside -1000 to 1000, so this case fails if the reader narrows the number
                   // before it checks the range.
                   l["teams"][19]["players"][14]["skills"]["Blocking"] = -9223372036854775807LL;
               },
               "team 20 \"Thistledown Hares\", player 15", "Blocking: -9223372036854775807 is outside"},
        Damage{"SkillMissing",
               [](json& l) { l["teams"][1]["players"][3]["skills"].erase("Passing"); },
               "team 2 \"Brightwater Comets\", player 4", "Passing: is missing"},
        Damage{"AgeOutOfRange", [](json& l) { l["teams"][4]["players"][1]["age"] = 212; },
               "team 5 \"Emberfield Wolves\", player 2", "age: 212 is outside 15 to 60"},
        Damage{"ContractWithoutYears",
               [](json& l) { l["teams"][4]["players"][1]["contract"]["years"] = 0; },
               "team 5 \"Emberfield Wolves\", player 2", "years: 0 is outside 1 to 10"},
        Damage{"FifteenTeams", [](json& l) { l["teams"].erase(l["teams"].begin() + 15, l["teams"].end()); }, "teams",
               "the league holds 15 teams; a league has 16 to 60"},
        Damage{"SixtyOneTeams", [](json& l) { AddTeams(l, 41); }, "teams",
               "the league holds 61 teams; a league has 16 to 60"},
        Damage{"PlayerInTwoTeams",
               [](json& l) {
                   // The same ID goes to a player of team 2 and to one of team 5. The refusal is
                   // expected at the later of the two and has to name the earlier one as the
                   // holder.
                   l["teams"][1]["players"][0]["id"] = "p-1";
                   l["teams"][4]["players"][2]["id"] = "p-1";
               },
               "team 5 \"Emberfield Wolves\", player 3",
               "id: \"p-1\" is team 2 \"Brightwater Comets\", player 1 already"},
        Damage{"UnknownPosition",
               [](json& l) { l["teams"][3]["players"][0]["position"] = "Goalkeeper"; },
               "team 4 \"Drumlin Lamplighters\", player 1", "\"Goalkeeper\" is no position"},
        Damage{"UnknownPotential",
               [](json& l) { l["teams"][3]["players"][0]["potential"] = "Superstar"; },
               "team 4 \"Drumlin Lamplighters\", player 1", "\"Superstar\" is no potential"},
        Damage{"BadColour", [](json& l) { l["teams"][6]["colours"]["primary"] = "blue"; },
               "team 7 \"Glasspoint Gulls\"", "primary: \"blue\" is no colour"},
        Damage{"LogoOutOfRange", [](json& l) { l["teams"][6]["logo"] = 30; },
               "team 7 \"Glasspoint Gulls\"", "logo: 30 is outside 0 to 29"},
        Damage{"MisspelledField",
               [](json& l) { l["teams"][8]["players"][2]["potental"] = "Elite"; },
               "team 9 \"Inkwell Pilots\", player 3", "potental: is no field of a league file"},
        Damage{"OverlongName",
               [](json& l) { l["teams"][11]["name"] = std::string(2 << 20, 'x'); }, "team 12",
               "name: holds 2097152 bytes, more than the 100 it may have"},
        Damage{"OtherVersion", [](json& l) { l["version"] = 2; }, "version",
               "2 is no version this game reads"},
        Damage{"ScheduleWithUnknownTeam",
               [](json& l) {
                   // The library chooses between object and array by the shape of the braces: a
                   // list made only of pairs led by a text becomes an object, other lists become
                   // arrays. The extra braces around week, home and away thus make the schedule an
                   // array of one match.
                   l["season"] = {{"number", 3},
                                  {"schedule", {{{"week", 1}, {"home", "ABO"}, {"away", "ZZZ"}}}}};
               },
               "season.schedule[0].away", "\"ZZZ\" is the abbreviation of no team"},
        Damage{"TeamTwiceInAWeek",
               [](json& l) {
                   // ABO is at home in the first match and away in the second, so the check has to
                   // look at both sides of a match. The fault only exists once the second entry is
                   // read, hence schedule[1] in the message.
                   l["season"] = {{"number", 1},
                                  {"schedule",
                                   {{{"week", 1}, {"home", "ABO"}, {"away", "BWC"}},
                                    {{"week", 1}, {"home", "CHF"}, {"away", "ABO"}}}}};
               },
               "season.schedule[1]", "ABO plays twice in week 1"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(LeagueFileTextTest, NestingBeyondTheLimitIsRefusedAtItsLine) {
    std::string text = "{\"format\": \"courtwise-league\",\n\"version\": 1,\n\"name\": ";
    text += std::string(100, '[') + std::string(100, ']') + "}";
    const league_file::LeagueFileRead read = league_file::ReadText(text, kFileName, Configuration());
    EXPECT_THAT(read.error, HasSubstr("damaged.json, line 3: not a league file"));
}

TEST(LeagueFileTextTest, NotJsonAndNulBytesAreRefused) {
    for (const std::string& text : {std::string("teams: 16"), std::string("{\"format\"\0}", 11),
                                    std::string()}) {
        const league_file::LeagueFileRead read =
            league_file::ReadText(text, kFileName, Configuration());
        EXPECT_THAT(read.error, HasSubstr("damaged.json, line 1: not a league file"));
    }
}

TEST(LeagueFileTextTest, TheLineIsThatOfTheDamagedPlayer) {
    const league_file::LeagueFileRead example =
        league_file::ReadText(ExampleText(), kFileName, Configuration());
    // The checks below work on the written form of this league, so a failed read has to end the
    // test here.
    ASSERT_TRUE(example.Ok()) << example.error;
    // The writer puts every player on a line of his own: the second player of the first team is
    // two lines below the first team's "players".
    std::vector<std::string> lines;
    std::istringstream in(league_file::WriteText(example.league));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const auto players = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\"players\"") != std::string::npos;
    });
    ASSERT_NE(players, lines.end());
    // The line with "players" opens the list, the next holds the first player and the one after
    // that the second, hence the step of 2.
    std::string& player = *(players + 2);
    const size_t age = player.find("\"age\":");
    ASSERT_NE(age, std::string::npos);
    // The stretch from "age": up to the next comma is replaced and the comma stays, so the line
    // remains valid JSON. This relies on the writer putting another field after the age.
    player.replace(age, player.find(',', age) - age, "\"age\":-3");
    std::string text;
    // The lines are joined again with one line break each, so the line numbers stay those of the
    // written text.
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    const league_file::LeagueFileRead read = league_file::ReadText(text, kFileName, Configuration());
    EXPECT_THAT(read.error,
                HasSubstr(fmt::format("damaged.json, line {}: team 1 \"Alder Bay Otters\", player 2",
                                      players - lines.begin() + 3)));
    EXPECT_THAT(read.error, HasSubstr("age: -3 is outside 15 to 60"));
}

TEST(LeagueFileTextTest, WhatIsWrittenReadsBackTheSame) {
    const league_file::LeagueFileRead first =
        league_file::ReadText(ExampleText(), kFileName, Configuration());
    ASSERT_TRUE(first.Ok()) << first.error;
    ASSERT_EQ(first.league.teams.size(), 20u);
    // The comparison is between two written texts and not with the shipped file, whose layout need
    // not be the writer's. A field lost or altered between writing and reading back would show as
    // a difference in the second text.
    const std::string text = league_file::WriteText(first.league);
    const league_file::LeagueFileRead second = league_file::ReadText(text, kFileName, Configuration());
    ASSERT_TRUE(second.Ok()) << second.error;
    EXPECT_EQ(league_file::WriteText(second.league), text);
}

class LeagueFileFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of the test's own: the test runner starts each test as a process of its own,
        // several at once, and one test's clearing must not take another's files.
        _folder = std::filesystem::path(::testing::TempDir()) /
                  (std::string("league_file_test_") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // The stream is a temporary, so it is flushed and closed at the end of that statement. When
    // the path is returned the file is complete and can be resized or read.
    std::string Write(const char* name, const std::string& text) const {
        const std::string path = (_folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path _folder;
};

TEST_F(LeagueFileFolderTest, AGigabyteFileIsRefusedBeforeItIsRead) {
    // A name of a gigabyte: the file is made sparse, so it costs no disk and no memory.
    const std::string path = Write("huge.json", "{\"format\": \"courtwise-league\", \"name\": \"");
    // Growing a file this way fills the new part with zero bytes. The file is then 1073741824
    // bytes long while only the opening written above is real content.
    std::filesystem::resize_file(path, size_t{1} << 30);
    const league_file::LeagueFileRead read = league_file::ReadFile(path, Configuration());
    EXPECT_THAT(read.error, HasSubstr(path));
    EXPECT_TRUE(read.league.teams.empty());
}

TEST_F(LeagueFileFolderTest, ARefusedFileLeavesTheGameAsItWas) {
    // A fixed seed makes whatever is drawn from the random generator the same on each run.
    engine::Random::Seed(3);
    testing::PlayScene game(testing::PlayConfig(12, 3));
    // The list is kept by value and its entries are pointers. Comparing it later checks that the
    // league still holds the same team objects, not merely teams that look alike.
    const TeamList before = game.ReadLeague(20);
    // The season is set to a number of the test's own, so a start that reset it before finding the
    // fault would be noticed.
    game.Game().SetNewGameSeason(4);
    json league = Example();
    // The fault sits in the fourteenth team, with thirteen sound ones before it. Had the game been
    // changed team by team while reading, those would already have replaced the old league.
    league["teams"][13]["players"][2]["skills"]["Dunking"] = "high";
    const std::string path = Write("refused.json", league.dump(1));
    const std::string error = league_file::StartFromFile(game.Scene().Context(), path);
    EXPECT_THAT(error, HasSubstr("team 14 \"Northwind Sparks\", player 3"));
    EXPECT_THAT(error, HasSubstr("Dunking: must be a whole number"));
    EXPECT_EQ(game.League().GetTeamsSortedByID(), before);
    EXPECT_EQ(game.Game().GetCurrentSeason(), 4);
}

TEST_F(LeagueFileFolderTest, ANewGameFromTheExampleTopsUpRostersAndKeepsItsLook) {
    engine::Random::Seed(3);
    testing::PlayScene game(testing::PlayConfig(12, 3));
    json league = Example();
    // A team of three players is filled up from generated players.
    json& players = league["teams"][2]["players"];
    players.erase(players.begin() + 3, players.end());
    league["season"] = {{"number", 4}};
    const std::string path = Write("small.json", league.dump(1));
    ASSERT_EQ(league_file::StartFromFile(game.Scene().Context(), path), "");
    // Positions in this list count from 0, so teams[2] is the team that the refusal messages call
    // team 3, the Cobalt Hills Foxes.
    const TeamList& teams = game.League().GetTeamsSortedByID();
    ASSERT_EQ(teams.size(), 20u);
    // The shortened team is filled up to the least roster size and no further, while the first
    // team, which was not short, keeps its 15 players.
    EXPECT_EQ(teams[2]->GetPlayersFromTeam().size(), league_file::kLeastRosterPlayers);
    EXPECT_EQ(teams[0]->GetPlayersFromTeam().size(), 15u);
    // The loop covers the three players from the file and the generated ones alike: both kinds
    // must belong to the team and be under contract.
    for (const PlayerPtr& player : teams[2]->GetPlayersFromTeam()) {
        EXPECT_EQ(player->GetTeamID(), 2);
        EXPECT_TRUE(player->HasContract());
    }
    EXPECT_EQ(teams[2]->GetTeamAbbreviation(), "CHF");
    EXPECT_EQ(teams[2]->GetPrimaryColour(), "#C4502B");
    EXPECT_EQ(teams[2]->GetTeamLogo(), "Logos/2");
    // The picks are handed out as a new game hands them out.
    EXPECT_EQ(teams[0]->GetDraftPicks().size(), 2u);
    // The file numbers its seasons from 1 and the game counts from 0, so the 4 written above is
    // expected as 3.
    EXPECT_EQ(game.Game().GetCurrentSeason(), 3);

    game.StartGame(2);
    // The file's season gave a number but no schedule, so the matches found here have to come from
    // starting the game.
    EXPECT_FALSE(game.League().GetMatches().empty());
    game.Advance();

    // A save keeps the league's look and a load gives it back.
    const std::string save = (_folder / "save").string();
    LocalSaveManager& saves = game.Scene().Context().LocalSaves();
    // The same scope is passed for saving and for loading, because the save lies in the test's
    // temporary folder.
    ASSERT_TRUE(saves.SetFilePath(save, SavePathScope::AnyFolder));
    ASSERT_TRUE(saves.SaveGame().Ok());
    // The look is overwritten after the save was made. If this step were left out, the checks
    // below would pass even when the load restored nothing.
    teams[2]->SetLook("XX", "#000000", "#000000", 9);
    ASSERT_TRUE(saves.LoadGame(save, SavePathScope::AnyFolder).Loaded());
    // The team is looked up again by its ID, so the checks read what the league holds after the
    // load and not what an earlier reference showed.
    const TeamPtr loaded = game.League().GetTeam(2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetTeamAbbreviation(), "CHF");
    EXPECT_EQ(loaded->GetSecondaryColour(), "#1C2541");
    EXPECT_EQ(loaded->GetLogoNumber(), 2);
}

}  // namespace
}  // namespace cw
