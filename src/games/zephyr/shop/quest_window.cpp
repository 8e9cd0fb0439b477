/*
 * Fills two text columns with the level's quests, names in one and states in the other, and fits
 * the background to their height. postChildrenInit keeps the ids of the child windows and reads
 * the style. refresh decides whether the panel shows, and the timer afterwards rebuilds only the
 * text. A new set of quests therefore needs another refresh.
 */
#include "games/zephyr/shop/quest_window.h"

#include "base/format.h"
#include "base/numbers.h"
#include "games/zephyr/zephyr_world.h"
#include "ui/style.h"
#include "ui/style_values.h"
#include "ui/widgets/text_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::games::zephyr {
namespace {

constexpr gfx::Color kWhite{1, 1, 1, 1};

// The mask keeps the result within the two digits that "%02x" is meant to fill. Channels run from
// 0 to 1; a larger one wraps instead of stopping at 255, so 2.0 becomes 510 and then fe.
unsigned channelByte(float channel) {
    return static_cast<unsigned>(saturate<int>(channel * 255.0)) & 0xffU;
}

ui::WindowId idOf(const ui::Window* window) {
    return window ? window->id : ui::kNoWindow;
}

}  // namespace

// Alpha is left out: opaque red, {1, 0, 0, 1}, gives "ff0000".
std::string markupColor(const gfx::Color& color) {
    return format("%02x%02x%02x", channelByte(color.r), channelByte(color.g), channelByte(color.b));
}

void VQuestWindow::postChildrenInit(const ui::Style& style) {
    statusId_ = idOf(ui::findAs<ui::TextWindow>(*this, "txt_quest_status"));
    namesId_ = idOf(ui::findAs<ui::TextWindow>(*this, "txt_quest_names"));
    backgroundId_ = idOf(findByName("background"));
    marginY_ = ui::readInt(style, "marginY");
    if (const auto outline = style.numbers("outlinecolor", 4, 1.0)) {
        outlineColor_ = {static_cast<float>((*outline)[0]), static_cast<float>((*outline)[1]),
                         static_cast<float>((*outline)[2]), 1};
    }
    outlineSize_ = ui::readInt(style, "outlinesize");
    // The position in colors_ is the live status it stands for, so an entry that cannot be read
    // still adds white; skipping it would shift the colours after it.
    ui::forEachListed(style, "colors", [this](const ui::Style& list, int index) {
        const std::unique_ptr<ui::Style> entry = list.childAt(index);
        gfx::Color color = kWhite;
        for (int channel = 0; entry && channel < 3; ++channel) {
            const float value = ui::readFloatAt(*entry, channel + 1, 1);
            if (channel == 0) color.r = value;
            if (channel == 1) color.g = value;
            if (channel == 2) color.b = value;
        }
        colors_.push_back(color);
    });
    ui::Window::postChildrenInit(style);
}

bool VQuestWindow::buildText() {
    const ZephyrWorld* world = findZephyrWorld(context);
    // Reset before the early return, so that count() is 0 when there is nothing to show.
    count_ = 0;
    if (!world || world->quests.levelQuests().empty()) return false;
    const QuestManager& quests = world->quests;
    std::string names;
    if (outlineSize_ > 0) {
        names = "<outline color='" + markupColor(outlineColor_) + "' size=" + std::to_string(outlineSize_) + ">";
    }
    // Both columns start with the same outline tag, if there is one, and each quest adds one line
    // to both, which keeps the rows level.
    std::string states = names;
    for (const Quest* quest : quests.levelQuests()) {
        const int status = quests.liveStatus(*quest);
        // A status without a colour in the style falls back to white.
        const gfx::Color& color = status >= 0 && status < std::ssize(colors_) ? colors_[status] : kWhite;
        const std::string tag = "<font color='" + markupColor(color) + "'>";
        names += tag + quests.displayName(*quest) + "</font>\n";
        states += tag + quests.statusText(*quest) + "</font>\n";
        ++count_;
    }
    if (outlineSize_ > 0) {
        names += "</outline>";
        states += "</outline>";
    }
    ui::setWindowLabel(manager.findWindow(namesId_), std::move(names));
    ui::setWindowLabel(manager.findWindow(statusId_), std::move(states));
    return true;
}

void VQuestWindow::refresh() {
    // The text has to be set before the names' layout is measured below.
    shown_ = buildText();
    setVisible(shown_);
    if (ui::Window* background = manager.findWindow(backgroundId_)) {
        // A margin from the style may be as large as an int holds, so the sums are taken wide.
        double bottom = rect.h;
        if (const auto* names = ui::findAs<ui::TextWindow>(manager, namesId_)) {
            bottom = static_cast<double>(marginY_) + names->rect.y + names->layout().totalHeight;
        }
        // With a margin of 10, names at y 20, a text height of 120 and a panel height of 200, the
        // background moves to 150 - 200 = -50. Without the names window it sits at 0.
        background->rect.y = saturate<int>(bottom - rect.h);
    }
    manager.addTimer(id, kRebuildMs, false);
}

bool VQuestWindow::onTimer() {
    // While the panel is hidden the tick does no work; the next refresh adds the timer again.
    if (!shown_) return false;
    buildText();
    return true;
}

std::string VQuestWindow::describe() const {
    return " quests=" + std::to_string(count_);
}

}  // namespace kestrel::games::zephyr
