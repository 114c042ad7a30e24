#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "ui/StoreFallback.h"

namespace cw {

class GameContext;

// One line of the off-season's expiring contracts: a player of the user's team and either what
// he asks to stay (the user decides) or what the automatic extension decided for him.
struct ResignRow {
    PlayerPtr player;
    std::string portrait;
    std::string name;
    std::string position;
    std::string ageText;
    std::string ratingText;
    // His salary now.
    std::string salaryText;
    // "Asks $7.7M" (a season), "Re-signed: $6.1M, 3 years", "Leaves".
    std::string decisionText;
    // The user's two controls, shown only when he decides.
    bool canResign = false;
    bool canLetGo = false;
};

// The off-season step for the user's expiring contracts, on the play tab beside the free agency.
// Under rules that leave the decision to the user, it lists his players on their last year with
// what each asks: the re-sign control opens the contract talks for the player, the let-go
// control lets him leave at once, and the checklist waits until none is left. Under rules whose
// extension decides for him, it shows what the extension did at the regular season's end: who
// was re-signed, for what and how long, and who leaves when the new season starts.
class ResignModel {
public:
    // Reads nothing yet: a screen makes its model while the scene is still being built.
    ResignModel(GameContext& context, ScreenAvailability hasScreen);

    static constexpr std::string_view kTitle = "Expiring contracts";
    static constexpr std::string_view kDecideCaption =
        "Re-sign each player through the contract talks or let him go";
    static constexpr std::string_view kOutcomeCaption =
        "What the automatic extension decided; whoever leaves goes at the season start";
    static constexpr std::string_view kNoneText = "No expiring contracts this off-season";
    // He leaves the league's teams when the new season starts.
    static constexpr std::string_view kLeavesText = "Leaves";

    engine::Event<> OnChanged;

    bool UserDecides() const;
    std::string_view Caption() const;
    const std::vector<ResignRow>& Rows() const { return _rows; }

    // Reads the user's team again.
    void Refresh();
    // The talks for the player of that row (an overlay); nothing when the user does not
    // decide, or the talks' screen is missing.
    void PressResign(size_t row);
    // The player of that row leaves the team now and waits among the unattached players.
    void PressLetGo(size_t row);
    // The row itself: the player's screen (an overlay), when the build has one.
    void PressPlayer(size_t row);

private:
    void AddDecisionRows(const Team& team);
    void AddOutcomeRows(const Team& team);

    GameContext& _context;
    ScreenAvailability _hasScreen;
    std::vector<ResignRow> _rows;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
