def tree(depth):
    if depth == 0:
        return []
    return [tree(depth - 1), tree(depth - 1)]


def size(node):
    if not node:
        return 1
    return 1 + size(node[0]) + size(node[1])


def getter(point):
    return lambda: point["x"] + point["y"]


def run():
    total = 0
    for _ in range(30):
        total = total + size(tree(12))
    for i in range(1, 100001):
        total = total + getter({"x": i, "y": 1})()
    return total
