#include "services/EmbeddedSignInService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

#include <fmt/format.h>

#include "engine/Resources.h"
#include "services/DataDirectory.h"

namespace cw {

namespace {

constexpr size_t kMaximumPlayerIdLength = 128;

// The id stands in for an account identity, so it comes from the device's entropy and not from
// the game's seeded generator: seeding a run must not give two devices the same account, and
// signing in must not shift the game's random sequence.
std::string MakePlayerId() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        id += fmt::format("{:08x}", static_cast<uint32_t>(entropy()));
    }
    return id;
}

bool IsValidPlayerId(const std::string& id) {
    return !id.empty() && id.size() <= kMaximumPlayerIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '-' || c == '_';
           });
}

std::string TrimLineEnd(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.pop_back();
    }
    return text;
}

}  // namespace

ServiceCall<Done> EmbeddedSignInService::Initialize() {
    ServiceCall<Done> call;
    _scene.Post([this, call] {
        std::string error;
        if (!DataDirectory::EnsureExists(error)) {
            call.Complete(ServiceResult<Done>::Failure(ServiceErrorKind::Other,
                                                       "Cloud services unavailable: " + error));
            return;
        }
        _initialized = true;
        call.Complete(ServiceResult<Done>::Success(Done{}));
    });
    return call;
}

ServiceCall<std::string> EmbeddedSignInService::SignInAnonymously() {
    ServiceCall<std::string> call;
    _scene.Post([this, call] {
        ServiceResult<std::string> result = SignIn();
        if (result.Succeeded()) {
            SignedIn.Raise();
        }
        call.Complete(std::move(result));
    });
    return call;
}

ServiceResult<std::string> EmbeddedSignInService::SignIn() {
    if (!_initialized) {
        return ServiceResult<std::string>::Failure(
            ServiceErrorKind::Other, "Sign-in before the cloud services were initialised");
    }
    ServiceResult<std::string> id = ReadOrCreatePlayerId();
    if (id.Succeeded()) {
        _playerId = *id.Value();
    }
    return id;
}

ServiceResult<std::string> EmbeddedSignInService::ReadOrCreatePlayerId() {
    const std::string path = DataDirectory::FilePath(kPlayerIdFileName);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string readError;
        const std::optional<std::string> text =
            engine::ReadBoundedFile(path, engine::kMostSmallFileBytes, readError);
        if (!text) {
            return ServiceResult<std::string>::Failure(ServiceErrorKind::Other, readError);
        }
        const std::string id = TrimLineEnd(text.value_or(""));
        if (!text || !IsValidPlayerId(id)) {
            // A damaged id file is left as it is: replacing it would sign this device in as a
            // new player and orphan the account it belonged to.
            return ServiceResult<std::string>::Failure(
                ServiceErrorKind::Validation,
                fmt::format("{}:1: the player id must be 1 to {} letters, digits, '-' or '_'", path,
                            kMaximumPlayerIdLength));
        }
        return ServiceResult<std::string>::Success(id);
    }
    const std::string id = MakePlayerId();
    std::string error;
    if (!engine::WriteWholeFileAtomically(path, id + "\n", error)) {
        return ServiceResult<std::string>::Failure(
            ServiceErrorKind::Other, fmt::format("The player id cannot be kept: {}", error));
    }
    return ServiceResult<std::string>::Success(id);
}

}  // namespace cw
