-- The vocabulary of sprite animations.
--
-- Every animated sprite has a Lua state of its own. This chunk runs in it first, then the script of the sprite's
-- sheet, which defines the animations as global functions. An animation runs as a coroutine: it waits inside `frames`,
-- `showFrame` and `pause`, and the engine resumes it when the time has come.
--
-- The functions with capital letters are the engine's natives. Times are in milliseconds.
--
-- Error messages cite the line numbers of this file, and those are kept as they are: fit any change in between.
--
-- Sheets can read and write the globals used here (`alpha`, `alphadelta`, `alphacount`, `count` and `frame`), so they
-- must stay global.

local framedelay = 16

alpha = 1       -- the sprite's opacity, as far as the script knows it
alphadelta = 0  -- what a fade adds to it with every frame
alphacount = 0  -- the frames left in the fade


-- Timing


-- Sets how long each frame is shown from now on.
-- The value carries over into the sprite's later animations.
function delay(ms)
    framedelay = ms
end


-- Waits.
-- Without a time it waits until something lifts the pause.
function pause(ms)
    WaitLuaNextFrame(ms)
end


-- Keeps the current frame up for one more delay.
function showFrame()
    WaitLuaNextFrame(framedelay)
end


-- Fades to nothing over the next n frames that `frames` shows.
-- It does not wait.
function fadeout(n)
    alphadelta = -alpha / n
    alphacount = n
end


-- Fades to full opacity over the next n frames that `frames` shows.
-- It does not wait.
function fadein(n)
    alphadelta = (1 - alpha) / n
    alphacount = n
end

-- Sets the opacity at once; a running fade goes on from there.
function setAlpha(a)
    alpha = a
    SetAlpha(a)
end


-- Shows the listed frames in turn, each for the current delay, and moves a running fade along.
-- Frames are numbered from 1. Frame 0 shows the sprite's own texture, and a number that the sheet does not have
-- leaves the picture as it is.
function frames(list)
    count = table.getn(list)
    for i = 1, count do
        frame = list[i]
        if alphacount ~= 0 then
            alpha = alpha + alphadelta
            SetAlpha(alpha)
            alphacount = alphacount - 1
            if alphacount == 0 then
                alphadelta = 0
            end
        end
        SetCurrentFrame(frame - 1)
        WaitLuaNextFrame(framedelay)
    end
end


-- Shows the listed frames several times over:
--
--     loop(3, {1, 2})
function loop(times, list)
    for i = 1, times do
        frames(list)
    end
end


-- Changing sheets
--
-- `run` switches the sprite to another sheet and plays one of that sheet's animations. It takes one table:
--
--     [1]    The sheet's name, from the root of the assets. ".xml" or ".anm" may be left out.
--     image  An image to cut the frames from, in place of the one that the sheet names.
--     mask   A mask, in place of the one that the sheet names.
--     anim   The animation to play; "DoAnim" when left out.
--
-- A ship that sails for a while and then sinks:
--
--     function DoAnim()
--         delay(80)
--         loop(random(2, 5), {1, 2, 3, 4})
--         run{"anims/wreck", anim = "Sink"}
--         RemoveSprite()
--     end
--
-- The same frames in another colour:
--
--     function TurnRed()
--         run{"anims/flag", image = "flag_red.png"}
--     end
--
-- What to keep in mind:
--
--   * The other animation plays inside the calling one. `run` returns when it has ended, and the caller goes on.
--
--   * The sprite keeps the new sheet afterwards, so the caller's later frame numbers are that sheet's.
--
--   * The new sheet's script runs in this same state. Its functions replace those of the same name, "DoAnim" above
--     all, for the rest of the sprite's life. The call that is under way is not affected.
--
--   * The delay, the opacity and a running fade carry over.
--
--   * A sheet that cannot be loaded is skipped: `run` returns at once and the sprite keeps its sheet.
--
--   * A script that does not compile is skipped without a message, but the sprite has the new sheet by then.
--
--   * An animation that the script does not define is an error, which ends the calling animation too.
--
--   * Sheets that run each other in a circle nest one call deeper every time, and end in a stack overflow. Use a loop
--     in one of them:
--
--         while true do
--             run{"anims/idle"}
--             run{"anims/wave"}
--         end
--
--   * Some sprites stop their animation whenever their sheet is replaced. On those `run` loads the sheet, and the
--     animation ends with the next native that would change the sprite.

function run(t)

    -- The empty name stands for the sheet's own image or mask.
    local sheet = t[1]

    local image = t.image
    if not image then
        image = ""
    end

    local mask = t.mask
    if not mask then
        mask = ""
    end

    local name = t.anim
    if not name then
        name = "DoAnim"
    end

    if Load(sheet, image, mask) then
        local text = GetScript() .. "; " .. name .. "()"
        local animation = loadstring(text)
        if animation then
            animation()
        end
    end
end


-- Ends the animation at its next wait.
function die()
    Die()
end


-- Pauses this sprite and all below it. The caller's own next wait sets its timer again.
function halt()
    Pause(true, -1)
end


-- Whether this sprite, or one up to `depth` generations below it, plays an animation.
-- A paused animation counts, and so does the caller's own.
-- Without a depth it asks all below it.
function isPlaying(depth)
    depth = depth or -1
    return IsPlaying(depth)
end

function endReferences()  -- Sheets may call it; there is nothing for it to do.
end


-- Like `halt`, down to `depth` generations.
function stop(depth)
    if not depth then
        depth = -1
    end
    Pause(true, depth)
end


-- A whole number from `min` up to, but not including, `max`.
-- It comes from the run's seeded stream for sprites.
function random(min, max)
    return Random(min, max)
end
