-- The window library that the games' scripts are written against. Scripts may read or replace any global here, so the
-- functions reach each other through their global names, and a helper of our own must be a local.

LUA_PATH = "?;../?;../../?"

-- An alignment is the sum of a horizontal and a vertical flag.
kHAlignLeft = 0
kHAlignCenter = 1
kHAlignRight = 2
kVAlignTop = 0
kVAlignCenter = 4
kVAlignBottom = 8

kPushButtonAlignment = kHAlignCenter + kVAlignCenter
kRadioButtonAlignment = kHAlignLeft + kVAlignCenter
kToggleButtonAlignment = kHAlignCenter + kVAlignCenter

-- Button kinds.
kPush = 0
kToggle = 1
kRadio = 2

kAllLayers = -1

-- Values that stand for a rule in place of a number.
kCenter = 80000
kMax = 160000
kDefault = 128

-- Message types. The games number their own from kUserMessageBase.
kGeneric = 0
kCloseWindow = 1
kDefaultAction = 2
kButtonPress = 3
kPressAnyKey = 4
kQuitNow = 5
kModalClosed = 6
kTextEditChanged = 7
kCommandOnly = 8
kSliderValChanged = 9
kSliderMouseUp = 10
kSliderPageUp = 11
kSliderPageDown = 12
kUserMessageBase = 1000

-- Names of the engine's state values.
kCmdLine = "cmdline"
kLevel = "level"
kSubLevel = "sublevel"
kPause = "pause"
kMute = "mute"
kBreakNow = "breaknow"
kScore = "score"
kGameMode = "gamemode"
kGameOver = "gameover"
kSystemMode = "systemmode"
kMaxLevel = "maxlevel"
kCheatMode = "cheatmode"
kGameName = "gamename"
kGameVersion = "version"
kHiscoreLocalOnly = "hiscorelocal"
kHiscoreAnonymous = "hiscoreanon"

gReturnValue = nil -- the result of the current modal dialog
gDialogTable = {} -- the parameters of the current DisplayDialog
gCurrentDefaultStyle = {} -- what every window falls back on
gBeginGroup = 0 -- 1 when the next window starts a group
gClosedWindows = {} -- ids of modals that closed while another one was awaited
gMessageQueue = {} -- filled by the engine while Main is busy
gCommandQueue = {}
gParent = {} -- a stack with its top at index 1
gCurID = 100
idtable = {}

--
-- Colours and styles
--

function Color(r, g, b, a)
    return {r / 255, g / 255, b / 255, a and a / 255 or 1}
end

function FColor(r, g, b, a)
    return {r, g, b, a or 1}
end

-- Appending a style twice makes it its own ancestor, so a search of the chain needs an end of its own.
local kLongestStyleChain = 64

local function findInChain(style, tag)
    for _ = 1, kLongestStyleChain do
        if not style then return nil end
        local value = style[tag]
        if value then return value end
        style = style.parent
    end
    return nil
end

-- A window's table falls back on the default style; only a style falls back on its own parent.
function GetTag(tab, tag, traverseParents)
    if traverseParents then return findInChain(tab, tag) end
    return tab[tag] or findInChain(gCurrentDefaultStyle, tag)
end

function SetDefaultStyle(style)
    gCurrentDefaultStyle = style
end

--
-- Building windows. The array elements of a dialog's table are closures, which MakeDialog runs in order.
--

-- Two hooks for the scripts to replace.
function Creating(typeName, description) end
function CustomCreator(s) end

function DoDialogCommand(i, cmd)
    cmd()
end

function MakeDialog(dialogcommands)
    local outerStyle = gCurrentDefaultStyle
    local name = dialogcommands.name
    if name and name ~= "" then SetWindowName(name) end
    table.foreachi(dialogcommands, DoDialogCommand)
    typename = dialogcommands.typename -- global on purpose
    gCurrentDefaultStyle = outerStyle
    if typename then PostCreate(dialogcommands, typename) end
end

function DoWindow(window)
    window.beginGroup = gBeginGroup
    gBeginGroup = 0
    GenericCreate(window)
    MakeDialog(window)
    PopWindow()
end

function SetBeginGroup(style)
    gBeginGroup = 1
end

function BeginGroup()
    return function() SetBeginGroup() end
end

function SetStyle(style)
    return function() gCurrentDefaultStyle = style end
end

function AppendStyle(style)
    return function()
        style.parent = gCurrentDefaultStyle
        gCurrentDefaultStyle = style
    end
end

function SelectLayer(layer)
    return function() DoSelectLayer(layer) end
end

-- Builds the children of `t` into the current window, without a window of their own.
function Group(t)
    return function() MakeDialog(t) end
end

function FitToChildren()
    return function() DoFitToChildren() end
end

function SetDefault(default)
    return function() end
end

function Push(window)
    table.insert(gParent, 1, window)
end

function Pop()
    table.remove(gParent, 1)
end

function DistributeX(number)
    divisor = number + 1 -- both global on purpose
    d = {}
    for i = 1, number do d[i] = i / divisor * gDialogWidth end
    return d
end

function DistributeY(number)
    local positions = {}
    for i = 1, number do positions[i] = i / (number + 1) * gDialogHeight end
    return positions
end

--
-- Waiting
--

-- Each command runs in a thread of its own, so that its error is logged and Main carries on. What the command waits
-- for passes up through Main to the host, and the host's answer comes back down.
local function passUpOrFinish(thread, ok, ...)
    if not ok then
        _CommandFailed(arg[1])
        return nil
    end
    if coroutine.status(thread) == "dead" then return unpack(arg) end
    return passUpOrFinish(thread, coroutine.resume(thread, coroutine.yield(unpack(arg))))
end

local function runCommand(command)
    local thread = _CommandThread(command)
    return passUpOrFinish(thread, coroutine.resume(thread))
end

-- Gives the next message, or nil after `delay` ms (without one, after a frame) or after a bare command.
-- Both queues are drained newest first; the games depend on it.
function WaitForMessage(delay, deferQueue)
    if not deferQueue and table.getn(gMessageQueue) > 0 then
        message = table.remove(gMessageQueue) -- global on purpose
        return message
    end

    local received, command = HandleGetMessage(delay)
    if command then
        gYieldResult = runCommand(command)
    elseif table.getn(gCommandQueue) > 0 then
        local queued = table.remove(gCommandQueue)
        gYieldResult = runCommand(queued)
    end
    return received
end

function FlushMessages()
    while HandleGetMessage(1) do end
    gCommandQueue = {}
    gMessageQueue = {}
end

function Yield()
    return coroutine.yield()
end

-- Commands still run during a pause; messages are kept for later.
function Pause(time, waitForKey)
    local endTime = GetTimer() + time
    while GetTimer() < endTime do
        local received = WaitForMessage(endTime - GetTimer(), true)
        if received then
            if waitForKey and received.type == kPressAnyKey then return end
            table.insert(gMessageQueue, received)
        end
    end
end

-- True when `received` tells that the modal `id` closed. The close of another modal is kept for whoever awaits it.
local function noteClose(received, id)
    if received.type ~= kModalClosed then return false end
    if received.name == id then return true end
    gClosedWindows[received.name] = true
    return false
end

function WaitForCloseMessage(id)
    local closed = false
    while not closed do
        local received = WaitForMessage()
        if received then
            gLastMessage = received
            closed = noteClose(received, id)
        end
        if gClosedWindows[id] then
            gClosedWindows[id] = nil
            closed = true
        end
    end
end

--
-- Modal dialogs
--

function ReadFile(fileToRead)
    return dofile("assets/" .. fileToRead)
end

function ModalReturn(value)
    gReturnValue = value
end

local function takeReturnValue()
    local value = gReturnValue
    gReturnValue = nil
    return value
end

function DoModal(fileToRead)
    local id = PushModal(fileToRead)
    ReadFile(fileToRead)
    DoFitToChildren()
    WaitForCloseMessage(id)
    return takeReturnValue()
end

function DisplayDialog(t)
    local script = t[1]
    if script == nil or script == "" then
        DebugOut("DisplayDialog called with empty script; aborting")
        return
    end
    local id = PushModal(script)
    gDialogTable = t
    ReadFile(script)
    WaitForCloseMessage(id)
    return takeReturnValue()
end

-- Lasts while the modal stack is at least this deep, so it outlives the window being replaced by another.
function DoMainWindow(fileToRead)
    PushModal(fileToRead)
    local depth = GetWindowDepth()
    ReadFile(fileToRead)
    DoFitToChildren()
    while true do
        local received = WaitForMessage()
        if received then
            gLastMessage = received
            if GetWindowDepth() < depth then return end
        end
    end
end

function SwapToModal(name)
    ClearModalChildren()
    ReadFile(name)
    DoFitToChildren()
end

function PopModal(r)
    DoPopModal(r)
end

function CloseWindow(param)
    PostMessage(CreateCloseMessage())
    if param ~= nil then ModalReturn(param) end
end

--
-- Splash screens
--

local kSplashImage = "splashimage"
local kSplashSettleMs = 50

local function showSplashImage(image, overlay)
    MakeDialog({Bitmap({name = kSplashImage, image = image, overlay})})
    for _ = 1, 2 do
        UpdateWindow()
        Pause(kSplashSettleMs)
    end
end

local function endsSplash(received, id, disableAbort)
    if received.type == kCloseWindow then return true end
    if received.type == kPressAnyKey then return not disableAbort end
    return noteClose(received, id)
end

local function waitOutSplash(id, endTime, disableAbort)
    while true do
        local received = WaitForMessage(1)
        if not inMovie and endTime < GetTimer() then return end
        if received and endsSplash(received, id, disableAbort) then return end
        if inMovie and not IsMoviePlaying() then return end
    end
end

function DisplaySplash(splashMovie, splashGraphic, time)
    local id = PushModal("DisplaySplash")
    local translate = GetTag({}, "translate") or false
    local allowInput = GetTag({}, "allowInput") or false
    local disableAbort = GetTag({}, "disableAbort") or false

    -- Global on purpose. Not every game has the movie natives.
    inMovie = StartMovie ~= nil and StartMovie(splashMovie, translate, allowInput)
    local endTime = GetTimer() + time

    if not inMovie then
        local overlay = GetTag({}, "splashoverlay") or Group({})
        if not splashGraphic then
            PopModal(id)
            return
        end
        showSplashImage(splashGraphic, overlay)
    end

    if inMovie or ImageLoaded(kSplashImage) then waitOutSplash(id, endTime, disableAbort) end
    if inMovie then StopMovie() end
    PopModal(id)
end

--
-- Natives with their optional arguments filled in
--

local function orEmpty(parameter)
    if parameter == nil then return "" end
    return parameter
end

function GetString(id, p1, p2, p3, p4, p5)
    return _GetString(id, orEmpty(p1), orEmpty(p2), orEmpty(p3), orEmpty(p4), orEmpty(p5))
end

function SetBitmap(name, image, scale)
    _SetBitmap(name, image, scale or 1)
end

function SetFocus(name)
    RealSetFocus(name)
end

function SetState(key, value)
    if type(value) == "boolean" then value = value and 1 or 0 end
    _SetState(tostring(key), tostring(value))
end

function RegisterHotkey(hotkey, buttonName)
    if hotkey and buttonName then _RegisterHotkey(hotkey, buttonName) end
end
