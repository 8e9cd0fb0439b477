#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/sdl_video.h"

namespace kestrel::platform {
namespace {

// What `SdlLibraries` loads ahead is worth loading only while it is what SDL's own start loads.
TEST(SdlLibraries, NameTheLibraryThatSdlLoadsAsItStarts) {
    if (SdlLibraries::kName == nullptr) GTEST_SKIP() << "SDL loads nothing ahead of its start here";
    {
        const SdlVideo video(true);
        ASSERT_TRUE(video.ok()) << video.error();
        if (void* loaded = dlopen(SdlLibraries::kName, RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(loaded);
            return;
        }
    }
    void* present = dlopen(SdlLibraries::kName, RTLD_NOW);
    if (present == nullptr) GTEST_SKIP() << SdlLibraries::kName << " is not on this system";
    dlclose(present);
    ADD_FAILURE() << "SDL started without loading " << SdlLibraries::kName;
}

}  // namespace
}  // namespace kestrel::platform
