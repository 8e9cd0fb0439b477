#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The line format of an event spec file. A blank line ends an event:
///
///     :"name"
///     play Group file [loop]
///     stop file
///     "an earlier event"
namespace kestrel::audio {

struct SpecEntry {
    enum class Kind { kCall, kPlay, kStop };

    Kind kind = Kind::kCall;
    /// The index of the event called, which is always lower than the caller's.
    std::size_t callee = 0;
    std::string_view group;
    /// What is played or stopped.
    std::string_view file;
    bool loop = false;
};

struct SpecEvent {
    std::string_view name;
    std::vector<SpecEntry> entries;
    std::size_t line = 0;
};

struct SpecLines {
    std::vector<SpecEvent> events;
    std::vector<std::string> messages;
    int errors = 0;
    int duplicates = 0;
};

/// The names and files of the result point into `text`.
SpecLines parseSpecLines(std::string_view text);

/// A line for the log about a line of the file.
std::string specMessage(std::size_t line, const std::string& text);
std::string quotedName(std::string_view name);

}  // namespace kestrel::audio
