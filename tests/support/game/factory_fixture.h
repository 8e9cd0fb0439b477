#pragma once

#include <string>
#include <string_view>

#include "game/factory/factory_window.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {

/// The screen of `factoryFiles` in a game that has a world, the factories' natives and nothing else.
class FactoryFixture : public ScriptFixture {
public:
    explicit FactoryFixture(gfx::TextureUploader* uploader = nullptr);

    /// Boots the game unless it runs, and opens the screen in a modal of its own. `keys` are the entries of a Lua table
    /// that replace the factory's own. The round is not started.
    game::FactoryWindow& open(std::string_view typeName, std::string_view keys = {});
    /// `open`, and then frames until the countdown is over and the first ingredient waits at the gun.
    game::FactoryWindow& play(std::string_view typeName, std::string_view keys = {});

    /// The newest one; throws when there is none.
    game::FactoryWindow& factory() const;
    /// Each is a frame of 10 ms, which is one step of a running factory.
    void steps(int count);
    /// Steps until the condition holds, and gives their number. Throws after a minute of the game's time.
    int stepUntil(const std::function<bool()>& condition);
    /// Clicks until an ingredient has left the gun. With `shoot` the shot has also come to its end.
    void fire(float x, float y);
    void shoot(float x, float y);

    /// What follows "key=" in the factory's `describe`.
    std::string described(std::string_view key) const;
    /// Throws when there is no such window.
    ui::Window& window(std::string_view name) const;
};

}  // namespace kestrel::test
