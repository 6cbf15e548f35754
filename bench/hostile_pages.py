#!/usr/bin/env python3
"""Pages written to break a page renderer, each rendered by htmlshot with its time and peak memory.

usage: bench/hostile_pages.py BUILD_DIR [NAME ...]
Writes the pages into a temporary disc folder (with a secret file beside it, outside the disc),
renders each with BUILD_DIR/tools/htmlshot/htmlshot PAGE --root DISC -o PAGE.png, and prints
name, wall and processor seconds, peak KB, exit status, whether anything from outside the disc reached
the layout dump, and how many sanitizer reports a sanitizer build printed.
"""
import os
import struct
import subprocess
import sys
import tempfile
import time


def bmp_1x1():
    pixel = b"\x00\xc0\xff\x00"  # one orange pixel, 32 bits
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixel), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, 1, 1, 1, 32, 0, len(pixel), 2835, 2835, 0, 0)
    return header + info + pixel


def pages():
    words = "disc menu install program documents"
    yield "self", "<p>" + "x " * 50000 + '<!--#include file="self.htm" -->' * 1000
    yield "outside", ('<link rel=stylesheet href="../secret.css"><img src="../secret.bmp">'
                      '<!--#include file="../secret.txt" --><p>inside')
    yield "cell", ('<table><tr><td><span style="background:yellow">x</td><td>y</td></tr></table>'
                   "<p>z")
    yield "fontstep", "<font size=+2147483647>big</font><font size=-2147483647>small</font>"
    yield "refresh", '<meta http-equiv=refresh content="2147484; url=refresh.htm"><p>page'
    yield "dot", '<body background="dot.bmp"><p style="height:20000px">tiled'
    for n in (3000, 12000):
        yield f"spans{n}", "<p>" + "".join(
            f'<span style="background:yellow">{words.split()[i % 5]}</span> ' for i in range(n))
    yield "indent", ('<table><tr><td><p style="text-indent:50%">' + "word " * 480000 +
                     "</td></tr></table>")
    yield "fontsizes9000", "".join(f'<p style="font-size:{i + 1}px">{i}\n' for i in range(9000))
    # The second set: costs that grew faster than the page.
    yield "frameset", '<frameset rows="*,*"></frameset>'
    yield "cells1000", "<table>" + ("<tr>" + "<td>x" * 1000) * 1000 + "</table>"
    for n in (100000, 200000):
        yield f"bold{n // 1000}k", "<p>" + "<b>word</b> " * n
    yield "contextual", ("<style>" + "".join(f"div .c{i} p {{ color: #{i % 4096:03x} }}\n" for i in range(10000)) +
                         "</style>" + '<div class="c7">' + "<p>para\n" * 2000)
    yield "missing", "".join(f'<img src="missing{i}.gif">' for i in range(20000))
    yield "spacing", ('<p style="letter-spacing:3e9px">' + "x" * 21475 + ' y<p style="letter-spacing:-3e9px">' +
                      "x" * 21475)
    for n in (10, 30):
        yield f"word{n}mb", "<p>" + "x" * (n << 20)
    yield "references", "<p>&#4294967361;&#x110000;&#xD800;\0after the zero byte"


def SanitizerReports(path):
    with open(path, errors="replace") as f:
        text = f.read()
    return sum(text.count(mark) for mark in ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer"))


def main():
    build = sys.argv[1]
    wanted = set(sys.argv[2:])
    htmlshot = os.path.join(build, "tools", "htmlshot", "htmlshot")
    with tempfile.TemporaryDirectory() as root:
        disc = os.path.join(root, "disc")
        os.mkdir(disc)
        for name in ("secret.txt", "secret.css"):
            with open(os.path.join(root, name), "w") as f:
                f.write("SECRET" if name.endswith(".txt") else "p { color: red } /* SECRET */")
        with open(os.path.join(disc, "dot.bmp"), "wb") as f:
            f.write(bmp_1x1())
        for i in range(1100):  # a full folder for the missing pictures to be looked for in
            open(os.path.join(disc, f"picture{i}.gif"), "wb").close()
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        for name, text in pages():
            if wanted and name not in wanted:
                continue
            page = os.path.join(disc, name + ".htm")
            with open(page, "w") as f:
                f.write(text)
            start = time.monotonic()
            with open(page + ".err", "w") as errors:
                child = subprocess.Popen([htmlshot, page, "--root", disc, "-o", page + ".png"], env=env,
                                         stdout=subprocess.DEVNULL, stderr=errors)
                _, status, usage = os.wait4(child.pid, 0)
            seconds = time.monotonic() - start
            dump = subprocess.run([htmlshot, page, "--root", disc, "--dump"], env=env,
                                  capture_output=True, text=True).stdout
            print(f"{name:14} {seconds:6.2f} s  cpu {usage.ru_utime + usage.ru_stime:6.2f} s  "
                  f"{usage.ru_maxrss:8d} KB  exit {os.waitstatus_to_exitcode(status)}  "
                  f"outside shown: {'SECRET' in dump}  sanitizer reports: {SanitizerReports(page + '.err')}")


if __name__ == "__main__":
    main()
