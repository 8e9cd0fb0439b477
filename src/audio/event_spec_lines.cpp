/*
 * Parses event spec text line by line into events whose names and files are views into that text.
 * parseSpecLines() feeds trimmed lines to a LineParser, which holds at most one open event: a
 * header opens it, calls and directives append entries, and a blank line or the end of the text
 * closes it and records its name. A bad line adds a message and parsing goes on with the next one.
 */
#include "audio/event_spec_lines.h"

#include <map>
#include <optional>
#include <utility>

#include "base/text.h"

namespace kestrel::audio {
namespace {

std::string_view trimEnd(std::string_view line) {
    // For a line of blanks find_last_not_of() gives npos, and npos + 1 wraps to 0, so the line
    // becomes empty and ends an event. Stripping '\r' lets CRLF files read the same.
    return line.substr(0, line.find_last_not_of(" \t\r\v\f") + 1);
}

std::optional<std::string_view> unquote(std::string_view text) {
    // The second quote must be the last character, so a name cannot contain one. The minimum of 3
    // rejects an empty name.
    if (text.size() < 3 || text.front() != '"' || text.find('"', 1) != text.size() - 1) return std::nullopt;
    return text.substr(1, text.size() - 2);
}

/// The first word of a line that starts with a separator is empty: a directive may not be indented.
std::vector<std::string_view> splitWords(std::string_view line) {
    constexpr std::string_view kSeparators = " \t,";
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start != std::string_view::npos;) {
        // A run of separators counts as one, so "play Group, a.wav" gives three words. At the last
        // word `end` is npos: substr() clamps the length, and the next search returns npos and
        // ends the loop.
        const std::size_t end = line.find_first_of(kSeparators, start);
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSeparators, end);
    }
    return words;
}

class LineParser {
public:
    void readLine(std::string_view line) {
        ++lineNumber_;
        if (line.empty()) return endEvent();
        if (line.front() == ':') return readHeader(line.substr(1));
        // readCall() and readDirective() dereference current_, so this check has to come before
        // them.
        if (!current_) return error("line outside an event");
        if (line.front() == '"') return readCall(line);
        readDirective(splitWords(line));
    }

    SpecLines finish() {
        endEvent();
        return std::move(result_);
    }

private:
    void readHeader(std::string_view text) {
        // The open event stays open, so the lines below the rejected header are added to it.
        if (current_) {
            return error("event header inside event " + quotedName(current_->name) + " (no blank line before it)");
        }
        const std::optional<std::string_view> name = unquote(text);
        if (!name) return error("malformed event header");
        current_ = SpecEvent{.name = *name, .line = lineNumber_};
    }

    void readCall(std::string_view line) {
        const std::optional<std::string_view> name = unquote(line);
        if (!name) return error("malformed call");
        // A name enters defined_ when its event ends, so an event can call neither itself nor a
        // later one, and calls cannot form a cycle.
        const auto callee = defined_.find(*name);
        if (callee == defined_.end()) {
            return error("call to " + quotedName(*name) + ", which is not defined on an earlier line: dropped");
        }
        current_->entries.push_back({.kind = SpecEntry::Kind::kCall, .callee = callee->second});
    }

    void readDirective(const std::vector<std::string_view>& words) {
        const std::string_view directive = words.front();
        if (directive == "play") {
            const bool loop = words.size() == 4 && equalsIgnoreCase(words[3], "loop");
            if (words.size() != 3 && !loop) return error("bad play entry");
            current_->entries.push_back(
                {.kind = SpecEntry::Kind::kPlay, .group = words[1], .file = words[2], .loop = loop});
        } else if (directive == "stop") {
            if (words.size() != 2) return error("bad stop entry");
            current_->entries.push_back({.kind = SpecEntry::Kind::kStop, .file = words[1]});
        } else {
            error("unknown directive");
        }
    }

    void endEvent() {
        if (!current_) return;
        // The size before the push is the index that the event is about to get. A repeated name
        // keeps its first index, and the later event is counted as a duplicate, not as an error.
        if (defined_.emplace(current_->name, result_.events.size()).second) {
            result_.events.push_back(std::move(*current_));
        } else {
            ++result_.duplicates;
            result_.messages.push_back(
                specMessage(current_->line, "event " + quotedName(current_->name) + " is already defined: dropped"));
        }
        current_.reset();
    }

    void error(const std::string& text) {
        ++result_.errors;
        result_.messages.push_back(specMessage(lineNumber_, text));
    }

    SpecLines result_;
    std::map<std::string_view, std::size_t> defined_;
    std::optional<SpecEvent> current_;
    std::size_t lineNumber_ = 0;
};

}  // namespace

SpecLines parseSpecLines(std::string_view text) {
    LineParser parser;
    for (const std::string_view line : split(text, '\n')) parser.readLine(trimEnd(line));
    return parser.finish();
}

std::string specMessage(std::size_t line, const std::string& text) {
    return "[audio] aurellite.spec:" + std::to_string(line) + ": " + text;
}

std::string quotedName(std::string_view name) {
    return '"' + std::string(name) + '"';
}

}  // namespace kestrel::audio
