#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/thread_reserve.h"
#include "gfx/image.h"

namespace kestrel::assets {
class AssetStore;
}

namespace kestrel::gfx {

/// The pictures that `assets::filesNamedBy` finds, as the store resolves their paths.
std::vector<std::string> picturesNamedBy(const assets::AssetStore& store, std::string_view scriptPath,
                                         std::size_t mostPictures);

/// Decodes pictures on a thread of its own while the program starts, so that the first screen finds them decoded.
/// It reports no failure: whoever is given nothing decodes the file again, and learns why. The store must outlive it.
class PicturePrefetch {
public:
    struct Limits {
        /// How many of the pictures that the scripts name are looked at.
        std::size_t named = 0;
        /// How many of those, the largest, are decoded.
        std::size_t decoded = 0;
    };

    /// The worker lists the pictures that `scriptPath` names, then decodes the largest of them, together with the
    /// pictures of `alsoDecode` (names as a texture takes them, for the windows of the engine's own that the first
    /// screen shows): the largest first, then the others from the smallest up. The worker runs on a thread from
    /// `start`.
    PicturePrefetch(const assets::AssetStore& store, std::string scriptPath, Limits limits,
                    std::vector<std::string> alsoDecode = {}, const ThreadStart& start = startThread);
    /// Waits for the picture being decoded, and skips the rest.
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    /// Hands the decoded pixels over, waiting when the picture is being decoded. An empty image where the picture is
    /// not on the list, not yet reached or not decodable: the worker then leaves it alone. Main thread only.
    DecodedImage take(const std::string& path);

    /// The size that the header of a listed picture gives while the worker has yet to decode it; nothing once it has
    /// been decoded or taken, or when it is not listed. Main thread only.
    std::optional<ImageSize> sizeWhileDecoding(const std::string& path);

    /// The pictures to be decoded, in their order, once the worker has listed them.
    std::vector<std::string> listed();

private:
    enum class PrefetchState { kQueued, kDecoding, kClaimed, kDone };

    struct PrefetchEntry {
        PrefetchState state = PrefetchState::kQueued;
        ImageSize size;
        DecodedImage image;
    };

    void prefetchWorker(const std::string& scriptPath, Limits limits, const std::vector<std::string>& alsoDecode);

    const assets::AssetStore& store_;

    /// Guards everything below but the thread. Never held while reading or decoding.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool isListed_ = false;
    bool stop_ = false;
    std::vector<std::string> order_;
    std::map<std::string, PrefetchEntry, std::less<>> entries_;
    std::jthread worker_;
};

}  // namespace kestrel::gfx
