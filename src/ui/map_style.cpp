/*
 * Answers style queries from values held in memory: named entries in a map and a list of items
 * counted from 1. Each getter looks up a value and reads it as the one type asked for, giving
 * nothing if it is missing or of another type. Child tables are handed out as copies, whereas the
 * visitors see the stored tables themselves.
 */
#include "ui/map_style.h"

#include <algorithm>

#include "base/format.h"

namespace kestrel::ui {
namespace {

using Value = MapStyle::Value;

// Points into the value, so the result is good just as long as the style keeps that value
// unchanged. Types are not converted: a string "12" is no number.
template <class T>
const T* get(const Value* value) {
    return value ? std::get_if<T>(&value->data) : nullptr;
}

template <class T>
std::optional<T> copyOf(const Value* value) {
    const T* held = get<T>(value);
    return held ? std::optional<T>(*held) : std::nullopt;
}

// Fits the list to `count`: {1, 2} with a count of 4 and a fill of 0 becomes {1, 2, 0, 0}, and
// longer lists are cut. A negative count gives an empty list.
template <class T>
std::optional<std::vector<T>> listOf(const Value* value, int count, const T& fill) {
    auto list = copyOf<std::vector<T>>(value);
    if (list) list->resize(static_cast<std::size_t>(std::max(count, 0)), fill);
    return list;
}

const MapStyle* tableOf(const Value* value) {
    const auto* table = get<MapStyle::Table>(value);
    return table ? table->get() : nullptr;
}

// The caller owns the copy, which can outlive this style.
std::unique_ptr<Style> copyOfTable(const Value* value) {
    const MapStyle* table = tableOf(value);
    return table ? std::make_unique<MapStyle>(*table) : nullptr;
}

std::optional<std::string> textOf(const Value& value) {
    // This format keeps six significant digits: 0.5 gives "0.5", but 1234567 gives "1.23457e+06".
    if (const double* number = get<double>(&value)) return format("%g", *number);
    return copyOf<std::string>(&value);
}

// Indexed values are ordinary named entries with a dotted key: "color" and 2 give "color.2".
std::string indexedKey(const char* key, int index) {
    return format("%s.%d", key, index);
}

}  // namespace

// Copies the table, so later changes to the original do not show here.
MapStyle::Value::Value(const MapStyle& table) : data(std::make_shared<MapStyle>(table)) {}

MapStyle::MapStyle(std::initializer_list<std::pair<const std::string, Value>> named) : entries(named) {}

MapStyle MapStyle::list(std::vector<Value> values) {
    MapStyle style;
    style.items = std::move(values);
    return style;
}

const Value* MapStyle::entry(const char* key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second;
}

const Value* MapStyle::item(int index) const {
    // Zero, negative indexes and those past the end give null.
    return index >= 1 && index <= size() ? &items[index - 1] : nullptr;
}

std::optional<double> MapStyle::number(const char* key) const {
    return copyOf<double>(entry(key));
}

std::optional<std::string> MapStyle::string(const char* key) const {
    return copyOf<std::string>(entry(key));
}

std::optional<bool> MapStyle::boolean(const char* key) const {
    const Value* value = entry(key);
    if (!value) return std::nullopt;
    // A present entry always gives an answer: true for a number other than 0, false for 0 and for
    // strings, lists and tables.
    return copyOf<double>(value).value_or(0) != 0;
}

std::optional<MapStyle::Numbers> MapStyle::numbers(const char* key, int count, double fill) const {
    return listOf(entry(key), count, fill);
}

std::optional<MapStyle::Strings> MapStyle::strings(const char* key, int count) const {
    return listOf(entry(key), count, std::string());
}

// No function is ever found here, whatever the key.
std::optional<script::LuaRef> MapStyle::function(const char*) const {
    return std::nullopt;
}

std::optional<std::string> MapStyle::indexedString(const char* key, int index) const {
    return string(indexedKey(key, index).c_str());
}

std::optional<MapStyle::Numbers> MapStyle::indexedNumbers(const char* key, int index, int count, double fill) const {
    return numbers(indexedKey(key, index).c_str(), count, fill);
}

std::unique_ptr<Style> MapStyle::child(const char* key) const {
    return copyOfTable(entry(key));
}

int MapStyle::size() const {
    return static_cast<int>(items.size());
}

std::unique_ptr<Style> MapStyle::childAt(int index) const {
    return copyOfTable(item(index));
}

std::optional<double> MapStyle::numberAt(int index) const {
    return copyOf<double>(item(index));
}

std::optional<std::string> MapStyle::stringAt(int index) const {
    return copyOf<std::string>(item(index));
}

// Visits the tables among the items first, then those among the named entries; other values are
// skipped.
void MapStyle::forEachChild(const ChildVisitor& visit) const {
    for (const Value& value : items) {
        if (const MapStyle* table = tableOf(&value)) visit(*table);
    }
    for (const auto& [key, value] : entries) {
        if (const MapStyle* table = tableOf(&value)) visit(*table);
    }
}

// Numbers in the item list are not visited.
void MapStyle::forEachNumber(const NumberVisitor& visit) const {
    for (const auto& [key, value] : entries) {
        if (const double* held = get<double>(&value)) visit(key, *held);
    }
}

// The visitor gets either a table or a text, and the items are left out. A value that is neither
// table, number nor string is still visited, with both empty, while a null table pointer is
// skipped.
void MapStyle::forEachEntry(const EntryVisitor& visit) const {
    for (const auto& [key, value] : entries) {
        const Table* table = get<Table>(&value);
        if (!table) {
            visit(key, nullptr, textOf(value));
        } else if (*table) {
            visit(key, table->get(), std::nullopt);
        }
    }
}

}  // namespace kestrel::ui
