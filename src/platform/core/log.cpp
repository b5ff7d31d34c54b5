/*
 * Passes messages to a process-wide sink, then to stderr unless quiet mode applies.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace rb::Log {
namespace {
// Built on first use, so static initialisers elsewhere can log.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
bool g_quiet = false;
}  // namespace

void Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) sink(level, message);
    // Tested after the sink call, so the sink still receives Info in quiet mode.
    if (level == LogLevel::Info && g_quiet) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view may lack a terminating null, hence the explicit length.
    std::fprintf(stderr, "rockbeam: %s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
void Info(std::string_view m) { Write(LogLevel::Info, m); }
void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Error(std::string_view m) { Write(LogLevel::Error, m); }

Sink SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}
void SetQuiet(bool quiet) { g_quiet = quiet; }
}  // namespace rb::Log
