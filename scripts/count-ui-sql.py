#!/usr/bin/env python3
"""Counts the SQL texts written in the windows' files: every .h/.cpp under a ui/ folder of src/.

An SQL text is a run of adjacent string literals (only blanks and comments between them, as the compiler joins
them) that begins with select, insert into, update ... set, update or insert, delete from or execute procedure.
Comments are skipped, raw strings are read whole.

  scripts/count-ui-sql.py [--files] [--list] [--under PREFIX] [SRC]

prints one line per ui/ folder with its count and the total; --files adds one line per file, --list every text
with its file and line, --under keeps only the folders under PREFIX (relative to src/, e.g. backoffice/).
"""
import argparse
import os
import re
import sys

SQL_START = re.compile(
    r"^[\s(]*(select\s+\S|insert\s+into\b|update\s+or\s+insert\b|update\s+\S+\s+set\b|delete\s+from\b"
    r"|execute\s+procedure\b)",
    re.IGNORECASE | re.DOTALL,
)
PREFIX = re.compile(r"(u8|u|U|L)?R?$")


def literals(text):
    """Yields (line, joined text) for each run of adjacent string literals of a C++ source."""
    i, n, line = 0, len(text), 1
    run, run_line, last_end = [], 0, None
    gap_ok = True  # only blanks and comments since the last literal

    def flush():
        nonlocal run
        if run:
            yield_list.append((run_line, "".join(run)))
        run = []

    yield_list = []
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
            continue
        if c == "'":
            flush()
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == '"':
            # A prefix (R, u8, L, u8R...) just before the quote belongs to the literal.
            k = i
            while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
                k -= 1
            prefix = text[k:i]
            start_line = line
            if prefix.endswith("R") and PREFIX.match(prefix):
                open_paren = text.find("(", i + 1)
                delim = text[i + 1 : open_paren]
                close = text.find(")" + delim + '"', open_paren)
                body = text[open_paren + 1 : close]
                end = close + len(delim) + 2
            else:
                j = i + 1
                chars = []
                while j < n and text[j] != '"':
                    if text[j] == "\\" and j + 1 < n:
                        chars.append(text[j : j + 2])
                        j += 2
                        continue
                    chars.append(text[j])
                    j += 1
                body = "".join(chars)
                end = j + 1
            line += text.count("\n", i, end)
            if not run:
                run_line = start_line
            run.append(body)
            i = end
            continue
        # Any other token ends the run of literals.
        flush()
        j = i + 1
        if c.isalnum() or c == "_":
            while j < n and (text[j].isalnum() or text[j] == "_"):
                j += 1
            # An identifier glued to a quote is a literal's prefix: leave the run open for it.
            if j < n and text[j] == '"' and PREFIX.match(text[i:j]):
                i = j
                continue
        i = j
    flush()
    return yield_list


def sql_texts(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return [(ln, body) for ln, body in literals(text) if SQL_START.match(body)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("src", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    parser.add_argument("--files", action="store_true")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--under", default="")
    args = parser.parse_args()
    src = os.path.normpath(args.src)
    folders = {}
    for root, _dirs, files in os.walk(src):
        rel = os.path.relpath(root, src)
        parts = rel.split(os.sep)
        if "ui" not in parts:
            continue
        folder = "/".join(parts[: len(parts) - parts[::-1].index("ui")])
        if not folder.startswith(args.under):
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            found = sql_texts(path)
            if found:
                folders.setdefault(folder, []).append((os.path.relpath(path, src), found))
    total = 0
    file_count = 0
    for folder in sorted(folders):
        count = sum(len(found) for _p, found in folders[folder])
        total += count
        file_count += len(folders[folder])
        print(f"{count:5d}  {folder}")
        for path, found in folders[folder]:
            if args.files or args.list:
                print(f"{len(found):9d}  {path}")
            if args.list:
                for ln, body in found:
                    print(f"{'':11s}{ln}: {' '.join(body.split())[:100]}")
    print(f"{total:5d}  in {file_count} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
