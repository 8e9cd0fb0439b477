/*
 * Keeps a tree of windows in which a parent owns its children and a child points back to its
 * parent. A window enters the manager's registry when it is constructed and leaves it first thing
 * in its destructor, so an id leads to an object only while that object is whole. Creation runs in
 * a fixed order: `addChild`, `init`, the children, then `postChildrenInit`. The order of
 * `children` is also the stacking order, front first, and the searches and walks here rely on the
 * parent links.
 */
#include "ui/window.h"

#include <algorithm>

#include "base/format.h"
#include "ui/manager/members.h"
#include "ui/style.h"
#include "ui/window_search.h"

namespace kestrel::ui {
namespace {

using Children = std::vector<std::unique_ptr<Window>>;

// Compares addresses without reading through `child`, and gives `end()` when the pointer is not in
// the list.
Children::iterator findChild(Children& children, const Window* child) {
    return std::find_if(children.begin(), children.end(), [child](const auto& held) { return held.get() == child; });
}

}  // namespace

// Registers a reference to a window still under construction, so the manager must have its
// `members_` before it makes its first window.
Window::Window(WindowManager& owner) : manager(owner), id(owner.members_->registry.add(*this)) {}

Window::~Window() {
    manager.members_->registry.remove(id);
    // The children's destructors may search the tree, and must not meet a window that is half gone.
    dying = true;
    // An empty name matches no search, so `findByName` can no longer return this window.
    name.clear();
    // The list moves to a local, so `children` is already empty when a child's destructor looks at
    // this window or tries to remove something from it.
    Children doomed = std::move(children);
    for (auto& child : doomed) child.reset();
}

Window* Window::addChild(std::unique_ptr<Window> child) {
    // Must precede `init`, which resolves the geometry against the parent's size.
    child->parent = this;
    return children.insert(children.begin(), std::move(child))->get();
}

std::string_view Window::typeName() const {
    return "Window";
}

void Window::init(const Style& style) {
    if (auto given = style.string("name")) name = std::move(*given);
    // A first attempt: what depends on a size still unknown stays as it is, for `postChildrenInit`
    // to complete.
    applyStyleGeometry(style);
}

void Window::postChildrenInit(const Style& style) {
    // Fitting comes first, because an alignment or an encoded position may need the size that the
    // children give.
    if (style.boolean("fit").value_or(false)) fitToChildren();
    applyStyleGeometry(style);
}

const std::string& Window::label() const {
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    return none;
}

// clang-format off
bool Window::handleMessage(const Message&) { return false; }
void Window::draw(DrawContext&) {}
void Window::drawOverlay(DrawContext&) {}
bool Window::hasUnclippedLayer() const { return false; }
void Window::drawUnclipped(DrawContext&) {}
bool Window::isLoaded() const { return false; }
bool Window::acceptsAlpha() const { return false; }
void Window::onZoom(float) {}
bool Window::hasLabel() const { return false; }
void Window::setLabel(std::string) {}  // NOLINT(performance-unnecessary-value-param): the overrides keep it.
std::string Window::labelForDump() const { return label(); }
bool Window::onMouseDown(int, int) { return false; }
bool Window::onMouseUp(int, int) { return false; }
bool Window::onMouseMove(int, int) { return false; }
void Window::onMouseLeave() {}
bool Window::onKeyDown(const KeyPress&) { return false; }
bool Window::onDialogKey(const KeyPress&) { return false; }
bool Window::onTextInput(const std::string&) { return false; }
void Window::onFocusGained(WindowId) {}
bool Window::wantsTextInput() const { return false; }
bool Window::onTimer() { return false; }
void Window::onForegroundChanged(bool) {}
sdk::Sprite* Window::rootSprite() { return nullptr; }
std::optional<gfx::PointF> Window::autoplayTarget() { return std::nullopt; }
std::string Window::describe() const { return {}; }
// clang-format on

std::unique_ptr<Window> Window::removeChild(Window* child) {
    const auto slot = findChild(children, child);
    if (slot == children.end()) return nullptr;
    std::unique_ptr<Window> removed = std::move(*slot);
    children.erase(slot);
    // Without this the removed window would still find its old parent in upward walks.
    removed->parent = nullptr;
    return removed;
}

void Window::bringToFront() {
    if (!parent) return;
    Children& siblings = parent->children;
    const auto slot = findChild(siblings, this);
    // Moves one element to the front and keeps the order of the rest: with C raised, A B C becomes
    // C A B.
    if (slot != siblings.end()) std::rotate(siblings.begin(), slot, slot + 1);
}

void Window::sendToBack() {
    if (!parent) return;
    Children& siblings = parent->children;
    const auto slot = findChild(siblings, this);
    // The mirror image of `bringToFront`: with A lowered, A B C becomes B C A.
    if (slot != siblings.end()) std::rotate(slot, slot + 1, siblings.end());
}

Window* Window::findByName(std::string_view wanted) {
    // Unnamed windows hold an empty name, so without this test the first of them would match.
    if (wanted.empty()) return nullptr;
    return findWindowIf(*this, [wanted](const Window& window) { return window.name == wanted; });
}

const Window* Window::findByName(std::string_view wanted) const {
    return const_cast<Window*>(this)->findByName(wanted);
}

ModalWindow* Window::modalRoot() {
    Window* window = this;
    while (window && !window->isModalRoot()) window = window->parent;
    // The cast relies on `kWindowModalRoot` being set by `ModalWindow` alone; a null result stays
    // null.
    return static_cast<ModalWindow*>(window);
}

const ModalWindow* Window::modalRoot() const {
    return const_cast<Window*>(this)->modalRoot();
}

bool Window::isVisibleInModal() const {
    for (const Window* window = this; window; window = window->parentInModal()) {
        if (!window->isVisible()) return false;
    }
    return true;
}

bool Window::isDying() const {
    // Follows `parent` and not `parentInModal`, so a modal above a dying one counts as dying too.
    for (const Window* window = this; window; window = window->parent) {
        if (window->dying) return true;
    }
    return false;
}

void Window::setAlphaTree(float opacity, float rectFactor) {
    forEachWindow(*this, [=](Window& window) {
        // With opacity 0.8 and factor 0.5 a Rectangle gets 0.4, whether or not it accepts alpha.
        // With factor 1 it is treated like any other window.
        if (rectFactor < 1 && window.typeName() == "Rectangle") {
            window.alpha = opacity * rectFactor;
        } else if (window.acceptsAlpha()) {
            window.alpha = opacity;
        }
    });
}

std::string Window::dumpLine() const {
    std::string line(typeName());
    line += " \"" + name + '"';
    line += format(" id=%u rect=%d,%d,%d,%d", id, rect.x, rect.y, rect.w, rect.h);
    if (!isVisible()) line += " hidden";
    if (hasLabel()) line += " label=\"" + labelForDump() + '"';
    return line + describe();
}

void setWindowLabel(Window* window, std::string text) {
    if (window && window->hasLabel()) window->setLabel(std::move(text));
}

}  // namespace kestrel::ui
