#pragma once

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
    /// `userDir` came from the command line, so it outlasts a switch to another game.
    bool userDirGiven = false;
    std::string game;
    double scale = 1.0;
    bool fullscreen = false;
    bool headless = false;
    /// In command-line order; a later pair wins.
    std::vector<std::pair<std::string, std::string>> config;
    bool dumpWindows = false;
    bool testScene = false;
    bool noAssets = false;
    bool testText = false;
    int displayWidth = 2560;
    int displayHeight = 1440;
    std::string script;
    std::string run;
    std::string screenshot;
    std::string logUnimplemented;
    bool logInput = false;
    std::string log;
    int frames = 0;
    std::optional<std::uint32_t> seed;
    std::string importPrefs;
    bool importIntoDefault = false;
    bool finder = false;
    std::string addGame;
    std::string pickGame;
    std::string pickDir;
    bool help = false;
    bool version = false;

    /// An automated run never waits for a player and never touches a player's own folders.
    bool isAutomatedRun() const {
        return headless || !script.empty() || frames > 0 || !screenshot.empty() || dumpWindows ||
               !logUnimplemented.empty() || noAssets || !pickGame.empty();
    }
};

}  // namespace kestrel::app
