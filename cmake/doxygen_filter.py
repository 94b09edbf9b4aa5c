#!/usr/bin/env python3
"""Reads a header and prints it with its comments as Doxygen reads them.

The headers document with plain // comments: the block at the top of a file
describes the file, a block above a declaration describes it, and a comment
after a member on its line describes that member. Doxygen's own markup
characters in the text are escaped, so the prose reads as written.
"""
import re
import sys

TRAILING = re.compile(r"^(?P<code>.*?[;,{)])(?P<gap>\s+)//(?P<text>( .*)?)$")
RULER = re.compile(r"^\s*//\s*-{3,}")  # a "// ---- Section ----" divider


def escape(text):
    return re.sub(r"([\\@<>#%&$])", r"\\\1", text)


def outside_strings(code):
    return code.count('"') % 2 == 0 and code.count("'") % 2 == 0


def convert(lines):
    out = []
    at_top = True
    for line in lines:
        stripped = line.lstrip()
        if stripped.startswith("//") and not stripped.startswith("///"):
            indent = line[: len(line) - len(stripped)]
            text = stripped[2:]
            if RULER.match(line):
                out.append(line)
                continue
            if at_top:
                out.append(indent + "/// @file\n")
                at_top = False
            out.append(indent + "///" + escape(text.rstrip("\n")) + "\n")
            continue
        if stripped.strip():
            at_top = False
        match = TRAILING.match(line.rstrip("\n"))
        if match and outside_strings(match.group("code")):
            out.append(match.group("code") + match.group("gap") + "///<" +
                       escape(match.group("text") or "") + "\n")
        else:
            out.append(line)
    return out


with open(sys.argv[1], encoding="utf-8") as source:
    sys.stdout.write("".join(convert(source.readlines())))
