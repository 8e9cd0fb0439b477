local function failure(source) return ({pcall(loadstring(source, "=s"))})[2] end

print(failure("local a\na.b = 1")) --> s:2: attempt to index local `a' (a nil value)
print(failure("return missing.b")) --> s:1: attempt to index global `missing' (a nil value)
print(failure("local t = {} return t.a.b")) --> s:1: attempt to index field `a' (a nil value)
print(failure("local t = {} t[1]()")) --> s:1: attempt to call field `?' (a nil value)
print(failure("local t = {}\nt:go(\n1,\n2)")) --> s:2: attempt to call method `go' (a nil value)
print(failure("local t = {} return 'a' .. t .. 'b'")) --> s:1: attempt to concatenate local `t' (a table value)
print(failure("local s = 'x' return 1 + s")) --> s:1: attempt to perform arithmetic on local `s' (a string value)
print(failure("do local gone end return -absent")) --> s:1: attempt to perform arithmetic on global `absent' (a nil value)
print(failure("return {} < {}"), failure("return 1 > true")) --> s:1: attempt to compare two table values s:1: attempt to compare boolean with number
print(failure("return 2 ^ 3")) --> s:1: `__pow' (`^' operator) is not a function
print(failure("for i = 1, 'x' do\nend"), failure("for i = 1, 2, 3 do i = 'x' end")) --> s:1: `for' limit must be a number s:1: `for' initial value must be a number
print(failure("for k in 5 do end")) --> s:1: attempt to call a number value

print(failure("string.rep('x')")) --> s:1: bad argument #2 to `rep' (number expected, got no value)
print(failure("('x'):rep({})")) --> s:1: bad argument #1 to `rep' (number expected, got table)
print(failure("local t = {len = string.len} t:len()")) --> s:1: calling `len' on bad self (string expected, got table)
print(({pcall(type)})[2], ({pcall(string.char, 256)})[2]) --> bad argument #1 to `type' (value expected) bad argument #1 to `?' (invalid value)
print(failure("table.concat({{}})")) --> s:1: bad argument #1 to `concat' (table contains non-strings)
print(failure("unpack({n = 3000})")) --> s:1: stack overflow (table too big to unpack)
print(failure("assert(false)"), failure("assert(nil, 'why')"), assert(1, 2)) --> s:1: assertion failed! s:1: why 1
print(failure("local function f() error('up', 2) end\nf()"), failure("error(12, 0)"), failure("error()")) --> s:2: up 12 s:1: bad argument #1 to `error' (value expected)
print(failure("local function f() getfenv(2) end return f()")) --> s:1: no function environment for tail call at level 2
print(failure("string.rep('abc', 2147483647)")) --> string length overflow

print(xpcall(function() error("inner", 0) end, function(message) return message .. " handled" end)) --> false inner handled
print(xpcall(error, error)) --> false error in error handling
print(xpcall(function() return pcall(error, "caught") end, error)) --> true false caught

-- Both overflows can be caught again and again, and a handler has room to run.
for _ = 1, 2 do
    print(failure("depth = 0 local function f() depth = depth + 1 f() end f()"), depth > 4080 and depth < 4096)
    print(failure("return setmetatable({}, {__index = function(t, k) return t[k] end}).x"))
end
--> s:1: stack overflow true
--> s:1: C stack overflow
--> s:1: stack overflow true
--> s:1: C stack overflow
local function bottomless() bottomless() end
print(xpcall(bottomless, function(message) return message:sub(-14) end)) --> false stack overflow
print(xpcall(bottomless, bottomless)) --> false error in error handling
local function throughNatives() return (string.gsub("x", ".", throughNatives)) end
print(pcall(throughNatives)) --> false C stack overflow
print(_VERSION, math, io, os) --> Lua 5.0.2 nil nil nil
