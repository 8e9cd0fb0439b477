#pragma once

#include <cstddef>

// The same for C callers: quillory_large_malloc, quillory_large_realloc and quillory_large_free.
#include "base/large_blocks_c.h"

namespace kestrel {

/// Memory for buffers of a megabyte or more that are filled as soon as they are had: a decoded picture, a
/// framebuffer. Taken in 4 KiB pages, each first write costs a page fault, which costs more than the filling. On Linux
/// such a block is a mapping of its own, aligned and marked for huge pages, which the kernel maps at once and takes
/// back whole when it is freed. Smaller requests, and every request elsewhere, are plain `std::malloc`. Any thread may
/// call these. A block is freed with `freeLarge`, which frees memory from `std::malloc` too.
void* allocateLarge(std::size_t size);

/// As `allocateLarge`, zero-filled; null where `count * size` overflows. A request for nothing still gets a block.
void* allocateLargeZeroed(std::size_t count, std::size_t size);

/// `std::realloc` for blocks of either kind.
void* reallocateLarge(void* memory, std::size_t size);

void freeLarge(void* memory);

}  // namespace kestrel
