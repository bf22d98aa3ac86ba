#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""End to end: one lesson with the built program, worked as a pupil would.

The program runs under a virtual X server in a temporary folder holding its
data files, with SDL's file-writing audio driver. Every action is a real
mouse click or key press at the place where the accessibility interface says
the control is; what the windows show is read over that interface too. Each
step leaves a screenshot in the artifacts folder.

Usage: lesson_test.py --program build/bin/velitra --artifacts build/artifacts/e2e
"""

import argparse
import os
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import (AudioRecorder, Desktop, StepFailed, check, end_process_group,  # noqa: E402
                     wait_for, wait_with_usage)

LAUNCHER = "Велітра"
CALCULATOR = "Велітра: шлях тваринки"

# The show's timing in seconds after the launch press, and the exit delay.
MUSIC_ENDS = 19.9
CALCULATOR_SHOWN = 20.1
EXIT_DELAY = 3.0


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

    def control(self, window_name, role, name=None, description=None, timeout=5):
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

    def wait_label(self, window_name, description, expected, timeout=3):
        wait_for(f"{description} to read {expected!r}",
                 lambda: self.label_text(window_name, description) == expected, timeout)

    def type_into(self, window_name, field, text):
        node = self.control(window_name, "text", field)
        self.desktop.click(*self.windows.centre(node))
        self.desktop.keys("ctrl+a")
        self.desktop.type_text(text)
        wait_for(f"{field} to hold {text!r}",
                 lambda: self.windows.typed_text(self.control(window_name, "text", field)) == text,
                 timeout=3)


def run_lesson(program, artifacts):
    shutil.rmtree(artifacts, ignore_errors=True)  # no screenshot of an earlier run stays
    with Desktop(program, accessibility=True, window_manager=True) as desktop:
        audio = AudioRecorder(desktop.folder)
        velitra = desktop.start([desktop.program], **audio.environment())
        lesson = Lesson(desktop, artifacts)
        w = lesson.windows
        try:
            print("launcher ready")
            greeting = lesson.control(LAUNCHER, "label", "Програма готова до роботи ", timeout=15)
            check(w.showing(greeting), "the greeting is not shown")
            gauge = lesson.control(LAUNCHER, "progress bar")
            check(w.value(gauge) == 0, f"the gauge starts at {w.value(gauge)}")
            check(not w.showing(lesson.control(LAUNCHER, "label", "Загрузка даних")),
                  "the loading label is shown before launch")
            lesson.screenshot("ready")

            print("launch")
            launched = lesson.press(LAUNCHER, "push button", "Запустити")
            time.sleep(10 - (time.monotonic() - launched))
            progress = w.value(lesson.control(LAUNCHER, "progress bar"))
            check(40 <= progress <= 60, f"the gauge shows {progress} after 10 s")
            check(w.showing(lesson.control(LAUNCHER, "label", "Загрузка даних")),
                  "the loading label is not shown")
            lesson.screenshot("loading")

            print("calculator comes up")
            wait_for("the calculator window", lambda: w.window(CALCULATOR), timeout=15,
                     interval=0.02)
            shown_after = time.monotonic() - launched
            print(f"  shown {shown_after:.2f} s after launch")
            check(CALCULATOR_SHOWN - 0.3 <= shown_after <= CALCULATOR_SHOWN + 0.9,
                  f"the calculator came up {shown_after:.2f} s after launch")
            wait_for("launch to be disabled",
                     lambda: not w.enabled(lesson.control(LAUNCHER, "push button", "Запустити")),
                     timeout=2)
            check(w.value(lesson.control(LAUNCHER, "progress bar")) == 100, "the gauge is not full")
            lesson.screenshot("calculator")

            print("choose Голуб")
            box = lesson.control(CALCULATOR, "combo box")
            x, y, width, height = w.extents(box)
            desktop.click(x + width - 8, y + height // 2)  # the drop-down arrow
            wait_for("the animal list to drop down",
                     lambda: w.showing(w.find(box, "list")), timeout=3)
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
            wait_for("the calculator to close", lambda: w.window(CALCULATOR) is None, timeout=3)
            check(w.value(lesson.control(LAUNCHER, "progress bar")) == 100, "the gauge changed")
            lesson.screenshot("launcher-again")

            print("exit")
            pressed_exit = lesson.press(LAUNCHER, "push button", "Вихід")
            lesson.screenshot("leaving")
            exit_code, _ = wait_with_usage(velitra, timeout=EXIT_DELAY + 5)
            ended_after = time.monotonic() - pressed_exit
            print(f"  ended {ended_after:.2f} s after the press with exit code {exit_code}")
            check(exit_code == 0, f"exit code {exit_code}: {velitra.stderr.read()}")
            check(EXIT_DELAY - 0.2 <= ended_after <= EXIT_DELAY + 1.0,
                  f"the program ended {ended_after:.2f} s after the exit press")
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
        check_sound(audio.loud_times(), launched, pressed_exit)


def check_sound(loud_times, launched, pressed_exit, window=0.05):
    def loud_seconds(start, end):
        return sum(window for t in loud_times if start <= t < end)

    music = loud_seconds(launched, launched + MUSIC_ENDS)
    after_music = loud_seconds(launched + MUSIC_ENDS + 0.7, pressed_exit)
    farewell = loud_seconds(pressed_exit, pressed_exit + EXIT_DELAY)
    print(f"  loud: {music:.2f} s of the loading show, {after_music:.2f} s after the music,"
          f" {farewell:.2f} s after exit")
    check(music >= 15, f"only {music:.2f} s of music during the loading show")
    check(after_music == 0, f"{after_music:.2f} s of sound after the music was closed")
    check(farewell >= 0.5, f"only {farewell:.2f} s of exit sound")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    arguments = parser.parse_args()
    # Stopped from outside, the desktop still ends everything it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    started = time.monotonic()
    try:
        run_lesson(arguments.program, arguments.artifacts)
    except StepFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    print(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
