#pragma once

#include <string_view>

/// The names of the supported games, for the command line, the modules and the game library.
namespace kestrel::games {

/// In the order in which detection asks them.
inline constexpr std::string_view kGameIds[] = {"orv3", "orv2", "orv1", "zephyr"};

/// A game as it is installed. Each edition keeps its players and saves apart from the others'.
struct Edition {
    std::string_view variantId;
    std::string_view gameId;
    /// The name of its default user folder.
    std::string_view profileId;
    std::string_view shortTitle;
};

inline constexpr Edition kOrv1{"orv1", "orv1", "Orvanti1", "Orvanti"};
inline constexpr Edition kOrv2{"orv2", "orv2", "Orvanti2", "Orvanti 2"};
inline constexpr Edition kOrv3{"orv3", "orv3", "Orvanti3-Vanilla", "Orvanti 3"};
inline constexpr Edition kOrv3Rekindled{"orv3-rekindled", "orv3", "Orvanti3", "Orvanti 3 - Rekindled"};
inline constexpr Edition kZephyr{"zephyr", "zephyr", "ZephyrRun", "The Zephyr Run"};

inline constexpr Edition kEditions[] = {kOrv1, kOrv2, kOrv3, kOrv3Rekindled, kZephyr};

}  // namespace kestrel::games
