#pragma once

#include <map>
#include <memory>
#include <string>

#include "games/zephyr/sprites/sprite.h"

namespace kestrel::ui {
class Style;
}

namespace kestrel::games::zephyr {

struct StyleChain;
class TextSprite;
class VAsset;

/// A scene object: a sprite described by a Lua table, with named images in states, named child objects, text
/// sprites and free string properties. Names of assets, children, texts and properties are stored and looked up in
/// lower case.
///
/// Make one with `makeObject` (or a subclass's make function), then `loadFromTable`, `finishLoad`, and add it to a
/// scene or a parent. Main thread only.
class VObject : public VSprite {
public:
    /// An empty name becomes "object_" + the type + the object counter.
    VObject(script::ScriptContext& runContext, const std::string& objectName, std::string objectType);
    ~VObject() override;

    const char* className() const override { return "VObject"; }
    void playAnim(const std::string& animation, bool looping, bool withChildren, double delayMs) override;
    void stopAnim(bool withChildren) override;
    void copyInto(VSprite& target) override;

    virtual void loadFromTable(const StyleChain& chain);
    /// Shows the starting image, starts a continuous animation and finishes the children.
    virtual void finishLoad();
    /// `asset` as stored (lower case); a missing state falls back to `fallback`, a missing asset clears the image.
    virtual void setState(const std::string& asset, const std::string& state, const std::string& fallback);

    /// Nothing without a current asset.
    void changeState(const std::string& state, const std::string& fallback);
    /// Empty when the asset is missing.
    std::shared_ptr<VObject> addAssetChild(const std::string& asset, const std::string& state, int childLayer);
    void addAsset(const std::shared_ptr<VAsset>& asset);
    std::string getProperty(const std::string& key, const std::string& fallback) const;
    VObject* findChild(const std::string& childName) const;
    std::shared_ptr<VObject> getChild(const std::string& childName) const;
    TextSprite* findText(const std::string& textName) const;
    bool hasAsset(const std::string& asset) const;
    /// The starting state again, also after a preview changed the current one.
    void resetToStart();

    /// Objects made in this process; numbers the unnamed ones.
    static int objectCount();

    std::string type;
    bool continuous = false;
    bool loaded = false;
    std::string autoAsset;
    std::string autoState;
    std::string currentAsset;
    std::string currentState;
    std::map<std::string, std::shared_ptr<VAsset>> assets;
    /// Named child objects, also in the sprite's child list.
    std::map<std::string, std::shared_ptr<VObject>> childObjects;
    std::map<std::string, std::shared_ptr<TextSprite>> texts;
    std::map<std::string, std::string> properties;

    /// Children nested deeper than this are not loaded, so a table that contains itself ends.
    static constexpr int kMaxNesting = 64;

protected:
    void reset();

private:
    void readFlags(const StyleChain& chain);
    void readPlacement(const StyleChain& chain);
    void loadAssets(const StyleChain& chain);
    void loadChildren(const StyleChain& chain);
    void loadTexts(const StyleChain& chain);
    /// Whether the outermost load still has room for one more child, text or asset of an object at `chain`.
    bool spendEntry(const StyleChain& chain);
    void readProperties(const ui::Style& table);
};

std::shared_ptr<VObject> makeObject(script::ScriptContext& context, const std::string& name, const std::string& type);

/// Turns by `angle` radians about the pivot, in the row-vector convention of the sprite matrices.
Mat3 pivotRotation(float pivotX, float pivotY, float angle);

}  // namespace kestrel::games::zephyr
