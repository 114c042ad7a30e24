#pragma once

#include <nlohmann/json.hpp>

#include "services/FakeAnswers.h"
#include "services/RemoteConfigService.h"

namespace cw {

// A remote configuration for tests: a fetch answers with the values the test set last, or fails
// (leaving the values fetched before) or answers late as its FakeAnswers are scripted.
class FakeRemoteConfigService final : public RemoteConfigService {
public:
    explicit FakeRemoteConfigService(engine::Scene& scene) : _answers(scene) {}

    ServiceCall<ConfigResponse> FetchConfigs(const UserAttributes& userAttributes,
                                             const AppAttributes& appAttributes) override;

    // The values the next fetch hands out; a JSON object.
    void SetRemoteValues(nlohmann::json values) { _remoteValues = std::move(values); }
    FakeAnswers& Answers() { return _answers; }

private:
    FakeAnswers _answers;
    nlohmann::json _remoteValues = nlohmann::json::object();
};

}  // namespace cw
