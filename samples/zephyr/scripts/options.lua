-- The options: full screen, sound, tutorials and two volumes, each with a bar that fills as its slider moves.

local function slider(name, y)
    return Slider{name = name, x = 330, y = y, w = 200, h = 24, railmid = "images/slider_rail",
        sliderimage = "images/slider_knob"}
end

MakeDialog{
    TOptions{
        name = "options", w = 800, h = 600,
        Screen{
            title = "options_title",
            -- The box switches itself just after its command, so a switch that the desktop refuses is undone
            -- ahead of it: the tick then stays as the window is.
            CheckBox{name = "options_fullscreen_checkbox", key = "options_fullscreen", x = 250, y = 160,
                command = function()
                    if ToggleFullScreen() then return end
                    SetButtonToggleState("options_fullscreen_checkbox",
                        not GetButtonToggleState("options_fullscreen_checkbox"))
                end},
            CheckBox{name = "options_muteall_checkbox", key = "options_mute", x = 250, y = 205,
                command = function() ToggleSoundMute() end},
            CheckBox{name = "options_tutorials_checkbox", key = "options_tutorials", x = 250, y = 250},
            Label{key = "options_sound", x = 150, y = 305, w = 170, h = 24, size = 22, flags = kVAlignCenter},
            Bitmap{name = "sound_fill", image = "images/fill_bar", x = 330, y = 336},
            slider("options_sfxlevel_slider", 305),
            Label{key = "options_music", x = 150, y = 365, w = 170, h = 24, size = 22, flags = kVAlignCenter},
            Bitmap{name = "music_fill", image = "images/fill_bar", x = 330, y = 396},
            slider("options_musiclevel_slider", 365),
            MenuButton{name = "done", key = "menu_done", x = kCenter, y = 450, close = true, cancel = true,
                command = function() SaveVolumes() end},
        },
    },
}
