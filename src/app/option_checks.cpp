/*
 * Vets the parsed options and returns the first refusal found, or nothing. Flags that contradict
 * each other are tested first, then whether an import or an automated run would write into a
 * folder with a player's real saves. Both of those ask the same helper which default folder is at
 * risk, but they differ in what lifts the refusal.
 */
#include "app/option_checks.h"

#include "app/folders.h"
#include "base/paths.h"
#include "games/editions.h"

namespace kestrel::app {
namespace {

Check checkConflicts(const Options& options) {
    const bool runsFrames = !options.script.empty() || options.frames > 0 || !options.screenshot.empty();
    if (!options.pickGame.empty() && (options.pickDir.empty() || runsFrames)) {
        return Refusal{
            "--pick-game <variant> --pick-dir <folder> is a finder probe: it needs --pick-dir and no other automated "
            "flags"};
    }
    if (options.noAssets && !options.assets.empty()) return Refusal{"--no-assets conflicts with --assets"};
    if (options.noAssets && options.finder) return Refusal{"--finder conflicts with --no-assets"};
    return {};
}

/// The default user folder that the messages name while the game is not known.
std::string mainUserFolder() {
    return defaultUserFolder(games::kOrv3Rekindled.profileId);
}

/// The folder of a player's real saves that a run with `userDir` would write to, if any.
std::optional<std::string> defaultFolderAtRisk(const std::string& userDir) {
    // Without `--userdir` a run would use a default folder, so there is a risk whichever game it
    // turns out to be.
    if (userDir.empty()) return mainUserFolder();
    for (const games::Edition& edition : games::kEditions) {
        const std::string folder = defaultUserFolder(edition.profileId);
        // A system without a user folder gives an empty name, which is passed over rather than
        // compared.
        if (!folder.empty() && isSameFolder(folder, userDir)) return folder;
    }
    return std::nullopt;
}

Check checkImportTarget(const std::string& target, const std::string& importedFile) {
    if (target.empty()) return {};
    // A bare name such as `prefs.txt` has no parent path, so the current folder `.` is compared
    // instead.
    const std::string sourceFolder = utf8Path(hostPath(importedFile).parent_path());
    if (isPathInside(target, sourceFolder.empty() ? "." : sourceFolder)) {
        return Refusal{"--userdir " + target +
                           " is the folder of the file being imported (or inside it): the import would write next to "
                           "the source; use a different folder",
                       Usage::kSuppressed};
    }
    if (pathHasSegment(target, "Tidewell")) {
        return Refusal{
            "--userdir " + target +
                " is inside a Tidewell folder, which holds the game's installed files: use a different folder",
            Usage::kSuppressed};
    }
    return {};
}

Check checkImport(const Options& options) {
    if (options.importPrefs.empty()) {
        if (!options.importIntoDefault) return {};
        return Refusal{"--import-into-default only makes sense with --import-prefs", Usage::kSuppressed};
    }
    // The flag lifts this test alone; the target is still compared below with the imported file's
    // folder.
    if (const auto folder = defaultFolderAtRisk(options.userDir); folder && !options.importIntoDefault) {
        return Refusal{
            "--import-prefs writes into the user folder, so it needs --userdir <dir> other than the default (" +
                *folder + "); to import into your real profile pass --import-into-default as well",
            Usage::kSuppressed};
    }
    return checkImportTarget(options.userDir.empty() ? mainUserFolder() : options.userDir, options.importPrefs);
}

Check checkAutomatedRun(const Options& options) {
    if (!options.isAutomatedRun()) return {};
    // `--import-into-default` does not help here: a headless import without `--userdir` that gets
    // through `checkImport` is refused at this point. A `--pick-game` probe counts as automated
    // too, so it also needs a scratch folder.
    const std::optional<std::string> folder = defaultFolderAtRisk(options.userDir);
    if (!folder) return {};
    const std::string problem = options.userDir.empty()
                                    ? "automated runs must not use the default user folder (" + *folder + ")"
                                    : "--userdir " + options.userDir + " is the default user folder (" + *folder +
                                          "), which automated runs must not use";
    return Refusal{problem + ": pass --userdir <scratch dir>", Usage::kSuppressed};
}

}  // namespace

Check checkOptions(const Options& options) {
    // Contradictions are refused even together with `--help`. The later tests protect files, which
    // a run that just prints help or the version does not put at risk, so they are skipped for it.
    if (Check refusal = checkConflicts(options)) return refusal;
    if (options.help || options.version) return {};
    if (Check refusal = checkImport(options)) return refusal;
    return checkAutomatedRun(options);
}

}  // namespace kestrel::app
