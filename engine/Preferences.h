#pragma once

#include <map>
#include <string>

namespace cw::engine {

// The device's small store of integer flags ("Welcome_gems", "reviewed"), kept in one file of
// the data directory as "key=value" lines. Without a file it lives in memory only.
class Preferences {
public:
    static void SetFile(std::string filePath);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Clear();

private:
    static void Save();
};

}  // namespace cw::engine
