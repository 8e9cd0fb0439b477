#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

namespace kestrel::app {

/// The configuration of one run.
struct Config {
    std::map<std::string, std::string, std::less<>> values;
    /// The keys that the command line set; nothing else may change their values.
    std::set<std::string, std::less<>> pinned;
};

}  // namespace kestrel::app
