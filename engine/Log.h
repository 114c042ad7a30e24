#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cw::engine {

enum class LogLevel { Info, Warning, Error };

// The host's debug log. By default warnings and errors go to standard error and information
// lines are dropped; a LogCapture (tests) or SetEcho (tools) changes where lines go.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Echo every line, information included, to standard error.
    static void SetEcho(bool echoAll);
    // Replaces the sink and returns the previous one.
    static Sink SetSink(Sink sink);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every log line written while it lives, then restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
};

}  // namespace cw::engine
