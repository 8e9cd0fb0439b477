#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "sdk/user/hiscore_tables.h"
#include "sdk/user/text_files.h"
#include "sdk/user/user_store.h"

namespace fs = std::filesystem;
using namespace kestrel;

namespace {

/// The files that the input may fill, chosen by its first byte.
constexpr const char* kFiles[] = {"users.txt", "prefs.txt", "hiscore.dat", "profiles/Ann/prefs.txt",
                                  "profiles/Ann/save.txt"};

const fs::path& userFolder() {
    static const fs::path folder = fs::temp_directory_path() / ("user-files-fuzz-" + std::to_string(getpid()));
    return folder;
}

std::vector<std::string> namesIn(const sdk::UserStore& store) {
    std::vector<std::string> names;
    for (int i = 0; i < store.userCount(); ++i) names.push_back(store.userName(i));
    return names;
}

}  // namespace

// Whatever a user folder holds, the store reads it, a change is written whole, and a second store reads back the
// same players, the same preference and the same scores. Preferences and scores also come back from their own text,
// the entries of damaged preferences too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = asText({data + 1, size - 1});

    sdk::Prefs prefs;
    sdk::parseWrittenPrefs(text, prefs);
    sdk::Prefs prefsAgain;
    if (!sdk::parseWrittenPrefs(sdk::serializePrefs(prefs), prefsAgain) || prefsAgain != prefs) std::abort();
    sdk::HiscoreTables scores;
    if (scores.parse(text)) {
        sdk::HiscoreTables again;
        if (!again.parse(scores.serialize()) || again.serialize() != scores.serialize()) std::abort();
    }

    std::error_code error;
    fs::remove_all(userFolder(), error);
    const fs::path file = userFolder() / kFiles[data[0] % std::size(kFiles)];
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));

    sdk::UserStore store(userFolder().string());
    store.loadSave(false);
    store.setGlobalPref("fuzzed", "yes");
    store.logScore(7, "line one", "", "");
    const sdk::UserStore reread(userFolder().string());
    if (namesIn(reread) != namesIn(store) || reread.currentUser() != store.currentUser()) std::abort();
    if (reread.globalPref("fuzzed") != "yes") std::abort();
    if (reread.hiscores().serialize() != store.hiscores().serialize()) std::abort();
    return 0;
}
