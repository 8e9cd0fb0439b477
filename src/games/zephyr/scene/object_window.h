#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/zephyr/scene/object.h"
#include "games/zephyr/sprites/sprite_window.h"

namespace kestrel::games::zephyr {

class TextSprite;

/// Loads, finishes and adds to `scene` one scene object of an `objects` table, with the "move" effects of the entry's
/// own `effects` list.
std::shared_ptr<VObject> addTableObject(SpriteScene& scene, script::ScriptContext& context, const ui::Style& entry);
/// Every nested table of `objects`, the array entries included.
void addTableObjects(SpriteScene& scene, script::ScriptContext& context, const ui::Style& objects);

/// A sprite window filled from the `objects` table of its description: each entry a scene object, optionally moving.
class VObjectWindow : public VSpriteWindow {
public:
    using VSpriteWindow::VSpriteWindow;

    std::string_view typeName() const override { return "VObjectWindow"; }
    void postChildrenInit(const ui::Style& style) override;
    std::string describe() const override;

    /// Makes one entry of `objects` a root of the scene.
    void addObject(const ui::Style& entry);
};

/// One decimal place of the money counter: a text that rolls one step at a time toward its target digit.
class Digit : public VObject {
public:
    static constexpr double kStepMs = 31;

    Digit(script::ScriptContext& runContext, const std::string& digitName) : VObject(runContext, digitName, "digit") {}

    const char* className() const override { return "VDigit"; }
    void loadFromTable(const StyleChain& chain) override;
    void tick(bool paused) override;

    std::shared_ptr<TextSprite> textSprite;
    int target = 0;
    int shown = -1;
    double lastStep = 0;
};

std::shared_ptr<Digit> makeDigit(script::ScriptContext& context, const std::string& name);

/// The money counter: a row of digits, units at the right, rolling toward a managed value of the spin-off world
/// chosen by its `context`.
class VRegister : public VSpriteWindow {
public:
    /// Ten places hold every value of an int.
    static constexpr int kMaxDigits = 10;

    using VSpriteWindow::VSpriteWindow;
    ~VRegister() override;

    std::string_view typeName() const override { return "VRegister"; }
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    /// 0 outside the spin-off.
    int currentValue() const;
    /// Sets every place's target and visibility from `value`.
    void refresh();

    int numDigits = 1;
    int value = -1;
    std::string valueContext;
    /// Units first.
    std::vector<std::shared_ptr<Digit>> digits;
};

/// 10 to the power `exponent`, for exponents up to 18.
std::int64_t powerOfTen(int exponent);

}  // namespace kestrel::games::zephyr
