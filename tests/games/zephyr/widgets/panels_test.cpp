/*
 * Covers the panel widgets: windows that post an effect, panels that bounce to a target, a layer
 * of active texts and a scrolling view. Each is built from a style through panel() and then driven
 * by frames, timer ticks or direct calls. Most tests push a modal before they build anything.
 * Positions are compared as whole pixels, so the rounding of each step is part of what is checked.
 */
#include "games/zephyr/widgets/panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ui/ui_fixture.h"
#include "ui/map_style.h"
#include "ui/message.h"
#include "ui/widgets/slider_window.h"

namespace kestrel::games::zephyr::test {
namespace {

using testing::ElementsAre;
using ui::MapStyle;

class Panels : public testing::Test, public kestrel::test::UiFixture {
protected:
    template <class Window>
    Window& panel(const MapStyle& style, const BuildChildren& buildChildren = {}) {
        return dynamic_cast<Window&>(build(std::make_unique<Window>(manager), style, buildChildren));
    }
};

TEST_F(Panels, PostTheirEffectAndKeepAnUnchangedBackground) {
    manager.pushModal("screen");
    // Four times -1 in the colour means no background of its own. Effect 1000 posts nothing, as
    // the single message expected below shows.
    auto& plain = panel<RWindow>({{"effect", 1000}, {"bgcolor", MapStyle::Numbers{-1, -1, -1, -1}}});
    EXPECT_FALSE(plain.hasBackground);
    // A colour list that is too short is filled up with 1, so {0.5} becomes 0.50,1.00,1.00,1.00.
    auto& posting = panel<RWindow>({{"effect", 1005},
                                    {"luastring", "Go()"},
                                    {"w", 30},
                                    {"h", 20},
                                    {"bgcolor", MapStyle::Numbers{0.5}},
                                    {"disable", true}});
    EXPECT_TRUE(posting.hasBackground);
    EXPECT_EQ(posting.background.g, 1);
    EXPECT_EQ(posting.backgroundWidth, 30);
    EXPECT_FALSE(posting.isVisible());
    // The posted message reaches the sink only when the queue is pumped.
    manager.pumpMessages();
    std::vector<std::string> posted;
    for (const ui::Message& message : sink.messages)
        posted.push_back(std::to_string(message.type) + " " + message.name);
    EXPECT_THAT(posted, ElementsAre("1005 Go()"));
    EXPECT_EQ(posting.describe().find(" bgcolor=0.50,1.00,1.00,1.00") != std::string::npos, true);
}

TEST_F(Panels, TellTheSideABouncingPanelCameFromAndWhereItLeaves) {
    // The sides are 0 top, 1 right, 2 bottom and 3 left. A start of 10,900 counts as coming from
    // below although x is not 0 either, and a start at 0,0 falls back to the top.
    const struct { int x, y, side; } sides[] = {{-900, 100, 3}, {900, 0, 1}, {0, -900, 0}, {10, 900, 2}, {0, 0, 0}};
    for (const auto& c : sides) EXPECT_EQ(RBounceWindow::entrySide(c.x, c.y), c.side) << c.x << "," << c.y;

    const struct {
        int kind;
        gfx::PointI exit;
    } exits[] = {{1, {900, 100}}, {2, {100, -900}}, {3, {100, 900}}, {0, {-900, 100}}};
    for (const auto& c : exits) {
        // The panel came from the left, from -900,100 to 100,100. Kind 0 sends it back there, kind
        // 1 out on the opposite side at 900, and kinds 2 and 3 above and below at the target's x.
        EXPECT_EQ(RBounceWindow::exitPoint(c.kind, 3, -900, 100, 100, 100), c.exit) << c.kind;
    }
}

TEST_F(Panels, BounceOntoTheirTarget) {
    manager.pushModal("screen");
    // A length of 0 has to arrive within one frame, without a division by that length.
    auto& quick = panel<RBounceWindow>({{"x", 5}, {"y", 6}, {"targetposx", 50}, {"targetposy", 60}, {"bouncelen", 0}});
    frame(16);
    EXPECT_EQ(quick.rect.x, 50);
    EXPECT_EQ(quick.rect.y, 60);

    auto& slow = panel<RBounceWindow>({{"x", 0}, {"y", 0}, {"targetposx", 100}, {"bouncelen", 160}});
    std::vector<int> xs;
    // 160 ms are ten frames of 16 ms, so 14 frames leave room for the end. Index 4 is the fifth
    // frame, about half way, where the panel must be strictly between both ends.
    for (int i = 0; i < 14; ++i) {
        frame(16);
        xs.push_back(slow.rect.x);
    }
    EXPECT_EQ(xs.back(), 100);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end())) << "the default curve eases in without overshooting";
    EXPECT_GT(xs[4], 0);
    EXPECT_LT(xs[4], 100);

    slow.bounceTo(100, 0);
    EXPECT_EQ(slow.progress, 1) << "the current target does not restart the bounce";
    slow.bounceTo(0, 0);
    EXPECT_EQ(slow.progress, 0);
    // A new bounce starts from where the panel stands, not from its first position.
    EXPECT_EQ(slow.fromX, 100);
}

TEST_F(Panels, MeasureTheirStepsInSinglePrecision) {
    manager.pushModal("screen");
    // 16 ms into the default 500 ms curve the factor is 0.99831647 as a float; 594 times that is 592.9999 exactly,
    // but 593.0 once rounded to a float, so the panel stands 1 pixel from its start, not 2.
    auto& panel594 = panel<RBounceWindow>({{"x", 0}, {"y", 0}, {"targetposx", 594}});
    int firstStep = 0;
    // Stops at the first frame that moves the panel, as an early frame may leave it at 0; the
    // limit keeps a panel that never moves from looping for ever.
    for (int i = 0; i < 10 && firstStep == 0; ++i) {
        frame(16);
        firstStep = panel594.rect.x;
    }
    EXPECT_EQ(firstStep, 1);

    auto& view = panel<RScrollable>({{"w", 100}, {"h", 50}}, [&] {
        // 644 rows in a view 50 high leave the 594 of overhang used above.
        add("Window", {{"name", "row"}, {"w", 100}, {"h", 644}});
    });
    view.scrollTo(0.99831647F);
    EXPECT_EQ(view.contentWindow()->rect.y, -593) << "594 rows of overhang at the same fraction";
}

TEST_F(Panels, WaitAtTheStartWhenTheCurveHasNoLength) {
    manager.pushModal("screen");
    // funcmin equals funcmax, so there is no stretch of curve to move along. The panel waits at 0
    // after 32 ms and stands on its target once the 100 ms are over.
    auto& flat =
        panel<RBounceWindow>({{"x", 0}, {"targetposx", 100}, {"bouncelen", 100}, {"funcmin", 1}, {"funcmax", 1}});
    frame(16);
    frame(16);
    EXPECT_EQ(flat.rect.x, 0);
    for (int i = 0; i < 10; ++i) frame(16);
    EXPECT_EQ(flat.rect.x, 100);
}

// Logs its name on each update and lives for the given number of them. With a layer it adds one
// more text from inside update(), while the layer is still going through its list.
struct CountingText : ActiveText {
    CountingText(std::vector<std::string>& updates, std::string textName, int lifetime,
                 RActiveTextLayer* spawnInto = nullptr)
        : log(updates), name(std::move(textName)), left(lifetime), layer(spawnInto) {}
    bool update(double) override {
        log.push_back(name);
        if (layer) {
            layer->addText(std::make_unique<CountingText>(log, name + "+", 5));
            // Cleared so that it spawns only once.
            layer = nullptr;
        }
        return --left > 0;
    }
    void draw(ui::DrawContext&) override {}

    // Only a reference: the vector has to outlive the last update.
    std::vector<std::string>& log;
    std::string name;
    int left;
    RActiveTextLayer* layer;
};

TEST_F(Panels, UpdateActiveTextsAddedDuringAPassFromTheNextTickOn) {
    manager.pushModal("screen");
    auto& layer = panel<RActiveTextLayer>({});
    std::vector<std::string> updates;
    layer.addText(std::make_unique<CountingText>(updates, "a", 1, &layer));
    layer.addText(std::make_unique<CountingText>(updates, "b", 5));
    // A null text is ignored; it does not appear in the count of 2 at the end.
    layer.addText(nullptr);
    layer.onTimer();
    // "a" ends on this tick and adds "a+" during it. The new text waits for the next tick, where
    // it comes after "b".
    EXPECT_THAT(updates, ElementsAre("a", "b"));
    updates.clear();
    layer.onTimer();
    EXPECT_THAT(updates, ElementsAre("b", "a+"));
    EXPECT_EQ(layer.describe().substr(layer.describe().rfind(' ')), " texts=2");
}

TEST_F(Panels, ScrollTheirContentBetweenItsEnds) {
    manager.pushModal("screen");
    ui::SliderWindow* slider = nullptr;
    // "title" is excepted and stays out of the scrolled content, as does the slider; only "row"
    // moves into it. The 4 in the list names no child.
    auto& view =
        panel<RScrollable>({{"w", 100}, {"h", 50}, {"tick", 25}, {"except", MapStyle::list({"title", 4})}}, [&] {
            add("Window", {{"name", "row"}, {"w", 100}, {"h", 150}});
            add("Window", {{"name", "title"}, {"w", 10}, {"h", 10}});
            slider = &add<ui::SliderWindow>("Slider", {{"name", "bar"}, {"w", 10}, {"h", 50}});
        });
    ui::Window* content = view.contentWindow();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(view.children.back().get(), content) << "the content is drawn first";
    EXPECT_EQ(view.children.front()->name, "bar") << "the others keep their order";
    ASSERT_EQ(content->children.size(), 1U);
    EXPECT_EQ(content->children.front()->name, "row");
    EXPECT_EQ(view.sliderWindow(), slider);

    // The content is 150 high in a view of 50, so 100 pixels can scroll. Half of that is -50, one
    // tick of 25 more gives -75, and the 7 is held to 1, which gives -100.
    view.scrollTo(0.5F);
    EXPECT_EQ(content->rect.y, -50);
    EXPECT_FLOAT_EQ(slider->value(), 0.5F);
    view.scrollBy(1);
    EXPECT_EQ(content->rect.y, -75);
    view.scrollTo(7);
    EXPECT_EQ(content->rect.y, -100);

    slider->setValue(0.25F, true);
    // Moving the slider takes effect on the content through this message: 0.25 * 100 = 25.
    EXPECT_TRUE(view.handleMessage({ui::kSliderValChanged, "bar", view.id}));
    EXPECT_EQ(content->rect.y, -25);
}

TEST_F(Panels, KeepSmallContentAtTheTop) {
    manager.pushModal("screen");
    ui::SliderWindow* slider = nullptr;
    auto& view = panel<RScrollable>({{"w", 100}, {"h", 50}}, [&] {
        add("Window", {{"name", "row"}, {"w", 100}, {"h", 20}});
        slider = &add<ui::SliderWindow>("Slider", {{"name", "bar"}, {"w", 10}, {"h", 50}});
    });
    // The row is 20 high in a view of 50, so nothing overhangs. The request for 0.8 is dropped,
    // and position and slider both stay at 0 instead of showing a scroll that did not happen.
    view.scrollTo(0.8F);
    EXPECT_EQ(view.contentWindow()->rect.y, 0);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(view.position, 0);
    view.scrollBy(3);
    EXPECT_EQ(view.contentWindow()->rect.y, 0) << "tick 0 does not step";
}

}  // namespace
}  // namespace kestrel::games::zephyr::test
