#pragma once

#include <string>
#include <vector>

#include "gfx/geometry.h"

namespace kestrel::sdk {
class Sprite;
}

namespace kestrel::game {

class SpriteImageCache;

/// Collects the cleared ingredients, with a meter for each entry of the recipe. Its sprites belong to `parent`, which
/// must outlive it.
class CoffeeHopper {
public:
    static constexpr gfx::PointF kPosition{695, 301};
    /// The picture has places for no more; further meters sit at its centre.
    static constexpr std::size_t kMeterPlaces = 5;

    CoffeeHopper(const std::vector<std::string>& recipe, sdk::Sprite& parent, SpriteImageCache& images);

    /// Into the emptiest meter of that kind, and of several the last.
    void receive(const std::string& kind);
    /// Takes one from each meter; false, and nothing is taken, when one is empty or there is none.
    bool takeSet();
    void reset();

    /// "name:count" for each meter, set off by commas.
    std::string describe() const;

private:
    struct Meter {
        std::string name;
        sdk::Sprite* needle;
        int count = 0;

        void setCount(int newCount);
    };

    std::vector<Meter> meters_;
};

}  // namespace kestrel::game
