/*
 * Runs a fireworks window through start, stop and restart from Lua, and watches it through its
 * description, its sounds and what it draws. A stop must keep the fireworks as they are, so the
 * text taken right after it is compared again after the restart.
 */
#include "minigame_fixture.h"

namespace kestrel::game {
namespace {

class FireworksWindowTest : public test::MinigameFixture {
protected:
    int launches() const {
        int count = 0;
        // A launch is heard as one of five sounds, so their sum is the number of launches.
        for (int kind = 1; kind <= 5; ++kind) count += timesSounded("firework" + std::to_string(kind));
        return count;
    }
};

TEST_F(FireworksWindowTest, FreezesWhenStoppedAndGoesOnWithTheSameFireworks) {
    for (const char* colour : {"blue", "red", "yellow"}) addImage(std::string("glitz/firework_") + colour, 8, 8);
    open("FireworksWindow{name='sky', w=400, h=400, Rectangle{w=400, h=400}}");
    advance(100);
    EXPECT_EQ(window("sky").describe(), " fireworks=0 bursting=0 particles=0");

    run("StartFireworks()");
    advance(1200);
    EXPECT_EQ(launches(), 9);
    run("StopFireworks()");
    const std::string frozen = window("sky").describe();
    // Nine fireworks with 80 particles each make 720.
    EXPECT_TRUE(frozen.ends_with(" particles=720")) << frozen;
    advance(2000);
    EXPECT_TRUE(draw().back().texturePath.starts_with("glitz/firework_")) << "they are over the children";

    run("StartFireworks()");
    // Fireworks move in steps of 40 ms, so 39 ms must not change anything yet. A restart that made
    // new fireworks, or caught up on the 2000 ms spent stopped, would show here.
    frame(39);
    EXPECT_EQ(window("sky").describe(), frozen);
    advance(2000);
    // The nine launches from before the stop count too, so 18 means nine more.
    EXPECT_GE(launches(), 18);
    EXPECT_TRUE(window("sky").describe().starts_with(" fireworks=9 "));
    EXPECT_EQ(timesLogged("firework_green"), 0);
}

}  // namespace
}  // namespace kestrel::game
