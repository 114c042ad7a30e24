#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

class GameContext;

// The player search without its widgets: the seven selectors and two number inputs, the search
// itself and the result rows. The view copies it into widgets and redraws on OnChanged.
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
    };

    explicit PlayerSearchModel(GameContext& context);

    // The screen opens: the maximum selectors go to their last option, then the search runs.
    void Open();
    void Select(Filter filter, size_t option);
    void SetStatInput(int which, std::string text);
    // The search control.
    void SearchPlayers();
    void PressResult(size_t index) const;

    const Selector& GetSelector(Filter filter) const { return _selectors[Index(filter)]; }
    const std::string& StatInput(int which) const { return _statInputs[which == 2 ? 1 : 0]; }
    const std::vector<Row>& Results() const { return _results; }
    bool NoPlayersFoundShown() const { return _noPlayersFound; }

    // The steps of a search, each keeping the players that pass.
    PlayerList FilterPosition(const PlayerList& players) const;
    PlayerList FilterOverall(const PlayerList& players) const;
    PlayerList FilterAge(const PlayerList& players) const;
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
    std::vector<Row> _results;
    bool _noPlayersFound = true;
};

}  // namespace cw
