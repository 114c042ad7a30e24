#include "engine/Preferences.h"

#include <charconv>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace cw::engine {

namespace {

struct Store {
    std::string file;
    std::map<std::string, int> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::map<std::string, int> Parse(const std::string& text) {
    std::map<std::string, int> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        int value = 0;
        const char* begin = line.data() + eq + 1;
        const char* end = line.data() + line.size();
        if (std::from_chars(begin, end, value).ec == std::errc()) {
            values[line.substr(0, eq)] = value;
        }
    }
    return values;
}

}  // namespace

void Preferences::SetFile(std::string filePath) {
    auto& store = TheStore();
    store.file = std::move(filePath);
    store.values.clear();
    if (auto text = ReadWholeFile(store.file)) {
        store.values = Parse(*text);
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const auto& values = TheStore().values;
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    TheStore().values[key] = value;
    Save();
}

bool Preferences::HasKey(const std::string& key) {
    return TheStore().values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    TheStore().values.erase(key);
    Save();
}

void Preferences::Clear() {
    TheStore().values.clear();
    Save();
}

void Preferences::Save() {
    const auto& store = TheStore();
    if (store.file.empty()) {
        return;
    }
    std::string text;
    for (const auto& [key, value] : store.values) {
        text += key + "=" + std::to_string(value) + "\n";
    }
    std::string error;
    if (!WriteWholeFileAtomically(store.file, text, error)) {
        Log::Warning("Preferences not saved: " + error);
    }
}

}  // namespace cw::engine
