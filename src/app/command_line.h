#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace kestrel::app {

struct ParseResult {
    Options options;
    /// Empty on success.
    std::string error;
    /// The error says all there is to say; the usage text would only bury it.
    bool suppressUsage = false;
};

/// `arguments` leave out the program's name. Prints nothing and changes no file.
ParseResult parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();
std::string versionText();

std::string joinGameIds(std::string_view separator, std::string_view lastSeparator);

}  // namespace kestrel::app
