/*
 * Keeps the second game's native stubs and aliases in constant tables and hands them out as spans,
 * which stay valid for the whole run because the tables have static storage.
 */
#include "games/orv2/catalogue.h"

namespace kestrel::games::orv2 {
namespace {

using enum script::StubResult;

constexpr script::NativeStub kCatalogue[] = {
    {"hsqSetGlobalLabel", kNothing},
};

constexpr script::NativeAlias kAliases[] = {
    {"hsqCheckConfig", "CheckConfig"},
    {"hsqFloor", "Floor"},
    {"hsqMod", "Mod"},
    {"hsqRandom", "RandRange"},
    {"hsqCurrentTime", "CurrentTime"},
    {"hsqReadFromFile", "ReadFromFile"},
    {"hsqWriteToFile", "WriteToFile"},
    {"hsqLogScore", "LogScore"},
};

}  // namespace

std::span<const script::NativeStub> nativeCatalogue() {
    return kCatalogue;
}

std::span<const script::NativeAlias> nativeAliases() {
    return kAliases;
}

}  // namespace kestrel::games::orv2
