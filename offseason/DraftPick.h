#pragma once

#include <cstddef>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "model/Fwd.h"
#include "offseason/ITradeable.h"

namespace cw {

// A team's right to choose a prospect at one place of the draft; a tradeable asset. The pick
// records neither its holder nor its first owner: it sits in its holder's pick list.
// Create picks with std::make_shared: the events carry the pick itself.
class DraftPick : public ITradeable, public std::enable_shared_from_this<DraftPick> {
public:
    // (holder's team ID, pick)
    static inline engine::Event<int, const TradeablePtr&> OnAddedToTrade;
    static inline engine::Event<const TradeablePtr&> OnTradeOfferReceived;

    // For loading a saved record.
    DraftPick() = default;
    // A fresh ID, the round (from 1) and the number within the round (from 1); computes the
    // trade value.
    DraftPick(int round, int number);

    const std::string& GetPickID() const { return _pickID; }
    int GetRound() const { return _round; }
    int GetPickNumber() const { return _pickNumber; }
    // The draft order by record gives a pick its place before the draft; its value follows.
    void SetPickNumber(int number) {
        _pickNumber = number;
        CalculateTradeValue();
    }
    // The last computed value, possibly negative; CalculateTradeValue reports it clamped at 0.
    int GetStoredTradeValue() const { return _tradeValue; }

    // Overall number from 1: number + PlayersPerDraftRound x (round - 1).
    int GetTotalPickNumber() const;

    // The number the season start hands the team at this place (from 0) of the distribution's
    // order: odd rounds run up from 1, even ones back down to 1, so the first team picks first
    // in round 1 and last in round 2.
    static int DistributedNumber(int round, size_t place, size_t teams);
    // (round, number within the round)
    std::pair<int, int> GetPickData() const { return {_round, _pickNumber}; }
    // "Round {0} - Pick {1}"
    std::string GetPickDataString() const;
    // The trade value of overall pick 1: 450 x total picks + 450.
    int GetFirstPickValue() const;

    int CalculateTradeValue() override;
    std::string GetTradeableID() const override { return _pickID; }
    // Announces the pick with the teamID given, since the pick does not know its holder.
    void AddToTrade(int teamID) override;
    void AddTradeOffer(const TradeOfferPtr& tradeOffer) override;
    const std::vector<TradeOfferPtr>* GetTradeOffers() const override { return &_tradeOffers; }
    void RemoveTradeOffer(const TradeOfferPtr& tradeOffer) override;
    void RemoveTradeOffers() override { _tradeOffers = {}; }

    template <class Visitor>
    void Fields(Visitor& v) {
        v("_pickID", _pickID);
        v("_tradeValue", _tradeValue);
        v("_round", _round);
        v("_pickNumber", _pickNumber);
        v("_tradeOffers", _tradeOffers);
    }

private:
    std::string _pickID;
    int _tradeValue = 0;
    int _round = 0;
    int _pickNumber = 0;
    std::vector<TradeOfferPtr> _tradeOffers;
};

}  // namespace cw
