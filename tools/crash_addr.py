#!/usr/bin/env python3
"""Names the program's frames of a crash report from the linker map of its build.

    tools/crash_addr.py build/windows64/bin/zr64.map crash.txt
    tools/crash_addr.py build/windows/bin/zr.map < crash.txt

Every line naming "<program>.exe+0x<offset>" (the program the map belongs to) gets the
function and the object file that hold that address appended; other lines, and frames
of other modules (system DLLs), are printed as they stand. Functions local to a file
are not in the map: for them the object file and the offset into its code are given.
"""
import bisect
import os
import re
import sys

FRAME = re.compile(r"([^\s\\/]+\.exe)\+0x([0-9A-Fa-f]+)")
SECTION_OUT = re.compile(r"^(\.\S+)\s")
SECTION_IN = re.compile(r"^ (\.\S+)\s+0x([0-9A-Fa-f]+)\s+0x([0-9A-Fa-f]+)\s+(\S.*)$")
SECTION_IN_SPLIT = re.compile(r"^\s+0x([0-9A-Fa-f]+)\s+0x([0-9A-Fa-f]+)\s+(\S.*)$")
SYMBOL = re.compile(r"^\s+0x([0-9A-Fa-f]+)\s+([^\s=][^=]*)$")
IMAGE_BASE = re.compile(r"^\s+0x([0-9A-Fa-f]+)\s+__image_base__\b")


class LinkerMap:
    """The code of one program: its image base, functions and object files by address."""

    def __init__(self, text):
        self.image_base = None
        self.symbols = []  # (address, name)
        self.objects = []  # (address, size, file)
        out_section = None
        pending_in = None  # a long input section name puts its address on the next line
        for line in text.splitlines():
            m = IMAGE_BASE.match(line)
            if m:
                self.image_base = int(m.group(1), 16)
            m = SECTION_OUT.match(line)
            if m:
                out_section = m.group(1)
                continue
            if out_section != ".text":
                continue
            m = SECTION_IN.match(line)
            if m:
                pending_in = None
                if m.group(1).startswith(".text"):
                    self._add_object(m.group(2), m.group(3), m.group(4))
                continue
            if re.match(r"^ (\.text\S*)\s*$", line):
                pending_in = True
                continue
            if pending_in:
                pending_in = None
                m = SECTION_IN_SPLIT.match(line)
                if m:
                    self._add_object(m.group(1), m.group(2), m.group(3))
                    continue
            m = SYMBOL.match(line)
            if m:
                address = int(m.group(1), 16)
                if address:
                    self.symbols.append((address, m.group(2).strip()))
        self.symbols.sort()
        self.objects.sort()
        self._symbol_keys = [a for a, _ in self.symbols]
        self._object_keys = [a for a, _, _ in self.objects]

    def _add_object(self, address, size, name):
        address, size = int(address, 16), int(size, 16)
        if address and size:
            self.objects.append((address, size, name.strip()))

    def base(self):
        if self.image_base is not None:
            return self.image_base
        # The linker's defaults when the map does not state the base.
        lowest = self._object_keys[0] if self._object_keys else 0
        return 0x140000000 if lowest >= 0x100000000 else 0x400000

    def name(self, address):
        """'function+0xN in file', or None when the address is not in the program's code."""
        i = bisect.bisect_right(self._object_keys, address) - 1
        if i < 0:
            return None
        start, size, obj = self.objects[i]
        if address >= start + size:
            return None
        j = bisect.bisect_right(self._symbol_keys, address) - 1
        if j >= 0 and self.symbols[j][0] >= start:
            at, function = self.symbols[j]
            return "%s+0x%X in %s" % (function, address - at, obj)
        return "+0x%X in %s" % (address - start, obj)


def annotate(line, program, linker_map):
    for m in FRAME.finditer(line):
        if m.group(1).lower() != program.lower():
            continue
        name = linker_map.name(linker_map.base() + int(m.group(2), 16))
        if name:
            return "%s  %s" % (line, name)
    return line


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        sys.stderr.write(__doc__)
        return 2
    map_path = argv[1]
    try:
        with open(map_path, encoding="utf-8", errors="replace") as f:
            linker_map = LinkerMap(f.read())
    except OSError as e:
        sys.stderr.write("crash_addr: cannot read the map %s: %s\n" % (map_path, e.strerror))
        return 1
    if not linker_map.objects:
        sys.stderr.write("crash_addr: %s holds no code sections (not a linker map?)\n" % map_path)
        return 1
    program = os.path.splitext(os.path.basename(map_path))[0] + ".exe"
    sources = argv[2:] or ["-"]
    for source in sources:
        try:
            f = sys.stdin if source == "-" else open(source, encoding="utf-8", errors="replace")
        except OSError as e:
            sys.stderr.write("crash_addr: cannot read %s: %s\n" % (source, e.strerror))
            return 1
        with f:
            for line in f:
                print(annotate(line.rstrip("\r\n"), program, linker_map))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
