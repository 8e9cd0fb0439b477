#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::app {

/// The command line of one run; `usageText` explains each option. An empty text or 0 frames means "not given".
struct Options {
    std::string assets;
    std::string userDir;
    std::string game;
    /// In command-line order; a later pair wins.
    std::vector<std::pair<std::string, std::string>> config;
    std::string script;
    std::string run;
    std::string screenshot;
    std::string log;
    std::string logUnimplemented;
    std::string importPrefs;
    std::string addGame;
    std::string pickGame;
    std::string pickDir;

    double scale = 1.0;
    int displayWidth = 2560;
    int displayHeight = 1440;
    int frames = 0;
    /// The step of the test script where this run starts: the one after the "switch" that began it.
    std::size_t scriptStart = 0;
    std::optional<std::uint32_t> seed;

    /// `userDir` came from the command line, so it outlasts a switch to another game.
    bool userDirGiven = false;
    /// The game that such a `userDir` belongs to, by the name of its default user folder: the first run's game. Set by
    /// that run; after a switch, every other game keeps its files in a folder of its own name inside `userDir`.
    std::string userDirGame;
    bool fullscreen = false;
    bool headless = false;
    bool dumpWindows = false;
    bool testScene = false;
    bool testText = false;
    bool noAssets = false;
    bool logInput = false;
    bool importIntoDefault = false;
    bool finder = false;
    bool help = false;
    bool version = false;

    /// An automated run never waits for a player and never touches a player's own folders.
    bool isAutomatedRun() const {
        return headless || !script.empty() || frames > 0 || !screenshot.empty() || dumpWindows ||
               !logUnimplemented.empty() || noAssets || !pickGame.empty();
    }
};

}  // namespace kestrel::app
