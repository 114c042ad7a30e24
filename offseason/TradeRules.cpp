#include "offseason/TradeRules.h"

namespace cw::TradeRules {

namespace {

// The share of the required value that the user sends. Nothing required means nothing is
// missing, so the bar is full rather than undefined.
float Ratio(float sent, float required) {
    return required > 0.0f ? sent / required : 1.0f;
}

}  // namespace

Judgement Judge(int sentValue, int receivedValue, float negotiatorFactor,
                bool partnerPayrollAllowed) {
    const float sent = static_cast<float>(sentValue);
    if (!partnerPayrollAllowed) {
        return {Verdict::OverSalaryCap, Ratio(sent, static_cast<float>(receivedValue))};
    }
    const float required = RequiredValue(receivedValue, negotiatorFactor);
    if (required <= sent) {
        return {Verdict::Accept, 1.0f};
    }
    return {Verdict::ValueTooLow, Ratio(sent, required)};
}

}  // namespace cw::TradeRules
