#pragma once

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "services/AnalyticsService.h"

namespace cw {

// Analytics of one device: each event is appended as one JSON line to `analytics.jsonl` in the
// data directory: {"time": unix seconds, "event": name, "parameters": {name: value, ...}} with
// the parameters in the order given.
class EmbeddedAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // The name the predefined spending event is written under.
    static constexpr const char* kSpendVirtualCurrencyEvent = "spend_virtual_currency";

    explicit EmbeddedAnalyticsService(
        std::unique_ptr<engine::Clock> clock = std::make_unique<engine::SystemClock>())
        : _clock(std::move(clock)) {}

    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void LogSpendVirtualCurrency(const std::vector<AnalyticsParameter>& parameters) override;

private:
    void Append(const std::string& line);

    std::unique_ptr<engine::Clock> _clock;
    bool _reportedUnwritable = false;
};

}  // namespace cw
