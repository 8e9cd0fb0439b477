/*
 * Gives the minigame tests a running script engine with the natives and window types they need,
 * plus helpers to add pictures, open and close a dialog and look windows up. The constructor fills
 * in the module and then starts it, so a derived fixture can run Lua in its own constructor.
 */
#pragma once

#include <gtest/gtest.h>

#include "game/minigames/minigame_natives.h"
#include "support/gfx/images.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {

/// A game that has the minigames' windows and natives, and is running.
class MinigameFixture : public ScriptFixture, public testing::Test {
protected:
    MinigameFixture() {
        module.registrars = {script::registerCratesNatives, script::registerRecipeNatives, game::registerHiscoreNatives,
                             game::registerStubNatives, game::registerParticleNatives};
        for (const char* type : {"CratesGame", "RecipeDesigner", "HiscoreWindow", "SlotMachine", "FireworksWindow"}) {
            module.windowTypes.emplace_back(type);
        }
        // The registrars and window types must be in the module by now, as starting is what puts
        // them to use.
        start();
    }

    void addImage(const std::string& name, int width, int height) {
        assets.write(name + ".png", solidPng(width, height));
    }

    /// Opens a modal with the windows of that Lua text.
    void open(const std::string& windows) { run("PushModal('dialog') MakeDialog{" + windows + "}"); }

    void close() {
        run("PopModal('dialog')");
        settle();
    }

    // Throws if no window has the name, and std::bad_cast if it is of another type, so a wrong
    // name or type fails the test instead of yielding a null pointer. Use the reference only while
    // the window is open.
    template <class T = ui::Window>
    T& window(std::string_view name) {
        ui::Window* found = manager.findByName(name);
        if (!found) throw std::runtime_error("no window " + std::string(name));
        return dynamic_cast<T&>(*found);
    }
};

}  // namespace kestrel::test
