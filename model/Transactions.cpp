/*
 * Turns a roster event into a Transaction and raises it on TransactionLog::OnLogged, the long
 * overload filling the entry and handing it to the short one.
 */
#include "model/Transactions.h"

#include <utility>

#include "model/Player.h"

namespace cw {

std::string_view TransactionKindText(TransactionKind kind) {
    switch (kind) {
        case TransactionKind::Trade: return "Trade";
        case TransactionKind::Signing: return "Signing";
        case TransactionKind::ReSigning: return "Re-signing";
        case TransactionKind::Release: return "Release";
        case TransactionKind::DraftPick: return "Draft pick";
        case TransactionKind::Injury: return "Injury";
        case TransactionKind::Retirement: return "Retirement";
    }
    // Reached only by a value outside the enumerators, which GetKind() can produce because it
    // casts a stored int unchecked.
    return "News";
}

void LogTransaction(const Transaction& entry) {
    TransactionLog::OnLogged.Raise(entry);
}

void LogTransaction(TransactionKind kind, int season, int week, const Player* player, int teamID,
                    int otherTeamID, std::string detail) {
    Transaction entry;
    entry.Kind = static_cast<int>(kind);
    entry.Season = season;
    entry.Week = week;
    // Without a player both strings stay empty. Stage is not set here either, so it stays kNow.
    if (player != nullptr) {
        entry.PlayerID = player->GetPlayerID();
        entry.PlayerName = player->GetFullName();
    }
    entry.TeamID = teamID;
    entry.OtherTeamID = otherTeamID;
    entry.Detail = std::move(detail);
    LogTransaction(entry);
}

}  // namespace cw
