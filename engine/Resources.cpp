#include "engine/Resources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace cw::engine {

namespace {

std::string& RootFolder() {
    static std::string root = ".";
    return root;
}

std::unordered_map<std::string, std::string>& Cache() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

}  // namespace

void Resources::SetRoot(std::string root) {
    RootFolder() = std::move(root);
    ClearCache();
}

const std::string& Resources::Root() {
    return RootFolder();
}

void Resources::ClearCache() {
    Cache().clear();
}

std::optional<std::string> Resources::Resolve(std::string_view path) {
    namespace fs = std::filesystem;
    const std::string base = RootFolder() + "/" + std::string(path);
    for (const char* suffix : {".txt", ".json", ""}) {
        std::error_code ec;
        const std::string candidate = base + suffix;
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::string key(path);
    if (auto found = Cache().find(key); found != Cache().end()) {
        return found->second;
    }
    auto file = Resolve(path);
    if (!file) {
        return std::nullopt;
    }
    auto text = ReadWholeFile(*file);
    if (text) {
        Cache().emplace(key, *text);
    }
    return text;
}

std::optional<std::string> ReadWholeFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return content.str();
}

bool WriteWholeFileAtomically(const std::string& filePath, std::string_view content,
                              std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(filePath);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
    }
    const fs::path temporary = target.string() + ".tmp";
    {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file) {
            error = "cannot create " + temporary.string();
            return false;
        }
        const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
        const bool flushed = std::fflush(file) == 0;
        const bool closed = std::fclose(file) == 0;
        if (!written || !flushed || !closed) {
            fs::remove(temporary, ec);
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = "cannot replace " + target.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace cw::engine
