#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""End to end: every window fits the classroom's screens, whatever their scale.

For each screen of the table the program runs under a virtual X server of
that size with a window manager (openbox), scaled by Qt's scale factor as a
desktop set to that percentage scales it. The launcher, the calculator and
the about window are brought up from the keyboard; each must lie wholly on
the screen, frame and all, as the window system places it, and every control
of it inside it, as the accessibility interface places it. A screenshot of
each screen is left in the artifacts folder for looking at by eye.

The screens run side by side, each in its own process.

Usage: fit_test.py --program build/bin/velitra --artifacts build/artifacts/fit
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import (Desktop, check, end_process_group, run_main,  # noqa: E402
                     screenshot_on_failure, wait_for)
from keyboard_test import ABOUT, KeyboardLesson  # noqa: E402
from lesson_test import CALCULATOR, LAUNCHER  # noqa: E402

# Name, screen size in pixels, scale factor.
SCREENS = [
    ("1366x768-125", (1366, 768), "1.25"),
    ("1280x800-150", (1280, 800), "1.5"),
    ("1920x1080-200", (1920, 1080), "2"),
]


def shown_windows(desktop, pid):
    """The program's windows on the screen as the window manager frames
    them: (title, left, top, right, bottom) in screen pixels, the right and
    bottom edges exclusive."""
    def run(*command):
        return subprocess.run(command, env=desktop.environment(), capture_output=True,
                              text=True, timeout=10).stdout
    frames = []
    for window in run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split():
        geometry = run("xdotool", "getwindowgeometry", window)
        x, y = map(int, re.search(r"Position: (-?\d+),(-?\d+)", geometry).groups())
        width, height = map(int, re.search(r"Geometry: (\d+)x(\d+)", geometry).groups())
        properties = run("xprop", "-id", window, "_NET_FRAME_EXTENTS", "_NET_WM_NAME")
        title = re.search(r'_NET_WM_NAME\(\w+\) = "(.*)"', properties)
        extents = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)",
                            properties)
        left, right, top, bottom = map(int, extents.groups()) if extents else (0, 0, 0, 0)
        frames.append((title.group(1) if title else window,
                       x - left, y - top, x + width + right, y + height + bottom))
    return frames


def check_on_screen(desktop, pid, count, screen):
    """The program shows `count` windows, each wholly on the screen; gives
    their sizes."""
    frames = wait_for(f"{count} windows on the screen",
                      lambda: (lambda found: found if len(found) == count else None)(
                          shown_windows(desktop, pid)), timeout=5)
    width, height = screen
    for title, left, top, right, bottom in frames:
        check(0 <= left and 0 <= top and right <= width and bottom <= height,
              f"{title!r} spans {left},{top} to {right},{bottom} on a {width}x{height} screen")
    return [f"{title} {right - left}x{bottom - top}" for title, left, top, right, bottom in frames]


def check_controls_inside(lesson, window_name):
    """Every control shown in the window lies wholly inside it."""
    w = lesson.windows
    window = w.window(window_name)
    wx, wy, ww, wh = w.extents(window)
    outside = []

    def walk(node):
        for child in node:
            if child is None or not w.showing(child):
                continue
            x, y, width, height = w.extents(child)
            if width > 0 and height > 0 and not (wx <= x and wy <= y and x + width <= wx + ww
                                                 and y + height <= wy + wh):
                outside.append(f"{child.getRoleName()} {child.name!r}")
            if child.getRoleName() != "combo box":
                walk(child)
    walk(window)
    check(not outside, f"outside {window_name!r}: {', '.join(outside)}")


def run_screen(program, artifacts, name, screen, scale):
    with Desktop(program, accessibility=True, screen=screen, window_manager=True) as desktop:
        velitra = desktop.start([desktop.program], SDL_AUDIODRIVER="dummy",
                                QT_SCALE_FACTOR=scale)
        lesson = KeyboardLesson(desktop, artifacts, announcements=None)
        try:
            with screenshot_on_failure(lambda: lesson.screenshot(f"{name}-failure")):
                lesson.wait_focus(LAUNCHER, "push button", "Вихід", timeout=15)
                check_on_screen(desktop, velitra.pid, 1, screen)
                lesson.press("Tab")
                lesson.wait_focus(LAUNCHER, "push button", "Запустити")
                lesson.press("space")

                lesson.wait_focus(CALCULATOR, "combo box", "Виберіть тваринку", timeout=30)
                check_on_screen(desktop, velitra.pid, 2, screen)
                check_controls_inside(lesson, CALCULATOR)
                lesson.screenshot(f"{name}-calculator")

                # The about area is the last but one stop of the Tab cycle.
                lesson.press("shift+Tab", "shift+Tab")
                lesson.wait_focus(CALCULATOR, "push button", "Про програму")
                lesson.press("Return")
                lesson.wait_focus(ABOUT, "push button", "OK")
                sizes = check_on_screen(desktop, velitra.pid, 3, screen)
                check_controls_inside(lesson, ABOUT)
                lesson.screenshot(f"{name}-about")
                print(f"{name}: {', '.join(sizes)} on {screen[0]}x{screen[1]}")
        finally:
            end_process_group(velitra)


def run_all(program, artifacts):
    """Each screen in its own process, since each needs its own buses."""
    shutil.rmtree(artifacts, ignore_errors=True)
    rows = [subprocess.Popen([sys.executable, os.path.abspath(__file__), "--program", program,
                              "--artifacts", artifacts, "--screen", name],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            for name, _, _ in SCREENS]
    failed = []
    for (name, _, _), row in zip(SCREENS, rows):
        output, _ = row.communicate(timeout=150)
        print(output, end="")
        if row.returncode != 0:
            failed.append(name)
    check(not failed, f"not fitted on {', '.join(failed)}")


def run(arguments):
    if arguments.screen:
        name, screen, scale = next(row for row in SCREENS if row[0] == arguments.screen)
        run_screen(arguments.program, arguments.artifacts, name, screen, scale)
    else:
        run_all(arguments.program, arguments.artifacts)


if __name__ == "__main__":
    # --screen NAME runs that screen of the table alone.
    sys.exit(run_main(__doc__.splitlines()[0], run, "--screen"))
