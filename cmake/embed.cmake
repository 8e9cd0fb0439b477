# Run by quillory_embed: writes INPUT's bytes to OUTPUT as the definition of SYMBOL.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
string(REGEX MATCH "^(.*)::([^:]+)$" _ "kestrel::${SYMBOL}")
file(WRITE ${OUTPUT} "#include <string_view>
namespace ${CMAKE_MATCH_1} {
extern const std::string_view ${CMAKE_MATCH_2};
const std::string_view ${CMAKE_MATCH_2}{\"${escaped}\", ${size}};
}
")
