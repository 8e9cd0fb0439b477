#pragma once

#include <string>

#include "games/zephyr/scene/object.h"

namespace kestrel::games::zephyr {

/// A shop-floor object that the player uses or that waits, and that tells the tutorials watching it. The floor's play
/// that would call these is not built; the tutorials' own objects are plain scene objects.
class VSuspendable : public VObject {
public:
    using VObject::VObject;

    const char* className() const override { return "VSuspendable"; }

    /// The player has used the object.
    void notifyTutorialUse();
    /// The object's wait has ended, unless it is `stillWaiting`.
    void notifyTutorial(bool stillWaiting);
};

}  // namespace kestrel::games::zephyr
