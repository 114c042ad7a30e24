#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/StoryTable.h"

namespace cw {

class GameContext;

// The player search without its widgets: the seven selectors, two number inputs and a name
// search, the search itself and the result table, sortable by any column (best-rated first
// until the user chooses), and the picking of two results to compare. The view copies it into
// widgets and redraws on OnChanged.
class PlayerSearchModel {
public:
    static constexpr size_t kResultRows = 20;
    static constexpr const char* kAnyOption = "Any";
    // The age selectors offer AutoFillAgeRange's numbers from kMinAgeOption up to kMaxAgeOption.
    static constexpr int kMinAgeOption = 18;
    static constexpr int kMaxAgeOption = 50;
    static constexpr int kMaxRatingOption = 99;

    enum class Filter {
        Position,
        OverallMinimum,
        OverallMaximum,
        AgeMinimum,
        AgeMaximum,
        Stat1,
        Stat2
    };
    static constexpr size_t kFilterCount = 7;

    struct Selector {
        std::vector<std::string> options;
        size_t selected = 0;
        const std::string& Text() const { return options[selected]; }
    };

    // A result: "{name} <size=75%>({position})", then rating, age and the latest season's mean
    // points, assists and rebounds; pressing it opens the player.
    // Rating and age come first; the season's means from here on.
    static constexpr size_t kFirstPerGameValue = 2;
    struct Row {
        std::string title;
        std::vector<float> stats;
        PlayerPtr player;
        std::string team;
    };

    // The result table's columns.
    enum Column : int {
        kName = 0,
        kTeam,
        kPosition,
        kRating,
        kAge,
        kPoints,
        kAssists,
        kRebounds,
        kColumnCount
    };

    explicit PlayerSearchModel(GameContext& context);

    // The screen opens: the maximum selectors go to their last option, then the search runs.
    void Open();
    void Select(Filter filter, size_t option);
    void SetStatInput(int which, std::string text);
    // Keeps the players whose full name holds the text, whatever its case; blank keeps all.
    void SetNameInput(std::string text);
    const std::string& NameInput() const { return _nameInput; }
    // The search control.
    void SearchPlayers();
    // Opens the player; while two players are being picked for the comparison, picks him.
    void PressResult(size_t index);

    // A header press: the search is ordered by that column (figures highest first, texts from
    // A; the same column again turns it round) before the best twenty are kept.
    void PressSort(int column);
    int SortColumn() const { return _sortColumn; }
    bool SortDescending() const { return _sortDescending; }
    // The results as the table shows them: player, team, position, rating, age and the
    // season's points, assists and rebounds a game.
    StoryTable Table() const;

    // The compare control: the next two results pressed open side by side; a second press
    // before that gives the picking up.
    void PressCompare();
    bool IsPickingToCompare() const { return _picking; }
    const PlayerPtr& FirstToCompare() const { return _firstToCompare; }
    // What the user is asked while picking, empty otherwise.
    std::string ComparePrompt() const;

    const Selector& GetSelector(Filter filter) const { return _selectors[Index(filter)]; }
    const std::string& StatInput(int which) const { return _statInputs[which == 2 ? 1 : 0]; }
    const std::vector<Row>& Results() const { return _results; }
    bool NoPlayersFoundShown() const { return _noPlayersFound; }

    // The steps of a search, each keeping the players that pass.
    PlayerList FilterPosition(const PlayerList& players) const;
    PlayerList FilterOverall(const PlayerList& players) const;
    PlayerList FilterAge(const PlayerList& players) const;
    PlayerList FilterName(const PlayerList& players) const;
    static PlayerList FilterOnStats(const PlayerList& players, const Selector& stat,
                                    std::string_view input);
    void DisplayPlayers(PlayerList players);
    bool CheckIfFilterOnPosition() const { return GetSelector(Filter::Position).selected != 0; }
    bool CheckIfFilterOnNumber(Filter minimum, Filter maximum) const;
    // The input read as a decimal number; 0 for anything that is not one.
    static float ParseInput(std::string_view text);

    engine::Event<> OnChanged;

private:
    static size_t Index(Filter filter) { return static_cast<size_t>(filter); }
    Selector& Mutable(Filter filter) { return _selectors[Index(filter)]; }
    void ToggleNoPlayersFound(bool status) { _noPlayersFound = status; }

    GameContext& _context;
    std::array<Selector, kFilterCount> _selectors;
    std::array<std::string, 2> _statInputs;
    std::string _nameInput;
    std::vector<Row> _results;
    bool _noPlayersFound = true;
    int _sortColumn = kRating;
    bool _sortDescending = true;
    bool _picking = false;
    PlayerPtr _firstToCompare;
};

}  // namespace cw
