#pragma once

#include <chrono>
#include <cstdint>

namespace cw::engine {

// Wall-clock time for the few rules that need it (the free-spin timer). The logic takes a Clock
// so tests can set the time.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t NowUnixSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t NowUnixSeconds() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t now = 0) : _now(now) {}
    int64_t NowUnixSeconds() const override { return _now; }
    void Set(int64_t now) { _now = now; }
    void Advance(int64_t seconds) { _now += seconds; }

private:
    int64_t _now;
};

}  // namespace cw::engine
