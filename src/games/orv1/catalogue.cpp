/*
 * Keeps two fixed tables of script natives, stub entries and pairs of alias names, and hands each
 * out as a span. The tables have static storage, so the spans stay valid for the whole run and
 * nothing is allocated.
 */
#include "games/orv1/catalogue.h"

namespace kestrel::games::orv1 {
namespace {

using enum script::StubResult;

constexpr script::NativeStub kCatalogue[] = {
    {"SubmitToServer", kNothing, "string,string,string,bool"},
    {"SubmitMedalsToServer", kNothing, "..."},
    {"UtilToClipboard", kNothing, "string text"},
    {"SetTopModalOnly", kNothing, "..."},
    {"SetupXSell", kNil, "?"},
    {"LaunchGameLink", kNil, "?"},
};

constexpr script::NativeAlias kAliases[] = {
    {"UtilCurrentTime", "CurrentTime"},
    {"UtilStringToFile", "WriteToFile"},
    {"UtilStringFromFile", "ReadFromFile"},
};

}  // namespace

std::span<const script::NativeStub> nativeCatalogue() {
    return kCatalogue;
}

std::span<const script::NativeAlias> nativeAliases() {
    return kAliases;
}

}  // namespace kestrel::games::orv1
