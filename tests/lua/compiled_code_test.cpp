/*
 * Guards the Lua compiler against changes in what it produces, for scripts that compile and for
 * sources that do not. For the first, each script of the corpus is compiled, dumped to bytes and
 * hashed, and the hashes are then compared with a table of pinned values. For the second, short
 * faulty sources are loaded and the complete error text is compared, line number included. Both
 * work on the one Lua state of the fixture, so each step takes what it left on the stack off again
 * before the next begins.
 */
#include <cstdint>
#include <map>
#include <string>

#include "lua_fixture.h"
#include "support/lua/script_corpus.h"

namespace kestrel::test {
namespace {

// One row of the table: a script and the hash its compiled form must have. A hash only tells that
// something differs, not what. To find the cause, dump the script with the old and the new
// compiler and compare the bytes.
struct Pinned {
    // Has to be spelled exactly like the path that the corpus reports, since it is looked up as
    // text among the scripts that were compiled. The path is part of the chunk's name too, so a
    // script that moves needs a new digest as well as a new path.
    const char* path;
    // Taken over the whole dump. That begins with a header which states the sizes of the machine's
    // types, such as `size_t`, so a value pinned on a 64-bit build does not hold for a 32-bit one
    // even if the code is the same.
    std::uint64_t digest;
};

/// What the compiler made of each script, as FNV-1a digests of `lua_dump`'s output. A script whose text changes has
/// to be pinned again, from a compiler whose output is known to be right.
constexpr Pinned kPinned[] = {{"bench/lua/programs/allocation.lua", 0xB3F8CBF74CEFE2CC},
                              {"bench/lua/programs/calls.lua", 0x2003AB7AFDDD1B42},
                              {"bench/lua/programs/numeric_loops.lua", 0x52C175E1216BADCF},
                              {"bench/lua/programs/patterns.lua", 0xFB2CC5AC0DEBE305},
                              {"bench/lua/programs/string_building.lua", 0xC43850F0DB012100},
                              {"bench/lua/programs/tables.lua", 0xB8054A0B53A3947B},
                              {"fuzz/lua/lua_chunk_seeds/calls.lua", 0x0D412A59825B3B0C},
                              {"fuzz/lua/lua_chunk_seeds/coroutines.lua", 0x95974E9ADC4E447D},
                              {"fuzz/lua/lua_chunk_seeds/tables.lua", 0xF9BCE3497C5AA088},
                              {"samples/orv1/data/ports.lua", 0xF5770C6057B8560E},
                              {"samples/orv1/scripts/game.lua", 0x16A556339E5AF289},
                              {"samples/orv1/scripts/style.lua", 0x4AB381FCE595A39E},
                              {"samples/orv1/ui/credits.lua", 0x670D4C82227DA493},
                              {"samples/orv1/ui/dice.lua", 0x7E217F9985305EAF},
                              {"samples/orv1/ui/factory.lua", 0xC99830B0982C3B0E},
                              {"samples/orv1/ui/finale.lua", 0xDE14102690C2846D},
                              {"samples/orv1/ui/gallery.lua", 0x8E75A4FCBA901161},
                              {"samples/orv1/ui/hiscores.lua", 0xEF598FC24FE691FA},
                              {"samples/orv1/ui/mainloop.lua", 0x83B92E086BBBE005},
                              {"samples/orv1/ui/mainmenu.lua", 0x2BF252617DEA7C48},
                              {"samples/orv1/ui/map.lua", 0xDF9392640A43BEF4},
                              {"samples/orv1/ui/name.lua", 0x04CCA3DE79D8F228},
                              {"samples/orv1/ui/options.lua", 0x2AAB53EA64F29DD9},
                              {"samples/orv1/ui/players.lua", 0x2CD8C8AC975A91B4},
                              {"samples/orv1/ui/purchases.lua", 0xAC245E8A00958B79},
                              {"samples/orv1/ui/question.lua", 0x0E3E43AF5181D726},
                              {"samples/orv1/ui/rollover.lua", 0xA577423C12118940},
                              {"samples/orv1/ui/yndialog.lua", 0x58D863CE30A04312},
                              {"samples/orv2/scripts/company.lua", 0x21EAA30A0A786759},
                              {"samples/orv2/scripts/voyage.lua", 0xE5D51322EACFC6A2},
                              {"samples/orv2/ui/bonus.lua", 0x513B44247DC2D5DE},
                              {"samples/orv2/ui/credits.lua", 0xB001E6E279140AA0},
                              {"samples/orv2/ui/dice.lua", 0x675F301439826507},
                              {"samples/orv2/ui/factory.lua", 0x0E9B51B0C654470A},
                              {"samples/orv2/ui/hiscores.lua", 0xF303B59D448CD0DB},
                              {"samples/orv2/ui/ledger.lua", 0x7508EA948D3094A0},
                              {"samples/orv2/ui/ledger_factories.lua", 0x54377A544FA46DA7},
                              {"samples/orv2/ui/ledger_inventory.lua", 0xC03DD059C67A3820},
                              {"samples/orv2/ui/ledger_messages.lua", 0x97CE476B6D50681F},
                              {"samples/orv2/ui/logoeditor.lua", 0xBF806C522DA597CE},
                              {"samples/orv2/ui/mainloop.lua", 0x2D3E9746DCEA37DC},
                              {"samples/orv2/ui/mainmenu.lua", 0xB908FD180A8EDE84},
                              {"samples/orv2/ui/mapview.lua", 0x88C56BB4898FFF2E},
                              {"samples/orv2/ui/options.lua", 0x224FD9E15A208078},
                              {"samples/orv2/ui/pausedialog.lua", 0x85C5E1B251FB6B48},
                              {"samples/orv2/ui/portview.lua", 0x085A0A2ED599F247},
                              {"samples/orv2/ui/status.lua", 0xC0B1062147C1C50C},
                              {"samples/orv2/ui/uihelp.lua", 0xBC4DA5F4CAA8EBD2},
                              {"samples/orv2/ui/works.lua", 0x24F0914026D62F51},
                              {"samples/orv2/ui/yndialog.lua", 0x821FB02E6DD42E2B},
                              {"samples/orv3/ports/ambervale/ambervale.lua", 0x0CA2E6F06286AFC2},
                              {"samples/orv3/ports/marisol/marisol.lua", 0x87401A6ECF6B438B},
                              {"samples/orv3/ports/uncharted.lua", 0xC956EBEE7BB0B1D6},
                              {"samples/orv3/quests/first_voyage.lua", 0x6B65675ED755D170},
                              {"samples/orv3/scripts/content.lua", 0x0F458AD22FD6FAAF},
                              {"samples/orv3/scripts/factories.lua", 0x1279CECDA6536403},
                              {"samples/orv3/scripts/player.lua", 0x8F8E13BCED958AE2},
                              {"samples/orv3/scripts/style.lua", 0xD2BD4C2317EE5E61},
                              {"samples/orv3/scripts/views.lua", 0x8D2D1A53F0377DA5},
                              {"samples/orv3/ui/chocolate.lua", 0xAF0055DE969CB341},
                              {"samples/orv3/ui/chocolate_gameover.lua", 0x3722A3A8F11DE524},
                              {"samples/orv3/ui/coffee.lua", 0xBDFA89F0075AB627},
                              {"samples/orv3/ui/crates.lua", 0x4AD258D8F49E8F12},
                              {"samples/orv3/ui/designer.lua", 0x75E3F081AA849908},
                              {"samples/orv3/ui/fireworks.lua", 0x07EE732CE45306DB},
                              {"samples/orv3/ui/game_pause.lua", 0xAEA186B872A89DA1},
                              {"samples/orv3/ui/hiscores.lua", 0xFD62244B8A1E1925},
                              {"samples/orv3/ui/ledger.lua", 0x6C1818BA767BC0EB},
                              {"samples/orv3/ui/mainloop.lua", 0x4D961DDBC3B1BC88},
                              {"samples/orv3/ui/mainmenu.lua", 0x35CC312065E4877E},
                              {"samples/orv3/ui/mapview.lua", 0xFE1E0EE7F23F6C55},
                              {"samples/orv3/ui/market.lua", 0x49A6657CC1E4E589},
                              {"samples/orv3/ui/message.lua", 0x8F3F110F4AF13189},
                              {"samples/orv3/ui/name.lua", 0x24BC86D5D8FB2349},
                              {"samples/orv3/ui/options.lua", 0x557EE26CE39D01E5},
                              {"samples/orv3/ui/portview.lua", 0x8E68D8F2EB0EACAE},
                              {"samples/orv3/ui/quit.lua", 0x65C7204BB6A68683},
                              {"samples/orv3/ui/slots.lua", 0x776CA22C66C0C754},
                              {"samples/orv3/ui/ui_pause.lua", 0x01CA7720F999C991},
                              {"samples/zephyr/locations/defines.lua", 0x075141D7B24DD040},
                              {"samples/zephyr/locations/quests.lua", 0x810D395B7F429674},
                              {"samples/zephyr/scripts/achievements.lua", 0x9C5F784E01AB0BF5},
                              {"samples/zephyr/scripts/chooseplayer.lua", 0x4205788244949EF5},
                              {"samples/zephyr/scripts/credits.lua", 0x1538AE2C895AE1D9},
                              {"samples/zephyr/scripts/deleteverify.lua", 0x0CC3724904EBD057},
                              {"samples/zephyr/scripts/help.lua", 0xF39A6ADD638F52F5},
                              {"samples/zephyr/scripts/hiscores.lua", 0xD53F3FB9797D14E1},
                              {"samples/zephyr/scripts/mainloop.lua", 0xD60B5AEB827E2527},
                              {"samples/zephyr/scripts/mainmenu.lua", 0x545C74DE8A3435BE},
                              {"samples/zephyr/scripts/options.lua", 0xCF6D13904256FCD6},
                              {"samples/zephyr/scripts/pause.lua", 0x7FEAE7A6E5294818},
                              {"samples/zephyr/scripts/plotwindow.lua", 0x4660081D5CE91BCE},
                              {"samples/zephyr/scripts/prelevel.lua", 0xDB4FE6B89CEF31A9},
                              {"samples/zephyr/scripts/quitverify.lua", 0x796F4A6DD83E1D35},
                              {"samples/zephyr/scripts/rewardnotify.lua", 0xA5189E6FA620E776},
                              {"samples/zephyr/scripts/rewards.lua", 0xDCFD4FD9A8283498},
                              {"samples/zephyr/scripts/shopfloor.lua", 0x74E01C337C07C693},
                              {"samples/zephyr/scripts/story.lua", 0x6B51FC8D63C58FDD},
                              {"samples/zephyr/scripts/style.lua", 0x17409F25C113E0E2},
                              {"samples/zephyr/scripts/tutorials.lua", 0x1C87607751945C87},
                              {"samples/zephyr/scripts/upgrade.lua", 0xD71DE96CB569A323},
                              {"samples/zephyr/scripts/worldmap.lua", 0x5ABCB885DD158C53},
                              {"src/script/chunks/host.lua", 0x708EF631B2A1C2CB},
                              {"src/script/chunks/prelude.lua", 0x4ADF8BC33EA345E9},
                              {"src/script/chunks/window_type.lua", 0xA7957C47F26AE6D4},
                              {"src/sdk/sprite/animationscript.lua", 0xB01C604683428CA1},
                              {"tests/lua/programs/closures.lua", 0xD85363182F421B60},
                              {"tests/lua/programs/collector.lua", 0x1A7662EC09E47A9F},
                              {"tests/lua/programs/coroutines.lua", 0x58C381A3897715F4},
                              {"tests/lua/programs/errors.lua", 0x88539FE4DC528E79},
                              {"tests/lua/programs/expressions.lua", 0xDCE604CB0B185868},
                              {"tests/lua/programs/loops.lua", 0x912BE3EB780B5495},
                              {"tests/lua/programs/metatables.lua", 0xF94D7BF68D15B4AE},
                              {"tests/lua/programs/strings.lua", 0xB550D6568BE9802F},
                              {"tests/lua/programs/tables.lua", 0xFAC72D28DBCD125C}};

// Starts from the 64-bit offset basis and, for each byte, first mixes it in by exclusive or and
// then multiplies by the FNV prime. The order of the two steps is what makes it FNV-1a; swapping
// them gives FNV-1 and other digests for all rows. No bytes at all give the basis itself,
// 0xCBF29CE484222325, and the single letter "a" gives 0xAF63DC4C8601EC8C.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xCBF2'9CE4'8422'2325;
    // Where `char` is signed, a byte such as 0xFF would widen to a value with all 64 bits set and
    // change the whole hash instead of its low 8 bits. The cast keeps the result the same on all
    // platforms. The product is meant to overflow: unsigned arithmetic wraps modulo 2 to the 64th.
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x0000'0100'0000'01B3;
    return hash;
}

// The writer that `lua_dump` calls with one piece of the output after another. The last argument
// is the pointer handed to `lua_dump`, here the string that collects the pieces, so it must point
// to a `std::string` and nothing else. The pieces arrive in order, and joining them gives the
// dump.
int appendToText(lua_State*, const void* bytes, std::size_t size, void* text) {
    // The length is passed along because a dump is binary: it has zero bytes in it, at which an
    // append of a plain C string would stop.
    static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), size);
    return 0;
}

using CompiledCode = LuaFixture;

// The dump holds everything that the compiler decides: code, constants in their order, lines, the names of locals
// and upvalues and their ranges, and the nested functions.
TEST_F(CompiledCode, StaysAsItWasForEveryScriptOfTheRepository) {
    // Filled completely before anything is compared, so that the pins can be looked up in any
    // order, whatever order the corpus has.
    std::map<std::string, std::uint64_t> digests;
    for (const Script& script : scriptCorpus()) {
        // The "@" marks the name as that of a file, and the name goes into the dump. On success
        // the compiled function stays on the stack for `lua_dump`. The `popText` on the right runs
        // only if the assertion fails, when the top of the stack is the error message; it does not
        // take the function away.
        ASSERT_EQ(load(script.text, ("@" + script.path).c_str()), 0) << popText();
        std::string dump;
        // A result of 1 means that the function was dumped, unlike `load` above, where 0 is
        // success. The function is read from the top of the stack and stays there.
        ASSERT_EQ(lua_dump(L, appendToText, &dump), 1) << script.path;
        // Removes the function that `lua_dump` left. Without this the stack would grow by one
        // entry for each script of the corpus.
        lua_pop(L, 1);
        digests[script.path] = fnv1a(dump);
    }
    // Goes from the pins to the scripts, so a script that is added to the corpus needs a row in
    // the table for its digest to be compared.
    for (const Pinned& pinned : kPinned) {
        const auto found = digests.find(pinned.path);
        // Has to end the test, since the next line reads through the iterator, which points to no
        // element if the path is missing.
        ASSERT_NE(found, digests.end()) << pinned.path << " is gone";
        // Only expects, so the loop goes on and one run names each changed script it reaches. A
        // long list hints at a change in the compiler, a single name at an edit of that script.
        EXPECT_EQ(found->second, pinned.digest) << pinned.path;
    }
}

// The line is the one the reader has reached, not the one where the statement began. Breaks inside
// comments and long strings count, "\r\n" counts once and a lone "\r" not at all. A token is
// quoted after its escapes are resolved: 'a\tb\65\0c' is shown with a real tab and an A, and ends
// at the zero byte. An unclosed brace names its own line only if that differs from the line of the
// error. Words and signs of later Lua versions, such as `goto`, `#` and `<close>`, get no meaning.
TEST_F(CompiledCode, SyntaxErrorsKeepTheirLineAndMessage) {
    const std::pair<std::string, std::string> cases[] = {
        {"x = 1 -- note\n--[[ long\ncomment ]] y = = 2", "3: unexpected symbol near `='"},
        {"--[[ a [[ b ]] c\n", "2: unfinished long comment near `<eof>'"},
        {"x = -- c\n -- d\n", "3: unexpected symbol near `<eof>'"},
        {"\t\v\f\r x = = 1", "1: unexpected symbol near `='"},
        {"if x then\r\nelse\r\n y = = 1 end", "3: unexpected symbol near `='"},
        {"x = [[a\nb\nc]] +", "3: unexpected symbol near `<eof>'"},
        {"x = 1 [[ab\ncd]]", "2: unexpected symbol near `[[ab\ncd]]'"},
        {"local s = [[\n\n]] .. [[x\n]] z", "4: `=' expected near `<eof>'"},
        {"x = 'a\\\nb' y", "2: `=' expected near `<eof>'"},
        {"x = 1 'a\\tb\\65\\0c'", "1: unexpected symbol near `'a\tbA'"},
        {"x = 'abc", "1: unfinished string near `<eof>'"},
        {"x = {b 'abc\n}", "1: unfinished string near `'abc'"},
        {"x = {a\n\n\n b}", "4: `}' expected (to close `{' at line 1) near `b'"},
        {"x = {a = 1, b c}", "1: `}' expected near `c'"},
        {"x = {a = 1, b = }", "1: unexpected symbol near `}'"},
        {"local t = {[1] = 2, [2]}", "1: `=' expected near `}'"},
        {"local andy = 1 local and", "1: <name> expected near `and'"},
        {"end_ = 1 return end_ +", "1: unexpected symbol near `<eof>'"},
        {"return return", "1: unexpected symbol near `return'"},
        {"while true do local x = 1 end until", "1: <eof> expected near `until'"},
        {"goto x", "1: `=' expected near `x'"},
        {"local 1", "1: <name> expected near `1'"},
        {"function() end", "1: <name> expected near `('"},
        {"function a.b:c.d() end", "1: `(' expected near `.'"},
        {"x = a.b.c:d 1", "1: function arguments expected near `1'"},
        {"local function f(a, b, ...) return a + end", "1: unexpected symbol near `end'"},
        {"for i = 1, 2 do local function f() return i end break end x =", "1: unexpected symbol near `<eof>'"},
        {"x = function(a, a) return a end y = = 1", "1: unexpected symbol near `='"},
        {"f(\n'a' ..\n)", "3: unexpected symbol near `)'"},
        {"local a, b = 1\n\n;;", "3: unexpected symbol near `;'"},
        {"x = 3.5.2", "1: unexpected symbol near `.2'"},
        {"x = 1 0x1F", "1: unexpected symbol near `0x1F'"},
        {"x = 1e", "1: malformed number near `1e'"},
        {"x = .5e+", "1: malformed number near `.5e+'"},
        {"x = 1 @", "1: unexpected symbol near `@'"},
        {"x = \1", "1: invalid control char near `char(1)'"},
        {"x = #t", "1: unexpected symbol near `#'"},
        {"local x <close> = 1", "1: unexpected symbol near `<'"},
    };
    // Many sources put valid code before the fault, such as a `break` inside a loop, two
    // parameters of one name or the name `end_`. An error reported too early would show that the
    // compiler stumbled over that part.
    for (const auto& [source, message] : cases) {
        // Checks the kind of failure before the text, so that running out of memory or a failing
        // reader is not taken for a syntax error.
        EXPECT_EQ(load(source), LUA_ERRSYNTAX) << source;
        // Taking the message off the stack also leaves it as it was for the next source. The "s:"
        // is the name under which the fixture loads a chunk if none is given, and the cases start
        // with the line number that follows it.
        EXPECT_EQ(popText(), "s:" + message) << source;
    }
}

}  // namespace
}  // namespace kestrel::test
