#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lua/lua.h"
#include "lua/strain.h"
#include "support/script/script_fixture.h"

namespace kestrel::test {

using Lines = std::vector<std::string>;

/// Its collector runs at every chance, so a value that a native does not anchor shows at once.
class ScriptTest : public testing::Test, public ScriptFixture {
protected:
    ScriptTest() { script::collectAtEveryChance(L); }

    /// Each case is a list of Lua expressions and what `eval` should make of it. They run in order.
    void expectValues(std::initializer_list<std::pair<std::string_view, std::string_view>> cases) {
        for (const auto& [expressions, values] : cases) EXPECT_EQ(eval(expressions), values) << expressions;
    }

    void TearDown() override { EXPECT_EQ(lua_gettop(L), 0) << "values were left on the stack"; }
};

}  // namespace kestrel::test
