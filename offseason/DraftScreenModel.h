#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "offseason/DraftClass.h"
#include "offseason/DraftOrderItemWrapper.h"

namespace cw {

class GameContext;

// One row of the draft order as the screen lays it out.
struct DraftOrderRow {
    bool shown = false;
    std::string pickText;
    std::string teamName;
    // The authored text size and letter spacing: two-digit picks are set smaller and tighter.
    int fontSize = 280;
    int characterSpacing = 0;
};

// One prospect row: what the user sees of him at the accuracy he is scouted to.
struct DraftProspectRow {
    PlayerPtr player;
    std::string portrait;
    std::string name;
    std::string position;
    std::string ratingText;
    std::string potentialText;
    std::string ageText;
};

// The draft screen: the order still to come, the class ranked best first, the commentary of the
// last pick and the controls that move the draft on. It follows the draft system's events from
// the moment it is made, so it shows the right state whenever the user opens it.
class DraftScreenModel {
public:
    static constexpr int kOrderRows = 10;
    static constexpr std::string_view kTextBeforeDraft =
        "The draft is about to begin. Scout the prospects and make your pick when you are on the "
        "clock.";
    static constexpr std::string_view kTextAfterPick =
        "With the {{pickNumber}} pick, {{teamName}} select {{playerData}}.";
    static constexpr std::string_view kTextAfterDraft =
        "The draft is complete. Your new players have joined the roster.";

    explicit DraftScreenModel(GameContext& context);

    // Raised after every change of what the screen shows.
    engine::Event<> OnChanged;

    // The screen is shown: the prospect rows are taken from the class the draft holds now, so a
    // class made before the screen existed (the game's first one) is shown as well.
    void Show();
    // With no order given the league's order is asked for (which also arrives as an event).
    void SetDetails();
    void SetDetails(const DraftOrderPtr& order);
    void SetDraftClassPlayers(const DraftClassPtr& draftClass);
    void RefreshDraftView(const PlayerPtr& player, const TeamPtr& team, int pick);
    void UpdateRoundText(int round);
    void SetEndGraphics();

    // "#7" at size 280 and spacing 0; "#12" at size 220 and spacing -10.
    static DraftOrderRow MakeOrderRow(const DraftOrderItemWrapper& entry);
    static DraftProspectRow MakeProspectRow(const PlayerPtr& player, float scoutBonus);
    // The commentary of a pick: the after-pick text with its three tokens filled.
    static std::string PickCommentary(std::string_view text, const Player& player,
                                      std::string_view teamName, int pick);

    const std::vector<DraftOrderRow>& OrderRows() const { return _orderRows; }
    const std::vector<DraftProspectRow>& ProspectRows() const { return _prospectRows; }
    const std::string& Commentary() const { return _draftInfoText; }
    const std::string& RoundText() const { return _roundText; }
    // Who is on the clock, in words; empty once the draft is over.
    std::string ClockText() const;
    bool IsCloseEnabled() const { return _closeEnabled; }
    // The simulate controls work while a class is being drafted.
    bool AreSimulateControlsEnabled() const;

    // The long steps run behind the doors.
    void PressSimUntilMyPick();
    void PressSimEntireDraft();
    void PressSimNextPick();
    // Opens the prospect screen over the draft screen.
    void PressProspect(int row);
    void PressClose();

private:
    void DrawOrderRows(const DraftOrder& picks);
    // Makes every pick still to come and ends the draft.
    void FinishDraft();
    void Changed() { OnChanged.Raise(); }

    GameContext& _context;
    DraftOrderPtr _draftOrderItemWrappers;
    std::vector<DraftOrderRow> _orderRows;
    std::vector<DraftProspectRow> _prospectRows;
    std::string _draftInfoText;
    std::string _roundText;
    bool _closeEnabled = false;
    bool _ended = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
