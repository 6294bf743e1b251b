#!/usr/bin/env python3
"""The crash report's frames named from a linker map: functions, file-local code,
other modules, the image base and maps that cannot be read."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "crash_addr.py")

# The shape of the map GNU ld writes for a PE program: output sections at the left,
# input sections one space in (a long name puts its address on the next line),
# symbols and assignments further in.
MAP = """\
Archive member included to satisfy reference by file (symbol)

Linker script and memory map

                0x0000000140000000                __image_base__ = 0x140000000
                0x0000000000001000                __section_alignment__ = 0x1000

.text           0x0000000140001000     0x3000
 *(.text)
 .text          0x0000000140001000      0x100 crt2.o
                0x0000000140001000                WinMainCRTStartup
 .text          0x0000000140001100      0x200 app/CMakeFiles/kor_app.dir/win_main.cpp.obj
                0x0000000140001100                WinMain
                0x0000000140001180                App_Run
 .text$_ZN3kor4longEv
                0x0000000140001300       0x80 colony/CMakeFiles/kor_colony.dir/calendar/calendar.cpp.obj
                0x0000000140001300                Calendar_Step
 .text          0x0000000140001400      0x100 platform/CMakeFiles/kor_platform.dir/runtime/kor_crash.cpp.obj

.data           0x0000000140005000      0x200
 .data          0x0000000140005000      0x200 app/CMakeFiles/kor_app.dir/win_main.cpp.obj
                0x0000000140005000                g_nData
"""

REPORT = """\
Exception 0xC0000005 (access violation)
At        0x0000000140001190  zr64.exe+0x00001190
Stack (tools/crash_addr.py BUILD.map names the zr64.exe frames):\r
  #0  0x0000000140001104  zr64.exe+0x00001104\r
  #1  0x0000000140001310  zr64.exe+0x00001310\r
  #2  0x0000000140001420  zr64.exe+0x00001420\r
  #3  0x00007FFF00001000  ntdll.dll+0x00001000\r
  #4  0x0000000140005010  zr64.exe+0x00005010\r
"""


class CrashAddr(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.map = os.path.join(self.dir.name, "zr64.map")
        with open(self.map, "w") as f:
            f.write(MAP)

    def tearDown(self):
        self.dir.cleanup()

    def run_tool(self, *args, stdin=""):
        return subprocess.run([sys.executable, TOOL] + list(args), input=stdin, capture_output=True, text=True)

    def test_frames_are_named_by_function_and_object_file(self):
        out = self.run_tool(self.map, stdin=REPORT)
        self.assertEqual(out.returncode, 0, out.stderr)
        lines = out.stdout.splitlines()
        expect = [
            ("At        0x0000000140001190", "App_Run+0x10 in app/CMakeFiles/kor_app.dir/win_main.cpp.obj"),
            ("#0", "WinMain+0x4 in app/CMakeFiles/kor_app.dir/win_main.cpp.obj"),
            ("#1", "Calendar_Step+0x10 in colony/CMakeFiles/kor_colony.dir/calendar/calendar.cpp.obj"),
            ("#2", "+0x20 in platform/CMakeFiles/kor_platform.dir/runtime/kor_crash.cpp.obj"),
        ]
        for start, name in expect:
            line = next(l for l in lines if start in l)
            self.assertTrue(line.endswith("  " + name), line)
        # Another module's frame and an address outside the code stand as they were.
        self.assertTrue(next(l for l in lines if "#3" in l).endswith("ntdll.dll+0x00001000"))
        self.assertTrue(next(l for l in lines if "#4" in l).endswith("zr64.exe+0x00005010"))
        self.assertEqual(len(lines), len(REPORT.splitlines()))

    def test_report_file_argument_and_another_programs_map(self):
        report = os.path.join(self.dir.name, "crash.txt")
        with open(report, "w") as f:
            f.write(REPORT)
        other = os.path.join(self.dir.name, "zr.map")
        with open(other, "w") as f:
            f.write(MAP)
        out = self.run_tool(other, report)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertNotIn(" in ", out.stdout)  # zr.map names zr.exe frames, not zr64.exe's

    def test_default_image_base_when_the_map_gives_none(self):
        with open(self.map, "w") as f:
            f.write(MAP.replace("__image_base__", "__other__"))
        out = self.run_tool(self.map, stdin="  #0  zr64.exe+0x00001104\n")
        self.assertIn("WinMain+0x4", out.stdout)

    def test_unreadable_or_empty_map_is_an_error(self):
        missing = self.run_tool(os.path.join(self.dir.name, "none.map"), stdin="")
        self.assertEqual(missing.returncode, 1)
        self.assertIn("cannot read the map", missing.stderr)
        empty = os.path.join(self.dir.name, "empty.map")
        open(empty, "w").close()
        out = self.run_tool(empty, stdin="")
        self.assertEqual(out.returncode, 1)
        self.assertIn("holds no code sections", out.stderr)
        self.assertEqual(self.run_tool().returncode, 2)


if __name__ == "__main__":
    unittest.main()
