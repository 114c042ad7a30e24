#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "model/RuleSet.h"

namespace cw {

class GameContext;

// What the set-up of a new game shows: nothing until a team is chosen, then its summary (rating,
// payroll against the cap, what the media expect, its first two draft picks, its best players),
// and what the choice and start controls do. The screen copies it into widgets and redraws on
// OnChanged.
class SetupModel {
public:
    static constexpr int kBestPlayerRows = 5;
    static constexpr int kDraftPickRows = 2;

    explicit SetupModel(GameContext& context);

    // A new game's choice: no team shown, the start control off. Raises OnChanged.
    void Reset();
    // Shows the chosen team's summary and turns the start control on. Raises OnChanged.
    void ShowTeam(const TeamPtr& team);
    engine::Event<> OnChanged;

    bool HasTeam() const { return _hasTeam; }
    bool CanSelectTeam() const;
    bool CanStartGame() const { return _canStart; }

    const std::string& TeamName() const { return _teamName; }
    const std::string& TeamLogo() const { return _teamLogo; }
    const std::string& RatingMarkup() const { return _rating; }
    const std::string& SalaryMarkup() const { return _salary; }
    const std::string& MediaExpectationMarkup() const { return _mediaExpectation; }
    // The texts of the team's first two picks; a pick the team does not hold is empty and its
    // row hidden.
    const std::vector<std::string>& DraftPickMarkups() const { return _draftPicks; }
    // The best-rated players, best first, at most five.
    const PlayerList& BestPlayers() const { return _bestPlayers; }

    // The rules the new league will play under: the two choices in the order shown, each with
    // its line, "Realistic" chosen until the user picks the other.
    struct RulesOption {
        RuleSetKind kind;
        std::string label;
        std::string description;
    };
    std::vector<RulesOption> RulesOptions() const;
    RuleSetKind ChosenRules() const { return _chosenRules; }
    // Raises OnChanged.
    void ChooseRules(RuleSetKind kind);

    void PressSelectTeam();
    void PressRandomTeam();
    // Puts the league under the chosen rules, builds the first season's schedule (so that the
    // game points at the user's first match) and starts the game; one game per choice, so the control stays off until the next choice.
    void PressStartGame();

    static std::string RatingText(int averageRating);
    static std::string SalaryText(int payroll, int salaryCap);
    static std::string MediaExpectationText(int place);
    static std::string DraftPickText(int round, int pick);
    // The team's place (from 0) among the teams ordered by average rating, best first; equal
    // ratings keep the given order.
    static int RatingPlace(const Team& team, const TeamList& teams);

private:
    GameContext& _context;
    bool _hasTeam = false;
    bool _canStart = false;
    std::string _teamName;
    std::string _teamLogo;
    std::string _rating;
    std::string _salary;
    std::string _mediaExpectation;
    std::vector<std::string> _draftPicks;
    PlayerList _bestPlayers;
    RuleSetKind _chosenRules = RuleSetKind::Realistic;
};

}  // namespace cw
