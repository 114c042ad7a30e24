#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "model/Fwd.h"

namespace cw {

// What happened to a player (or between teams) on one day of the league.
enum class TransactionKind : int {
    Trade = 0,
    Signing = 1,
    ReSigning = 2,
    Release = 3,
    DraftPick = 4,
    Injury = 5,
    Retirement = 6,
};

inline constexpr int kTransactionKindCount = 7;

// "Trade", "Signing", ...: the label the news feed and the log show.
std::string_view TransactionKindText(TransactionKind kind);

// One entry of the league's transactions and news log. A player is remembered by ID and name, so
// the entry still reads right after he has left the league.
struct Transaction {
    // Passed as the season or the week by a caller that cannot know the date (model code): the
    // log dates the entry with the game state's season, stage and week when it takes it.
    static constexpr int kNow = -1;

    int Kind = 0;
    int Season = kNow;
    int Stage = kNow;
    int Week = kNow;
    std::string PlayerID;
    std::string PlayerName;
    // The team the entry is about: the one a player joins, re-signs with, leaves or is drafted by.
    int TeamID = -1;
    // The other side: the team a traded player left; -1 when there is none.
    int OtherTeamID = -1;
    // What the kind alone does not say: "pick 12", "age 40", the length of a contract.
    std::string Detail;

    TransactionKind GetKind() const { return static_cast<TransactionKind>(Kind); }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("Kind", Kind);
        v("Season", Season);
        v("Stage", Stage);
        v("Week", Week);
        v("PlayerID", PlayerID);
        v("PlayerName", PlayerName);
        v("TeamID", TeamID);
        v("OtherTeamID", OtherTeamID);
        v("Detail", Detail);
    }
};

// The one door into the log for every system that moves a player: trades, signings,
// re-signings, releases, draft picks, injuries and retirements. The league's chronicle listens
// and keeps the entries (in the save); without a listener an entry goes nowhere. Nothing here
// draws from the shared generator.
class TransactionLog {
public:
    static inline engine::Event<const Transaction&> OnLogged;
};

void LogTransaction(const Transaction& entry);
void LogTransaction(TransactionKind kind, int season, int week, const Player* player, int teamID,
                    int otherTeamID = -1, std::string detail = {});

}  // namespace cw
