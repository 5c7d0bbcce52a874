#!/usr/bin/env python3
"""Two captures must be the same picture: same size, every pixel equal.
  same_picture.py A.png B.png"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from check_capture import read_png  # noqa: E402


def main():
    a, b = (read_png(p) for p in sys.argv[1:3])
    if a[:3] != b[:3]:
        print(f"sizes differ: {a[0]}x{a[1]}x{a[2]} and {b[0]}x{b[1]}x{b[2]}")
        return 1
    differ = sum(1 for ra, rb in zip(a[3], b[3]) for i in range(0, len(ra), a[2]) if ra[i:i + a[2]] != rb[i:i + a[2]])
    if differ:
        print(f"{differ} of {a[0] * a[1]} pixels differ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
