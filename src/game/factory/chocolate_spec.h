#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/factory/factory_settings.h"

namespace kestrel::game {

/// All that makes one chocolate factory differ from another. The defaults are the third game's; the second game sets
/// the many fields that no key of the third game does. Times are for speed 1.
struct ChocolateSpec : FactorySettings {
    static constexpr int kMaxTrays = 64;

    /// Each tray has a slot for each entry.
    std::vector<std::string> recipe;
    int colorCount = 1;
    bool rainbow = false;

    /// Ends at the gun.
    gfx::BezierPath conveyorPath;
    gfx::BezierPath productPath;
    /// These two are loops.
    gfx::BezierPath trayPath;
    gfx::BezierPath recyclerPath;

    double conveyorTimeMs = 1200;
    /// The share of the conveyor between two ingredients.
    double spacing = 0.2;
    double productTimeMs = 3000;
    double trayTimeMs = 30000;
    /// The phase of the trays' loop at which a full one is emptied.
    double trayEnd = 0;
    /// Each completed tray multiplies the speed by this.
    double speedup = 1.1;
    double maxSpeed = 8;
    /// The flight of a shot, and of a bonus item.
    double gunSpeedMs = 250;
    double ringSpeedMs = 500;
    int trayCount = 5;

    /// Of the product.
    std::vector<ItemLayer> appearance;
    std::string machineImage;

    /// It takes both of these to get a recycler.
    bool recycler = false;
    bool hasRecyclerPath = false;
    double recyclerTimeMs = 20000;

    /// As in `IngredientArt`.
    std::string itemPrefix = "items/";
    std::string ringImage = "image/item_ring";
    std::string rainbowRingImage = "image/item_ring_rainbow";
    std::string plateImage;
    std::string poleImage;

    /// The number of slots follows it.
    std::string trayImage = "image/tray";
    std::string gunSheet = "image/gun.xml";
    std::string gunBaseImage = "image/gun_base";
    std::string sparkleSheet = "image/powerup.xml";
    float gunAngleOffset = 0;

    /// Arms under the conveyor's ingredients, and pistons that hold the trays.
    bool pistons = true;
    bool showMachine = true;
    /// The machine's fingers when there is no `fingerImage`.
    bool stackFingers = true;
    bool showBox = true;
    bool showTimerFace = true;
    /// Of the tray on the machine that shows the recipe.
    std::optional<gfx::PointF> templatePos;
    /// The trays hang on ropes.
    bool pulleys = false;

    float productScale = 0.5F;
    std::string boxOpenImage = "image/box_open";
    std::string boxMaskImage = "image/box_open_mask";
    gfx::PointF boxProductPos{0, 9};

    /// The bonus items of a tray of one colour; 0 for one for each slot.
    int ringFlightCount = 0;
    /// When positive, a tray catches a shot that comes this near, in place of one whose way crosses its ring.
    float catchRadius = 0;
    /// A shot flies until it leaves the window.
    bool unboundedShots = false;
    /// The machine swings at `trayEnd`, but takes the tray's contents only at the end of the loop.
    bool snatchOnWrap = false;
    int fingerCycleMs = 400;
    bool productsUnspaced = false;
    /// How far each product is ahead of the last when all trays are full at once.
    double fullBonusStaggerMs = 0;
    /// The bonus items are pictures of the product, and fly into the box.
    bool flyProducts = false;
    /// When positive, the points for a step in which bonus items arrive; otherwise each item is worth one.
    int bonusCount = 0;
    /// The round ends as soon as nothing is under way, without the trays coming to rest.
    bool softWindDown = false;
    /// A tray without a colour does not sound like a match.
    bool colorSoundsOnlyForColors = false;
    /// As in `FeederSpec`.
    int copiesPerEntry = 0;

    gfx::PointF machinePos{695, 301};
    std::string fingerImage;
    gfx::PointF upperFingerPos;
    gfx::PointF lowerFingerPos;
    float upperFingerAngle = 0;
    float lowerFingerAngle = 0;

    /// From the end of the product path.
    gfx::PointF boxOffset;
    /// A tray of one colour shows a text as it is completed.
    bool trayText = false;
    /// When set, the box is closed while no product is on its way.
    std::string boxClosedImage;

    std::string trayPicture() const { return trayImage + std::to_string(recipe.size()); }
};

/// From the third game's description of the window.
ChocolateSpec readChocolateSpec(const ui::Style& style);

}  // namespace kestrel::game
