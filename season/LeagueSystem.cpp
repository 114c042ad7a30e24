#include "season/LeagueSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ConfigManager.h"
#include "core/SquadCreator.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "model/Team.h"
#include "offseason/DraftPick.h"

namespace cw {

namespace {

// The pick numbering runs between 1 and this number whatever the configured round size.
constexpr int kLastPickNumberInRound = 30;

// One team line of the league file.
struct TeamLine {
    std::string name;
    int rating = 0;
};

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A decimal integer with optional sign and surrounding white space; anything else, including a
// number out of range, reads as 0.
int ParseRating(std::string_view field) {
    std::string_view digits = TrimBlanks(field);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            return 0;
        }
    }
    int rating = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, rating);
    if (digits.empty() || error != std::errc() || stop != end) {
        return 0;
    }
    return rating;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
}

// Reads every line before anything is built, so that a bad line leaves the league untouched.
std::optional<std::vector<TeamLine>> ParseLeagueText(std::string_view text,
                                                     const std::string& fileName,
                                                     std::string& error) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<TeamLine> teams;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            // A line feed after the last team leaves one empty piece, which is no team.
            if (line.empty() && i + 1 == lines.size()) {
                continue;
            }
            error =
                fmt::format("{}, line {}: expected \"team name,rating\" but the line has no comma",
                            fileName, i + 1);
            return std::nullopt;
        }
        const std::string_view rest = line.substr(comma + 1);
        teams.push_back(
            {std::string(line.substr(0, comma)), ParseRating(rest.substr(0, rest.find(',')))});
    }
    if (teams.empty()) {
        error = fmt::format("{}: the league file holds no teams", fileName);
        return std::nullopt;
    }
    return teams;
}

TeamList BuildTeams(const std::vector<TeamLine>& lines, bool isDummy) {
    TeamList teams;
    teams.reserve(lines.size());
    // One creator for the whole reading; it holds no state of its own.
    const SquadCreator creator;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int id = static_cast<int>(i);
        if (isDummy) {
            teams.push_back(std::make_shared<Team>(id, lines[i].name));
        } else {
            teams.push_back(std::make_shared<Team>(id, lines[i].name, lines[i].rating,
                                                   creator.CreateSquad(id, lines[i].rating)));
        }
    }
    return teams;
}

}  // namespace

TeamsReadResult LeagueSystem::ReadTeamsFromFile(bool isDummy) {
    const std::string& path = ConfigManager::Current().LeagueFile;
    if (path.empty()) {
        TeamsReadResult result{{}, "No league file is configured"};
        engine::Log::Error(result.error);
        return result;
    }
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        TeamsReadResult result{{}, fmt::format("League file {} not found", path)};
        engine::Log::Error(result.error);
        return result;
    }
    return ReadTeamsFromText(*text, engine::Resources::Resolve(path).value_or(path), isDummy);
}

TeamsReadResult LeagueSystem::ReadTeamsFromText(const std::string& text,
                                                const std::string& fileName, bool isDummy) {
    TeamsReadResult result;
    const std::optional<std::vector<TeamLine>> lines =
        ParseLeagueText(text, fileName, result.error);
    if (!lines) {
        engine::Log::Error(result.error);
        return result;
    }
    TeamList teams = BuildTeams(*lines, isDummy);
    if (!isDummy) {
        DistributeDraftPicks(teams);
    }
    _teams = std::move(teams);
    result.teams = _teams;
    return result;
}

void LeagueSystem::DistributeDraftPicks(const TeamList& teams) {
    const int rounds = ConfigManager::Current().DraftRounds;
    // The number runs on across rounds: up in odd rounds, down in even ones.
    int number = 1;
    for (int round = 1; round <= rounds; ++round) {
        const bool oddRound = round % 2 == 1;
        for (const TeamPtr& team : teams) {
            team->AddDraftPick(std::make_shared<DraftPick>(round, number));
            if (oddRound) {
                if (number == kLastPickNumberInRound) {
                    break;
                }
                ++number;
            } else {
                if (number == 1) {
                    break;
                }
                --number;
            }
        }
    }
}

const TeamList& LeagueSystem::GetTeams() {
    std::stable_sort(_teams.begin(), _teams.end(), [](const TeamPtr& a, const TeamPtr& b) {
        return a->GetCurrentSeasonStats().GetWinPercentage() >
               b->GetCurrentSeasonStats().GetWinPercentage();
    });
    return _teams;
}

TeamPtr LeagueSystem::GetTeam(int id) const {
    for (const TeamPtr& team : _teams) {
        if (team->GetTeamID() == id) {
            return team;
        }
    }
    engine::Log::Warning(fmt::format("No team found with id {}", id));
    return nullptr;
}

void LeagueSystem::SetTeams(TeamList teams, int nextMatchIndex, MatchList matches) {
    _teams = std::move(teams);
    for (const TeamPtr& team : _teams) {
        team->ResetEventsFromLoad();
    }
    _seasonMatches = std::move(matches);
    _nextMatchIndex = nextMatchIndex;
}

}  // namespace cw
