#include "support/app/scenario.h"

#include <stdexcept>

#include "base/bytes.h"
#include "support/assets/asset_writers.h"

namespace kestrel::test {

Scenario::Scenario(std::initializer_list<TestFile> files) {
    environment = {{"APPDATA", path("appdata")}, {"SDL_VIDEO_DRIVER", "dummy"}, {"SDL_AUDIO_DRIVER", "dummy"}};
    write({"settings.xml", writeSettings({{"game", "orvanti3"}})});
    for (const TestFile& file : files) write(file);
}

void Scenario::write(const TestFile& file) const {
    folder_.write("assets/" + file.name, file.content);
}

RunResult Scenario::play(std::string_view script, const Arguments& arguments) const {
    return start(script, arguments).wait();
}

Program Scenario::start(std::string_view script, const Arguments& arguments) const {
    folder_.write("script.txt", script);
    Arguments all{"--headless", "--assets", path("assets"), "--userdir", path("user"), "--script", path("script.txt")};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return {all, environment};
}

RunResult Scenario::run(const Arguments& arguments) const {
    return Program(arguments, environment).wait();
}

gfx::ImageData Scenario::image(std::string_view relative) const {
    gfx::ImageData image;
    if (!gfx::decodeImage(asBytes(folder_.read(relative)), image)) {
        throw std::runtime_error("no image: " + path(relative));
    }
    return image;
}

}  // namespace kestrel::test
