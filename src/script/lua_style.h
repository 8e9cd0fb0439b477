#pragma once

#include "ui/style.h"

namespace kestrel::script {

/// A table on the Lua stack, read as a style. It is valid while the table stays at its index. Reading never raises an
/// error, and the traversals keep the order of `next`.
class LuaStyle final : public ui::Style {
public:
    enum class Fallback {
        /// A key that the table lacks is looked up in `gCurrentDefaultStyle` and its parents, as `GetTag` does.
        kDefaultStyle,
        kNone,
    };

    /// Without an `owner`, `function` and `tableRef` give nothing.
    LuaStyle(lua_State* L, int index, LuaState* owner, Fallback fallback = Fallback::kDefaultStyle);
    ~LuaStyle() override;
    LuaStyle(const LuaStyle&) = delete;
    LuaStyle& operator=(const LuaStyle&) = delete;

    LuaRef tableRef() const;

    std::optional<double> number(const char* key) const override;
    std::optional<std::string> string(const char* key) const override;
    std::optional<bool> boolean(const char* key) const override;
    std::optional<std::vector<double>> numbers(const char* key, int count, double fill) const override;
    std::optional<std::vector<std::string>> strings(const char* key, int count) const override;
    std::optional<LuaRef> function(const char* key) const override;
    std::optional<std::string> indexedString(const char* key, int index) const override;
    std::optional<std::vector<double>> indexedNumbers(const char* key, int index, int count,
                                                      double fill) const override;
    /// A child has no fallback. It keeps its table on the stack, and at its end pops that and all above it.
    std::unique_ptr<ui::Style> child(const char* key) const override;

    int size() const override;
    std::unique_ptr<ui::Style> childAt(int index) const override;
    std::optional<double> numberAt(int index) const override;
    std::optional<std::string> stringAt(int index) const override;

    void forEachChild(const ChildVisitor& visit) const override;
    void forEachNumber(const NumberVisitor& visit) const override;
    void forEachEntry(const EntryVisitor& visit) const override;

private:
    /// Each of these pushes exactly one value, which is nil when there is none.
    void pushByKey(const char* key) const;
    void pushFromDefaultStyle(const char* key) const;
    void pushElement(const char* key, int index) const;

    std::unique_ptr<ui::Style> adoptTop() const;

    lua_State* L_;
    int index_;
    LuaState* owner_;
    Fallback fallback_;
    bool ownsSlot_ = false;
};

}  // namespace kestrel::script
