#pragma once
// The engine log. Messages go to stderr (errors and warnings) and to an optional sink that
// tests install to read what was logged. Not for per-frame use: every call formats a string.
#include <functional>
#include <string>
#include <string_view>

namespace rb {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink (empty: none). Returns the previous one.
Sink SetSink(Sink sink);
// Quiet mode keeps Info lines off stderr (headless runs print JSON only on stdout anyway).
void SetQuiet(bool quiet);
}  // namespace Log

}  // namespace rb
