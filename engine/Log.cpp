/*
 * Sends log lines to one process-wide sink that can be swapped at run time. Info, Warning and
 * Error pass through Write to whichever sink is current. LogCapture installs a sink that stores
 * lines in itself and puts the earlier one back when destroyed, so nested captures must end in
 * reverse order of creation.
 */
#include "engine/Log.h"

#include <cstdio>

namespace cw::engine {

namespace {

bool g_echoAll = false;

void DefaultSink(LogLevel level, std::string_view line) {
    if (level == LogLevel::Info && !g_echoAll) {
        return;
    }
    const char* prefix =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

// Built on first use, so a line logged while other statics are still being initialised finds a
// working sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    CurrentSink()(level, line);
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}

void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}

void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::SetEcho(bool echoAll) {
    g_echoAll = echoAll;
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Calling an empty std::function throws, so an empty sink selects the default one.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, std::string_view line) {
        _lines.push_back({level, std::string(line)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : _lines) {
        if (line.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace cw::engine
