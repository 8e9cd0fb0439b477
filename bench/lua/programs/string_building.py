def run():
    total = 0
    for page in range(1, 101):
        lines = []
        for i in range(1, 501):
            label = f"crate {i} of {page}"
            lines.append("%s: %d at %.2f" % (label.upper(), i * page, i / 8) + label[:5])
        total = total + len("\n".join(lines))
    return total
