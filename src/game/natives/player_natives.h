#pragma once

#include "script/native.h"

/// Natives that the first and second games share, each under names of its own.
namespace kestrel::script {

/// Index (from 0), name. A name or an index that the store refuses, or a failed save, is logged under the name that the
/// script called. Does nothing without a user store.
int renamePlayer(NativeCall& call);

/// The local date and time as "2024.01.31-23.59.59".
int timeStamp(NativeCall& call);

/// Stores the game mode, a whole number, as the preference that picks the save slot and the hiscore table. Does
/// nothing without a user store.
int setGameMode(NativeCall& call);

}  // namespace kestrel::script
