#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/assets/test_assets.h"

namespace kestrel::test {

class Scenario;

/// The tree of a sample game in `samples/`, with its fonts.
std::vector<TestFile> sampleGameFiles(std::string_view sample = "orv3");

/// The spin-off's sample tree, and the stand-in for its executable that carries its font. The search for the font
/// looks in the folder that holds the tree.
std::vector<TestFile> spinOffSampleFiles();
Bytes spinOffExecutable();
/// A `hiscore.dat` of other flights, filed before the spin-off starts, one table or more for each of its modes: the
/// sample files none itself, as no level ends.
std::string spinOffFiledScores();
/// Writes the tree (the sample's own unless another is given) into the scenario's, with the stand-in executable beside.
void writeSpinOff(const Scenario& game, const std::vector<TestFile>& files = spinOffSampleFiles());

/// The same tree as a game ships: an AUR archive with the sounds of `aurel/audio/` where it has any, and an
/// `assets.twp` with the rest, its scripts precompiled and its XML packed. Only `settings.xml` stays loose.
std::vector<TestFile> packAsShipped(const std::vector<TestFile>& files);

}  // namespace kestrel::test
