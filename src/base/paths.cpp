#include "base/paths.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrel {

#ifdef _WIN32

std::filesystem::path hostPath(std::string_view utf8) {
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string utf8Path(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    const int size = static_cast<int>(wide.size());
    std::string utf8(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::optional<std::string> environmentValue(const char* name) {
    const wchar_t* value = _wgetenv(hostPath(name).c_str());
    if (value == nullptr) return std::nullopt;
    return utf8Path(value);
}

std::string applicationDataFolder() {
    return environmentValue("APPDATA").value_or("");
}

#else

std::filesystem::path hostPath(std::string_view utf8) {
    return utf8;
}

std::string utf8Path(const std::filesystem::path& path) {
    return path.native();
}

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return value;
}

std::string applicationDataFolder() {
    for (const char* name : {"APPDATA", "XDG_DATA_HOME"}) {
        if (std::string folder = environmentValue(name).value_or(""); !folder.empty()) return folder;
    }
    const std::string home = environmentValue("HOME").value_or("");
    return home.empty() ? home : home + "/.local/share";
}

#endif

}  // namespace kestrel
