#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/CloudSaveData.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "persistence/DateTime.h"
#include "persistence/TimeObject.h"
#include "services/CloudKeyValueStore.h"
#include "services/ServiceCall.h"

namespace cw {

class GameContext;

// Keeps the account state that outlives any one league (gems, owned items, the bought
// salary-cap increase, the time of the last free spin) in the signed-in player's cloud store.
// It loads the account into the wallet once the player is signed in, stores the whole account
// record after every wallet change from then on, and reads and writes the free-spin timer.
//
// Store failures never reach the player: they are logged, the wallet keeps what it holds, and
// the next wallet change stores the whole state again.
class CloudSaveManager final : public engine::SingletonComponent<CloudSaveManager> {
public:
    static constexpr const char* kPlayerDataKey = "player_data";
    static constexpr const char* kFreeSpinTimerKey = "free_spin_timer";
    // The device flag that is 1 once the welcome gift has been given on this device.
    static constexpr const char* kWelcomeGemsFlag = "Welcome_gems";
    static constexpr int kWelcomeGems = 10;
    // How often a missing free-spin timer is created and read again before the read gives up.
    static constexpr int kFreeSpinTimerReadAttempts = 5;

    enum class AccountState {
        // Nothing read yet in this run (or the last read failed); wallet changes are not stored.
        NotLoaded,
        Loading,
        // The account was applied to the wallet or created; every wallet change is stored.
        Loaded,
        // The stored record could not be read; it is kept as it is and not overwritten.
        Unreadable,
    };

    explicit CloudSaveManager(GameContext& context, std::shared_ptr<const engine::Clock> clock =
                                                        std::make_shared<engine::SystemClock>());

    // Subscribes SaveAll to the wallet's events, LoadAll to the signed-in notification and
    // SetFreeSpinTimer to the office's free spin.
    void Awake() override;

    // Reads "player_data" and applies it to the wallet, or stores a new record made from the
    // wallet when the player has none; then gives the welcome gift once per device.
    void LoadAll();
    // Stores the record under "player_data".
    void SaveAll(const CloudSaveData& cloudSaveData);
    // The free-spin timer, or nothing (with a warning) when it cannot be read.
    ServiceCall<std::optional<TimeObject>> LoadTime();
    // Stores a timer with `timeToSet`, the time a free spin was used.
    void SetFreeSpinTimer(const DateTime& timeToSet);
    // Stores a timer that was never set, which makes a free spin available.
    void SetFirstFreeSpinTimer();
    // Stores `jsonValue` under `key`. Succeeds once it is stored; a store error is logged and
    // the call fails with it, as the write is dropped.
    ServiceCall<Done> ForceSaveSingleData(const std::string& key, const std::string& jsonValue);
    // The JSON text stored under `key`, or nothing when the key is absent; a store error is
    // logged and the call fails with it. A missing "free_spin_timer" is created and read again.
    ServiceCall<std::optional<std::string>> RetrieveSpecificData(const std::string& key);

    // The device's local date-time now, by the injected clock.
    DateTime LocalNow() const;
    void SetClock(std::shared_ptr<const engine::Clock> clock) { _clock = std::move(clock); }

    AccountState GetAccountState() const { return _accountState; }

private:
    engine::Routine LoadAccount();
    engine::Routine Retrieve(std::string key, ServiceCall<std::optional<std::string>> answer);
    engine::Routine ReadTimer(ServiceCall<std::optional<TimeObject>> answer);
    // Applies a read record, or stores a new one when there was none.
    void ApplyOrCreate(const std::optional<std::string>& storedText);
    void GiveWelcomeGift();
    // Null while the hub has no cloud store installed.
    CloudKeyValueStore* Store() const;

    GameContext& _context;
    std::shared_ptr<const engine::Clock> _clock;
    AccountState _accountState = AccountState::NotLoaded;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
