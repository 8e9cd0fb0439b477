t = {}; t.children = {a = t, b = {style = t}}; t1stye  = {children = {c = t}}
