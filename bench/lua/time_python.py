"""Prints the result of a program's run() and the seconds of its fastest call, without the interpreter's start."""

import runpy
import sys
import timeit

run = runpy.run_path(sys.argv[1])["run"]
print(run(), min(timeit.repeat(run, setup="import gc; gc.enable()", number=1, repeat=7)))
