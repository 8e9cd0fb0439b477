#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/scene/sprite_image_cache.h"
#include "gfx/geometry.h"
#include "ui/window.h"

namespace kestrel::script {
struct ScriptContext;
}

namespace kestrel::game::orv2 {

/// The overview of the player's factories: level bars of how well each is supplied, and one row per factory with
/// its machine, its tray and its product, which move while production runs.
class FactoryStatus final : public ui::Window {
public:
    struct Bar {
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
        /// 1 is full.
        double level = 0;
    };

    struct ProductRow {
        /// The centre of the row's pictures.
        float x = 0;
        float y = 0;
        std::string item;
        /// Below 1 the row is idle.
        double rate = 0;
        std::string machine;
        int tray = 0;
    };

    struct ProductArt {
        std::shared_ptr<gfx::Texture> trayImage;
        std::shared_ptr<gfx::Texture> machineImage;
        std::shared_ptr<gfx::Texture> itemImage;
    };

    FactoryStatus(ui::WindowManager& owner, script::ScriptContext& context);
    ~FactoryStatus() override;

    const std::vector<Bar>& bars() const { return bars_; }
    const std::vector<ProductRow>& products() const { return products_; }
    /// The colour of a bar at that level.
    const gfx::Color& barColor(double level) const;

    std::string_view typeName() const override { return "FactoryStatus"; }
    void init(const ui::Style& style) override;
    void postChildrenInit(const ui::Style& style) override;
    void draw(ui::DrawContext& context) override;
    bool onTimer() override;
    std::string describe() const override;

private:
    void readBars(const ui::Style& style);
    void readProducts(const ui::Style& style);
    void drawBars(const ui::DrawContext& context) const;
    void drawRow(const ui::DrawContext& context, const ProductRow& row, const ProductArt& art, bool animating) const;

    script::ScriptContext& context_;
    std::vector<Bar> bars_;
    std::vector<ProductRow> products_;
    gfx::Color colorLoads_;
    gfx::Color colorFull_;
    gfx::Color colorMedium_;
    gfx::Color colorTrouble_;
    std::vector<ProductArt> productArt_;
    std::shared_ptr<gfx::Texture> missedImage_;
    SpriteImageCache images_;
    double clockMs_ = 0;
};

/// How long a producing row takes for one product at that rate; rates from 1 up.
double productionPeriodMs(double rate);

}  // namespace kestrel::game::orv2
