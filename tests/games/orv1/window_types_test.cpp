/*
 * Checks, against a running game, that the window type names known to the manager give windows of
 * their own class and are callable from Lua, while a type without such a class still opens as a
 * placeholder.
 */
#include "games/orv1/window_types.h"

#include "orv1_fixture.h"
#include "ui/placeholder_window.h"

namespace kestrel::test {
namespace {

class Orv1WindowTypes : public Orv1Fixture {
protected:
    Orv1WindowTypes() {
        startOrv1();
        // Start-up lines are dropped here, so the count of "[lua-error]" lines below covers only
        // the test's own script.
        takeLog();
    }
};

TEST_F(Orv1WindowTypes, EachTypeMakesItsOwnClass) {
    for (const char* type : {"DynamicWindow", "ChoosePlayer", "DiceGame", "Logo"}) {
        const auto window = manager.createWindow(type);
        EXPECT_EQ(window->typeName(), type);
        EXPECT_EQ(dynamic_cast<ui::PlaceholderWindow*>(window.get()), nullptr) << type;
        EXPECT_EQ(eval(std::string("type(") + type + ")"), "function") << type;
    }
}

TEST_F(Orv1WindowTypes, AnXSellTableBecomesAPlaceholder) {
    runInMain("MakeDialog{XSellWindow{name = 'offer'}}");
    settle();
    ui::Window* offer = manager.findByName("offer");
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(dynamic_cast<ui::PlaceholderWindow*>(offer), nullptr);
    EXPECT_EQ(offer->typeName(), "XSellWindow");
    EXPECT_EQ(timesLogged("[lua-error]"), 0);
}

}  // namespace
}  // namespace kestrel::test
