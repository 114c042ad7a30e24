#include "services/SqliteCloudKeyValueStore.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "services/DataDirectory.h"

namespace cw {

namespace {

// The revision counts the saves of one key; its text is the write lock the save answers with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS cloud_values ("
    " player_id TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " revision INTEGER NOT NULL,"
    " PRIMARY KEY (player_id, key)"
    ") WITHOUT ROWID";

// The first save of a key inserts revision 1 and each later one adds 1, so three saves of one key
// answer "1", "2" and "3". RETURNING hands back the new revision as a result row, without a second
// query.
constexpr const char* kUpsert =
    "INSERT INTO cloud_values (player_id, key, value, revision) VALUES (?1, ?2, ?3, 1)"
    " ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value,"
    " revision = cloud_values.revision + 1"
    " RETURNING revision";

// Player and key form the primary key, so at most one row matches and a single step per key is
// enough.
constexpr const char* kSelect = "SELECT value FROM cloud_values WHERE player_id = ?1 AND key = ?2";

// Another connection to the same file (a second copy of the game) may hold the write lock for a
// moment; waiting briefly is better than dropping the save.
constexpr int kBusyTimeoutMilliseconds = 2000;

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    // A failed prepare leaves the statement null, which Prepared reports; the reason stays with
    // the connection for DatabaseError.
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            _statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return _statement != nullptr; }

    // Binds the texts to the parameters ?1, ?2, ... in order; values never become SQL.
    bool BindTexts(std::initializer_list<const std::string*> texts) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset is what lets one statement serve a whole loop of keys.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        int index = 1;
        for (const std::string* text : texts) {
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the
            // texts need not outlive this call.
            if (sqlite3_bind_text(_statement, index++, text->data(), static_cast<int>(text->size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK) {
                return false;
            }
        }
        return true;
    }

    int Step() { return sqlite3_step(_statement); }
    size_t ColumnBytes(int column) const {
        return static_cast<size_t>(sqlite3_column_bytes(_statement, column));
    }
    int64_t ColumnInteger(int column) const { return sqlite3_column_int64(_statement, column); }
    std::string ColumnText(int column) const {
        // The text is fetched before its size, because fetching may convert the value and change
        // its length. Null stands for an SQL NULL or a lack of memory and becomes an empty string.
        const auto* text = sqlite3_column_text(_statement, column);
        const int size = sqlite3_column_bytes(_statement, column);
        return text == nullptr
                   ? std::string()
                   : std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    }

private:
    sqlite3_stmt* _statement = nullptr;
};

bool Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The parameter is unsigned because isalnum is undefined for negative values, which a plain char
// can hold for bytes above 127.
bool IsKeyCharacter(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '_';
}

template <class T>
ServiceResult<T> Fail(ServiceErrorKind kind, std::string message) {
    return ServiceResult<T>::Failure(kind, std::move(message));
}

}  // namespace

void SqliteCloudKeyValueStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

SqliteCloudKeyValueStore::SqliteCloudKeyValueStore(engine::Scene& scene, PlayerIdSource playerId)
    : _scene(scene), _playerId(std::move(playerId)) {}

SqliteCloudKeyValueStore::~SqliteCloudKeyValueStore() = default;

// The player is looked up when the posted work runs, not when the call is made. That work reaches
// the store through `this`, so the store must still exist then.
ServiceCall<CloudKeyValueStore::WriteLocks> SqliteCloudKeyValueStore::Save(Values values) {
    ServiceCall<WriteLocks> call;
    _scene.Post([this, call, values = std::move(values)] { call.Complete(SaveNow(values)); });
    return call;
}

ServiceCall<CloudKeyValueStore::Values> SqliteCloudKeyValueStore::Load(std::set<std::string> keys) {
    ServiceCall<Values> call;
    _scene.Post([this, call, keys = std::move(keys)] { call.Complete(LoadNow(keys)); });
    return call;
}

void SqliteCloudKeyValueStore::Close() {
    _database.reset();
    _databasePath.clear();
}

// Length is counted in bytes: 255 pass and 256 fail. The message quotes at most the first 255, so
// an overlong key cannot flood it.
std::optional<std::string> SqliteCloudKeyValueStore::InvalidKey(const std::string& key) {
    if (key.empty() || key.size() > kMaximumKeyLength ||
        !std::all_of(key.begin(), key.end(), IsKeyCharacter)) {
        return fmt::format("invalid key \"{}\": a key is 1 to {} letters, digits, '-' or '_'",
                           key.substr(0, kMaximumKeyLength), kMaximumKeyLength);
    }
    return std::nullopt;
}

std::optional<std::string> SqliteCloudKeyValueStore::InvalidValue(const std::string& key,
                                                                  const std::string& value) {
    // Exactly 1,048,576 bytes still pass. Size is tested first, so an oversized text is never
    // parsed.
    if (value.size() > kMaximumValueBytes) {
        return fmt::format("the value of \"{}\" is {} bytes; at most {} are stored", key,
                           value.size(), kMaximumValueBytes);
    }
    if (!nlohmann::json::accept(value)) {
        return fmt::format("the value of \"{}\" is not JSON text", key);
    }
    return std::nullopt;
}

ServiceResult<CloudKeyValueStore::WriteLocks> SqliteCloudKeyValueStore::SaveNow(
    const Values& values) {
    // Everything is checked before the first row is written, so a bad entry stores nothing.
    for (const auto& [key, value] : values) {
        if (auto reason = InvalidKey(key)) {
            return Fail<WriteLocks>(ServiceErrorKind::Validation, *reason);
        }
        if (auto reason = InvalidValue(key, value)) {
            return Fail<WriteLocks>(ServiceErrorKind::Validation, *reason);
        }
    }
    std::string playerId;
    if (auto error = Prepare(playerId)) {
        return ServiceResult<WriteLocks>::Failure(*error);
    }
    WriteLocks locks;
    if (auto error = WriteInTransaction(playerId, values, locks)) {
        return ServiceResult<WriteLocks>::Failure(*error);
    }
    return ServiceResult<WriteLocks>::Success(std::move(locks));
}

std::optional<ServiceError> SqliteCloudKeyValueStore::WriteInTransaction(
    const std::string& playerId, const Values& values, WriteLocks& locks) {
    // IMMEDIATE takes the write lock at once, so waiting for another connection happens here,
    // before any row is touched.
    if (!Execute(_database.get(), "BEGIN IMMEDIATE")) {
        return DatabaseError("starting a save");
    }
    Statement upsert(_database.get(), kUpsert);
    bool written = upsert.Prepared();
    for (auto entry = values.begin(); written && entry != values.end(); ++entry) {
        written = upsert.BindTexts({&playerId, &entry->first, &entry->second}) &&
                  upsert.Step() == SQLITE_ROW;
        if (written) {
            // The revision is read while the statement stands on its row; the next step moves past
            // it.
            locks[entry->first] = std::to_string(upsert.ColumnInteger(0));
            // Stepping to the end finishes the statement, which the commit requires.
            written = upsert.Step() == SQLITE_DONE;
        }
    }
    if (written && Execute(_database.get(), "COMMIT")) {
        return std::nullopt;
    }
    // The error is captured before the rollback, which would replace the connection's message. The
    // locks are dropped because the revisions they name were undone.
    ServiceError error = DatabaseError("saving");
    Execute(_database.get(), "ROLLBACK");
    locks.clear();
    return error;
}

ServiceResult<CloudKeyValueStore::Values> SqliteCloudKeyValueStore::LoadNow(
    const std::set<std::string>& keys) {
    for (const std::string& key : keys) {
        if (auto reason = InvalidKey(key)) {
            return Fail<Values>(ServiceErrorKind::Validation, *reason);
        }
    }
    std::string playerId;
    if (auto error = Prepare(playerId)) {
        return ServiceResult<Values>::Failure(*error);
    }
    Statement select(_database.get(), kSelect);
    if (!select.Prepared()) {
        return ServiceResult<Values>::Failure(DatabaseError("loading"));
    }
    Values found;
    for (const std::string& key : keys) {
        if (!select.BindTexts({&playerId, &key})) {
            return ServiceResult<Values>::Failure(DatabaseError("loading"));
        }
        const int step = select.Step();
        if (step == SQLITE_ROW) {
            // A value is measured before it is copied out: one larger than any this store
            // writes came from elsewhere (a damaged or foreign file).
            const size_t bytes = select.ColumnBytes(0);
            if (bytes > kMaximumValueBytes) {
                return ServiceResult<Values>::Failure(ServiceError{
                    ServiceErrorKind::Validation,
                    fmt::format("{}: the value of {} holds {} bytes, more than the {} a value may "
                                "hold",
                                _databasePath, key, bytes, kMaximumValueBytes)});
            }
            // A key without a row ends in SQLITE_DONE and is simply absent from the result; it is
            // not an error.
            found.emplace(key, select.ColumnText(0));
        } else if (step != SQLITE_DONE) {
            return ServiceResult<Values>::Failure(DatabaseError("loading"));
        }
    }
    return ServiceResult<Values>::Success(std::move(found));
}

std::optional<ServiceError> SqliteCloudKeyValueStore::Prepare(std::string& playerId) {
    // Calling an empty std::function throws, so a missing source counts as nobody signed in.
    playerId = _playerId ? _playerId() : std::string();
    if (playerId.empty()) {
        return ServiceError{ServiceErrorKind::Other, "the player is not signed in"};
    }
    std::string reason;
    if (!DataDirectory::EnsureExists(reason)) {
        return ServiceError{ServiceErrorKind::Other, "the cloud store is unavailable: " + reason};
    }
    // The path is worked out on every call, so a changed data directory closes the old file and
    // opens the new one.
    const std::string path = DataDirectory::FilePath(kFileName);
    if (_database && path == _databasePath) {
        return std::nullopt;
    }
    Close();
    return Open(path);
}

std::optional<ServiceError> SqliteCloudKeyValueStore::Open(const std::string& path) {
    // SQLite takes an empty file for a new database, so a store cut to nothing (a full disk, a
    // damaged copy) would silently become a new account; it is at least said.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 &&
        !ec) {
        engine::Log::Error(fmt::format(
            "{} is empty (0 bytes): the account data it held is lost, and a new, empty store "
            "begins in it",
            path));
    }
    // Like every other file of the data directory, the store is its own file: a link planted
    // under its name would send the account's writes wherever it points.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        return ServiceError{ServiceErrorKind::Other,
                            fmt::format("{} is a link, not the store's own file; it was not "
                                        "followed (remove the link to start a store there)",
                                        path)};
    }
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(
        path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    Database database(raw);
    if (opened != SQLITE_OK) {
        return ServiceError{ServiceErrorKind::Other,
                            fmt::format("{} cannot be opened: {}", path,
                                        raw != nullptr ? sqlite3_errmsg(raw) : "out of memory")};
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // A file that is not a database of this store (damaged, or another program's) fails here and
    // is left as it is: it may still hold the only copy of the account.
    if (!Execute(raw, kCreateTable)) {
        return ServiceError{
            ServiceErrorKind::Other,
            fmt::format("{} is not a usable cloud store: {}", path, sqlite3_errmsg(raw))};
    }
    _database = std::move(database);
    _databasePath = path;
    return std::nullopt;
}

// Needs the members Open sets, which is why Open words its own failures.
ServiceError SqliteCloudKeyValueStore::DatabaseError(const std::string& doing) const {
    return ServiceError{
        ServiceErrorKind::Other,
        fmt::format("{}: {} failed: {}", _databasePath, doing, sqlite3_errmsg(_database.get()))};
}

}  // namespace cw
