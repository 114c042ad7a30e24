#pragma once

#include <string>
#include <string_view>

namespace cw {

enum class AdsInitializationError {
    Unknown,
    InternalError,
    InvalidArgument,
    AdBlockerDetected,
};

enum class AdsLoadError {
    Unknown,
    Initialization,
    Internal,
    InvalidArgument,
    NoFill,
    Timeout,
};

enum class AdsShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
};

// How a shown advert ended: watched to its end, skipped, or not known (the service lost track);
// only a completed one earns a reward.
enum class AdsShowCompletionState {
    Skipped,
    Completed,
    Unknown,
};

std::string_view AdsInitializationErrorName(AdsInitializationError error);
std::string_view AdsLoadErrorName(AdsLoadError error);
std::string_view AdsShowErrorName(AdsShowError error);

class AdsInitializationListener {
public:
    virtual ~AdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error,
                                        const std::string& message) = 0;
};

class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                  const std::string& message) = 0;
};

class AdsShowListener {
public:
    virtual ~AdsShowListener() = default;
    virtual void OnShowFailure(const std::string& adUnitId, AdsShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& adUnitId) = 0;
    virtual void OnShowClick(const std::string& adUnitId) = 0;
    virtual void OnShowComplete(const std::string& adUnitId,
                                AdsShowCompletionState completionState) = 0;
};

// The advertising service. Every callback arrives through the scene's post queue, never inside
// the call that asked: exactly one of the two start-up callbacks after Initialize; the loaded
// or the failed-to-load callback after Load; after Show either the show-failed callback or the
// started and clicked callbacks followed by the completed one. Listeners must outlive the
// answers they wait for (the systems that listen live as long as the scene).
class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsSupported() const = 0;

    virtual void Initialize(const std::string& gameId, bool testMode,
                            AdsInitializationListener* listener) = 0;
    virtual void Load(const std::string& adUnitId, AdsLoadListener* listener) = 0;
    virtual void Show(const std::string& adUnitId, AdsShowListener* listener) = 0;
};

}  // namespace cw
