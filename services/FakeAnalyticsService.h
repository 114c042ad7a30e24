/*
 * Keeps events in memory, with both logging calls feeding one list so that their relative order is
 * preserved.
 */
#pragma once

#include <string>
#include <vector>

#include "services/AnalyticsService.h"

namespace cw {

struct LoggedAnalyticsEvent {
    std::string Name;
    std::vector<AnalyticsParameter> Parameters;
    // Tells the dedicated spending call from a LogEvent given the same name, since both are stored
    // as "spend_virtual_currency".
    bool SpendVirtualCurrency = false;
};

// Records the events handed to analytics, in order, for tests to read.
class FakeAnalyticsService final : public AnalyticsService {
public:
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override {
        // The view is copied into a string, so the record does not depend on the caller's buffer.
        _events.push_back({std::string(name), parameters, false});
    }
    void LogSpendVirtualCurrency(const std::vector<AnalyticsParameter>& parameters) override {
        _events.push_back({"spend_virtual_currency", parameters, true});
    }

    const std::vector<LoggedAnalyticsEvent>& Events() const { return _events; }
    void Clear() { _events.clear(); }

private:
    std::vector<LoggedAnalyticsEvent> _events;
};

}  // namespace cw
