local function failure(...) return ({pcall(unpack(arg))})[2] end
local function all(text, pattern)
    local found = {}
    for first, second in string.gfind(text, pattern) do table.insert(found, first .. (second and ":" .. second or "")) end
    return table.concat(found, "|")
end

local s = "Hello"
print(s:sub(2, -2), s:sub(-3), s:sub(0, 1e99), s:sub(4, 2) == "", s:sub(-1e99, 1), s:lower(), ("\233a"):upper() == "\233A") --> ell llo Hello true H hello true
print(s:byte(), s:byte(-1), string.char(72, 105), s:rep(2), s:rep(-1) == "", string.len(12.5), s:byte(6)) --> 72 111 Hi HelloHello true 4

print(string.find("a.b+c", "+", 1, true), string.find("a\0b", "\0b"), string.find("abc", "", 10)) --> 4 2 4 3
print(string.find("key = value", "^(%w+)%s*=%s*(%w+)$")) --> 1 11 key value
print(string.find("aXb", "^X"), string.find("aXb", "^X", -2), string.find("a$b", "a$b"), string.find("abc", "()b()")) --> nil 2 1 2 2 2 3
-- Backing out of a run: places where the rest cannot start are passed over, but never one where it would match or fail.
print(string.find("aaab", "(a+)(a)b")) --> 1 4 aa a
print(string.find("aaa", "a+a?a")) --> 1 3
print(string.find("ab cd = 12", "(%a+)%s*=%s*(%d+)")) --> 4 10 cd 12
print(all("ab cd", "%a+$"), failure(string.find, "aab", "a+a)"), string.find("aab", "a+()b")) --> cd invalid pattern capture 1 3 3
-- A search goes on behind a leading run that failed, unless the rest refers back to a capture, which may need less.
print(all("to cocoa=120, sugar = 45; salt", "(%a+)%s*=%s*(%d+)"), all("ab ab1 ab", "%a*1"), string.find("aab", "[ab]*ab")) --> cocoa:120|sugar:45 ab1 1 3
print(all("abab cdcd", "(%a+)%1"), all("aXbXX", "[aXb]+X%f[%z]"), string.find("xyzaa", "(%a+)%1")) --> ab|cd aXbXX 4 5 a
print(all("<a><b>", "<(.-)>"), all("<a><b>", "<(.*)>"), all("color colour", "colou?r"), all("ab", "x*")) --> a|b a><b color|colour ||
print(all("f(a(b))(c", "%b()"), all("THE (quick) fOx", "%f[%a]%u+"), all([['a"b' "c"]], "(['\"])(.-)%1")) --> (a(b)) THE ':a"b|":c
print(all("a-z]^_", "[]^-]"), all("a1-F g", "[^%d%s%-]"), all("abcxyz", "[b-cx-y]+"), all("^a^a", "^a")) --> -|]|^ a|F|g bcxy ^a|^a
local bytes = {}
for code = 0, 255 do bytes[code + 1] = string.char(code) end
bytes = table.concat(bytes)
print((string.gsub("acdlpsuwxzA", ".", function(class) return ({bytes:gsub("%" .. class, "")})[2] .. "," end))) --> 52,33,10,26,32,6,26,62,22,1,204,

print(string.gsub("hello world", "(%w+) (%w+)", "%2 %1 %%%.")) --> world hello %. 1
print(string.gsub("abc", "%w*", "-"), string.gsub("abc", "", "-"), string.gsub("aaa", "^a", "b"), string.gsub("aaa", "a", 1, 2)) --> -- -a-b-c- baa 11a 2
print(string.gsub("a b c", "%a", function(letter) return ({a = 1, b = {}})[letter] end) .. "|") --> 1  |
print(failure(string.gsub, "a", "a", "%1"), failure(string.gsub, "a", "(a)", "%0")) --> invalid capture index invalid capture index
for _, pattern in ipairs({"a%", "[a", "%b(", "%fa", string.rep("()", 33), "(a", "a.)", "(a%1)", string.rep("a*", 5000)}) do
    print(failure(string.find, "ab", pattern))
end
--> malformed pattern (ends with `%')
--> malformed pattern (missing `]')
--> unbalanced pattern
--> missing `[' after `%f' in pattern
--> too many captures
--> unfinished capture
--> invalid pattern capture
--> invalid capture index
--> pattern too complex
print(string.find("ab", "x["), string.len(string.gsub(string.rep("ab", 50000), "a.-b", "xyz"))) --> nil 150000

print(string.format("%d|%5d|%-5d|%05d|%+i|%c|%%", 3.9, -3.9, 42, 42, "7", 65)) --> 3|   -3|42   |00042|+7|A|%
print(string.format("%d %d %d", 1e99, -1e99, 0 / 0)) --> 2147483647 -2147483648 0
print(string.format("%x %X %#o %u %x %x", -1, 4294967296 + 255, 8, -2.5, 1 / 0, 0 / 0)) --> ffffffff FF 010 4294967294 0 0
print(string.format("%.2f|%8.1e|%g|%G|%5f|%-5g|%E", 2.675, 12345.678, 1e20, 1e-10, 1 / 0, 0 / 0, -1 / 0)) --> 2.67| 1.2e+04|1e+20|1E-10|  inf|nan  |-inf
print(string.format("%.0f %.f %.1f %.3f", 0.5, 1.5, -0.04, 1e15)) --> 0 2 -0.0 1000000000000000.000
print(string.format("%.9f %.1f %.3f %.2f %.0f", 1 / 3, 0.25, -5e-324, 4611686018427389952, 2.5)) --> 0.333333333 0.2 -0.000 4611686018427389952.00 2
print(string.format("%+f|% e|%+5.1g|% G|%5c|%-5c|", 1 / 0, 1 / 0, -1 / 0, 0 / 0, 0, 0)) --> +inf| inf| -inf| nan|    ||
print(string.format("%5s|%-5s|%.2s|%s", "ab", "ab", "abcdef", 1.5), string.format("%5s", bytes) == bytes) -->    ab|ab   |ab|1.5 true
print(string.len(string.format("%99.99f", -1e308)), loadstring(string.format("return %q", bytes))() == bytes) --> 410 true
for _, pattern in ipairs({"%100d", "%" .. string.rep("-", 19) .. "d", "%1$d", "%y", "%"}) do
    print(failure(string.format, pattern, 1))
end
--> invalid format (width or precision too long)
--> invalid format (too long)
--> obsolete option (d$) to `format'
--> invalid option to `format'
--> invalid option to `format'
