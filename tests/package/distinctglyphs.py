#!/usr/bin/python3
"""Tells whether a caption's glyphs are drawn as glyphs or as empty boxes.

    distinctglyphs.py IMAGE.pgm COUNT CAPTION

IMAGE is the inside of a button, grey, 8 bits (binary PGM). The caption's ink
is cut into COUNT cells of equal width, one a glyph; each cell's rows are
summed into a profile of how much ink each row holds. A missing glyph is the
same empty box as every other, at another horizontal place: its profile is the
same wherever it lies, even where anti-aliasing spreads its edges differently.
Any two cells whose profiles are alike fail; the distances are printed.
"""

import sys

# Darker than this counts as ink: the button's face is lighter, its text black.
INK_BELOW = 200
# Two cells are alike when their profiles differ by less than this share of
# their ink. Empty boxes differ by a few hundredths, real glyphs by more than
# a third.
ALIKE_BELOW = 0.15


def read_pgm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    magic, width, height, maximum = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P5" or maximum != 255:
        sys.exit(f"{path}: not an 8-bit binary PGM")
    pixels = data[position + 1:position + 1 + width * height]
    return [list(pixels[row * width:(row + 1) * width]) for row in range(height)]


def ink(value):
    return max(0, INK_BELOW - value)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    rows = read_pgm(sys.argv[1])
    count = int(sys.argv[2])
    caption = sys.argv[3]

    inked_columns = [x for x in range(len(rows[0])) if any(ink(row[x]) for row in rows)]
    if not inked_columns:
        print(f"FAIL: no ink on the button of \"{caption}\"")
        return 1
    left, right = inked_columns[0], inked_columns[-1] + 1
    width = (right - left) / count

    profiles = []
    for cell in range(count):
        begin, end = round(left + cell * width), round(left + (cell + 1) * width)
        profiles.append([sum(ink(value) for value in row[begin:end]) for row in rows])

    alike = []
    for first in range(count):
        for second in range(first + 1, count):
            a, b = profiles[first], profiles[second]
            distance = sum(abs(x - y) for x, y in zip(a, b)) / max(1, max(sum(a), sum(b)))
            pair = f"{caption[first]}/{caption[second]}"
            print(f"{pair}: {distance:.2f}")
            if distance < ALIKE_BELOW:
                alike.append(pair)
    if alike:
        print(f"FAIL: on the button of \"{caption}\" these glyphs look alike, "
              f"as empty boxes do: {', '.join(alike)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
