#include "base/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "base/files.h"
#include "base/paths.h"
#include "base/text.h"

namespace kestrel::app {
namespace {

// These belong to the process and not to a run: the pre-flight logs before any session exists.
File logFile;
std::string logPath;
std::chrono::steady_clock::time_point logOpenedAt;
bool logMouseMoves = false;
ForegroundState lastForegroundState;

void write(std::FILE* stream, std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

void writeFlushed(std::FILE* stream, std::string_view text) {
    write(stream, text);
    std::fflush(stream);
}

}  // namespace

void logError(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    const std::string text = formatString(pattern, arguments);
    va_end(arguments);
    write(stderr, text);
    writeLogLines(text);
}

void logInfo(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    const std::string text = formatString(pattern, arguments);
    va_end(arguments);
    logInfoText(text);
}

void logInfoText(std::string_view text) {
    writeFlushed(stdout, text);
    writeLogLines(text);
}

void logInput(bool isMouseMove, const char* pattern, ...) {
    if (!logFile || (isMouseMove && !logMouseMoves)) return;
    std::va_list arguments;
    va_start(arguments, pattern);
    const std::string text = formatString(pattern, arguments);
    va_end(arguments);
    writeLogLines(text);
}

void setLogMouseMoves(bool enabled) {
    logMouseMoves = enabled;
}

bool openLogFile(const std::string& path, std::string& error) {
    // The run after a game switch logs on behind the runs before it: their lines may tell what went wrong there.
    if (logFile && path == logPath) {
        writeLogLines("[log] the next run of this process goes on in this file");
        return true;
    }
    closeLogFile();
    logFile = openFile(hostPath(path), "wb");
    if (!logFile) {
        error = "cannot open log file '" + path + "'";
        return false;
    }
    logPath = path;
    logOpenedAt = std::chrono::steady_clock::now();
    writeLogLines(format("[log] opened, unix time %lld; timestamps are ms since this line",
                         static_cast<long long>(std::time(nullptr))));
    return true;
}

void closeLogFile() {
    logFile.reset();
    logPath.clear();
}

bool isLogOpen() {
    return logFile != nullptr;
}

void writeLogLines(std::string_view text) {
    if (!logFile) return;
    const auto elapsed = std::chrono::steady_clock::now() - logOpenedAt;
    const std::string prefix = format("[+%lldms] ", static_cast<long long>(elapsed / std::chrono::milliseconds(1)));

    if (text.ends_with('\n')) text.remove_suffix(1);
    std::string lines;
    for (std::string_view line : split(text, '\n')) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.append(prefix).append(line) += '\n';
    }
    writeFlushed(logFile.get(), lines);
}

void setForegroundState(bool foreground, int backgroundDelayMs) {
    lastForegroundState = {foreground, backgroundDelayMs};
}

ForegroundState foregroundState() {
    return lastForegroundState;
}

void Logger::log(const std::string& line) {
    if (echo) writeFlushed(stdout, line + '\n');
    if (keep) kept.push_back(line);
    if (forward) forward(line);
}

}  // namespace kestrel::app
