/*
 * Mirrors a tree in two recursive passes over the source and the copy: the first writes what is
 * new or differs, the second removes what the source lacks. Both compare the two sides folder by
 * folder and keep no state between calls. The first failure ends the work, and its message travels
 * up through `error` with a false result.
 */
#include "support/base/tree_mirror.h"

#include <optional>
#include <set>

#include "base/files.h"
#include "base/paths.h"

namespace kestrel::test {
namespace {

namespace fs = std::filesystem;

/// The copy is the build's, which writes it again after a power cut, so it is not forced to the disk.
class WithoutSync final : public DiskCalls {
public:
    bool flushToDisk(std::FILE* /*file*/) const override { return true; }
    bool syncFolder(const fs::path& /*folder*/) const override { return true; }
};

bool fail(std::string& error, const char* what, const fs::path& path) {
    error = what + utf8Path(path);
    return false;
}

bool isFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool mirrorFile(const fs::path& from, const fs::path& to, std::string& error) {
    const std::optional<Bytes> bytes = readWholeFile(from);
    if (!bytes) return fail(error, "cannot read ", from);
    if (isFolder(to)) {
        // A file cannot be renamed over a folder, so a folder of that name has to go first.
        removeTree(to);
    } else if (readWholeFile(to) == bytes) {
        // A file that is absent or unreadable in the copy gives an empty optional, which never
        // equals the bytes just read, so it is written.
        return true;
    }
    return replaceFile(to, *bytes, WithoutSync()) || fail(error, "cannot write ", to);
}

bool copyNew(const fs::path& from, const fs::path& to, std::string& error) {
    if (!isFolder(from)) return mirrorFile(from, to, error);
    std::error_code failure;
    if (!isFolder(to)) {
        // A file may stand where the folder belongs. Only the outcome of `create_directories`
        // counts, since it sets `failure` anew.
        fs::remove(to, failure);
        fs::create_directories(to, failure);
        if (failure) return fail(error, "cannot make the folder ", to);
    }
    // An error while listing turns the iterator into the end one, so the loop just stops;
    // `failure` has to be looked at afterwards to tell that from a finished folder.
    for (fs::directory_iterator child(from, failure), end; child != end; child.increment(failure)) {
        if (!copyNew(child->path(), to / child->path().filename(), error)) return false;
    }
    return !failure || fail(error, "cannot list ", from);
}

/// After the whole tree is copied, so that a file that moves to another folder is never missing from both.
bool removeOld(const fs::path& from, const fs::path& to, std::string& error) {
    if (!isFolder(from)) return true;
    // Collected first and removed after the loop, because it is unspecified whether a running
    // iterator notices changes to its folder.
    std::set<fs::path> gone;
    std::error_code failure;
    for (fs::directory_iterator child(to, failure), end; child != end; child.increment(failure)) {
        const fs::path name = child->path().filename();
        std::error_code missing;
        if (!fs::exists(from / name, missing)) {
            gone.insert(child->path());
        } else if (!removeOld(from / name, child->path(), error)) {
            return false;
        }
    }
    if (failure) return fail(error, "cannot list ", to);
    for (const fs::path& old : gone) removeTree(old);
    return true;
}

}  // namespace

bool mirrorTree(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code missing;
    if (!fs::exists(from, missing)) return fail(error, "no such file or folder: ", from);
    // When the first pass fails, the second does not run, so files that only the copy has stay in
    // place.
    return copyNew(from, to, error) && removeOld(from, to, error);
}

}  // namespace kestrel::test
