#pragma once

#include <string>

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

}  // namespace kestrel::platform
