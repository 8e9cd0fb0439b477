print(1 + 2 * 3 - 4 / 8, -2 - -3, "10" + 1, " 0x10 " * "1e1", "10" .. 1, 1 .. 2 + 3) --> 6.5 1 11 160 101 15
print(1e15, 99999999999999, 1e14, 1 / 3, 1e-5, 0.1 + 0.2, -1.5e300) --> 1e+15 99999999999999 1e+14 0.33333333333333 1e-05 0.3 -1.5e+300
local zero = 0
print(1 / zero, -1 / zero, zero / zero, -(zero / zero), -zero, 1e999) --> inf -inf nan nan -0 inf
print(0x10, 0xff, 0xFFFFFFFF, .5, 3., 2E+2) --> 16 255 4294967295 0.5 3 200
print(tonumber(""), tonumber("1 2"), tonumber("0x"), tonumber("--1"), tonumber("1e"), tonumber("+.5\n"), tonumber({})) --> nil nil nil nil nil 0.5 nil
print(tonumber("ff", 16), tonumber(" Z ", 36), tonumber("2", 2), tonumber("-1", 8), tonumber("fffffffff", 16)) --> 255 35 nil 4294967295 4294967295
print(type(tonumber("-nan(0xffffffffffff)"))) --> number

function __pow(base, exponent) return "(" .. base .. "^" .. exponent .. ")" end
print(2 ^ "3", (pcall(function() return 2 ^ 3 ^ 4 end))) --> (2^3) false
function __pow(base, exponent) return base * 10 + exponent end
print(1 ^ 2 ^ 3, -1 ^ 2) --> 33 -12

print("a\tb" == "a\9b", '\65\0661\'\q', string.len("a\0b\
"), [[
x[[y]]z]]) --> true AB1'q 4 x[[y]]z
--[[ nested [[ comment ]] print("hidden") ]]
print("a" < "b", "Z" < "a", "a" < "a\0", "a\0b" < "a\0c", "\200" > "z", "" >= "") --> true true true true true true
local nan = zero / zero
print(nan == nan, nan ~= nan, nan < 1, nan >= 1, zero == -zero, "1" == 1) --> false true false false true false

-- Every shape of `and`, `or` and `not`, as a value and as a condition, against plain functions.
local function And(a, b) if a then return b end return a end
local function Or(a, b) if a then return a end return b end
local function Not(a) if a then return false end return true end
local function Less(a, b) if a < b then return true end return false end
local leaves = {{"a", "a"}, {"t.b", "t.b"}, {"nil", "nil"}, {"true", "true"}, {"7", "7"}, {"n < 2", "Less(n, 2)"}}
local seed = 1
local function pick(count)
    seed = tonumber(string.format("%u", seed * 69069 + 1))
    return tonumber(string.format("%d", seed / 4294967296 * count)) + 1
end
local function invent(depth)
    local shape = depth == 0 and 4 or pick(4)
    if shape == 4 then return unpack(leaves[pick(6)]) end
    local left, plainLeft = invent(depth - 1)
    if shape == 3 then return "not (" .. left .. ")", "Not(" .. plainLeft .. ")" end
    local right, plainRight = invent(depth - 1)
    return "(" .. left .. (shape == 1 and " and " or " or ") .. right .. ")",
           (shape == 1 and "And(" or "Or(") .. plainLeft .. ", " .. plainRight .. ")"
end
local wrong = {}
for _ = 1, 150 do
    local text, plain = invent(3)
    local source = string.gsub([[return function(a, t, n)
        local taken, looped = false, false
        if @ then taken = true end
        while @ do looped = true break end
        local expected, value = ]] .. plain .. [[, @
        a = @
        return value == expected and a == expected and taken == looped and taken ~= Not(expected)
    end]], "@", text)
    local chunk = loadstring(source)
    setfenv(chunk, {And = And, Or = Or, Not = Not, Less = Less})
    local agrees = chunk()
    if not (agrees(nil, {b = 1}, 1) and agrees(false, {}, 2) and agrees(3, {b = false}, 1) and agrees(4, {b = 5}, 2)) then
        table.insert(wrong, text)
    end
end
print("wrong:", unpack(wrong)) --> wrong:

-- Beyond 262 constants an operand has to go through a register.
local many = {}
for index = 1, 300 do many[index] = index + 0.5 end
print(loadstring("local t = {" .. table.concat(many, ",") .. "} t.late = t[300] + 1000 return t.late, t[33], ('x'):rep(2), t.none == nil")()) --> 1300.5 33.5 xx true
