#!/usr/bin/env python3
"""Helpers of progress_tables_test.sh.

  fixture DEST            copies tests/progress/class30 to DEST, every answer
                          moved on by the days from 2026-12-21 to today (UTC)
  columns FILE N SPEC...  checks that on the rows after line N of FILE (to a
                          blank line) every value stands under its header:
                          SPEC is L:HEADER (values start where it starts) or
                          R:HEADER (values end where it ends)
  cells FILE              prints the rows of a TSV file as Python's csv reads
                          them (dialect excel-tab), one repr a line
"""

import csv
import datetime
import os
import shutil
import sys

FIXTURE_DAY = datetime.date(2026, 12, 21)


def fixture(dest):
    source = os.path.join(os.environ["LEXI_SOURCE_DIR"], "tests/progress/class30")
    shift = datetime.timedelta(days=(datetime.datetime.now(datetime.timezone.utc).date()
                                     - FIXTURE_DAY).days)
    shutil.copytree(source, dest, dirs_exist_ok=True)
    for name in os.listdir(os.path.join(dest, "class")):
        path = os.path.join(dest, "class", name)
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
        moved = [lines[0]]
        for line in lines[1:]:
            when = datetime.datetime.strptime(line[:20], "%Y-%m-%dT%H:%M:%SZ") + shift
            moved.append(when.strftime("%Y-%m-%dT%H:%M:%SZ") + line[20:])
        with open(path, "w", encoding="utf-8") as f:
            f.writelines(moved)


def columns(path, header, specs):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    names = lines[header - 1]
    places, start = [], 0
    for spec in specs:
        side, word = spec.split(":", 1)
        at = names.find(word, start)
        if at < 0:
            sys.exit(f"no header {word!r} in {names!r}")
        places.append((side, word, at))
        start = at + len(word)
    failures = 0
    for number in range(header, len(lines)):
        line = lines[number]
        if not line:
            break
        for side, word, at in places:
            span = line[at:at + len(word)]
            if not span.strip():
                continue  # nothing under this header on this row
            edge = at if side == "L" else at + len(word) - 1
            before = line[edge - 1] if side == "L" and edge > 0 else " "
            after = line[edge + 1] if side == "R" and edge + 1 < len(line) else " "
            if edge >= len(line) or line[edge] == " " or before != " " or after != " ":
                print(f"line {number + 1}: nothing under {word!r} where it stands:\n{names}\n{line}")
                failures += 1
    sys.exit(1 if failures else 0)


def cells(path):
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.reader(f, dialect="excel-tab"):
            print(repr(row))


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "fixture":
        fixture(sys.argv[2])
    elif command == "columns":
        columns(sys.argv[2], int(sys.argv[3]), sys.argv[4:])
    elif command == "cells":
        cells(sys.argv[2])
    else:
        sys.exit(f"unknown command {command}")
