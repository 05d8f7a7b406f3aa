#!/usr/bin/env python3
"""Turns the recorder's offsets into the client's symbol ordering file.

  order.py <profiled client> <normal client or -> <out file> <order files...>

The order files are read in the order given; a function appears at its
first run. Every name at a recorded address is written (a constructor's
complete and base object names share one body). Where the normal build's
client is given, the compiler's local copies of a recorded function in it
(its .constprop, .isra and .part clones, which the profiled build may not
make) and the thunks that adjust `this` before calling it, which are never
instrumented, follow the function; its .cold parts stay out, with the cold
code.
"""
import re
import subprocess
import sys


def symbols(binary):
    out = subprocess.run(["nm", "--defined-only", binary], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "tTwWiu":
            yield int(parts[0], 16), parts[2]


# A this-adjusting thunk's name is its target's with the adjustment after _Z.
THUNK = re.compile(r"^_ZT(?:h|v)n?\d+_(?:n\d+_)?(.*)$")


def main():
    profiled, normal, target, *orders = sys.argv[1:]
    at = {}
    for address, name in symbols(profiled):
        at.setdefault(address, []).append(name)
    clones = {}
    if normal != "-":
        for _, name in symbols(normal):
            base, dot, suffix = name.partition(".")
            if dot and not suffix.startswith("cold") and ".cold" not in suffix:
                clones.setdefault(base, []).append(name)
            thunk = THUNK.match(name)
            if thunk and not dot:
                clones.setdefault("_Z" + thunk.group(1), []).append(name)
    written = set()
    lines = []
    unknown = 0

    def put(name):
        if name not in written:
            written.add(name)
            lines.append(name)

    for path in orders:
        with open(path) as f:
            for line in f:
                names = at.get(int(line, 16))
                if not names:
                    unknown += 1
                    continue
                for name in sorted(names):
                    put(name)
                    for clone in sorted(clones.get(name.partition(".")[0], [])):
                        put(clone)
    with open(target, "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{target}: {len(lines)} symbols ({unknown} recorded addresses without a name)")


if __name__ == "__main__":
    main()
