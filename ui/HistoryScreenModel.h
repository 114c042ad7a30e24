#pragma once

#include <string>
#include <vector>

#include "model/Fwd.h"
#include "season/LeagueHistory.h"

namespace cw {

class GameContext;

// The league's history screen without its widgets: one card per finished season, newest first,
// with the final, the user's season, the awards and who retired. A player still in the league
// opens his screen from the card; one who has left is a name only.
class HistoryScreenModel {
public:
    struct PlayerLine {
        // "Pavel Ahlberg (Ashcombe Harriers) 27.4"
        std::string text;
        PlayerPtr player;
    };

    struct SeasonCard {
        std::string title;
        std::string championName;
        std::string championLogo;
        // "beat Redcliff Embers 4-2"
        std::string finalText;
        // "Yarrowby Yaks: 48-34, seed 4, Semi-final"
        std::string userText;
        PlayerLine mvp;
        PlayerLine topScorer;
        PlayerLine topPasser;
        PlayerLine topRebounder;
        // The chronicle's awards; "-" lines for a season from before they were given.
        PlayerLine rookie;
        PlayerLine defender;
        PlayerLine improved;
        // "First team: A, B, C, D, E"
        std::string firstTeam;
        std::string secondTeam;
        // "Retired (12): Jon Ames (41), Teo Brand (40), ... and 6 more"; "Retired: nobody"
        std::string retiredText;
    };

    static constexpr const char* kEmptyText =
        "No season has been finished yet. Each season's champion, awards and retirements are "
        "written here when it ends.";

    // How many of a season's retired players a card names.
    static constexpr size_t kRetiredNamed = 6;

    explicit HistoryScreenModel(GameContext& context);

    static std::string RetiredText(std::vector<HistoryPlayer> retired);

    // Reads the league's history again.
    void Refresh();
    const std::vector<SeasonCard>& Cards() const { return _cards; }
    bool IsEmpty() const { return _cards.empty(); }

    // Opens the player screen for a card's award winner, when he is still in the league.
    void PressPlayer(const PlayerLine& line) const;

private:
    PlayerLine Line(const HistoryPlayer& player, const char* unit) const;
    std::string TeamName(int teamID) const;

    GameContext& _context;
    std::vector<SeasonCard> _cards;
};

}  // namespace cw
