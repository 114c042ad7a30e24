#include "engine/Resources.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"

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
    // Cache keys are the paths callers pass, without the root, so texts from the old root would
    // otherwise be returned for the new one.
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
    std::optional<std::string> other;
    for (const char* suffix : {".txt", ".json", ""}) {
        std::error_code ec;
        const std::string candidate = base + suffix;
        const fs::file_status status = fs::status(candidate, ec);
        if (fs::is_regular_file(status)) {
            return candidate;
        }
        // Something that is there but no file (a FIFO, a folder) is named, so that reading it
        // says what is wrong with it rather than that it is missing.
        if (!other && fs::exists(status) && !fs::is_directory(status)) {
            other = candidate;
        }
    }
    return other;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string error;
    return LoadText(path, error);
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string& error) {
    error.clear();
    const std::string key(path);
    if (auto found = Cache().find(key); found != Cache().end()) {
        return found->second;
    }
    auto file = Resolve(path);
    if (!file) {
        return std::nullopt;
    }
    auto text = ReadBoundedFile(*file, kMostAuthoredFileBytes, error, Links::Follow);
    if (text) {
        Cache().emplace(key, *text);
    }
    return text;
}

namespace {

std::string SystemReason(int code) {
    return std::generic_category().message(code);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : _fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }
    // Gives ownership to the caller; the destructor then has nothing to close.
    int Release() { return std::exchange(_fd, -1); }
    void Reset(int fd) {
        Close();
        _fd = fd;
    }
    // The close's own error, which on some file systems is the first report of a failed write.
    int Close() {
        const int result = _fd >= 0 ? ::close(_fd) : 0;
        // Forgetting the number makes a second Close harmless. Otherwise the destructor could
        // close an unrelated file that had since been given the same number.
        _fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int _fd;
};

// write may take fewer bytes than offered, so the written part is dropped from the front and the
// rest is offered again. An interrupted call is simply repeated.
bool WriteAll(int fd, std::string_view content, int& code) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            code = errno;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::filesystem::path& target) {
    const std::filesystem::path parent = target.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A name beside the target that no other writer, in this process or another, picks.
std::string TemporaryName(const std::filesystem::path& target, int attempt) {
    static std::atomic<uint64_t> counter{0};
    const uint64_t stamp =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // A target "save.txt" gives a name such as "save.txt.1234-0-3fa2b1.tmp". The process id must
    // come first, followed by '-', because RemoveStaleTemporaries reads it back from there.
    return fmt::format("{}.{}-{}-{:x}.tmp", target.string(), ::getpid(),
                       counter.fetch_add(1) + static_cast<uint64_t>(attempt), stamp & 0xFFFFFF);
}

// Opens the new temporary file. O_EXCL with O_NOFOLLOW never opens a file someone put there,
// nor the target of a link planted under the name.
int CreateTemporary(const std::filesystem::path& target, std::string& temporary, int& code) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = TemporaryName(target, attempt);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        code = errno;
        // Only a name that is already taken is worth another try; any other error would meet the
        // next name too. If all 16 names are taken, code still holds EEXIST for the caller's
        // message.
        if (code != EEXIST) {
            return -1;
        }
    }
    return -1;
}

// The lock that makes writers of one target take turns. A file system without locks still gets
// whole files, since every writer has its own temporary file; only the honest loser is lost.
enum class TurnResult { Mine, Busy, Failed };

TurnResult TakeTurn(const std::filesystem::path& target, Descriptor& lock, int& code) {
    // The lock is on a separate file because the rename puts a new file under the target's name,
    // and a lock held on the old one would not stop the next writer. It is left on disk after use:
    // were it deleted, two writers could each lock a different file of that name.
    const std::string lockPath = target.string() + ".lock";
    lock.Reset(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (lock.Get() < 0) {
        code = errno;
        return TurnResult::Failed;
    }
    // LOCK_NB makes a second writer return at once with Busy instead of waiting. The lock ends
    // when the caller's Descriptor closes.
    if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        code = errno;
        if (code == EWOULDBLOCK) {
            return TurnResult::Busy;
        }
        if (code == ENOLCK || code == EOPNOTSUPP || code == ENOSYS) {
            return TurnResult::Mine;
        }
        return TurnResult::Failed;
    }
    return TurnResult::Mine;
}

// A writer that died (a crash, a power cut) leaves its temporary file behind. Those of writers
// no longer running, and the one fixed name older versions used, are removed after a write
// succeeds; a file of a writer still at work is left alone.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const std::string prefix = target.filename().string() + ".";
    constexpr std::string_view kSuffix = ".tmp";
    std::error_code ec;
    for (fs::directory_iterator entry(FolderOf(target), ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name == target.filename().string() + std::string(kSuffix)) {
            ::unlink(entry->path().c_str());
            continue;
        }
        // The length test keeps prefix and suffix from sharing the same dot. For "save.txt" they
        // take 9 and 4 characters, so a name needs at least 13; a shorter one would make the
        // subtraction for the middle part wrap around.
        if (name.size() < prefix.size() + kSuffix.size() ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
            continue;
        }
        const std::string middle =
            name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
        int pid = 0;
        // From "1234-0-3fa2b1" this reads 1234 and stops at the '-'. A middle part without that
        // shape was not made by TemporaryName and is left alone.
        const auto parsed = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves it
        // gone; EPERM, for one, means it runs under another user. The id must be positive because
        // kill takes zero and negative numbers as groups of processes.
        const bool stale = parsed.ec == std::errc() && parsed.ptr != middle.data() &&
                           parsed.ptr != middle.data() + middle.size() && *parsed.ptr == '-' &&
                           pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
        if (stale) {
            ::unlink(entry->path().c_str());
        }
    }
}

}  // namespace

int OpenBoundedFile(const std::string& filePath, size_t maxBytes, size_t& size, std::string& error,
                    Links links) {
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    // Opening a FIFO for reading waits for a writer, and a device may wait for anything at
    // all; the type is only known once the file is open, so the open itself must not wait.
    Descriptor fd(::open(filePath.c_str(), O_RDONLY | O_NONBLOCK | noFollow | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int code = errno;
        error =
            code == ELOOP && links == Links::Refuse
                ? fmt::format("{}: the file is a link, which is not followed", filePath)
                : fmt::format("{}: the file cannot be opened ({})", filePath, SystemReason(code));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        error = fmt::format("{}: the file cannot be read ({})", filePath, SystemReason(errno));
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        error = fmt::format("{}: {} is not a regular file", filePath,
                            S_ISDIR(status.st_mode) ? "it is a folder, which" : "it");
        return -1;
    }
    // A regular file never blocks, but the reads that follow expect to be waited for.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = fmt::format("{}: the file cannot be read ({})", filePath, SystemReason(errno));
        return -1;
    }
    size = static_cast<size_t>(status.st_size);
    if (size > maxBytes) {
        error = fmt::format(
            "{}: the file holds {} bytes, more than the {} bytes such a file may hold; it was not "
            "read",
            filePath, size, maxBytes);
        return -1;
    }
    return fd.Release();
}

std::optional<std::string> ReadBoundedFile(const std::string& filePath, size_t maxBytes,
                                           std::string& error, Links links) {
    size_t size = 0;
    Descriptor fd(OpenBoundedFile(filePath, maxBytes, size, error, links));
    if (fd.Get() < 0) {
        return std::nullopt;
    }
    std::string text;
    // The reported size is only a first guess; the loop reads until read returns 0, so a file that
    // grew or shrank still comes out at its true length.
    text.resize(size);
    size_t filled = 0;
    // The file may grow while it is read; what lies beyond the limit is never taken in.
    while (true) {
        if (filled == text.size()) {
            if (text.size() > maxBytes) {
                error = fmt::format("{}: the file grew past the {} bytes such a file may hold",
                                    filePath, maxBytes);
                return std::nullopt;
            }
            // The buffer may reach one byte past the limit, and filling that byte proves the file
            // too long. With a limit of 65536, a file of just that size grows the buffer to 65537,
            // the next read returns 0 and the text is accepted. The floor of 4096 lets a file
            // reported as empty be read as well.
            text.resize(std::min(maxBytes + 1, std::max<size_t>(text.size() * 2, 4096)));
        }
        const ssize_t got = ::read(fd.Get(), text.data() + filled, text.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = fmt::format("{}: the file cannot be read ({})", filePath, SystemReason(errno));
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    text.resize(filled);
    return text;
}

std::optional<std::string> ReadWholeFile(const std::string& filePath) {
    std::string error;
    // The reason for a failure is dropped here; callers see only an empty result.
    return ReadBoundedFile(filePath, kMostAuthoredFileBytes, error, Links::Follow);
}

bool WriteWholeFileAtomically(const std::string& filePath, std::string_view content,
                              std::string& error) {
    return WriteFileAtomicallyInPieces(
        filePath, [content](const PieceWriter& write, std::string&) { return write(content); },
        error);
}

std::string LockInTheWay(const std::string& filePath) {
    const std::string lockPath = filePath + ".lock";
    struct stat status {};
    if (::lstat(lockPath.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return {};
    }
    return lockPath;
}

bool WriteFileAtomicallyInPieces(
    const std::string& filePath,
    const std::function<bool(const PieceWriter& write, std::string& error)>& produce,
    std::string& error, const WrittenCheck& check) {
    namespace fs = std::filesystem;
    const fs::path target(filePath);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
    }
    int code = 0;
    Descriptor lock;
    switch (TakeTurn(target, lock, code)) {
        case TurnResult::Busy:
            error = fmt::format(
                "cannot replace {}: another save to the same file is being written at this "
                "moment; this one was not written",
                filePath);
            return false;
        case TurnResult::Failed:
            if (const std::string lockPath = LockInTheWay(filePath); !lockPath.empty()) {
                error = fmt::format(
                    "cannot lock {0}: it is no file but a folder or a link, and no save can be "
                    "written while it stands; remove {0} and save again",
                    lockPath);
            } else {
                error = fmt::format("cannot lock {}.lock: {}", filePath, SystemReason(code));
            }
            return false;
        case TurnResult::Mine:
            break;
    }
    std::string temporary;
    Descriptor file(CreateTemporary(target, temporary, code));
    if (file.Get() < 0) {
        error = fmt::format("cannot create {}: {}", temporary, SystemReason(code));
        return false;
    }
    const auto fail = [&](std::string_view what) {
        // The reason is taken before anything else can overwrite errno.
        const std::string reason = SystemReason(code);
        file.Close();
        ::unlink(temporary.c_str());
        error = fmt::format("cannot {} {}: {}", what, temporary, reason);
        return false;
    };
    bool writeFailed = false;
    const PieceWriter write = [&](std::string_view piece) {
        writeFailed = writeFailed || !WriteAll(file.Get(), piece, code);
        return !writeFailed;
    };
    std::string produceError;
    const bool produced = produce(write, produceError);
    if (writeFailed) {
        return fail("write");
    }
    if (!produced) {
        file.Close();
        ::unlink(temporary.c_str());
        error = produceError;
        return false;
    }
    if (::fsync(file.Get()) != 0) {
        code = errno;
        return fail("sync");
    }
    if ((code = file.Close()) != 0) {
        return fail("close");
    }
    if (std::string checkError; check && !check(temporary, checkError)) {
        ::unlink(temporary.c_str());
        error = checkError;
        return false;
    }
    if (::rename(temporary.c_str(), filePath.c_str()) != 0) {
        code = errno;
        const std::string reason = SystemReason(code);
        ::unlink(temporary.c_str());
        error = fmt::format("cannot replace {}: {}", filePath, reason);
        return false;
    }
    Descriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || ::fsync(folder.Get()) != 0) {
        // The file is in place; only its survival of a power cut in the next moments is in
        // doubt, which is no reason to call the write failed.
        code = errno;
        Log::Warning(
            fmt::format("The folder of {} was not synced: {}", filePath, SystemReason(code)));
    }
    RemoveStaleTemporaries(target);
    return true;
}

}  // namespace cw::engine
