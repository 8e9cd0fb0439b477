#pragma once

#include <string>
#include <string_view>

namespace kestrel::sdk {

/// 1 to 255 bytes of well-formed UTF-8 without control characters.
bool isValidUserName(std::string_view name);

/// A folder name made from any bytes: never empty, and valid on every platform.
std::string sanitizeProfileName(std::string_view name);

/// Whether Windows takes a file of this name, given without its extension, for a device.
bool isDeviceName(std::string_view stem);

/// Whether `id` names one folder directly inside `profiles/` on every platform.
bool isSafeProfileId(std::string_view id);

}  // namespace kestrel::sdk
