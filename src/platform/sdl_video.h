#pragma once

#include <string>
#include <thread>

namespace kestrel::platform {

/// SDL's start-up and shut-down. It must outlive everything made with SDL, and only one may exist at a time.
class SdlVideo {
public:
    /// A headless start needs no display: it takes the dummy video driver and the software renderer.
    explicit SdlVideo(bool headless);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool ok() const { return error_.empty(); }
    bool headless() const { return headless_; }
    const std::string& error() const { return error_; }

private:
    bool headless_;
    std::string error_;
};

/// Loads on a thread of its own the system library that SDL loads first as it starts, so that `SdlVideo` finds it
/// loaded: on Linux the session bus's client, which SDL opens in every start, headless or not, and whose loading and
/// linking with the seven libraries that it needs takes about a millisecond. Nothing elsewhere. Whichever of the two
/// asks second waits for the first, and the library stays loaded for the life of the process.
class SdlLibraries {
public:
    SdlLibraries();
    /// Waits for the loading to end.
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    /// The library's name as SDL asks for it; null where there is none.
    static const char* const kName;

private:
    std::jthread loader_;
};

}  // namespace kestrel::platform
