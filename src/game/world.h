#pragma once

#include <string>

#include "game/scene/step_timer.h"
#include "script/game_state.h"
#include "ui/window_id.h"

struct lua_State;

namespace kestrel::script {
struct ScriptContext;
}
namespace kestrel::ui {
class Window;
}

namespace kestrel::game {

class FactoryScene;
class LedgerWindow;
class MapWindow;
class PortWindow;

/// The world of the third game, and the base of the first and second games' worlds. It ticks the scenes and the ledger,
/// and holds them still while the application is in the background.
class World : public script::GameState {
public:
    explicit World(script::ScriptContext& context);

    void tick(double nowMs) override;
    void setActive(bool active, double nowMs) override;
    void updateAudio(audio::Audio& /*audio*/) override {}

    void postSoundEvent(const std::string& name);

    /// Null when the window is gone or waits for destruction.
    MapWindow* mapWindow() const;
    PortWindow* portWindow() const;
    /// Attached or detached.
    LedgerWindow* ledgerWindow() const;

    /// Moves the ledger to the front of the top modal. Without one it builds a new ledger, on the thread `L`.
    void grabLedger(lua_State* L);
    /// Takes the ledger out of its modal, so that it does not die with it.
    void detachLedger();

    /// Each scene stores its own id once it is built. An id may outlive its window.
    ui::WindowId mapWindowId = ui::kNoWindow;
    ui::WindowId portWindowId = ui::kNoWindow;
    ui::WindowId factoryWindowId = ui::kNoWindow;

protected:
    script::ScriptContext& context() const { return context_; }

private:
    /// At most one of the ids is set. The window manager owns a detached ledger, because the world outlives the manager
    /// and a window must not.
    struct LedgerSlot {
        ui::WindowId attachedId = ui::kNoWindow;
        ui::WindowId detachedId = ui::kNoWindow;
        StepTimer refresh;
    };

    FactoryScene* factoryScene() const;
    void refreshLedger(double nowMs);
    void buildLedger(lua_State* L);
    void openPauseDialogOver(const ui::Window& scene);

    script::ScriptContext& context_;
    LedgerSlot ledger_;
    bool paused_ = false;
};

/// The map window of the context's world; null without either.
MapWindow* openMap(const script::ScriptContext& context);

}  // namespace kestrel::game
