local function volume(name, text, y)
    return Group{
        Label{text = text, x = 30, y = y, w = 110, flags = kVAlignCenter},
        Slider{name = name, x = 140, y = y, w = 210, h = 24, railmid = "image/slider_rail", sliderimage = "image/slider_knob"},
    }
end

Dialog{
    w = 380, h = 280, title = "Options",
    OptionsDialog{
        w = 380, h = 280,
        volume("sfxslider", "Sounds", 60),
        volume("musicslider", "Music", 100),
        volume("ambientslider", "The brook", 140),
        -- Toggles, which the engine sets from the preferences, so that each shows whether it is on.
        -- When the desktop refuses full screen, the click turns the toggle back, as it turns it over after this.
        PushButton{name = "fullscreen", text = "Full screen", x = 50, y = 182, scale = 0.8, type = 1, command = function()
            if ToggleFullScreen() then return end
            SetButtonToggleState("fullscreen", not GetButtonToggleState("fullscreen"))
        end},
        PushButton{name = "mute", text = "Mute", x = 202, y = 182, scale = 0.8, type = 1, command = ToggleSoundMute},
        PushButton{name = "done", text = "Done", x = kCenter, y = kMax - 48, default = true, cancel = true, command = function()
            SaveVolumes()
            CloseWindow()
        end},
    },
}
