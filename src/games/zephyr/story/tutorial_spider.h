#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "games/zephyr/sprites/listener.h"

namespace kestrel::games::zephyr {

class TintEffect;
class Tutorial;
class VSprite;

/// Moves its tutorial on when an object of the current step whose action is a click is clicked.
class TutorialListener : public SpriteListener {
public:
    explicit TutorialListener(std::weak_ptr<Tutorial> owner) : tutorial(std::move(owner)) {}

    void onClick(VSprite& sprite) override;

    std::weak_ptr<Tutorial> tutorial;
};

/// Applies a tutorial's steps to the shop floor's scene: dims it except for the step's highlighted root sprites,
/// fills its input whitelist and hangs the tutorial's listener on the step's listened objects. One per tutorial,
/// owned by it. Without a shop floor scene it only records the step. Main thread only.
class TutorialSpider {
public:
    static constexpr float kDimFactor = 0.5F;
    static constexpr double kDimMs = 300;

    /// `owner` outlives the spider.
    explicit TutorialSpider(Tutorial& owner) : tutorial(owner) {}
    ~TutorialSpider();
    TutorialSpider(const TutorialSpider&) = delete;
    TutorialSpider& operator=(const TutorialSpider&) = delete;

    /// Prepares a new run of the tutorial.
    void reset();
    void setStep(int stepNumber);
    /// Undoes everything; `immediate` drops the tints at once instead of fading them back.
    void clear(bool immediate);
    void stopEffects(bool immediate);
    void addObject(int stepNumber, const std::shared_ptr<VSprite>& sprite, bool listen);

    Tutorial& tutorial;
    int step = 0;
    std::shared_ptr<TutorialListener> listener;
    std::map<int, std::set<std::weak_ptr<VSprite>, std::owner_less<std::weak_ptr<VSprite>>>> listenedByStep;
    std::map<int, std::set<std::string>> namesByStep;
    std::map<int, std::map<std::string, std::shared_ptr<TintEffect>>> tintsByStep;
    std::shared_ptr<TintEffect> dim;

private:
    void visitRoot(VSprite& root, int stepNumber);
    void dropListener();
};

/// A tint of the tutorial's dimming, starting at `factor`.
std::shared_ptr<TintEffect> makeTutorialTint(float factor);

/// The shop floor's report that the player used `object`: tutorials waiting for that move on.
void notifyTutorialUse(VSprite& object);
/// The shop floor's report that the wait of `object` ended, unless it is still waiting.
void notifyTutorial(bool stillWaiting, VSprite& object);

}  // namespace kestrel::games::zephyr
