/*
 * Builds the factory's scene from its style. `init` reads the spec first, since every builder
 * takes its pictures, paths and times from it, and then makes the parts in drawing order. The
 * layer owns the tray sprites, while the factory keeps plain pointers for moving them. Box,
 * recycler and timer face are made only if the spec asks for them.
 */
#include "game/factory/chocolate_factory.h"
#include "script/script_context.h"

namespace kestrel::game {
namespace {

constexpr int kRecyclerLayer = 3;

}  // namespace

void ChocolateFactory::init(const ui::Style& style) {
    FactoryWindow::init(style);
    // `spec` is virtual, so a derived factory can supply its own values before anything is built.
    spec_ = spec(style);
    applySettings(spec_);

    // Sprites of one layer are drawn in the order of their making.
    buildFeeder();
    buildTrays();
    machine_.emplace(spec_, factoryLayer(), images());
    buildProductLine();
    // The gun stands at the end of the conveyor, where its path reaches 1.
    gun_.emplace(GunArt{spec_.gunSheet, spec_.gunBaseImage, spec_.gunAngleOffset}, spec_.conveyorPath.pointAt(1),
                 factoryLayer(), images());
    if (spec_.recycler) buildRecycler();
    if (spec_.showTimerFace) buildTimerSprites();
}

void ChocolateFactory::buildFeeder() {
    // The art is moved into one shared constant object, so it can be shared without copying the
    // names.
    IngredientArt art{spec_.itemPrefix, spec_.ringImage, spec_.rainbowRingImage, spec_.plateImage, spec_.poleImage};
    feeder_.emplace(FeederSpec{.recipe = spec_.recipe,
                               .colorCount = spec_.colorCount,
                               .rainbow = spec_.rainbow,
                               .path = spec_.conveyorPath,
                               .spacing = spec_.spacing,
                               .travelMs = spec_.conveyorTimeMs,
                               .art = std::make_shared<const IngredientArt>(std::move(art)),
                               .withArms = spec_.pistons,
                               .copiesPerEntry = spec_.copiesPerEntry},
                    factoryLayer(), images());
}

void ChocolateFactory::buildTrays() {
    for (int index = 0; index < spec_.trayCount; ++index) {
        // `addChild` takes ownership and returns the plain pointer kept in `trays_`. The list is
        // only appended to, so `init` is meant to run once for each window.
        ChocolateTray* tray = factoryLayer().addChild(std::make_unique<ChocolateTray>(index, spec_, images()));
        tray->buildRig(factoryLayer());
        if (tray->pulley()) runDoAnim(*tray->pulley());
        trays_.push_back(tray);
    }
}

void ChocolateFactory::buildProductLine() {
    products_.emplace(ProductLineSpec{.spriteName = "product",
                                      .path = spec_.productPath,
                                      .travelMs = spec_.productTimeMs,
                                      .appearance = spec_.appearance,
                                      .scale = spec_.productScale,
                                      .unspaced = spec_.productsUnspaced},
                      factoryLayer(), images());
    // Without a box the product line still works as a path for products.
    if (!spec_.showBox) return;
    products_->addBox({.openImage = spec_.boxOpenImage,
                       .closedImage = spec_.boxClosedImage,
                       .maskImage = spec_.boxMaskImage,
                       .productPos = spec_.boxProductPos,
                       .offset = spec_.boxOffset});
}

void ChocolateFactory::buildRecycler() {
    // A recycler needs a path to move along. Without one `recycler_` stays null, which
    // `moveRecycler` and `isAtRecycler` both check, so the game runs on as if the recycler were
    // off.
    if (!spec_.hasRecyclerPath) {
        scriptContext().log.log("[factory] recycler is on but there is no recyclerpath; no recycler");
        return;
    }
    recycler_ = addAnimation(factoryLayer(), kRecyclerLayer, "recycler", images().sheet("image/recycler.xml"),
                             spec_.recyclerPath.pointAt(0));
}

}  // namespace kestrel::game
