/*
 * Shows which ports the player has visited and keeps the keyboard on the map. Setup reads the
 * ports and routes, then showColorMask builds one picture from the masks of the visited ports and
 * hands it to a child window. The picture lives in a cache that several maps may share, so only
 * the first map that can build it does the work. After that a timer takes the focus back when it
 * falls to the top modal, and the pause dialog opens through the script.
 */
#include "games/orv2/map.h"

#include "games/orv2/map_travel.h"
#include "gfx/texture_cache.h"
#include "ui/keys.h"
#include "ui/modal_window.h"
#include "ui/script_sink.h"
#include "ui/style.h"
#include "ui/widgets/bitmap_window.h"
#include "ui/window_manager.h"

namespace kestrel::game::orv2 {
namespace {

constexpr double kTimerMs = 40;
constexpr const char* kMaskTexture = "$orv2-colormask";
constexpr const char* kPauseDialog = "DoModal('ui/pausedialog.lua')";

/// Missing art is not worth a line in the log: a map may have no colours at all.
bool loadQuietly(const gfx::TextureCache& textures, const std::string& name, gfx::ImageData& image) {
    return !textures.resolveImage(name).path.empty() && textures.loadImage(name, image);
}

}  // namespace

// The cache is held by reference, so one that is passed in must outlive the map; ownCache_ stands
// in when none is given.
Map::Map(ui::WindowManager& windowManager, ColorMaskCache* colorMaskCache)
    : Window(windowManager), cache_(colorMaskCache ? *colorMaskCache : ownCache_) {}

Map::~Map() = default;

void Map::init(const ui::Style& style) {
    Window::init(style);
    current_ = style.string("current").value_or("");
    if (const auto ports = style.child("ports")) {
        ports_ = parsePorts(ports.get());
        ports->forEachChild([this](const ui::Style& port) {
            const std::string portName = port.string("name").value_or("");
            // A flag that is absent is not equal to true, so a port counts as visited only when
            // both flags are set explicitly.
            if (!portName.empty() && port.boolean("available") == true && port.boolean("visited") == true) {
                visited_.push_back(portName);
            }
        });
    }
    if (const auto routes = style.child("routes")) routes->forEachChild([this](const ui::Style&) { ++routeCount_; });
    ui::claimModalFocus(*this);
}

void Map::postChildrenInit(const ui::Style& style) {
    Window::postChildrenInit(style);
    showColorMask();
    manager.addTimer(id, kTimerMs, false);
    manager.setFocus(id);
}

void Map::showColorMask() {
    gfx::TextureCache* textures = manager.textures;
    if (!textures) return;
    // A built cache is used as it stands, even if more ports have been visited since. With no
    // visited port nothing is built, so a later map can still do it.
    if (!cache_.built && !visited_.empty()) {
        gfx::ImageData picture;
        // Without the base picture the cache stays unbuilt and the next map tries again; a port
        // without a mask is merely left out.
        if (loadQuietly(*textures, "image/map_color", picture)) {
            std::vector<gfx::ImageData> masks;
            for (const std::string& port : visited_) {
                gfx::ImageData mask;
                if (loadQuietly(*textures, "ports/map_mask_" + port, mask)) masks.push_back(std::move(mask));
            }
            composeColorMask(picture, masks);
            cache_.image = std::move(picture);
            cache_.built = true;
        }
    }
    if (!cache_.built) return;
    colorMask_ = textures->createFromPixels(kMaskTexture, cache_.image);
    if (auto* bitmap = dynamic_cast<ui::BitmapWindow*>(findByName("colormask")); bitmap && colorMask_) {
        bitmap->setTexture(colorMask_);
    }
}

bool Map::onKeyDown(const ui::KeyPress& key) {
    if (ui::dialogKeyCode(key) == ui::kKeyEscape) openPauseDialog();
    return true;
}

void Map::openPauseDialog() {
    if (manager.scriptSink) manager.scriptSink->runString(kPauseDialog);
}

// Walks up the parents. With no modal open top is null, which no window in the loop equals, so the
// answer is false.
bool Map::liesInTopModal() const {
    const ui::ModalWindow* top = manager.topModal();
    for (const Window* window = this; window; window = window->parent) {
        if (window == top) return true;
    }
    return false;
}

bool Map::onTimer() {
    // Unlike the spin-off's windows, the map asks only that it lies in the top modal, not that it is the focus child.
    const ui::ModalWindow* top = manager.topModal();
    // Takes the focus only from the top modal itself: a child of it that holds the focus keeps it.
    if (top && manager.focusId() == top->id && id != top->id && liesInTopModal()) manager.setFocus(id);
    return true;
}

void Map::onForegroundChanged(bool foreground) {
    if (foreground) {
        manager.addTimer(id, kTimerMs, false);
        return;
    }
    manager.removeTimer(id);
    const MapTravel* travel = MapTravel::current(manager);
    // Once another modal, such as the pause dialog, lies on top, the map is no longer in the top
    // modal, so no second dialog is opened.
    if (travel && travel->travelling() && liesInTopModal()) openPauseDialog();
}

std::string Map::describe() const {
    return " ports=" + std::to_string(ports_.size()) + " routes=" + std::to_string(routeCount_) +
           " current=" + current_ + " visited=" + std::to_string(visited_.size()) + (colorMask_ ? " colormask" : "");
}

}  // namespace kestrel::game::orv2
