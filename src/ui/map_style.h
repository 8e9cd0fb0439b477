#pragma once

#include <initializer_list>
#include <map>
#include <utility>
#include <variant>

#include "ui/style.h"

namespace kestrel::ui {

/// A style in memory, for windows made from code:
///
///     MapStyle{{"name", "ok"}, {"x", kCenter}, {"fit", true}, {"color", MapStyle::Numbers{1, 0, 0}}}
///
/// It converts nothing: a number is not a text, nor a list a table. Element 2 of "font" is the entry "font.2".
/// Copies share their nested tables.
class MapStyle : public Style {
public:
    using Numbers = std::vector<double>;
    using Strings = std::vector<std::string>;
    using Table = std::shared_ptr<MapStyle>;

    struct Value {
        Value() = default;
        Value(double number) : data(number) {}
        /// Also takes `true` and `false`, which are stored as 1 and 0.
        Value(int number) : data(static_cast<double>(number)) {}
        Value(const char* text) : data(std::string(text)) {}
        Value(std::string text) : data(std::move(text)) {}
        Value(Numbers list) : data(std::move(list)) {}
        Value(Strings list) : data(std::move(list)) {}
        Value(Table table) : data(std::move(table)) {}
        Value(const MapStyle& table);

        std::variant<std::monostate, double, std::string, Numbers, Strings, Table> data;
    };

    MapStyle() = default;
    MapStyle(std::initializer_list<std::pair<const std::string, Value>> named);

    /// A table that has only an array part.
    static MapStyle list(std::vector<Value> values);

    std::optional<double> number(const char* key) const override;
    std::optional<std::string> string(const char* key) const override;
    std::optional<bool> boolean(const char* key) const override;
    std::optional<Numbers> numbers(const char* key, int count, double fill) const override;
    std::optional<Strings> strings(const char* key, int count) const override;
    std::optional<script::LuaRef> function(const char* key) const override;
    std::optional<std::string> indexedString(const char* key, int index) const override;
    std::optional<Numbers> indexedNumbers(const char* key, int index, int count, double fill) const override;
    std::unique_ptr<Style> child(const char* key) const override;
    int size() const override;
    std::unique_ptr<Style> childAt(int index) const override;
    std::optional<double> numberAt(int index) const override;
    std::optional<std::string> stringAt(int index) const override;
    void forEachChild(const ChildVisitor& visit) const override;
    void forEachNumber(const NumberVisitor& visit) const override;
    void forEachEntry(const EntryVisitor& visit) const override;

    std::map<std::string, Value, std::less<>> entries;
    /// Only numbers, texts and tables can be read from here.
    std::vector<Value> items;

private:
    const Value* entry(const char* key) const;
    const Value* item(int index) const;
};

}  // namespace kestrel::ui
