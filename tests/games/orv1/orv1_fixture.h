#pragma once

#include <gtest/gtest.h>

#include "games/orv1/module.h"
#include "games/orv1/orv1_world.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {

/// The first game's module with its natives, window types and world, over the test assets.
class Orv1Fixture : public ScriptFixture, public testing::Test {
protected:
    void startOrv1(std::string_view mainBody = kIdleMain) { start(games::orv1::module(), mainBody); }

    game::orv1::Orv1World& world() const { return *game::orv1::currentWorld(context); }
};

}  // namespace kestrel::test
