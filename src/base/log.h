#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"

/// The console and the log file, for the main thread only. A text ends with "\n" and starts with its area: "[app] ".
namespace kestrel::app {

/// To standard error and the log file.
KESTREL_PRINTF(1, 2) void logError(const char* pattern, ...);

/// To standard output and the log file.
KESTREL_PRINTF(1, 2) void logInfo(const char* pattern, ...);
void logInfoText(std::string_view text);

/// To the log file only; mouse moves only after `setLogMouseMoves(true)`.
KESTREL_PRINTF(2, 3) void logInput(bool isMouseMove, const char* pattern, ...);
void setLogMouseMoves(bool enabled);

/// Closes the current log file and truncates the new one, unless the new one is the file that is open: that one stays
/// open, and its lines go on. On failure none is open.
bool openLogFile(const std::string& path, std::string& error);
void closeLogFile();
bool isLogOpen();

/// Writes each line of `text` to the log file behind its timestamp; does nothing without a log file.
void writeLogLines(std::string_view text);

/// What the frame loop last told the diagnostics report.
struct ForegroundState {
    bool foreground = true;
    int backgroundDelayMs = 0;
};
void setForegroundState(bool foreground, int backgroundDelayMs);
ForegroundState foregroundState();

/// The line logger of one run, used by the scripts, the windows and the games.
struct Logger {
    bool echo = true;
    bool keep = false;
    std::function<void(const std::string&)> forward;
    std::vector<std::string> kept;

    /// `line` has no line feed of its own.
    void log(const std::string& line);
};

}  // namespace kestrel::app
