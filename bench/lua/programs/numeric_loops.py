def run():
    steps = 0
    for row in range(150):
        for column in range(150):
            cx, cy, x, y, n = column / 50 - 2, row / 50 - 1.5, 0.0, 0.0, 0
            while n < 100 and x * x + y * y <= 4.0:
                x, y = x * x - y * y + cx, 2.0 * x * y + cy
                n = n + 1
            steps = steps + n
    return steps
