t = {name = 'box', x = 3, scale = {2, 3}, rotation = {1, 2, 0.5}, tint = {0.5},
     assets = {baseDir = 'img/', shell = {{file = 'a.png', anim = false}, {state = 'on', file = 'b.png', regY = 2}}},
     children = {lid = {layer = 2, children = {knob = {visible = false}}}, style = {alpha = 0.5}},
     text = {label = {label = '#Hi', w = 40, h = 20, font = {'f', 12, {1, 0, 0}}, outline = {{1}, 2}, shadow = {1, 1}}},
     autoAsset = 'shell', autoState = 'on', continuous = true}
