#pragma once

#include <memory>
#include <string_view>

namespace kestrel::gfx::text {
class Font;
}

namespace kestrel::games::zephyr {

/// The font that the game's executable carries, found by its magic in the executables beside the data folder `root`
/// (and in a bundle's MacOS folder). Null when there is none. Only reads files, and logs nothing.
std::shared_ptr<gfx::text::Font> findEmbeddedFont(std::string_view root);

}  // namespace kestrel::games::zephyr
