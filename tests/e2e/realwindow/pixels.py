# SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Pictures of the screen read as rows of pixels, and one found in another."""

import subprocess


def rgb_rows(path):
    """A picture's size and its rows of RGB bytes."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                          check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return width, height, [data[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def find_inside(outer_path, inner_path):
    """Where the picture inner stands inside the picture outer: the offset
    with the most rows alike, and the inner picture's pixels (x, y) that
    differ there."""
    outer_width, outer_height, outer = rgb_rows(outer_path)
    width, height, inner = rgb_rows(inner_path)
    best, best_rows = None, -1
    for dy in range(outer_height - height + 1):
        for dx in range(outer_width - width + 1):
            rows = sum(outer[dy + y][dx * 3:(dx + width) * 3] == inner[y] for y in range(height))
            if rows > best_rows:
                best, best_rows = (dx, dy), rows
    if best is None:
        return None, [(x, y) for y in range(height) for x in range(width)]
    dx, dy = best
    differing = []
    for y in range(height):
        row = outer[dy + y][dx * 3:(dx + width) * 3]
        if row != inner[y]:
            differing += [(i // 3, y) for i in range(0, width * 3, 3) if row[i:i + 3] != inner[y][i:i + 3]]
    return best, differing
