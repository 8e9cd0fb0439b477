#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace kestrel::assets {

/// A folder or an archive that the store mounts. Immutable once made, so any thread may read from it.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    /// Appends the name of every file, in the source's own order and spelling. A name may occur twice.
    virtual void list(std::vector<std::string>& names) const = 0;

    /// `name` is spelled exactly as `list` gave it.
    virtual std::optional<Bytes> read(const std::string& name) const = 0;
};

}  // namespace kestrel::assets
