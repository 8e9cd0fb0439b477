/*
 * Answers questions about running functions and sets the hook. A caller first has `lua_getstack`
 * turn a level into a frame number in the record, then `lua_getinfo` fills in the fields its
 * letters ask for; with a leading `>` the function comes from the stack instead and no frame is
 * known. The record is only good while that frame is still active.
 */
#include <algorithm>

#include "lua/api/indices.h"
#include "lua/core/debug_names.h"
#include "lua/core/errors.h"

using namespace kestrel::lua;

namespace {

/// What `lua_getinfo` is asked about. A level lost to a tail call has neither a function nor a frame.
struct Subject {
    Function* function = nullptr;
    const Frame* frame = nullptr;
};

Subject popFunction(lua_State* L) {
    if (!valueAt(L, -1).isFunction()) raiseError(L, "value for `lua_getinfo' is not a function");
    // Without a frame there is no current line, and a name can come only from the globals.
    return {L->pop().asFunction()};
}

Subject levelOf(lua_State* L, const lua_Debug& record) {
    // Number 0 stands for a level lost to a tail call. The check against the depth keeps out a
    // record from a deeper stack.
    if (record.frame <= 0 || record.frame > L->depth()) return {};
    return {L->frames[record.frame].function, &L->frames[record.frame]};
}

void describeSource(Function* function, lua_Debug& record) {
    if (function && function->isClosure()) {
        const Prototype& prototype = *function->asClosure()->prototype;
        // Points into the prototype's string, not to a copy.
        record.source = prototype.source->text();
        record.linedefined = prototype.lineDefined;
        record.what = prototype.lineDefined == 0 ? "main" : "Lua";
    } else {
        record.source = function ? "=[C]" : "=(tail call)";
        record.linedefined = -1;
        record.what = function ? "C" : "tail";
    }
    const std::string shown = shortSource(record.source, LUA_IDSIZE);
    std::copy_n(shown.c_str(), shown.size() + 1, record.short_src);
}

VariableName nameInCaller(const Frame& frame) {
    // Frames lie side by side, and `levelOf` lets no number below 1 through, so there is one
    // before this.
    const Frame& caller = (&frame)[-1];
    // After a tail call the frame below did not call this function; the one that did is gone.
    if (frame.tailCalls > 0 || !caller.isLua()) return {};
    const Instruction in = caller.prototype().code[caller.currentPc()];
    if (in.opcode() != Opcode::kCall && in.opcode() != Opcode::kTailCall) return {};
    return nameOfRegister(caller.prototype(), caller.currentPc(), in.a());
}

VariableName nameAmongGlobals(const Table& globals, Value function) {
    VariableName found;
    for (const Table::Node& node : globals.nodes()) {
        // Goes through all globals without stopping, so of two names for one function the later
        // node wins.
        if (node.value.is(function) && node.key.isString()) found = {"global", node.key.asString()->text()};
    }
    return found;
}

void describeName(lua_State* L, const Subject& subject, lua_Debug& record) {
    VariableName found = subject.frame ? nameInCaller(*subject.frame) : VariableName();
    if (!found.name && subject.function) found = nameAmongGlobals(*L->globals, subject.function);
    record.name = found.name;
    record.namewhat = found.kind;
}

int currentLine(const Frame* frame) {
    return frame && frame->isLua() ? frame->prototype().lineAt(frame->currentPc()) : -1;
}

}  // namespace

// A frame counts for one level of its own plus one for each tail call lost in it. With two lost in
// the top frame, level 0 is that frame, levels 1 and 2 are lost and give number 0, and level 3 is
// the next frame down. A negative level finds nothing.
int lua_getstack(lua_State* L, int level, lua_Debug* record) {
    std::int64_t remaining = level;
    for (int depth = L->depth(); depth > 0 && remaining >= 0; --depth) {
        if (!L->frames[depth].function) continue;
        const int lost = L->frames[depth].tailCalls;
        if (remaining <= lost) {
            record->frame = remaining == 0 ? depth : 0;
            return 1;
        }
        remaining -= std::int64_t{lost} + 1;
    }
    return 0;
}

// An unknown letter makes the result 0, but the other letters are still answered. `f` pushes a
// value in any case, nil for a lost level.
int lua_getinfo(lua_State* L, const char* options, lua_Debug* record) {
    std::string_view letters = options;
    const bool ofFunction = letters.starts_with('>');
    const Subject subject = ofFunction ? popFunction(L) : levelOf(L, *record);
    int understood = 1;
    for (const char letter : letters.substr(ofFunction ? 1 : 0)) {
        switch (letter) {
            case 'S': describeSource(subject.function, *record); break;
            case 'l': record->currentline = currentLine(subject.frame); break;
            case 'u': record->nups = subject.function ? static_cast<int>(subject.function->upvalueCount) : 0; break;
            case 'n': describeName(L, subject, *record); break;
            case 'f': L->push(subject.function ? Value(subject.function) : Value()); break;
            default: understood = 0; break;
        }
    }
    return understood;
}

int lua_sethook(lua_State* L, lua_Hook hook, int mask, int count) {
    // A null hook or an empty mask clears both, so that neither is ever set alone.
    L->hook.function = mask != 0 ? hook : nullptr;
    L->hook.mask = hook ? mask : 0;
    L->hook.period = L->hook.countdown = count;
    return 1;
}
