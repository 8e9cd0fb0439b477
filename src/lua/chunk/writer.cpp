/*
 * Serializes a function and those nested in it, in the field order that the loader reads.
 * `writeChunk` puts down the header, then `writeFunction` recurses through the tree and passes
 * each source on to the functions inside. Everything is appended to one `ByteWriter`, whose bytes
 * become the result.
 */
#include "lua/chunk/writer.h"

#include "base/byte_writer.h"
#include "lua/chunk/format.h"

namespace kestrel::lua {
namespace {

/// Null is written as an absent string.
void writeString(ByteWriter& out, const String* string) {
    // The size counts the closing zero, so "abc" is written as 4 and an empty string as 1,
    // distinct from the 0 of an absent one. Its eight bytes match the `size_t` entry of the
    // header.
    out.u64(string ? string->length + 1 : 0);
    if (string) out.text(string->view()).u8(0);
}

void writeConstant(ByteWriter& out, Value constant) {
    // The type byte alone is enough for nil, which has no payload.
    out.u8(constant.type());
    if (constant.isNumber()) out.u64(constant.bits());
    if (constant.isString()) writeString(out, constant.asString());
}

void writeDebugInformation(ByteWriter& out, const Prototype& function) {
    out.u32(function.lines.size());
    for (const int line : function.lines) out.u32(line);
    out.u32(function.locals.size());
    for (const LocalVariable& local : function.locals) {
        writeString(out, local.name);
        out.u32(local.firstPc).u32(local.endPc);
    }
    out.u32(function.upvalueNames.size());
    for (const String* name : function.upvalueNames) writeString(out, name);
}

void writeFunction(ByteWriter& out, const Prototype& function, const String* enclosingSource) {
    // A source shared with the enclosing function is left out, and the loader fills it in from
    // there. For the main function the enclosing source is null, so its own is written if it has
    // one.
    writeString(out, function.source == enclosingSource ? nullptr : function.source);
    out.u32(function.lineDefined).u8(function.upvalueCount).u8(function.parameterCount);
    out.u8(function.isVararg ? 1 : 0).u8(function.registerCount);
    writeDebugInformation(out, function);
    out.u32(function.constants.size());
    for (const Value constant : function.constants) writeConstant(out, constant);
    out.u32(function.nested.size());
    for (const Prototype* nested : function.nested) writeFunction(out, *nested, function.source);
    out.u32(function.code.size());
    for (const Instruction instruction : function.code) out.u32(instruction.word());
}

}  // namespace

Bytes writeChunk(const Prototype& main) {
    ByteWriter out;
    out.text(chunk::kSignature).u8(chunk::kVersion).u8(chunk::kLittleEndian);
    for (const chunk::SizeField& field : chunk::kSizeFields) out.u8(field.size);
    out.u64(Value::number(chunk::kTestNumber).bits());
    writeFunction(out, main, nullptr);
    // A member is not moved from implicitly on return, so without `std::move` the bytes would be
    // copied.
    return std::move(out.data);
}

}  // namespace kestrel::lua
