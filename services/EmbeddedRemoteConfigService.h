#pragma once

#include <cstddef>

#include "engine/Scene.h"
#include "services/RemoteConfigService.h"

namespace cw {

// The remote configuration of one device: a fetch reads `remote_config.json` from the data
// directory, a JSON object whose keys override the call-site defaults. Without the file every
// value keeps its default. A file that is not a JSON object is reported with the file and the
// line and changes nothing.
class EmbeddedRemoteConfigService final : public RemoteConfigService {
public:
    static constexpr const char* kFileName = "remote_config.json";
    // A configuration of a few dozen prices and links; a file far larger is no configuration.
    static constexpr size_t kMostFileBytes = size_t{1} << 20;

    explicit EmbeddedRemoteConfigService(engine::Scene& scene) : _scene(scene) {}

    ServiceCall<ConfigResponse> FetchConfigs(const UserAttributes& userAttributes,
                                             const AppAttributes& appAttributes) override;

private:
    ConfigResponse Fetch();

    engine::Scene& _scene;
};

}  // namespace cw
