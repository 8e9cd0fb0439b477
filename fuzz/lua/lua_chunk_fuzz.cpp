/*
 * Runs the input in a Lua sandbox, with a custom mutator that turns source text into a compiled
 * chunk first, so that mutations land on bytecode.
 */
#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "base/bytes.h"
#include "lua/strain.h"
#include "support/lua/chunk_converter.h"
#include "support/lua/sandbox.h"

using namespace kestrel;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

/// Compiles an input that is source text, so that the seeds can be readable.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    if (size > 0 && data[0] != '\033') {
        try {
            // Seed 5, for example, gives 4, false and true.
            const test::ChunkForm form{seed & 1 ? 4 : 8, (seed & 2) != 0, (seed & 12) != 0};
            const std::string chunk = test::precompile(asText({data, size}), "=seed", form);
            // A chunk can outgrow its source, so it is cut to what the buffer holds.
            size = std::min(chunk.size(), maxSize);
            std::copy_n(chunk.begin(), size, data);
        } catch (const std::runtime_error&) {
            // The escape byte marks text that does not compile as a chunk, so it is not compiled
            // again while that byte stays.
            data[0] = '\033';
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::Sandbox sandbox;
    // Depending on the size alone makes a replayed input collect in the same way.
    if (size % 8 == 0) script::collectAtEveryChance(sandbox.thread());
    sandbox.run(asText({data, size}));
    return 0;
}
