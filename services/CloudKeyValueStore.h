#pragma once

#include <map>
#include <set>
#include <string>

#include "services/ServiceCall.h"

namespace cw {

// The signed-in player's key-value store in the cloud. Values are JSON texts. A save replaces
// what was stored under its keys without checking write locks and answers with each key's new
// write lock; a load answers with the keys that exist (a missing key is simply absent). Failures
// are told apart as validation, rate-limit and other errors.
//
// The embedded default, a SQLite database in the data directory, belongs to the persistence
// layer; until it is installed the service hub has no store and account data is not kept.
class CloudKeyValueStore {
public:
    using Values = std::map<std::string, std::string>;
    using WriteLocks = std::map<std::string, std::string>;

    virtual ~CloudKeyValueStore() = default;

    virtual ServiceCall<WriteLocks> Save(Values values) = 0;
    virtual ServiceCall<Values> Load(std::set<std::string> keys) = 0;
};

}  // namespace cw
