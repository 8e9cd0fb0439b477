/*
 * Ties a logo design to the sliders and toggle buttons of a window and to a preview texture. A
 * slider message is written into the design, while the setters change the design first and then
 * move the controls that show it. Both ways end in changed(), which marks the preview stale once
 * the children exist, and the next draw or describe composes it again. The design has to be filled
 * by init before postChildrenInit copies it to the controls.
 */
#include "games/orv2/logo_editor.h"

#include <algorithm>

#include "base/numbers.h"
#include "gfx/renderer.h"
#include "gfx/text/font_cache.h"
#include "gfx/texture_cache.h"
#include "ui/draw_context.h"
#include "ui/message.h"
#include "ui/style.h"
#include "ui/widgets/button_window.h"
#include "ui/widgets/slider_window.h"
#include "ui/window_manager.h"
#include "ui/window_search.h"

namespace kestrel::game::orv2 {
namespace {

// syncToggle pairs these by index with its own array of flags, so both must keep the same order.
constexpr const char* kToggles[] = {"outline", "italic", "bold"};

bool isSlider(std::string_view name) {
    return std::ranges::find(kLogoSliders, name) != std::end(kLogoSliders);
}

// The style's list counts from 1. Entries that give no string are skipped, and a style without the
// list gives an empty result.
std::vector<std::string> allowedItems(const ui::Style& style) {
    std::vector<std::string> items;
    const auto list = style.child("itemsAllowed");
    if (!list) return items;
    for (int i = 1; i <= list->size(); ++i) {
        if (auto item = list->stringAt(i)) items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace

LogoEditor::LogoEditor(ui::WindowManager& windowManager) : Window(windowManager), logoImages_(windowManager.textures) {}

LogoEditor::~LogoEditor() = default;

LogoEditor* LogoEditor::find(const ui::WindowManager& manager) {
    return ui::findFirstOf<LogoEditor>(manager);
}

void LogoEditor::init(const ui::Style& style) {
    Window::init(style);
    previewX_ = saturate(style.number("logox").value_or(0));
    previewY_ = saturate(style.number("logoy").value_or(0));
    if (const auto logo = style.child("logo")) design_.spec = logoFromTable(*logo, "");
    design_.graphics = logoGraphics(allowedItems(style));
}

void LogoEditor::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    // Set before the sync below, because syncSliders returns at once while this is false. Until
    // then changed() leaves the preview unmarked, so setters called early do not cause a
    // composition.
    live_ = true;
    syncSliders();
    // The buttons start off, so a design that has a style on shows it here.
    for (const char* button : kToggles) syncToggle(button);
    previewDirty_ = true;
}

void LogoEditor::setSlider(std::string_view slider) {
    // Silent, because a message would come back through handleMessage and overwrite the design: a
    // background outside the numbered ones shows as 0, and applying that 0 would turn it into
    // "bg1".
    if (auto* window = ui::findAs<ui::SliderWindow>(*this, slider)) window->setValue(design_.sliderValue(slider), true);
}

void LogoEditor::syncSliders() {
    if (!live_) return;
    for (const std::string_view slider : kLogoSliders) setSlider(slider);
}

void LogoEditor::showToggle(const char* button, int flag) {
    if (auto* window = ui::findAs<ui::ButtonWindow>(*this, button)) window->setToggleState(flag > 0);
}

void LogoEditor::syncToggle(std::string_view button) {
    const LogoSpec& spec = design_.spec;
    const int styles[] = {spec.outline, spec.italic, spec.bold};
    for (std::size_t i = 0; i < std::size(kToggles); ++i) {
        if (button == kToggles[i]) showToggle(kToggles[i], styles[i]);
    }
}

bool LogoEditor::handleMessage(const ui::Message& message) {
    if (message.type == ui::kButtonPress) {
        // A press by itself changes no style: the button is put back to what the design holds, and
        // the toggle methods are what flip the flag.
        syncToggle(message.name);
        return false;
    }
    if (message.type == ui::kSliderValChanged && isSlider(message.name)) {
        auto* slider = ui::findAs<ui::SliderWindow>(*this, message.name);
        if (!slider) return false;
        // isSlider has let through only names that applySlider knows, so its result needs no
        // check.
        design_.applySlider(message.name, slider->value());
        changed();
        return true;
    }
    return false;
}

void LogoEditor::refreshPreview() const {
    if (!previewDirty_) return;
    // Cleared before the work, so that a window without a texture cache does not try again until
    // the next change.
    previewDirty_ = false;
    if (!manager.textures) return;
    const gfx::ImageData image = composeLogo(design_.spec, logoImages_.assets(gfx::text::FontCache::installed()));
    preview_ = manager.textures->createFromPixels("$logo-preview-" + std::to_string(id), image);
}

void LogoEditor::draw(ui::DrawContext& context) {
    refreshPreview();
    if (!preview_) return;
    context.renderer->drawTexture(preview_.get(), gfx::kWholeTexture,
                                  {context.originX + static_cast<float>(previewX_),
                                   context.originY + static_cast<float>(previewY_), kLogoWidth, kLogoHeight},
                                  gfx::kWhite.faded(context.alpha));
}

std::string LogoEditor::describe() const {
    // Refreshed first, so that "nopreview" speaks of the present design even if the window was
    // never drawn.
    refreshPreview();
    const LogoSpec& spec = design_.spec;
    return " preview=" + std::to_string(previewX_) + "," + std::to_string(previewY_) + " b=" + spec.background +
           " l=" + spec.graphic + " lf=" + std::to_string(spec.font) + " lx=" + std::to_string(spec.graphicX) +
           " tx=" + std::to_string(spec.textX) + " to=" + std::to_string(spec.textAlign) +
           " tfo=" + std::to_string(spec.outline) + " tfb=" + std::to_string(spec.bold) + " t=\"" + spec.text + "\"" +
           (preview_ ? "" : " nopreview");
}

void LogoEditor::setText(std::string text) {
    design_.spec.text = std::move(text);
    changed();
}

void LogoEditor::setAlign(int align) {
    design_.spec.textAlign = align;
    changed();
}

void LogoEditor::setGraphicPosition(float x, float y) {
    design_.setGraphicPosition(x, y);
    // Read back from the design rather than from x and y, so the sliders show the clamped and
    // rounded position.
    setSlider("logox");
    setSlider("logoy");
    changed();
}

void LogoEditor::setTextPosition(float x, float y) {
    design_.setTextPosition(x, y);
    setSlider("textx");
    setSlider("texty");
    changed();
}

void LogoEditor::setTextColor(int r, int g, int b) {
    design_.setTextColor(r, g, b);
    for (const char* slider : {"tColorH", "tColorS", "tColorV"}) setSlider(slider);
    changed();
}

void LogoEditor::randomize(RandomEngine& generator) {
    design_.randomize(generator);
    syncSliders();
    changed();
}

void LogoEditor::toggleBold() {
    // The flag is flipped before the button is moved, since the button shows the new state.
    design_.spec.bold = LogoDesign::toggled(design_.spec.bold);
    showToggle("bold", design_.spec.bold);
    changed();
}

void LogoEditor::toggleItalic() {
    design_.spec.italic = LogoDesign::toggled(design_.spec.italic);
    showToggle("italic", design_.spec.italic);
    changed();
}

void LogoEditor::toggleOutline() {
    design_.spec.outline = LogoDesign::toggled(design_.spec.outline);
    showToggle("outline", design_.spec.outline);
    changed();
}

}  // namespace kestrel::game::orv2
