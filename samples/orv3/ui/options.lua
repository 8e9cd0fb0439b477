local function volume(name, text, y)
    return Group{
        Label{text = text, x = 30, y = y, w = 110, flags = kVAlignCenter},
        Slider{name = name, x = 140, y = y, w = 210, h = 24, railmid = "image/slider_rail", sliderimage = "image/slider_knob"},
    }
end

-- The button stays pressed in while the sound is off.
local function muteText(off)
    return off and "Muted" or "Mute"
end

Dialog{
    w = 380, h = 280, title = "Options",
    OptionsWindow{
        w = 380, h = 280,
        volume("sfxslider", "Sounds", 60),
        volume("musicslider", "Music", 100),
        volume("ambientslider", "The sea", 140),
        PushButton{name = "fullscreen", text = "Full screen", x = 50, y = 182, scale = 0.8, command = ToggleFullScreen},
        PushButton{
            name = "mute", text = "Mute", x = 202, y = 182, scale = 0.8, type = kToggle,
            graphics = {"image/button_up", "image/button_down", "image/button_over", "image/button_down"},
            command = function() SetLabel("mute", muteText(ToggleSoundOff())) end,
        },
        PushButton{name = "done", text = "Done", x = kCenter, y = kMax - 48, default = true, cancel = true, command = function()
            SaveVolumes()
            CloseWindow()
        end},
    },
}
SetButtonToggleState("mute", IsSoundOff())
SetLabel("mute", muteText(IsSoundOff()))
