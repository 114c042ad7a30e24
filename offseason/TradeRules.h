#pragma once

namespace cw {

// How a computer team judges a trade the user puts to it. The trading system's verdict, the
// trade screen and the headless autopilot all ask these, so the partner answers alike wherever
// the trade is put together.
namespace TradeRules {

// What the partner's side must be worth at most: what it receives, raised by the user's
// negotiator (his factor is below 1 when he bargains the partner down).
inline float RequiredValue(int receivedValue, float negotiatorFactor) {
    return negotiatorFactor * static_cast<float>(receivedValue);
}

// The value test: the partner gives no more than it requires back. `sentValue` is what the user
// sends, `receivedValue` what the partner sends in return.
inline bool ValueAccepted(int sentValue, int receivedValue, float negotiatorFactor) {
    return RequiredValue(receivedValue, negotiatorFactor) <= static_cast<float>(sentValue);
}

enum class Verdict { Accept, OverSalaryCap, ValueTooLow };

struct Judgement {
    Verdict verdict;
    // How far the willingness bar is filled: 1 when the partner accepts.
    float fill;
};

// The whole judgement of a trade with assets on both sides: the partner's payroll first, then
// the value.
Judgement Judge(int sentValue, int receivedValue, float negotiatorFactor,
                bool partnerPayrollAllowed);

}  // namespace TradeRules

}  // namespace cw
