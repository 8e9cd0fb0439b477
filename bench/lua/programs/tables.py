def run():
    size, is_prime, total = 300000, [False], 0
    for i in range(size):
        is_prime.append(True)
    for i in range(2, size + 1):
        if is_prime[i]:
            total = total + 1
            for multiple in range(i + i, size + 1, i):
                is_prime[multiple] = False

    names, stock = [f"item{i}" for i in range(1, 2001)], {}
    for turn in range(1, 101):
        for name in names:
            stock[name] = stock.get(name, 0) + turn
        for amount in stock.values():
            total = total + amount
    return total
