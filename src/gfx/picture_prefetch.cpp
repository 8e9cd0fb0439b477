#include "gfx/picture_prefetch.h"

#include <algorithm>
#include <set>
#include <utility>

#include "assets/asset_store.h"
#include "base/text.h"
#include "gfx/texture_cache.h"

namespace kestrel::gfx {
namespace {

constexpr std::string_view kScriptExtension = ".lua";

/// The quoted string literals of a Lua text, escapes left as they stand; long brackets are not looked into.
std::vector<std::string_view> stringLiterals(std::string_view text) {
    std::vector<std::string_view> literals;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char quote = text[at];
        if (text.compare(at, 2, "--") == 0) {
            at = std::min(text.find('\n', at), text.size());
            continue;
        }
        if (quote != '"' && quote != '\'') continue;
        const std::size_t start = at + 1;
        std::size_t end = start;
        while (end < text.size() && text[end] != quote && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size() || text[end] != quote) return literals;
        literals.push_back(text.substr(start, end - start));
        at = end;
    }
    return literals;
}

bool namesScript(std::string_view literal) {
    return literal.size() > kScriptExtension.size() &&
           asciiLower(literal.substr(literal.size() - kScriptExtension.size())) == kScriptExtension;
}

}  // namespace

std::vector<std::string> picturesNamedBy(const assets::AssetStore& store, std::string_view scriptPath,
                                         std::size_t mostPictures) {
    std::vector<std::string> pictures;
    std::set<std::string> seen;
    std::vector<std::string> scripts{std::string(scriptPath)};
    for (std::size_t next = 0; next < scripts.size() && pictures.size() < mostPictures; ++next) {
        const std::optional<std::string> text = store.readText(scripts[next]);
        if (!text) continue;
        for (const std::string_view literal : stringLiterals(*text)) {
            if (literal.empty() || !seen.insert(asciiLower(literal)).second) continue;
            if (namesScript(literal)) {
                // Only the main script's own names are followed: deeper scripts belong to later screens.
                if (next == 0 && store.exists(literal)) scripts.emplace_back(literal);
                continue;
            }
            std::optional<std::string> picture = findImageFile(store, literal);
            if (!picture || !isImagePath(*picture) || std::ranges::find(pictures, *picture) != pictures.end()) continue;
            pictures.push_back(std::move(*picture));
            if (pictures.size() == mostPictures) break;
        }
    }
    return pictures;
}

PicturePrefetch::PicturePrefetch(const assets::AssetStore& store, std::string scriptPath, Limits limits)
    : store_(store) {
    worker_ = std::thread([this, path = std::move(scriptPath), limits] { prefetchWorker(path, limits); });
}

PicturePrefetch::~PicturePrefetch() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    worker_.join();
}

DecodedImage PicturePrefetch::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return isListed_; });
    const auto found = entries_.find(path);
    if (found == entries_.end()) return {};
    PrefetchEntry& entry = found->second;
    changed_.wait(lock, [&] { return entry.state != PrefetchState::kDecoding; });
    entry.state = PrefetchState::kClaimed;
    return std::move(entry.image);
}

std::vector<std::string> PicturePrefetch::listed() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return isListed_; });
    return order_;
}

void PicturePrefetch::prefetchWorker(const std::string& scriptPath, Limits limits) {
    struct Candidate {
        std::string path;
        Bytes file;
        std::size_t pixelCount = 0;
    };
    std::vector<Candidate> candidates;
    for (std::string& path : picturesNamedBy(store_, scriptPath, limits.named)) {
        std::optional<Bytes> file = store_.read(path);
        if (!file) continue;
        const std::size_t pixelCount = pixelCountOf(*file);
        if (pixelCount > 0) candidates.push_back({std::move(path), std::move(*file), pixelCount});
    }
    // A backdrop costs as much to decode as a screenful of buttons, so the largest go first.
    std::ranges::stable_sort(candidates, std::ranges::greater{}, &Candidate::pixelCount);
    if (candidates.size() > limits.decoded) candidates.resize(limits.decoded);

    std::unique_lock lock(mutex_);
    for (const Candidate& candidate : candidates) {
        entries_.try_emplace(candidate.path);
        order_.push_back(candidate.path);
    }
    isListed_ = true;
    changed_.notify_all();

    for (Candidate& candidate : candidates) {
        if (stop_) break;
        PrefetchEntry& entry = entries_.find(candidate.path)->second;
        if (entry.state != PrefetchState::kQueued) continue;
        entry.state = PrefetchState::kDecoding;
        lock.unlock();
        DecodedImage image = decodePixels(candidate.file);
        candidate.file = {};
        lock.lock();
        entry.image = std::move(image);
        entry.state = PrefetchState::kDone;
        changed_.notify_all();
    }
}

}  // namespace kestrel::gfx
