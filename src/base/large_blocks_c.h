/* The allocation hooks of large_blocks.h for the picture decoder, which is C. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void* quillory_large_malloc(size_t size);
void* quillory_large_realloc(void* memory, size_t size);
void quillory_large_free(void* memory);

#ifdef __cplusplus
}
#endif
