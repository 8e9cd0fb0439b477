#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_store.h"
#include "base/bytes.h"
#include "support/base/temp_folder.h"

namespace kestrel::test {

/// A file of a test tree or of an archive; its content is given as text or as bytes.
struct TestFile {
    TestFile(std::string_view fileName, std::string_view text) : name(fileName), content(toBytes(text)) {}
    TestFile(std::string_view fileName, Bytes bytes) : name(fileName), content(std::move(bytes)) {}

    std::string name;
    Bytes content;
};

/// A game tree and a user folder on disk, and the store that mounts them.
class TestAssets {
public:
    TestAssets() = default;
    TestAssets(std::initializer_list<TestFile> files) {
        for (const TestFile& file : files) write(file.name, file.content);
    }

    /// May follow `store()`: the tree is then mounted again in place, so references to the store stay good.
    /// No other thread may be reading at that moment.
    void write(std::string_view name, ByteView bytes) {
        tree_.write(name, bytes);
        if (store_) mount();
    }
    void write(std::string_view name, std::string_view text) { write(name, asBytes(text)); }

    assets::AssetStore& store() {
        if (!store_) mount();
        return *store_;
    }

    const TempFolder& tree() const { return tree_; }
    const TempFolder& userFolder() const { return userFolder_; }

private:
    void mount() { store_.emplace(tree_.utf8(), userFolder_.utf8()); }

    TempFolder tree_;
    TempFolder userFolder_;
    std::optional<assets::AssetStore> store_;
};

}  // namespace kestrel::test
