/*
 * Gives callers short logging templates whose patterns are checked against the argument types at
 * compile time. They only pack the arguments; Log does the rest.
 */
#pragma once

#include <fmt/core.h>

namespace engine {

// The values index a table in log.cpp, so a new level needs its place there too.
enum class LogLevel { Debug, Info, Warning, Error, Off };

// The developer log is the process's standard error. It starts at LogLevel::Warning.
void SetLogLevel(LogLevel level);
void Log(LogLevel level, fmt::string_view pattern, fmt::format_args args);

// The packed arguments refer to args, which live until Log returns, so Log must not keep them.
template <class... Args>
void LogDebug(fmt::format_string<Args...> pattern, Args&&... args) {
    Log(LogLevel::Debug, pattern, fmt::make_format_args(args...));
}

template <class... Args>
void LogInfo(fmt::format_string<Args...> pattern, Args&&... args) {
    Log(LogLevel::Info, pattern, fmt::make_format_args(args...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> pattern, Args&&... args) {
    Log(LogLevel::Warning, pattern, fmt::make_format_args(args...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> pattern, Args&&... args) {
    Log(LogLevel::Error, pattern, fmt::make_format_args(args...));
}

}  // namespace engine
