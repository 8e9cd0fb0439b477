#pragma once

#include <vector>

#include "support/assets/test_assets.h"

namespace kestrel::test {

/// The scripts and pictures of both factories. "ui/factory.lua" builds the window "factory" of the type named by the
/// global `gFactoryType`, with the keys of the table `gFactoryKeys` in place of its own.
///
/// The gun is at (300, 540) and three misses shut the factory down. The pause panel shows its key in the text "reason".
/// The game-over panel has the text "result", and sets `gFinalScore`. They call `gOnPause` and `gOnGameOver`, if set.
std::vector<TestFile> factoryFiles();

}  // namespace kestrel::test
