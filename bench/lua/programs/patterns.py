import re

WORD = re.compile(r"[A-Za-z]+")
PAIR = re.compile(r"([A-Za-z]+)\s*=\s*([0-9]+)")
TAG = re.compile(r"<(.*?)>")
ORDINAL = re.compile(r"[0-9]+\.")


def run():
    text, total = "cocoa=120, sugar = 45; <b>fresh milk</b> from port 7. " * 200, 0
    for _ in range(40):
        for word in WORD.findall(text):
            total = total + 1
        for name, amount in PAIR.findall(text):
            total = total + int(amount)
        total = total + len(TAG.sub(r"[\1]", text))
        for start in range(500):
            total = total + ORDINAL.search(text, start).start() + 1
    return total
