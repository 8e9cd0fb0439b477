t = {}; t.children = {a = t, b = {style = t}}; t.style = {children = {c = t}}
