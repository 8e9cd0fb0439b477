#include <cstdint>
#include <cstdlib>

#include "audio/decoder.h"

using namespace kestrel;

/// Any bytes are refused or decoded, as a whole clip and as a stream, and a stream comes back whole after a rewind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView bytes{data, size};
    audio::DecodeError error = audio::DecodeError::kNone;
    const auto clip = audio::decodeOgg(bytes, &error);
    if ((clip == nullptr) == (error == audio::DecodeError::kNone)) std::abort();
    if (clip && (clip->channels < 1 || clip->channels > 2 || clip->frames() == 0)) std::abort();

    const auto stream = audio::MusicStream::open(bytes);
    if (!stream) return 0;
    std::vector<audio::StereoFrame> first(4096);
    first.resize(stream->readFrames(first));
    if (!stream->rewind()) return 0;
    std::vector<audio::StereoFrame> again(first.size());
    again.resize(stream->readFrames(again));
    if (again != first) std::abort();
    return 0;
}
