/*
 * Sets up a coffee factory's window from its style. The style is read once into the spec, and each
 * builder then works from that spec and hangs its sprites in the factory layer. The conveyor
 * feeder, hopper, case line and belt come first, then the gun and the timer sprites.
 */
#include "game/factory/coffee_factory.h"
#include "script/script_context.h"

namespace kestrel::game {
namespace {

constexpr int kGridLayer = 4;
constexpr int kHoodLayer = 7;
constexpr int kWideBeltColumns = 8;
constexpr float kGhostAlpha = 0.5F;

}  // namespace

void CoffeeFactory::init(const ui::Style& style) {
    FactoryWindow::init(style);
    spec_ = readCoffeeSpec(style);
    // Reading of the style is finished here, so the factory becomes the open one with its spec
    // complete. The base class keeps only the FactorySettings part of it.
    applySettings(spec_);

    feeder_.emplace(FeederSpec{.recipe = spec_.recipe,
                               .colorCount = spec_.colorCount,
                               .path = spec_.conveyorPath,
                               .spacing = spec_.spacing,
                               .travelMs = spec_.conveyorTimeMs},
                    factoryLayer(), images());
    buildHopper();
    buildCaseLine();
    buildBelt();
    // Parameter 1 is the end of the conveyor's path, so ingredients travel towards the gun.
    gun_.emplace(GunArt{}, spec_.conveyorPath.pointAt(1), factoryLayer(), images());
    buildTimerSprites();
}

void CoffeeFactory::buildHopper() {
    hopper_.emplace(spec_.recipe, factoryLayer(), images());
    script::ScriptContext& context = scriptContext();
    // The size is tested first, so a recipe that fits never touches the report counter. The text
    // below spells out the 5 of kMeterPlaces and has to change with it.
    if (spec_.recipe.size() > CoffeeHopper::kMeterPlaces &&
        script::firstReport(context.unimplementedCounts, "coffee.hopper.extra")) {
        context.log.log(
            "[factory] a coffee recipe with more than 5 entries: the extra meters sit at the hopper's centre");
    }
}

void CoffeeFactory::buildCaseLine() {
    cases_.emplace(ProductLineSpec{.spriteName = "case",
                                   .path = spec_.productPath,
                                   .travelMs = spec_.productTimeMs,
                                   .appearance = spec_.appearance},
                   factoryLayer(), images());
    cases_->addBox({});
}

void CoffeeFactory::buildBelt() {
    sdk::Sprite& scene = factoryLayer();
    addPicture(scene, kHoodLayer, "hood_lower", images().texture("image/conveyor_base_mask_lower"), spec_.bottomHood);
    addPicture(scene, kHoodLayer, "hood_upper", images().texture("image/conveyor_base_mask_upper"), spec_.topHood);

    grid_.emplace(spec_.columns, spec_.rows, spec_.cellSize);
    // The grid's origin and the layer's position start out equal and must stay in step. Window
    // points are turned into cells through the origin, while the sprites below are placed relative
    // to the layer.
    grid_->origin = spec_.gridOrigin;
    gridLayer_ = addPicture(scene, kGridLayer, "grid", nullptr, spec_.gridOrigin);
    gridLayer_->topLeftAnchor = true;

    // Chosen by equality, not by a threshold: 8 columns take the wide picture, any other count the
    // narrow one.
    const char* seamImage =
        spec_.columns == kWideBeltColumns ? "image/conveyor_belt_wide_seam" : "image/conveyor_belt_narrow_seam";
    int seamRow = 0;
    for (sdk::Sprite*& seam : seams_) {
        seam = addPicture(*gridLayer_, 0, "seam", images().texture(seamImage));
        seam->setPosition({pictureSize(*seam).x / 2, static_cast<float>(seamRow) * spec_.cellSize.y});
        // Whole division: 9 rows give a step of 4, so with cells 50 high the first seam is at y 0
        // and the next at 200.
        seamRow += spec_.rows / 2;
    }

    marker_ = addPicture(*gridLayer_, 0, "marker", images().texture("image/conveyor_belt_gridtarget"));
    marker_->visible = false;
    markerImage_ = addPicture(*marker_, -1, "marker_image", nullptr);
    markerImage_->alpha = kGhostAlpha;
}

}  // namespace kestrel::game
