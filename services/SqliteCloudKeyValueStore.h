#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Scene.h"
#include "services/CloudKeyValueStore.h"

struct sqlite3;

namespace cw {

// The cloud key-value store of one device: a SQLite database in the data directory with one row
// per signed-in player and key, holding the JSON text of the value and a revision number that
// serves as the key's write lock. Every call is answered at the next frame through the scene's
// post queue, in the order the calls were made, so a load made after a save sees the save.
//
// A save is checked as a whole before anything is written and is written in one transaction: a
// key that is not 1 to 255 letters, digits, '-' or '_', or a value that is not JSON text of at
// most kMaximumValueBytes, fails the whole save with a validation error and stores nothing. A
// load of such a key fails the same way. Without a data directory, without a signed-in player,
// or when the database file cannot be used, calls fail with an "other" error naming the file.
class SqliteCloudKeyValueStore final : public CloudKeyValueStore {
public:
    static constexpr const char* kFileName = "cloud_store.sqlite3";
    static constexpr size_t kMaximumKeyLength = 255;
    static constexpr size_t kMaximumValueBytes = 1024 * 1024;

    // Answers the id of the player signed in now; empty while nobody is.
    using PlayerIdSource = std::function<std::string()>;

    SqliteCloudKeyValueStore(engine::Scene& scene, PlayerIdSource playerId);
    ~SqliteCloudKeyValueStore() override;
    SqliteCloudKeyValueStore(const SqliteCloudKeyValueStore&) = delete;
    SqliteCloudKeyValueStore& operator=(const SqliteCloudKeyValueStore&) = delete;

    ServiceCall<WriteLocks> Save(Values values) override;
    ServiceCall<Values> Load(std::set<std::string> keys) override;

    // Closes the database file; the next call opens it again.
    void Close();

    // Why the key cannot be used, or nothing when it can.
    static std::optional<std::string> InvalidKey(const std::string& key);
    // Why the value cannot be stored under the key, or nothing when it can.
    static std::optional<std::string> InvalidValue(const std::string& key,
                                                   const std::string& value);

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

    ServiceResult<WriteLocks> SaveNow(const Values& values);
    ServiceResult<Values> LoadNow(const std::set<std::string>& keys);
    // The open database of the data directory and the player signed in now, or the reason
    // neither is there.
    std::optional<ServiceError> Prepare(std::string& playerId);
    std::optional<ServiceError> Open(const std::string& path);
    std::optional<ServiceError> WriteInTransaction(const std::string& playerId,
                                                   const Values& values, WriteLocks& locks);
    ServiceError DatabaseError(const std::string& doing) const;

    engine::Scene& _scene;
    PlayerIdSource _playerId;
    Database _database;
    std::string _databasePath;
};

}  // namespace cw
