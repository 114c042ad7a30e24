/*
 * Serves saves and loads from a map in memory. A call first takes any scripted failure, a save is
 * then validated, and only the delivered answer touches the map. Saves and loads held back
 * together therefore take effect in the order they are released, and a load sees the saves
 * delivered before it.
 */
#include "services/FakeCloudKeyValueStore.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace cw {

namespace {

// The length is counted in bytes. The character is taken as unsigned because std::isalnum is
// undefined for negative values.
bool IsValidKey(const std::string& key) {
    return !key.empty() && key.size() <= 255 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '-' || c == '_';
           });
}

}  // namespace

std::optional<std::string> FakeCloudKeyValueStore::StoredValue(const std::string& key) const {
    auto found = _stored.find(key);
    if (found == _stored.end()) {
        return std::nullopt;
    }
    return found->second;
}

ServiceCall<CloudKeyValueStore::WriteLocks> FakeCloudKeyValueStore::Save(Values values) {
    ++_saveCount;
    ServiceCall<WriteLocks> call;
    // The scripted failure comes before validation, so an invalid save reports the scripted error
    // while one is set. BeginCall also counts the call and uses up a queued failure, so it must
    // run once per request.
    if (auto failure = _answers.BeginCall()) {
        _answers.Answer(call, ServiceResult<WriteLocks>::Failure(*failure));
        return call;
    }
    // Checked at call time, but the rejection is still delivered like any other answer and can be
    // held back.
    if (auto reason = Invalid(values)) {
        _answers.Answer(call,
                        ServiceResult<WriteLocks>::Failure(ServiceErrorKind::Validation, *reason));
        return call;
    }
    // The values reach the store when the answer does, so a held-back save is not yet visible.
    _answers.Deliver([this, call, values = std::move(values)] {
        call.Complete(ServiceResult<WriteLocks>::Success(Store(values)));
    });
    return call;
}

ServiceCall<CloudKeyValueStore::Values> FakeCloudKeyValueStore::Load(std::set<std::string> keys) {
    ++_loadCount;
    ServiceCall<Values> call;
    if (auto failure = _answers.BeginCall()) {
        _answers.Answer(call, ServiceResult<Values>::Failure(*failure));
        return call;
    }
    // The answer reads the store when it arrives, as a request served later would.
    _answers.Deliver([this, call, keys = std::move(keys)] {
        Values found;
        // Keys that are not stored are left out without an error: loading "a" and "b" when only
        // "a" exists succeeds with one entry.
        for (const std::string& key : keys) {
            if (auto value = StoredValue(key)) {
                found.emplace(key, *value);
            }
        }
        call.Complete(ServiceResult<Values>::Success(std::move(found)));
    });
    return call;
}

// Stops at the first bad entry. Save runs this over the whole set before storing, so one bad value
// keeps the good ones out too.
std::optional<std::string> FakeCloudKeyValueStore::Invalid(const Values& values) {
    for (const auto& [key, value] : values) {
        if (!IsValidKey(key)) {
            return "invalid key \"" + key + "\"";
        }
        if (!nlohmann::json::accept(value)) {
            return "the value of \"" + key + "\" is not JSON";
        }
    }
    return std::nullopt;
}

// Keys not named in `values` keep what they had. Locks are numbered across all keys: a first save
// of two keys gets "lock-1" and "lock-2", and overwriting one of them later gives it "lock-3".
CloudKeyValueStore::WriteLocks FakeCloudKeyValueStore::Store(const Values& values) {
    WriteLocks locks;
    for (const auto& [key, value] : values) {
        _stored[key] = value;
        locks[key] = "lock-" + std::to_string(_nextWriteLock++);
    }
    return locks;
}

}  // namespace cw
