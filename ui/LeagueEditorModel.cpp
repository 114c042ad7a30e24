/*
 * Edits the league's live teams and players on behalf of a screen. A change passes the mode check
 * first and then its own checks, and only after the last of them does it write, so a refusal
 * leaves the league as it was. Refuse stores the reason, while Changed marks the league as edited,
 * clears the reason and runs Refresh. Both end in OnChanged, after which a listener can read the
 * outcome from Problem().
 */
#include "ui/LeagueEditorModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/ConfigManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/PositionConfig.h"
#include "model/Player.h"
#include "model/PlayerSkill.h"
#include "model/Team.h"
#include "persistence/CustomLeague.h"
#include "season/LeagueSystem.h"

namespace cw {

namespace {

// A team keeps at least a starting five.
constexpr size_t kLeastPlayersLeft = 5;

// Takes '#' and exactly six hex digits, in capitals or small letters. The cast matters because
// isxdigit is undefined for a negative char.
bool IsColour(const std::string& text) {
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

bool IsAbbreviation(const std::string& text) {
    return text.size() >= 2 && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The limit counts bytes, so a letter outside ASCII uses up more than one in UTF-8. A name of
// spaces alone is refused, as is one with a control character such as a tab or line break.
bool IsName(const std::string& text, size_t mostBytes) {
    return !text.empty() && text.size() <= mostBytes &&
           text.find_first_not_of(' ') != std::string::npos &&
           std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

// Nothing is read here: until the first Refresh there are no teams and nobody is chosen.
LeagueEditorModel::LeagueEditorModel(GameContext& context) : _context(context) {}

// The choices are checked against the league by pointer. A team that is gone gives way to the
// first one, and the player is then dropped so that the roster check below picks from the new
// team. With no teams, or an empty roster, the choice is null.
void LeagueEditorModel::Refresh() {
    _teams = _context.League().TeamsByID();
    if (!_team || std::find(_teams.begin(), _teams.end(), _team) == _teams.end()) {
        _team = _teams.empty() ? nullptr : _teams.front();
        _player = nullptr;
    }
    const PlayerList roster = Roster();
    if (!_player || std::find(roster.begin(), roster.end(), _player) == roster.end()) {
        _player = roster.empty() ? nullptr : roster.front();
    }
    OnChanged.Raise();
}

void LeagueEditorModel::SetEditorMode(bool on) {
    _editorMode = on;
    _problem.clear();
    OnChanged.Raise();
}

// An edited league has the first say, whether the mode is on or off, because the mark outlasts the
// mode.
std::string LeagueEditorModel::ModeText() const {
    if (LeagueEdited()) {
        return "Editor mode: this league has been edited, and its saves say so.";
    }
    return _editorMode ? "Editor mode is on: the first change marks this league as edited for "
                         "good, and its saves will say so."
                       : "Editor mode is off: turn it on to change teams and players.";
}

bool LeagueEditorModel::LeagueEdited() const {
    return _context.Game().IsEditedLeague();
}

// Clearing the player makes Refresh choose the first of the new roster. An unknown ID keeps both
// choices and only clears the problem.
void LeagueEditorModel::ChooseTeam(int teamID) {
    for (const TeamPtr& team : _teams) {
        if (team->GetTeamID() == teamID) {
            _team = team;
            _player = nullptr;
        }
    }
    _problem.clear();
    Refresh();
}

PlayerList LeagueEditorModel::Roster() const {
    return _team ? _team->GetPlayersFromTeam() : PlayerList();
}

// Looks in the chosen team's roster only, so the ID of a player elsewhere leaves the choice as it
// is.
void LeagueEditorModel::ChoosePlayer(const std::string& playerID) {
    for (const PlayerPtr& player : Roster()) {
        if (player->GetPlayerID() == playerID) {
            _player = player;
        }
    }
    _problem.clear();
    OnChanged.Raise();
}

// Returns false so that a check can refuse and leave its method in one statement.
bool LeagueEditorModel::Refuse(std::string problem) {
    _problem = std::move(problem);
    OnChanged.Raise();
    return false;
}

bool LeagueEditorModel::Allowed() {
    if (!_editorMode) {
        return Refuse("Turn the editor mode on to change the league.");
    }
    return true;
}

// To be called once the change is written. The problem is cleared before Refresh because Refresh
// raises OnChanged, and listeners would otherwise still read the old reason.
void LeagueEditorModel::Changed() {
    _context.Game().SetEditedLeague(true);
    _problem.clear();
    Refresh();
}

bool LeagueEditorModel::ChangeTeam(const std::string& name, const std::string& abbreviation,
                                   const std::string& primaryColour,
                                   const std::string& secondaryColour) {
    if (!Allowed() || !_team) {
        return false;
    }
    if (!IsName(name, league_file::kMostTeamNameBytes)) {
        return Refuse(fmt::format("A team's name has 1 to {} characters.",
                                  league_file::kMostTeamNameBytes));
    }
    if (!IsAbbreviation(abbreviation)) {
        return Refuse("An abbreviation has 2 to 4 capital letters or digits.");
    }
    if (!IsColour(primaryColour) || !IsColour(secondaryColour)) {
        return Refuse("A colour is written #RRGGBB, as #1F4E9C.");
    }
    // The team itself is skipped, so it may keep its name while only its colours change. The
    // comparison is exact: names that differ in capitals count as different.
    for (const TeamPtr& other : _teams) {
        if (other == _team) {
            continue;
        }
        if (other->GetTeamName() == name) {
            return Refuse(fmt::format("{} is the name of another team.", name));
        }
        if (other->GetTeamAbbreviation() == abbreviation) {
            return Refuse(fmt::format("{} is the abbreviation of {}.", abbreviation,
                                      other->GetTeamName()));
        }
    }
    _team->Rename(name);
    // The logo number is not edited here; the remainder brings it below kLogoCount, so with a
    // count of 10 logo 12 becomes 2.
    _team->SetLook(abbreviation, primaryColour, secondaryColour,
                   _team->GetLogoNumber() % league_file::kLogoCount);
    Changed();
    return true;
}

bool LeagueEditorModel::ChangePlayer(const std::string& firstName, const std::string& lastName,
                                     int age, const std::string& position, Potential potential) {
    if (!Allowed() || !_player) {
        return false;
    }
    if (!IsName(firstName, 100) || !IsName(lastName, 100)) {
        return Refuse("A player's names have 1 to 100 characters each.");
    }
    if (age < league_file::kYoungestAge || age > league_file::kOldestAge) {
        return Refuse(fmt::format("A player is {} to {} years old.", league_file::kYoungestAge,
                                  league_file::kOldestAge));
    }
    // The position has to be known to the current configuration before the player is given it and
    // rated for it.
    if (_context.Configuration().GetCurrentConfig().PositionConfig.GetPosition(position) ==
        nullptr) {
        return Refuse(fmt::format("{} is no position.", position));
    }
    _player->Rename(firstName, lastName);
    _player->SetAge(age);
    _player->SetPosition(position);
    _player->AssignPotential(potential);
    // Rating and trade value are worked out again only after age, position and potential are all
    // set, so that neither is left over from the old player.
    _player->CalculateRatingForPosition();
    _player->CalculateTradeValue();
    Changed();
    return true;
}

bool LeagueEditorModel::ChangeSkill(Skill skill, int rating) {
    if (!Allowed() || !_player) {
        return false;
    }
    if (rating < kLowestRating || rating > kHighestRating) {
        return Refuse(fmt::format("A skill is rated {} to {}.", kLowestRating, kHighestRating));
    }
    // Held by reference, so replacing the entry found changes the player's own skill. Only a skill
    // he already has can be rated; none is added.
    std::vector<PlayerSkill>& skills = _player->GetSkills();
    const auto found = std::find_if(skills.begin(), skills.end(), [skill](const PlayerSkill& held) {
        return held.GetSkill() == skill;
    });
    if (found == skills.end()) {
        return Refuse(fmt::format("{} is no skill of a {}.", SkillName(skill),
                                  _player->GetPosition()));
    }
    *found = PlayerSkill(skill, rating);
    _player->CalculateRatingForPosition();
    _player->CalculateTradeValue();
    Changed();
    return true;
}

// Both rosters are checked before either is touched, so a refused move cannot leave the player
// without a team.
bool LeagueEditorModel::MovePlayer(int toTeamID) {
    if (!Allowed() || !_player || !_team) {
        return false;
    }
    const TeamPtr to = _context.League().GetTeam(toTeamID);
    if (!to || to == _team) {
        return Refuse("Choose another team of the league to move him to.");
    }
    // Counts the roster before the move: with 6 players one may go and 5 remain, with 5 the move
    // is refused.
    if (_team->GetPlayersFromTeam().size() <= kLeastPlayersLeft) {
        return Refuse(fmt::format("{} would have fewer than {} players.", _team->GetTeamName(),
                                  kLeastPlayersLeft));
    }
    if (to->GetPlayersFromTeam().size() >= league_file::kMostRosterPlayers) {
        return Refuse(fmt::format("{} has {} players already, as many as a roster may have.",
                                  to->GetTeamName(), league_file::kMostRosterPlayers));
    }
    const PlayerPtr player = _player;
    _team->RemovePlayer(player);
    to->AddPlayer(player);
    to->EmptyLineup();
    // He stays chosen, now in his new team.
    _team = to;
    // Runs after the chosen team has been switched: Refresh looks for the player in that team's
    // roster, and in the old one it would miss him and choose somebody else.
    Changed();
    return true;
}

}  // namespace cw
