-- Sound and screen.
Dialog{
    name = "optionsdialog", w = 420, h = 300, title = "Options",
    Options{
        name = "options", x = 0, y = 40, w = 420, h = 260,
        Label{text = "Music", x = 20, y = 10, w = 120, h = 30, size = 16, flags = kHAlignLeft + kVAlignCenter},
        Slider{name = "musicslider", x = 150, y = 13, w = 200, h = 24, railmid = "image/slider_rail",
               sliderimage = "image/slider_knob"},
        Label{text = "Sounds", x = 20, y = 50, w = 120, h = 30, size = 16, flags = kHAlignLeft + kVAlignCenter},
        Slider{name = "sfxslider", x = 150, y = 53, w = 200, h = 24, railmid = "image/slider_rail",
               sliderimage = "image/slider_knob"},
        ToggleButton{name = "fullscreen", text = "Full screen", x = 20, y = 100, command = ToggleFullScreen},
        ToggleButton{name = "mute", text = "Mute", x = 140, y = 100, command = ToggleSoundMute},
        PushButton{name = "back", text = "Done", x = kMax - 182, y = kMax - 60, cancel = true, close = true,
                   command = SaveVolumes},
    },
}
