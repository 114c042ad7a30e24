#pragma once

#include <optional>
#include <string>

#include "services/CloudKeyValueStore.h"
#include "services/FakeAnswers.h"

namespace cw {

// An in-memory cloud store for tests. Besides the scripted failures of its FakeAnswers it
// rejects, as the real store does, a save of a key that is not 1 to 255 letters, digits, '-'
// or '_', or of a value that is not JSON, with a validation error that stores nothing.
class FakeCloudKeyValueStore final : public CloudKeyValueStore {
public:
    explicit FakeCloudKeyValueStore(engine::Scene& scene) : _answers(scene) {}

    ServiceCall<WriteLocks> Save(Values values) override;
    ServiceCall<Values> Load(std::set<std::string> keys) override;

    FakeAnswers& Answers() { return _answers; }

    // What the store holds now (answers still held back have not reached it).
    const Values& Stored() const { return _stored; }
    std::optional<std::string> StoredValue(const std::string& key) const;
    void SetStored(const std::string& key, std::string jsonText) { _stored[key] = jsonText; }
    void ClearStored() { _stored.clear(); }

    int SaveCount() const { return _saveCount; }
    int LoadCount() const { return _loadCount; }

private:
    // Why the values cannot be stored, or nothing when they can.
    static std::optional<std::string> Invalid(const Values& values);
    WriteLocks Store(const Values& values);

    FakeAnswers _answers;
    Values _stored;
    int _nextWriteLock = 1;
    int _saveCount = 0;
    int _loadCount = 0;
};

}  // namespace cw
