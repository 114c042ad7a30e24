#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Fwd.h"
#include "model/Potential.h"
#include "model/PlayerSkill.h"

namespace cw {

class Config;
class GameContext;

// A league file: a league a player shares or builds, read to start a new game and written from
// a league being played. The format (JSON, "format" "courtwise-league", "version" 1) is
// described in docs/LEAGUE_FILE.md. Reading checks the whole file before anything of the game
// changes; every refusal names the file, the line, the team or player and what is wrong.
namespace league_file {

inline constexpr std::string_view kFormat = "courtwise-league";
inline constexpr int kVersion = 1;

// The bracket needs sixteen teams; more than sixty would make the season and the saves of a
// long career larger than the game is built for.
inline constexpr size_t kLeastTeams = 16;
inline constexpr size_t kMostTeams = 60;
// A team from a file with fewer players gets generated ones up to this: a starter and a
// substitute for every place of the starting five.
inline constexpr size_t kLeastRosterPlayers = 10;
inline constexpr size_t kMostRosterPlayers = 40;
inline constexpr size_t kMostTeamNameBytes = 100;
inline constexpr size_t kMostIDBytes = 64;
// The shipped logos, "Logos/0" to "Logos/29".
inline constexpr int kLogoCount = 30;
inline constexpr int kYoungestAge = 15;
inline constexpr int kOldestAge = 60;
inline constexpr int kLongestContract = 10;
inline constexpr int kHighestSalary = 100'000'000;
inline constexpr int kLastWeek = 1'000;
inline constexpr size_t kMostScheduledMatches = 100'000;
// Far above a 60-team league with its schedule (about 2 MB).
inline constexpr size_t kMostFileBytes = size_t{16} << 20;

struct PlayerEntry {
    // Optional in the file; a player without one gets a fresh ID.
    std::optional<std::string> id;
    std::string firstName;
    std::string lastName;
    int age = 0;
    std::string position;
    Potential potential = Potential::Starter;
    // In the order of the position's skills.
    std::vector<PlayerSkill> skills;
    int contractYears = 0;
    int salary = 0;
    // Optional: drawn when absent, as for a generated player.
    std::optional<int> portrait;
    // Optional, with the values a new player has.
    int minutes = 0;
    float scouted = 0.0f;
    std::optional<int> startSeasonRating;
    bool tradingBlock = false;
};

struct PickEntry {
    std::optional<std::string> id;
    int round = 1;
    int number = 1;
};

struct TeamEntry {
    std::string name;
    std::string abbreviation;
    std::string primaryColour;
    std::string secondaryColour;
    int logo = 0;
    std::vector<PlayerEntry> players;
    // Absent in every team: the picks are handed out as a new game hands them out.
    std::optional<std::vector<PickEntry>> draftPicks;
};

// One scheduled match; teams by their index in the file's team list.
struct MatchEntry {
    int id = 0;
    int week = 1;
    int home = 0;
    int away = 0;
};

struct SeasonEntry {
    // 0 for the first season (the file says 1).
    int number = 0;
    // The league's standings order at the season's start (ties keep it), as team indices.
    std::optional<std::vector<int>> order;
    // The season's schedule; absent, a new game draws one.
    std::vector<MatchEntry> schedule;
};

struct LeagueFile {
    std::string name;
    std::vector<TeamEntry> teams;
    std::optional<SeasonEntry> season;
    // The league was changed in the league editor.
    bool edited = false;
};

struct LeagueFileRead {
    LeagueFile league;
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Reads and checks a league file's text; `fileName` names it in every refusal.
LeagueFileRead ReadText(std::string_view text, const std::string& fileName, const Config& config);
// The same from a file, refused before it is read when it is no regular file or larger than
// kMostFileBytes.
LeagueFileRead ReadFile(const std::string& path, const Config& config);

// The text of a league file, one player or match a line.
std::string WriteText(const LeagueFile& league);

// The league being played, as a league file: the teams by ID with their rosters and picks, the
// season number, and, when no match of the regular season has been played yet, its schedule.
LeagueFile FromGame(GameContext& context);
// Writes FromGame to `path` (atomically); the error, or empty.
std::string Export(GameContext& context, const std::string& path);

// The records of the file's league: the teams (IDs in file order, the list in the season's
// order; rosters topped up to kLeastRosterPlayers from generated players, which draws from the
// shared generator), the schedule and the season number. Nothing of the game changes.
struct BuiltLeague {
    TeamList teams;
    MatchList schedule;
    int season = 0;
    bool edited = false;
};
BuiltLeague Build(const LeagueFile& league, const Config& config);

// A league of `teamCount` teams (kLeastTeams to kMostTeams) of fictional clubs with generated
// squads rated around 50 to 75, for trying sizes the shipped league does not have. Draws from
// the shared generator.
LeagueFile Generate(size_t teamCount);

// Makes the file's league the game's new league, as reading the authored league file does for
// a new game: the teams and players (rosters topped up to kLeastRosterPlayers from generated
// players), the draft picks, the season number and the schedule the next start plays. The
// user's team is picked afterwards, as usual.
void Install(GameContext& context, const LeagueFile& league);

// Reads `path` and installs it; the refusal, or empty. A refused file changes nothing.
std::string StartFromFile(GameContext& context, const std::string& path);

}  // namespace league_file
}  // namespace cw
