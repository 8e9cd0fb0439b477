def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


class Counter:
    def __init__(self):
        self.total = 0

    def add(self, amount):
        self.total = self.total + amount


def run():
    counter = Counter()
    for i in range(1, 300001):
        counter.add(i)
    return fib(27) + counter.total
