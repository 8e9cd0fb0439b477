#pragma once

#include <string>

#include "app/library/folder_check.h"

/// The commands that open no window. Each prints its result and returns the exit code.
namespace kestrel::app {

/// `--add-game`; `folder` is as the command line gave it.
int addGame(const std::string& folder);

/// `--pick-game`: whether the folder holds a playable copy of the variant.
int probeVariant(const GameVariant& variant, const std::string& folder);

/// `--import-prefs`. The engine does not know that file's format, so it only says so.
int importPrefs(const std::string& file);

}  // namespace kestrel::app
