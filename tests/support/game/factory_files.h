#pragma once

#include <vector>

#include "support/assets/test_assets.h"

namespace kestrel::test {

/// The scripts and pictures of both factories. "ui/factory.lua" builds the window "factory" of the type named by the
/// global `gFactoryType`, with the keys of the table `gFactoryKeys` in place of its own.
///
/// The gun is at (300, 540) and three misses shut the factory down. The pause panel shows the text "reason" and the
/// button "start", at (400, 340); the game-over panel shows the text "result", and sets the global `gFinalScore`.
std::vector<TestFile> factoryFiles();

}  // namespace kestrel::test
