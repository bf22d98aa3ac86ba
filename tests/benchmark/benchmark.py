#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Start-up time, first sound and peak memory of the program, against two
plain Qt programs.

The yardsticks: a bare window (empty, of the launcher's size, place and
colour) and a plain launcher (the same window showing the launcher's
greeting, gauge and two buttons in the same fonts; no logic, no sound, no
other windows). All run under the same virtual X server, session bus and
environment, in a folder holding the data files. Figures printed:

- time from process start to the first paint of the window, the median of
  several interleaved runs: a pixel in the middle of the screen turns to the
  launcher's sky blue;
- time from the first press of "Запустити" to the first audible sample of
  the music, read from what SDL's file-writing audio driver writes: the
  moment the driver opens its output plus the first loud sample's place in
  it, against the moment the button is released (XTEST, no xdotool);
- peak resident memory: the bare window shown and ended, and the program
  after a whole lesson with music (launch, the calculator at 99, Голуб, km/год,
  0 h 1 min 30 s, compute, the about window with its sound, close, exit),
  worked with clicks at the windows' designed coordinates;
- time from the first F2 in the calculator to the race window on screen as
  it stays: the window is made at that first F2, so this is its making,
  laying out and first paint.

Usage: benchmark.py --program build/bin/velitra --bare build/tests/bare_window
                    --plain build/tests/plain_launcher [--runs 15] [--presses 9]
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from Xlib import X  # noqa: E402
from Xlib.display import Display  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

from desktop import (SCREEN_SIZE, AudioRecorder, Desktop, StepFailed, WindowSystem,  # noqa: E402
                     check, end_process_group, wait_for, wait_with_usage)

SKY_BLUE = (166, 202, 240)
YELLOW = (255, 255, 0)
# The windows, told apart by their client sizes.
LAUNCHER = (453, 137)
CALCULATOR = (785, 561)
ABOUT = (295, 212)
MIB = 1024  # KiB


class Screen:
    def __init__(self, display):
        self.display = Display(display)
        self.root = self.display.screen().root

    def pixels(self, x, y, width=1, height=1):
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def centre_colour(self):
        width, height = SCREEN_SIZE
        return self.pixels(width // 2, height // 2)[0]


def first_paint(desktop, screen, command):
    """Seconds from process start until the middle of the screen turns sky blue."""
    wait_for("a clear screen", lambda: screen.centre_colour() != SKY_BLUE, timeout=5)
    started = time.monotonic()
    process = desktop.start(command, SDL_AUDIODRIVER="dummy")
    wait_for("the first paint", lambda: screen.centre_colour() == SKY_BLUE, timeout=20,
             interval=0.0005)
    painted = time.monotonic() - started
    return painted, process


def press_and_release(screen, x, y):
    """Clicks at once through XTEST; gives the moment the button went up."""
    xtest.fake_input(screen.display, X.MotionNotify, x=x, y=y)
    xtest.fake_input(screen.display, X.ButtonPress, 1)
    screen.display.sync()
    xtest.fake_input(screen.display, X.ButtonRelease, 1)
    screen.display.sync()
    released = time.monotonic()
    # Out of the way: xdotool's mousemove --sync waits for ever when the
    # pointer is already where it is sent.
    xtest.fake_input(screen.display, X.MotionNotify, x=0, y=0)
    screen.display.sync()
    return released


def first_sound(desktop, screen, program):
    """Seconds from the first launch press to the music's first loud sample."""
    audio = AudioRecorder(desktop.folder)
    velitra = desktop.start([program], **audio.environment())
    try:
        wait_for("the launcher", lambda: screen.centre_colour() == SKY_BLUE, timeout=20)
        # A pupil needs a moment to find the button.
        time.sleep(1)
        left, top = wait_for("the launcher", lambda: window_origin(desktop, LAUNCHER), 5)
        pressed = press_and_release(screen, left + 164, top + 112)  # Запустити
        wait_for("the music", lambda: audio.first_loud_time(), timeout=5)
        return audio.first_loud_time() - pressed
    finally:
        end_process_group(velitra)
        audio.stop()
        os.unlink(audio.path)


def window_origin(desktop, size):
    """The top-left corner of the shown window of that client size, if any."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                           capture_output=True, text=True, env=desktop.environment())
    for window in found.stdout.split():
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                  capture_output=True, text=True, env=desktop.environment())
        values = dict(line.split("=", 1) for line in geometry.stdout.split())
        if (int(values["WIDTH"]), int(values["HEIGHT"])) == size:
            return int(values["X"]), int(values["Y"])
    return None


def click_in(desktop, window, x, y):
    left, top = wait_for(f"the window of {window}", lambda: window_origin(desktop, window), 5)
    desktop.click(left + x, top + y)


def lesson(desktop, screen, program):
    """Works a whole lesson; gives the program's peak memory in KiB."""
    velitra = desktop.start([program], SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    try:
        wait_for("the launcher", lambda: screen.centre_colour() == SKY_BLUE, timeout=20)
        click_in(desktop, LAUNCHER, 164, 112)  # Запустити
        wait_for("the calculator", lambda: window_origin(desktop, CALCULATOR), timeout=25)
        click_in(desktop, CALCULATOR, 201, 144)  # the animal box's arrow
        time.sleep(0.5)
        click_in(desktop, CALCULATOR, 128, 244)  # Голуб, the fourth entry
        click_in(desktop, CALCULATOR, 688, 188)  # перевести в км/год
        for x, text in ((256, "0"), (368, "1"), (480, "30")):
            click_in(desktop, CALCULATOR, x, 228)
            desktop.keys("ctrl+a")
            desktop.type_text(text)
        click_in(desktop, CALCULATOR, 420, 301)  # Обчислити шлях
        left, top = window_origin(desktop, CALCULATOR)
        wait_for("the result", lambda: YELLOW in screen.pixels(left + 234, top + 471, 120, 37),
                 timeout=3)
        click_in(desktop, CALCULATOR, 64, 24)  # the about area, with its sound
        wait_for("the about window", lambda: window_origin(desktop, ABOUT), timeout=3)
        time.sleep(1)
        click_in(desktop, ABOUT, 148, 192)  # OK
        click_in(desktop, CALCULATOR, 768, 16)  # the close mark
        wait_for("the calculator to close", lambda: not window_origin(desktop, CALCULATOR), 3)
        click_in(desktop, LAUNCHER, 321, 112)  # Вихід
        exit_code, peak = wait_with_usage(velitra, timeout=10)
        check(exit_code == 0, f"the program ended with exit code {exit_code}")
        return peak
    finally:
        end_process_group(velitra)


def key_press_and_release(screen, key):
    """Presses a key at once through XTEST; gives the moment it went up."""
    from Xlib import XK
    code = screen.display.keysym_to_keycode(XK.string_to_keysym(key))
    xtest.fake_input(screen.display, X.KeyPress, code)
    screen.display.sync()
    xtest.fake_input(screen.display, X.KeyRelease, code)
    screen.display.sync()
    return time.monotonic()


def first_race(desktop, screen, program):
    """Seconds from the first F2 in the calculator to the race window shown
    as it then stays: the first moment a row of pixels across its middle is
    what it is once everything has settled."""
    windows = WindowSystem(desktop.display)
    velitra = desktop.start([program], SDL_AUDIODRIVER="dummy")
    try:
        wait_for("the launcher", lambda: screen.centre_colour() == SKY_BLUE, timeout=20)
        click_in(desktop, LAUNCHER, 164, 112)  # Запустити
        wait_for("the calculator", lambda: window_origin(desktop, CALCULATOR), timeout=25)
        click_in(desktop, CALCULATOR, 400, 120)  # a bare spot: the keys go to the calculator
        time.sleep(0.5)

        def race_window():
            for window in windows.shown_windows(velitra.pid):
                if "перегони" in (windows.caption(window) or ""):
                    return window
            return None

        pressed = key_press_and_release(screen, "F2")
        window = wait_for("the race window", race_window, timeout=5, interval=0.0005)
        geometry = window.get_geometry()
        place = window.translate_coords(screen.root, 0, 0)
        left, top = -place.x, -place.y
        width, height = SCREEN_SIZE
        row_left, row_right = max(left, 0), min(left + geometry.width, width)
        row = (row_left, min(top + geometry.height // 2, height - 1), row_right - row_left, 1)
        seen = []
        while time.monotonic() - pressed < 2:
            seen.append((time.monotonic(), screen.pixels(*row)))
        settled = seen[-1][1]
        shown = next(moment for moment, pixels in seen if pixels == settled)
        return shown - pressed
    finally:
        end_process_group(velitra)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--plain", required=True)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--presses", type=int, default=9)
    arguments = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))

    try:
        with Desktop(arguments.program, accessibility=False) as desktop:
            screen = Screen(desktop.display)
            programs = {"bare": [os.path.abspath(arguments.bare)],
                        "plain": [os.path.abspath(arguments.plain)],
                        "launcher": [desktop.program]}
            times = {name: [] for name in programs}
            peaks = {}
            for _ in range(arguments.runs):
                for name, command in programs.items():
                    painted, process = first_paint(desktop, screen, command)
                    times[name].append(painted)
                    os.kill(process.pid, signal.SIGTERM)
                    _, peaks[f"{name} at first paint"] = wait_with_usage(process, timeout=5)
            latencies = [first_sound(desktop, screen, desktop.program)
                         for _ in range(arguments.presses)]
            peaks["launcher after a lesson"] = lesson(desktop, screen, desktop.program)
            races = [first_race(desktop, screen, desktop.program)
                     for _ in range(arguments.presses)]
    except StepFailed as failure:
        print(f"FAILED: {failure}")
        return 1

    bare, plain, launcher = (statistics.median(times[name])
                             for name in ("bare", "plain", "launcher"))
    print(f"First paint, median of {arguments.runs} interleaved runs each:")
    print(f"  bare Qt window        {bare * 1000:7.1f} ms")
    print(f"  plain Qt launcher     {plain * 1000:7.1f} ms   {plain / bare:5.2f} x bare")
    print(f"  launcher              {launcher * 1000:7.1f} ms   {launcher / bare:5.2f} x bare")
    print(f"  launcher / plain      {launcher / plain:7.2f}   (goal: at most 1.10)")
    print(f"First press to first audible sample, {arguments.presses} start-ups:")
    print(f"  median {statistics.median(latencies) * 1000:6.1f} ms, "
          f"slowest {max(latencies) * 1000:6.1f} ms   (goal: at most 50)")
    print("Peak resident memory:")
    for name, peak in peaks.items():
        print(f"  {name:<26} {peak / MIB:6.1f} MiB")
    above = (peaks["launcher after a lesson"] - peaks["bare at first paint"]) / MIB
    print(f"  lesson above bare window   {above:6.1f} MiB   (goal: at most 25)")
    print(f"First F2 in the calculator to the race window shown, {arguments.presses} start-ups:")
    print(f"  median {statistics.median(races) * 1000:6.1f} ms, "
          f"slowest {max(races) * 1000:6.1f} ms   (goal: at most 100)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
