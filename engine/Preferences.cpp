/*
 * Holds the process's integer flags and device facts in one shared store, backed by disk once
 * SetFile has named a file. SetFile comes first, because it discards whatever was set in memory
 * before it. Reads of flags are answered from memory, while a change to them updates memory and
 * then rewrites the whole file through Save. Facts bypass that text: each is a separate file in
 * the same folder, looked up by its presence.
 */
#include "engine/Preferences.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace cw::engine {

namespace {

struct Store {
    // Empty means memory only: saves then succeed without writing and facts live in `facts` alone.
    std::string file;
    std::map<std::string, int> values;
    std::set<std::string> facts;
};

Store& TheStore() {
    // Built on first use, so a call made while other statics are being set up still finds a
    // constructed store.
    static Store store;
    return store;
}

std::string Printable(std::string_view text) {
    constexpr size_t kMostShown = 40;
    std::string shown;
    for (const char c : text.substr(0, kMostShown)) {
        const auto byte = static_cast<unsigned char>(c);
        shown.push_back(byte >= 0x20 && byte < 0x7F ? c : '?');
    }
    return text.size() > kMostShown ? shown + "..." : shown;
}

std::map<std::string, int> Parse(const std::string& text, const std::string& file) {
    std::map<std::string, int> values;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty()) {
            continue;
        }
        const auto eq = line.find('=');
        int value = 0;
        // Without '=' the range is empty and from_chars fails. The whole rest must be the number:
        // "a=12" gives 12, but "a=12x" stops before the x and is rejected.
        const char* begin = line.data() + (eq == std::string::npos ? line.size() : eq + 1);
        const char* end = line.data() + line.size();
        const auto parsed = std::from_chars(begin, end, value);
        if (eq == std::string::npos || eq == 0 || parsed.ec != std::errc() || parsed.ptr != end) {
            Log::Warning(fmt::format(
                "{}, line {}: \"{}\" is not a flag line (key=whole number); it is ignored", file,
                number, Printable(line)));
            continue;
        }
        // When a key is repeated, the last valid line wins.
        values[line.substr(0, eq)] = value;
    }
    return values;
}

std::string FactPath(const std::string& preferencesFile, const std::string& key) {
    const std::filesystem::path folder = std::filesystem::path(preferencesFile).parent_path();
    // With "data/flags.txt" and key "gift" this gives "data/gift.fact".
    return (folder / (key + ".fact")).string();
}

}  // namespace

void Preferences::SetFile(std::string filePath) {
    auto& store = TheStore();
    store.file = std::move(filePath);
    store.values.clear();
    store.facts.clear();
    if (store.file.empty()) {
        return;
    }
    std::error_code ec;
    // An absent file is no error and starts empty without a warning. The link itself is examined,
    // so a dangling one goes on to the read and is reported.
    if (!std::filesystem::exists(std::filesystem::symlink_status(store.file, ec))) {
        return;
    }
    std::string error;
    if (auto text = ReadBoundedFile(store.file, kMostFileBytes, error)) {
        store.values = Parse(*text, store.file);
    } else {
        Log::Warning(error + "; the device's flags start empty");
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const auto& values = TheStore().values;
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

bool Preferences::SetInt(const std::string& key, int value) {
    TheStore().values[key] = value;
    return Save();
}

bool Preferences::HasKey(const std::string& key) {
    return TheStore().values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    TheStore().values.erase(key);
    Save();
}

void Preferences::Clear() {
    // Facts survive this; only flags are erased.
    TheStore().values.clear();
    Save();
}

bool Preferences::HasDeviceFact(const std::string& key) {
    const auto& store = TheStore();
    if (store.facts.count(key) != 0) {
        return true;
    }
    std::error_code ec;
    return !store.file.empty() &&
           std::filesystem::exists(std::filesystem::symlink_status(FactPath(store.file, key), ec));
}

bool Preferences::RecordDeviceFact(const std::string& key) {
    auto& store = TheStore();
    if (store.file.empty()) {
        store.facts.insert(key);
        return true;
    }
    const std::string path = FactPath(store.file, key);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        store.facts.insert(key);
        return true;
    }
    std::string error;
    if (!WriteWholeFileAtomically(path, "", error)) {
        Log::Warning("The device fact " + key + " was not recorded: " + error);
        return false;
    }
    // Remembered only after the file is written, so a failed write leaves the fact unknown.
    store.facts.insert(key);
    return true;
}

bool Preferences::Save() {
    const auto& store = TheStore();
    if (store.file.empty()) {
        return true;
    }
    std::string text;
    for (const auto& [key, value] : store.values) {
        // Only parsed flags are written, so lines ignored on loading vanish from the file at the
        // next save.
        text += key + "=" + std::to_string(value) + "\n";
    }
    std::string error;
    if (!WriteWholeFileAtomically(store.file, text, error)) {
        Log::Warning("Preferences not saved: " + error);
        return false;
    }
    return true;
}

}  // namespace cw::engine
