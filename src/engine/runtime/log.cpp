/*
 * Turns log calls into lines on standard error through one spdlog logger, made on first use. A
 * message below the set level is dropped before it is formatted.
 */
#include "engine/runtime/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <array>

namespace engine {
namespace {

spdlog::level::level_enum Convert(LogLevel level) {
    using namespace spdlog::level;
    // The order must match LogLevel, whose value is the index: Warning is 2 and gives warn.
    constexpr std::array kLevels{debug, info, warn, err, off};
    return kLevels.at(static_cast<std::size_t>(level));
}

spdlog::logger MakeLogger() {
    spdlog::logger logger("", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    logger.set_pattern("%H:%M:%S.%e %l: %v");
    logger.set_level(Convert(LogLevel::Warning));
    return logger;
}

spdlog::logger& Logger() {
    static spdlog::logger logger = MakeLogger();
    return logger;
}

}  // namespace

void SetLogLevel(LogLevel level) {
    Logger().set_level(Convert(level));
}

void Log(LogLevel level, fmt::string_view pattern, fmt::format_args args) {
    if (!Logger().should_log(Convert(level))) return;
    const std::string line = fmt::vformat(pattern, args);
    // As a string view the line is not parsed again, so braces in it stay literal.
    Logger().log(Convert(level), spdlog::string_view_t(line));
}

}  // namespace engine
