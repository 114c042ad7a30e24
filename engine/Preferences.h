#pragma once

#include <map>
#include <set>
#include <string>

namespace cw::engine {

// The device's small store of integer flags ("Welcome_gems", "reviewed"), kept in one file of
// the data directory as "key=value" lines. Without a file it lives in memory only. A damaged
// file is read as far as it makes sense and every line that does not is reported.
class Preferences {
public:
    // The largest preferences file that is read; a few flags take a few dozen bytes.
    static constexpr size_t kMostFileBytes = size_t{64} << 10;

    static void SetFile(std::string filePath);
    static int GetInt(const std::string& key, int defaultValue = 0);
    // False when the flag could not be written to the file (it holds in memory all the same).
    static bool SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Clear();

    // A fact of the device that must never be forgotten once recorded (a gift given, say). It
    // is kept as an empty file of its own beside the preferences, whose mere presence is the
    // fact, so no damage to the text of the preferences can lose it. Without a file it lives in
    // memory only.
    static bool HasDeviceFact(const std::string& key);
    // False when the fact could not be kept; it is then not known in memory either, so that
    // whatever depends on it having been recorded does not happen.
    static bool RecordDeviceFact(const std::string& key);

private:
    static bool Save();
};

}  // namespace cw::engine
