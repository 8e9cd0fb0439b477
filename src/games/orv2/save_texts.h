#pragma once

#include <string>
#include <string_view>

struct lua_State;

namespace kestrel::assets {
class StringTable;
}

namespace kestrel::script {

struct ScriptContext;

/// The preference "gamemode" as a number, fractions included; 0 without a user store or a number.
double currentGameMode(const ScriptContext& context);
/// The save slot of a mode: the free slot for any mode whose whole part is not 0.
bool isFreeModeSlot(double mode);

/// The second game's calendar starts in 1925 and has years of 52 weeks and months of whole weeks; a day of the month
/// is always 1 to 28. The short form reads "3 Feb 1926"; the long one is the game string "formatDate".
std::string orv2DateText(const assets::StringTable& strings, double week, double day, bool shortForm);

/// The money text with the scripts' sign and separator, which may be numbers too.
std::string orv2MoneyText(lua_State* L, double amount);

/// "quest=Q weeks=W questWeek=K bytes=N", for the log lines of saving and loading.
std::string saveSummary(std::string_view saveText);

}  // namespace kestrel::script
