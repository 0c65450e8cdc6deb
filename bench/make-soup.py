#!/usr/bin/env python3
"""Writes a seeded random 100 x 100 field as plaintext (.cells) and as RLE.

The RLE header carries the rule B3/S23:P100,100, a bounded 100 x 100 plane,
so that Golly's bgolly runs the same field with the same dead edges.
"""

import argparse
import random

SIZE = 100


def soup(seed, density):
    rng = random.Random(seed)
    # rows[row][column]; one draw per cell in scan order of rows
    return [[rng.random() < density for _ in range(SIZE)] for _ in range(SIZE)]


def write_cells(path, rows, comment):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(f"!Name: {comment}\n")
        for row in rows:
            out.write("".join("O" if live else "." for live in row) + "\n")


def rle_runs(rows):
    tokens = []
    pending_rows = 0
    for row in rows:
        last = max((i for i, live in enumerate(row) if live), default=-1)
        if last < 0:
            pending_rows += 1
            continue
        if tokens or pending_rows:
            count = pending_rows + 1
            tokens.append(f"{count}$" if count > 1 else "$")
        pending_rows = 0
        column = 0
        while column <= last:
            live = row[column]
            run = 1
            while column + run <= last and row[column + run] == live:
                run += 1
            tag = "o" if live else "b"
            tokens.append(f"{run}{tag}" if run > 1 else tag)
            column += run
    tokens.append("!")
    return tokens


def write_rle(path, rows, comment):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(f"#N {comment}\n")
        out.write(f"x = {SIZE}, y = {SIZE}, rule = B3/S23:P{SIZE},{SIZE}\n")
        line = ""
        for token in rle_runs(rows):
            if len(line) + len(token) > 70:
                out.write(line + "\n")
                line = ""
            line += token
        out.write(line + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--density", type=float, required=True, help="chance of a live cell, 0 to 1")
    parser.add_argument("output", help="path without extension; writes OUTPUT.cells and OUTPUT.rle")
    args = parser.parse_args()
    rows = soup(args.seed, args.density)
    comment = f"soup, seed {args.seed}, density {args.density}"
    write_cells(args.output + ".cells", rows, comment)
    write_rle(args.output + ".rle", rows, comment)


if __name__ == "__main__":
    main()
