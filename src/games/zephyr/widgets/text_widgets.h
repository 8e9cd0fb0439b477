#pragma once

#include <string>

#include "ui/widgets/text_window.h"

namespace kestrel::games::zephyr {

/// A clock "m:ss" that counts up, or down from a duration, on its modal's clock. Game code pauses it by clearing
/// `running` and resumes it by setting `lastTick` to `currentTime` first.
class RTimer : public ui::TextWindow {
public:
    static constexpr double kTickMs = 16;

    using ui::TextWindow::TextWindow;

    std::string_view typeName() const override { return "RTimer"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    bool onTimer() override;
    std::string describe() const override;

    /// The window clock in whole ms.
    int currentTime() const;
    void refresh();

    int duration = 0;
    int elapsed = 0;
    /// 0: no tick yet.
    int lastTick = 0;
    bool countingUp = true;
    bool running = true;
    bool hiddenAtStart = false;
};

/// A text that lowers its font size from its largest until the text fits inside the window.
class RShrinkText : public ui::TextWindow {
public:
    /// Each size is one layout, so a huge size in a style would stall the screen.
    static constexpr int kLargestSize = 1000;

    using ui::TextWindow::TextWindow;

    std::string_view typeName() const override { return "RShrinkText"; }
    void init(const ui::Style& style) override;
    void setLabel(std::string text) override;
    std::string describe() const override;

    /// 0: no shrinking.
    int largest = 0;
    int current = 0;
};

}  // namespace kestrel::games::zephyr
