#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""End to end: one lesson with the built program, worked as a pupil would.

The program runs under a virtual X server in a temporary folder holding its
data files, with SDL's file-writing audio driver. Every action is a real
mouse click or key press at the place where the accessibility interface says
the control is; what the windows show is read over that interface too, and
the windows' captions and icon as the X server holds them for a window
manager. Each step leaves a screenshot in the artifacts folder.

Times are measured from the pupil's action on the monotonic clock. The
program cannot act before its moment, so lower bounds are exact; how late it
may be seen acting is bounded loosely, since a loaded machine is slow to
deliver clicks and to answer over the accessibility bus.

Usage: lesson_test.py --program build/bin/velitra --artifacts build/artifacts/e2e
                      --icon-sizes 16,20,24,32,40,48,64,128
"""

import argparse
import os
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import (AudioRecorder, Desktop, StepFailed, WindowSystem, check,  # noqa: E402
                     check_ends_after_exit, end_process_group, wait_for)

LAUNCHER = "Велітра"
CALCULATOR = "Велітра: шлях тваринки"
ABOUT = "Про програму"
ERROR_BOX = "Error"

# The show's timing in seconds after the launch press, and the exit delay.
FIRST_STEP = 0.5
STEP = 0.2
CALCULATOR_SHOWN = 20.1
EXIT_DELAY = 3.0
ABOUT_SOUND = 5.2  # seconds, Karlson.mp3
# How much later than its moment the program may be seen acting on a
# loaded machine, in seconds, and how long any one wait may last.
LATE = 2.5
WAIT = 30


def progress_after(seconds):
    """The loading gauge's progress that many seconds after the launch."""
    if seconds < FIRST_STEP:
        return 0
    return min(100, int((seconds - FIRST_STEP) / STEP + 1e-9) + 1)


class Windows:
    """The program's windows as the accessibility interface shows them."""

    def __init__(self):
        import pyatspi
        self.atspi = pyatspi

    def application(self):
        for application in self.atspi.Registry.getDesktop(0):
            if application is not None and application.name == "velitra":
                return application
        return None

    def window(self, name):
        application = self.application()
        if application is None:
            return None
        for window in application:
            if window is not None and window.name == name and self.showing(window):
                return window
        return None

    def find(self, window, role, name=None, description=None):
        def matches(node):
            return (node is not None and node.getRoleName() == role
                    and (name is None or node.name == name)
                    and (description is None or node.description == description))
        return self.atspi.findDescendant(window, matches) if window is not None else None

    def showing(self, node):
        return node.getState().contains(self.atspi.STATE_SHOWING)

    def enabled(self, node):
        return node.getState().contains(self.atspi.STATE_SENSITIVE)

    def centre(self, node):
        box = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        check(box.width > 0 and box.height > 0, f"{node.name!r} has no place on the screen")
        return box.x + box.width // 2, box.y + box.height // 2

    def extents(self, node):
        box = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def value(self, node):
        return node.queryValue().currentValue

    def typed_text(self, node):
        text = node.queryText()
        return text.getText(0, text.characterCount)


class Lesson:
    def __init__(self, desktop, artifacts):
        self.desktop = desktop
        self.artifacts = artifacts
        self.windows = Windows()
        self.shot_number = 0

    def screenshot(self, step):
        self.shot_number += 1
        path = os.path.join(self.artifacts, f"{self.shot_number:02d}-{step}.png")
        self.desktop.screenshot(path)
        print(f"  screenshot {path}")

    def control(self, window_name, role, name=None, description=None, timeout=WAIT):
        return wait_for(f"{role} {name or description!r} in {window_name!r}",
                        lambda: self.windows.find(self.windows.window(window_name), role,
                                                  name, description), timeout)

    def press(self, window_name, role, name=None, description=None):
        """Clicks the control; gives the moment just before the click."""
        node = self.control(window_name, role, name, description)
        x, y = self.windows.centre(node)
        pressed = time.monotonic()
        self.desktop.click(x, y)
        return pressed

    def label_text(self, window_name, description):
        return self.control(window_name, "label", description=description).name.strip()

    def wait_label(self, window_name, description, expected, timeout=WAIT):
        wait_for(f"{description} to read {expected!r}",
                 lambda: self.label_text(window_name, description) == expected, timeout)

    def type_into(self, window_name, field, text):
        node = self.control(window_name, "text", field)
        self.desktop.click(*self.windows.centre(node))
        self.desktop.keys("ctrl+a")
        self.desktop.type_text(text)
        wait_for(f"{field} to hold {text!r}",
                 lambda: self.windows.typed_text(self.control(window_name, "text", field)) == text,
                 timeout=WAIT)

    def wait_caption(self, captions, caption):
        """Waits for a window whose caption begins with `caption` and checks
        that the window system shows exactly that caption."""
        shown = wait_for(f"a window captioned {caption!r}",
                         lambda: [c for c in captions() if c.startswith(caption)], WAIT)
        check(shown == [caption], f"the window system shows the caption {shown!r}")


def run_lesson(program, artifacts, icon_sizes):
    shutil.rmtree(artifacts, ignore_errors=True)  # no screenshot of an earlier run stays
    with Desktop(program, accessibility=True, window_manager=True) as desktop:
        audio = AudioRecorder(desktop.folder)
        velitra = desktop.start([desktop.program], **audio.environment())
        window_system = WindowSystem(desktop.display)
        lesson = Lesson(desktop, artifacts)
        w = lesson.windows

        def captions():
            return window_system.captions(velitra.pid)

        try:
            print("launcher ready")
            greeting = lesson.control(LAUNCHER, "label", "Програма готова до роботи ")
            check(w.showing(greeting), "the greeting is not shown")
            gauge = lesson.control(LAUNCHER, "progress bar")
            check(w.value(gauge) == 0, f"the gauge starts at {w.value(gauge)}")
            check(not w.showing(lesson.control(LAUNCHER, "label", "Загрузка даних")),
                  "the loading label is shown before launch")
            lesson.wait_caption(captions, LAUNCHER)
            launcher = window_system.shown_windows(velitra.pid)[0]
            shown_sizes = sorted(window_system.icon_sizes(launcher))
            print(f"  icon sizes {shown_sizes}")
            check(shown_sizes == [(size, size) for size in icon_sizes],
                  f"the window system holds the icon in the sizes {shown_sizes}")
            lesson.screenshot("ready")

            print("launch")
            launched = lesson.press(LAUNCHER, "push button", "Запустити")
            wait_for("the loading label",
                     lambda: w.showing(lesson.control(LAUNCHER, "label", "Загрузка даних")), WAIT)
            time.sleep(max(0.0, 10 - (time.monotonic() - launched)))
            asked = time.monotonic()
            progress = w.value(lesson.control(LAUNCHER, "progress bar"))
            answered = time.monotonic()
            earliest = progress_after(asked - launched - LATE)
            latest = progress_after(answered - launched)
            print(f"  gauge at {progress} after {asked - launched:.2f} s")
            check(earliest <= progress <= latest,
                  f"the gauge shows {progress} {asked - launched:.2f} s after launch,"
                  f" not within {earliest} to {latest}")
            lesson.screenshot("loading")

            print("calculator comes up")
            wait_for("the calculator window", lambda: w.window(CALCULATOR), timeout=WAIT + 20,
                     interval=0.02)
            shown_after = time.monotonic() - launched
            print(f"  shown {shown_after:.2f} s after launch")
            check(CALCULATOR_SHOWN <= shown_after <= CALCULATOR_SHOWN + LATE,
                  f"the calculator came up {shown_after:.2f} s after launch")
            wait_for("launch to be disabled",
                     lambda: not w.enabled(lesson.control(LAUNCHER, "push button", "Запустити")),
                     timeout=WAIT)
            check(w.value(lesson.control(LAUNCHER, "progress bar")) == 100, "the gauge is not full")
            lesson.screenshot("calculator")
            # The about sound is heard apart from the loading music.
            time.sleep(max(0.0, launched + shown_after + 1.0 - time.monotonic()))

            print("the about window")
            about_opened = lesson.press(CALCULATOR, "push button", "Про програму")
            lesson.control(ABOUT, "push button", "OK")
            lesson.wait_caption(captions, ABOUT)
            lesson.screenshot("about")
            lesson.press(ABOUT, "push button", "OK")
            wait_for("the about window to close", lambda: w.window(ABOUT) is None, timeout=WAIT)

            print("compute with no animal")
            lesson.press(CALCULATOR, "push button", "Обчислити шлях")
            message = lesson.control(ERROR_BOX, "label", "Select animal")
            check(w.showing(message), "the message is not shown")
            lesson.wait_caption(captions, ERROR_BOX)
            lesson.screenshot("select-animal")
            lesson.press(ERROR_BOX, "push button", "OK")
            wait_for("the box to close", lambda: w.window(ERROR_BOX) is None, timeout=WAIT)
            check(w.showing(lesson.control(CALCULATOR, "label",
                                           "Пройдений шлях визначається за формулою:")),
                  "the formula is not shown after the box")

            print("choose Голуб")
            box = lesson.control(CALCULATOR, "combo box")
            x, y, width, height = w.extents(box)
            desktop.click(x + width - 8, y + height // 2)  # the drop-down arrow
            wait_for("the animal list to drop down",
                     lambda: w.showing(w.find(box, "list")), timeout=WAIT)
            pigeon = w.find(box, "list item", "Голуб")
            lesson.screenshot("animal-list")
            desktop.click(*w.centre(pigeon))
            lesson.wait_label(CALCULATOR, "Швидкість тваринки", "1500.00 м/хв")
            lesson.screenshot("pigeon")

            print("switch to km/год")
            lesson.press(CALCULATOR, "push button", "перевести в км/год")
            lesson.wait_label(CALCULATOR, "Швидкість тваринки", "90.00 км/год")
            check(w.showing(lesson.control(CALCULATOR, "label", "км/год")),
                  "the unit км/год is not shown")
            lesson.screenshot("kmh")

            print("type 0 h 1 min 30 s")
            lesson.type_into(CALCULATOR, "Години", "0")
            lesson.type_into(CALCULATOR, "Хвилини", "1")
            lesson.type_into(CALCULATOR, "Секунди", "30")
            lesson.screenshot("times")

            print("compute")
            lesson.press(CALCULATOR, "push button", "Обчислити шлях")
            lesson.wait_label(CALCULATOR, "Пройдений шлях", "2.2500 км")
            check(w.showing(lesson.control(CALCULATOR, "label", "км")), "the unit км is not shown")
            check(w.showing(lesson.control(CALCULATOR, "label",
                                           "Пройдений шлях визначається за формулою:")),
                  "the formula is not shown")
            lesson.screenshot("result")

            print("close the calculator")
            lesson.press(CALCULATOR, "push button", "Закрити")
            wait_for("the calculator to close", lambda: w.window(CALCULATOR) is None,
                     timeout=WAIT)
            check(w.value(lesson.control(LAUNCHER, "progress bar")) == 100, "the gauge changed")
            lesson.screenshot("launcher-again")

            # The farewell is heard apart from the about sound.
            time.sleep(max(0.0, about_opened + ABOUT_SOUND + 1.0 - time.monotonic()))

            print("exit")
            pressed_exit = lesson.press(LAUNCHER, "push button", "Вихід")
            lesson.screenshot("leaving")
            check_ends_after_exit(velitra, pressed_exit, EXIT_DELAY, LATE)
            lesson.screenshot("ended")
        except BaseException:
            try:
                lesson.screenshot("failure")
            except Exception as error:
                print(f"  no failure screenshot: {error}")
            raise
        finally:
            end_process_group(velitra)
            audio.stop()

        print("sound")
        check_sound(audio.loud_runs())


def check_sound(runs, window=0.05):
    """The loading music, the about sound and the farewell, in this order,
    each heard apart, and nothing else: no music after it was closed."""
    seconds = [len(run) * window for run in runs]
    print("  heard " + ", ".join(f"{length:.2f} s" for length in seconds))
    check(len(runs) == 3, f"{len(runs)} stretches of sound instead of 3")
    music, about, farewell = seconds
    check(music >= 15, f"only {music:.2f} s of music during the loading show")
    check(1 <= about <= ABOUT_SOUND + 0.5, f"{about:.2f} s of the about sound")
    check(0.5 <= farewell <= EXIT_DELAY, f"{farewell:.2f} s of exit sound")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--icon-sizes", required=True,
                        help="the sizes the program icon is drawn in, e.g. 16,32")
    arguments = parser.parse_args()
    icon_sizes = sorted(int(size) for size in arguments.icon_sizes.split(","))
    # Stopped from outside, the desktop still ends everything it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    started = time.monotonic()
    try:
        run_lesson(arguments.program, arguments.artifacts, icon_sizes)
    except StepFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
