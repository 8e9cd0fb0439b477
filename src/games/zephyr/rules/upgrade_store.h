#pragma once

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.h"

namespace kestrel::games::zephyr {

class ProgressStore;

/// What an upgrade does to one object of the shop's scene.
struct UpgradeObject {
    std::string name;
    std::string asset;
    std::string state;
    /// The upgrade list makes the object glow.
    bool effect = true;
    /// The glow spreads to the object's children.
    bool recursive = true;
    /// The scene has the object; set by `UpgradeStore::refreshTargets`.
    bool present = false;
};

/// The states of an upgrade. There is no 2: the screens compare with these numbers.
enum UpgradeState : int { kUpgradeLocked = 0, kUpgradeAvailable = 1, kUpgradeOwned = 3, kUpgradePreviewed = 4 };

struct Upgrade {
    /// The text of the element `key` among `attributes`; "" when there is none.
    std::string attribute(std::string_view key) const;

    std::string name;
    /// "" for an upgrade outside any `upgradetype`.
    std::string category;
    /// Upgrades of the same category that must be owned or previewed first.
    std::set<std::string, std::less<>> requirements;
    /// Granted for free from this level on.
    int enabled = INT_MAX;
    int minLevel = 0;
    int maxLevel = INT_MAX;
    float cost = 0;
    int state = kUpgradeLocked;
    /// Where a preview goes back to.
    int previousState = kUpgradeLocked;
    bool hidden = false;
    /// Every other element of the upgrade, by name: `header`, `content`, `image` and the like.
    std::map<std::string, std::string, std::less<>> attributes;
    std::map<std::string, UpgradeObject, std::less<>> objects;
};

/// The shop's scene, as the upgrades change it.
class UpgradeSprites {
public:
    virtual ~UpgradeSprites() = default;
    virtual bool hasObject(const std::string& name) = 0;
    /// Back to the object's starting look.
    virtual void resetObject(const std::string& name) = 0;
    virtual void setObjectAssetState(const std::string& name, const std::string& asset, const std::string& state) = 0;
    virtual void setObjectState(const std::string& name, const std::string& state) = 0;
};

/// Told of each object that an upgrade with an effect touches, each time it is granted, previewed or taken back.
class UpgradeSpider {
public:
    virtual ~UpgradeSpider() = default;
    virtual void applied(const Upgrade& upgrade, const std::string& objectName) = 0;
};

/// The pair of an upgrade's name and category, as a level file lists them.
using UpgradeName = std::pair<std::string, std::string>;
using UpgradeCategory = std::map<std::string, std::shared_ptr<Upgrade>, std::less<>>;

/// The upgrades of the current location, read from locations/<location>/upgrades.xml, with the ones owned kept in the
/// player's progress. Names and categories are lower-cased wherever they come in. Main thread only.
class UpgradeStore {
public:
    /// `progress` must outlive the store.
    explicit UpgradeStore(ProgressStore& progress) : progress_(progress) {}

    /// At every level set-up. Without file bytes the location has no upgrades.
    void setupLocation(std::string_view location, int level, std::optional<ByteView> file, int minGate, int grantGate,
                       bool grantLevelList, const std::vector<UpgradeName>& levelList, UpgradeSpider* spider);
    /// A gate below 0 lets every upgrade through; otherwise only those whose level is at most the gate. Without file
    /// bytes the upgrades loaded before stay.
    void unlockToLevel(int level, std::optional<ByteView> file, int minGate, int grantGate, UpgradeSpider* spider);
    /// False when there is no such upgrade.
    bool grant(std::string_view name, std::string_view category, bool save, UpgradeSpider* spider);
    /// Only available and previewed upgrades are previewed.
    void preview(std::string_view name, std::string_view category, UpgradeSpider* spider);
    /// An empty name or category matches every previewed upgrade.
    void endPreview(std::string_view name, std::string_view category, UpgradeSpider* spider);

    Upgrade* find(std::string_view name, std::string_view category) const;
    /// Owned or previewed.
    bool isOwned(std::string_view name, std::string_view category) const;
    /// Makes a hidden upgrade show in the lists; null when there is none.
    Upgrade* reveal(std::string_view name, std::string_view category);
    /// Empty when there is no such category.
    const UpgradeCategory& category(std::string_view category) const;
    /// Neither hidden nor owned nor previewed.
    int countNotOwned(std::string_view category) const;
    /// Asks the scene which objects it has; after the scene is built.
    void refreshTargets();
    std::string progressKey(const Upgrade& upgrade) const;

    /// Forgets the location's upgrades, as when the player changes.
    void clear();

    const std::map<std::string, UpgradeCategory, std::less<>>& categories() const { return categories_; }
    const std::vector<std::shared_ptr<Upgrade>>& previewed() const { return previewed_; }
    const std::string& location() const { return location_; }
    int level() const { return level_; }
    bool loadFailed() const { return loadFailed_; }

    /// The shop's scene; may be empty.
    std::shared_ptr<UpgradeSprites> sprites;
    /// Endless games neither read nor write the progress.
    bool noProgress = false;

private:
    void load(ByteView file);
    void applyProgress();
    void applyObjects(const Upgrade& upgrade, UpgradeSpider* spider);
    bool requirementsMet(const Upgrade& upgrade) const;

    ProgressStore& progress_;
    std::map<std::string, UpgradeCategory, std::less<>> categories_;
    std::vector<std::shared_ptr<Upgrade>> previewed_;
    std::string location_;
    int level_ = 0;
    bool loadFailed_ = false;
    const UpgradeCategory noUpgrades_;
};

/// The state and the state to return to of an upgrade that becomes owned.
void makeOwned(Upgrade& upgrade);

}  // namespace kestrel::games::zephyr
