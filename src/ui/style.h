#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lua/lua_ref.h"

namespace kestrel::ui {

/// A read-only view of the table that describes a window or an object. Indices count from 1. A missing key, a value
/// of the wrong kind and an index out of range all give nothing; no operation fails.
///
/// A style may be a view of the Lua stack: do not keep it beyond the call that handed it over, and destroy child styles
/// in the reverse order of their making.
class Style {
public:
    using ChildVisitor = std::function<void(const Style& table)>;
    using NumberVisitor = std::function<void(const std::string& key, double value)>;
    using EntryVisitor =
        std::function<void(const std::string& key, const Style* table, const std::optional<std::string>& text)>;

    virtual ~Style() = default;

    virtual std::optional<double> number(const char* key) const = 0;
    virtual std::optional<std::string> string(const char* key) const = 0;
    virtual std::optional<bool> boolean(const char* key) const = 0;
    /// Exactly `count` values; those that the list lacks are `fill`, or empty.
    virtual std::optional<std::vector<double>> numbers(const char* key, int count, double fill) const = 0;
    virtual std::optional<std::vector<std::string>> strings(const char* key, int count) const = 0;
    virtual std::optional<script::LuaRef> function(const char* key) const = 0;

    /// One element of the list under `key`.
    virtual std::optional<std::string> indexedString(const char* key, int index) const = 0;
    virtual std::optional<std::vector<double>> indexedNumbers(const char* key, int index, int count,
                                                              double fill) const = 0;
    virtual std::unique_ptr<Style> child(const char* key) const = 0;

    /// The array part.
    virtual int size() const = 0;
    virtual std::unique_ptr<Style> childAt(int index) const = 0;
    virtual std::optional<double> numberAt(int index) const = 0;
    virtual std::optional<std::string> stringAt(int index) const = 0;

    /// Every nested table, whatever its key.
    virtual void forEachChild(const ChildVisitor& visit) const = 0;
    /// Every number under a text key.
    virtual void forEachNumber(const NumberVisitor& visit) const = 0;
    /// Every entry under a text key: a table, a text or number as text, or neither.
    virtual void forEachEntry(const EntryVisitor& visit) const = 0;
};

}  // namespace kestrel::ui
