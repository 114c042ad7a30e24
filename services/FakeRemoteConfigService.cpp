/*
 * Answers a fetch from a JSON object in memory: outcome and values are captured at the call and
 * used when the answer is delivered.
 */
#include "services/FakeRemoteConfigService.h"

namespace cw {

ServiceCall<ConfigResponse> FakeRemoteConfigService::FetchConfigs(const UserAttributes&,
                                                                  const AppAttributes&) {
    ServiceCall<ConfigResponse> call;
    std::optional<ServiceError> failure = _answers.BeginCall();
    // The values are taken at the call, as a request carries the console's state of that moment.
    _answers.Deliver([this, call, failure, values = _remoteValues] {
        ConfigResponse response;
        if (failure) {
            response.RequestStatus = ConfigRequestStatus::Failed;
            response.Error = failure->Describe();
        } else {
            response.Body = values.dump();
            // Stored before the event and the completion, so listeners to either already read the
            // new values through AppConfig.
            SetAppConfig(RemoteConfigValues(values));
        }
        FetchCompleted.Raise(response);
        if (failure) {
            call.Complete(ServiceResult<ConfigResponse>::Failure(*failure));
        } else {
            // The response may be moved from only here, once the event's listeners have read it.
            call.Complete(ServiceResult<ConfigResponse>::Success(std::move(response)));
        }
    });
    return call;
}

}  // namespace cw
