#include "persistence/CloudSaveManager.h"

#include <utility>

#include <fmt/format.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "economy/OfficeTabModel.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "persistence/CloudJson.h"
#include "services/Services.h"

namespace cw {

namespace {

void LogSaveError(const std::string& key, const ServiceError& error) {
    engine::Log::Error(
        fmt::format("Could not save {}: {}; the write is dropped", key, error.Describe()));
}

// A validation or rate-limit error means the game asked wrongly or too often; another error is
// the store's own trouble, which the game can do nothing about.
void LogReadError(const std::string& key, const ServiceError& error) {
    const std::string line = fmt::format("Could not read {}: {}", key, error.Describe());
    if (error.Kind == ServiceErrorKind::Other) {
        engine::Log::Warning(line);
    } else {
        engine::Log::Error(line);
    }
}

const ServiceError kNoStore{ServiceErrorKind::Other, "no cloud store is installed"};

}  // namespace

CloudSaveManager::CloudSaveManager(GameContext& context, std::shared_ptr<const engine::Clock> clock)
    : _context(context), _clock(std::move(clock)) {}

void CloudSaveManager::Awake() {
    const auto save = [this](const CloudSaveData& record) { SaveAll(record); };
    _subscriptions.push_back(GameManager::OnGemsUpdated.Subscribe(save));
    _subscriptions.push_back(GameManager::OnInventoryUpdated.Subscribe(save));
    _subscriptions.push_back(GameManager::OnSalaryCapIncreased.Subscribe(save));
    _subscriptions.push_back(OfficeTabModel::OnFreeSpin.Subscribe(
        [this](const DateTime& time) { SetFreeSpinTimer(time); }));
    _subscriptions.push_back(
        _context.ServiceHub().SignIn().SignedIn.Subscribe([this] { LoadAll(); }));
}

CloudKeyValueStore* CloudSaveManager::Store() const {
    return _context.ServiceHub().CloudStore();
}

DateTime CloudSaveManager::LocalNow() const {
    return DateTime::LocalFromUnixSeconds(_clock->NowUnixSeconds());
}

void CloudSaveManager::LoadAll() {
    // The stored salary-cap increase is added to the wallet's, so applying the record a second
    // time in one run would count the purchase twice; a later sign-in only retries a failed read.
    if (_accountState == AccountState::Loaded || _accountState == AccountState::Loading) {
        engine::Log::Info("The account data is already loaded in this run");
        return;
    }
    _accountState = AccountState::Loading;
    GetScene()->StartRoutine(LoadAccount());
}

engine::Routine CloudSaveManager::LoadAccount() {
    const ServiceResult<std::optional<std::string>> read =
        co_await RetrieveSpecificData(kPlayerDataKey);
    if (!read.Succeeded()) {
        _accountState = AccountState::NotLoaded;
        engine::Log::Warning(
            "The account data was not loaded; wallet changes are not stored until it is");
        co_return;
    }
    ApplyOrCreate(*read.Value());
}

void CloudSaveManager::ApplyOrCreate(const std::optional<std::string>& storedText) {
    GameManager* wallet = &_context.Game();
    if (!storedText || storedText->empty()) {
        // A new account: the wallet as it stands becomes the record. The welcome gift waits for
        // a sign-in that finds the record.
        _accountState = AccountState::Loaded;
        SaveAll(wallet->MakeSnapshot());
        return;
    }
    const CloudSaveDataRead read = ReadCloudSaveData(*storedText, kPlayerDataKey);
    if (!read.Ok()) {
        // Replacing the record with this run's wallet would throw away whatever it still holds.
        _accountState = AccountState::Unreadable;
        engine::Log::Error(read.error +
                           "; the stored account record is kept and not replaced in this run");
        return;
    }
    const CloudSaveData& record = *read.record;
    wallet->SetGems(record.GemAmount, false);
    wallet->SetInventory(read.hasInventory ? &record.Inventory : nullptr);
    wallet->SetSalaryCapIncrease(record.SalaryCapIncrease, false);
    _accountState = AccountState::Loaded;
    GiveWelcomeGift();
}

void CloudSaveManager::GiveWelcomeGift() {
    // The flag of the preferences file is the one the device shows; the device fact beside it
    // is what survives that file being damaged or lost, so either says the gift was given.
    const bool flagged = engine::Preferences::GetInt(kWelcomeGemsFlag) == 1;
    if (flagged || engine::Preferences::HasDeviceFact(kWelcomeGemsFlag)) {
        engine::Log::Info("Welcome gems already gifted");
        if (!flagged) {
            engine::Log::Warning(
                "The preferences had lost the welcome gift's flag; it is set again");
            engine::Preferences::SetInt(kWelcomeGemsFlag, 1);
        }
        return;
    }
    // The gift follows the record of it: a crash in between loses the gift at worst, and a
    // device that can keep neither record (a folder planted where a file belongs) gets it at a
    // later start that can, never at every start.
    const bool kept = engine::Preferences::RecordDeviceFact(kWelcomeGemsFlag);
    const bool flaggedNow = engine::Preferences::SetInt(kWelcomeGemsFlag, 1);
    if (!kept && !flaggedNow) {
        engine::Log::Warning(
            "Welcome gems not gifted: the device could not record that they were given");
        return;
    }
    engine::Log::Info("Welcome gems gifted");
    _context.Game().AddToGems(kWelcomeGems);
}

void CloudSaveManager::SaveAll(const CloudSaveData& cloudSaveData) {
    // Before the account is read the wallet holds only this run's start values; storing them
    // would overwrite the player's account with an empty one.
    if (_accountState != AccountState::Loaded) {
        engine::Log::Info("The account record is not stored: the account data is not loaded");
        return;
    }
    ForceSaveSingleData(kPlayerDataKey, CloudSaveDataToJson(cloudSaveData));
}

ServiceCall<Done> CloudSaveManager::ForceSaveSingleData(const std::string& key,
                                                        const std::string& jsonValue) {
    ServiceCall<Done> answer;
    CloudKeyValueStore* store = Store();
    if (store == nullptr) {
        LogSaveError(key, kNoStore);
        PostAnswer(*GetScene(), answer, ServiceResult<Done>::Failure(kNoStore));
        return answer;
    }
    store->Save({{key, jsonValue}})
        .Then([key, jsonValue, answer](const ServiceResult<CloudKeyValueStore::WriteLocks>& saved) {
            if (!saved.Succeeded()) {
                LogSaveError(key, saved.Error());
                answer.Complete(ServiceResult<Done>::Failure(saved.Error()));
                return;
            }
            const auto lock = saved.Value()->find(key);
            engine::Log::Info(fmt::format("Successfully saved {0}:{1} with updated write lock {2}",
                                          key, jsonValue,
                                          lock != saved.Value()->end() ? lock->second : ""));
            answer.Complete(ServiceResult<Done>::Success(Done{}));
        });
    return answer;
}

ServiceCall<std::optional<std::string>> CloudSaveManager::RetrieveSpecificData(
    const std::string& key) {
    ServiceCall<std::optional<std::string>> answer;
    if (Store() == nullptr) {
        LogReadError(key, kNoStore);
        PostAnswer(*GetScene(), answer,
                   ServiceResult<std::optional<std::string>>::Failure(kNoStore));
        return answer;
    }
    GetScene()->StartRoutine(Retrieve(key, answer));
    return answer;
}

engine::Routine CloudSaveManager::Retrieve(std::string key,
                                           ServiceCall<std::optional<std::string>> answer) {
    using Result = ServiceResult<std::optional<std::string>>;
    for (int attempt = 1;; ++attempt) {
        // The store is looked up at every attempt: a test may install another between them.
        CloudKeyValueStore* store = Store();
        if (store == nullptr) {
            LogReadError(key, kNoStore);
            answer.Complete(Result::Failure(kNoStore));
            co_return;
        }
        // Made before the await: g++ 12 cannot build a braced list inside a co_await.
        const ServiceCall<CloudKeyValueStore::Values> loading = store->Load(std::set{key});
        const ServiceResult<CloudKeyValueStore::Values> loaded = co_await loading;
        if (!loaded.Succeeded()) {
            LogReadError(key, loaded.Error());
            answer.Complete(Result::Failure(loaded.Error()));
            co_return;
        }
        const auto found = loaded.Value()->find(key);
        if (found != loaded.Value()->end()) {
            answer.Complete(Result::Success(found->second));
            co_return;
        }
        engine::Log::Info("There is no such key as " + key + "!");
        // A store that keeps losing the new timer must not be asked again and again forever.
        if (key != kFreeSpinTimerKey || attempt >= kFreeSpinTimerReadAttempts) {
            answer.Complete(Result::Success(std::nullopt));
            co_return;
        }
        SetFirstFreeSpinTimer();
    }
}

ServiceCall<std::optional<TimeObject>> CloudSaveManager::LoadTime() {
    ServiceCall<std::optional<TimeObject>> answer;
    GetScene()->StartRoutine(ReadTimer(answer));
    return answer;
}

engine::Routine CloudSaveManager::ReadTimer(ServiceCall<std::optional<TimeObject>> answer) {
    using Result = ServiceResult<std::optional<TimeObject>>;
    const ServiceResult<std::optional<std::string>> read =
        co_await RetrieveSpecificData(kFreeSpinTimerKey);
    std::optional<TimeObject> timer;
    if (read.Succeeded() && read.Value()->has_value()) {
        std::string error;
        timer = TimeObject::FromJson(**read.Value(), kFreeSpinTimerKey, error);
        if (!timer) {
            engine::Log::Warning(error);
        }
    }
    if (!timer) {
        engine::Log::Warning("Free Spin Timer not yet retrieved. Trying again.");
        answer.Complete(Result::Success(std::nullopt));
        co_return;
    }
    engine::Log::Info("Free spin timer: " + timer->FreeSpinTime.ToString());
    answer.Complete(Result::Success(TimeObject(timer->FreeSpinTime)));
}

void CloudSaveManager::SetFreeSpinTimer(const DateTime& timeToSet) {
    engine::Log::Info(fmt::format("New time set: {0}", timeToSet.ToString()));
    ForceSaveSingleData(kFreeSpinTimerKey, TimeObject(timeToSet).ToJson());
}

void CloudSaveManager::SetFirstFreeSpinTimer() {
    ForceSaveSingleData(kFreeSpinTimerKey, TimeObject(DateTime::MinValue()).ToJson());
}

}  // namespace cw
