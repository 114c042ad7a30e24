#pragma once

namespace cw {

// Whether the device can reach the outside services now.
class ReachabilityService {
public:
    virtual ~ReachabilityService() = default;
    virtual bool IsOnline() const = 0;
};

// Online when the embedded services can work, that is when the host has set a data directory.
class EmbeddedReachabilityService final : public ReachabilityService {
public:
    bool IsOnline() const override;
};

// A reachability for tests, online unless told otherwise.
class FakeReachabilityService final : public ReachabilityService {
public:
    explicit FakeReachabilityService(bool online = true) : _online(online) {}
    bool IsOnline() const override { return _online; }
    void SetOnline(bool online) { _online = online; }

private:
    bool _online;
};

}  // namespace cw
