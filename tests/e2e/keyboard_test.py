#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""End to end: one lesson with the keyboard alone, heard as a screen reader hears it.

The program runs under a virtual X server with a window manager (openbox),
so that windows take the keyboard focus as on a desktop, and with the
accessibility bus. Not one mouse event is sent: every step is a key press,
made once the focus is where a pupil would see it. Over the accessibility bus
the test reads every control's name and listens for what the program gives a
screen reader to read out at once (a notification that appears, which Orca
speaks whatever has the focus). Each step leaves a screenshot.

Usage: keyboard_test.py --program build/bin/velitra --artifacts build/artifacts/keyboard
                        --version 3.0
"""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import (Desktop, StandInOpener, check, end_process_group,  # noqa: E402
                     run_main, screenshot_on_failure, wait_for, wait_with_usage)
from lesson_test import CALCULATOR, EXIT_DELAY, LAUNCHER, Lesson, Windows  # noqa: E402

ABOUT = "Про програму"
RACE = "Велітра — перегони тварин"
TASKS = "Велітра — задачі"
HELP = "Довідка — Велітра"

# Every control a pupil can reach, with the name a screen reader gives it and
# the name of the visible label it is read with (labelled-by), if any: the
# unit abbreviations beside the time fields read as whole words.
CONTROLS = [
    (LAUNCHER, "push button", "Вихід", None),
    (LAUNCHER, "push button", "Запустити", None),
    (CALCULATOR, "combo box", "Виберіть тваринку", "Виберіть тваринку"),
    (CALCULATOR, "push button", "перевести в м/с", None),
    (CALCULATOR, "push button", "перевести в м/хв", None),
    (CALCULATOR, "push button", "перевести в км/год", None),
    (CALCULATOR, "text", "Години", "Години"),
    (CALCULATOR, "text", "Хвилини", "Хвилини"),
    (CALCULATOR, "text", "Секунди", "Секунди"),
    (CALCULATOR, "push button", "Обчислити шлях", None),
    (CALCULATOR, "push button", "Перевести в метри", None),
    (CALCULATOR, "push button", "Про програму", None),
    (CALCULATOR, "push button", "Закрити", None),
    (ABOUT, "push button", "OK", None),
]


def phrases(version):
    """What is not a control but must read as one phrase."""
    return [
        (CALCULATOR, "image", f"Велітра {version}. Фізика, 7 клас. Рівномірний рух: s = v · t"),
        (CALCULATOR, "label", "s = v · t"),
    ]

# How each window is announced when it comes up.
WINDOW_ROLES = {LAUNCHER: "frame", CALCULATOR: "frame", ABOUT: "dialog", RACE: "frame",
                HELP: "frame"}


class Announcements:
    """What the program gives a screen reader to read out at once: each
    notification that appears, with the moment and the name it had."""

    def __init__(self, atspi):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.heard = []  # (time.monotonic(), name)
        # Listening before the program starts, so its bridge sends these.
        atspi.Registry.registerEventListener(self._showing, "object:state-changed:showing")

    def _showing(self, event):
        if event.detail1 and event.source.getRoleName() == "notification":
            self.heard.append((time.monotonic(), event.source.name))

    def receive(self):
        while self.context.pending():
            self.context.iteration(False)

    def wait(self, text, since, timeout=5):
        """Waits until `text` has been announced after the moment `since`."""
        def heard():
            self.receive()
            return any(at >= since and name == text for at, name in self.heard)
        wait_for(f"the announcement {text!r}", heard, timeout)


class KeyboardLesson(Lesson):
    def __init__(self, desktop, artifacts, announcements):
        super().__init__(desktop, artifacts)
        self.announcements = announcements

    def focused(self, window_name):
        """The control holding the keyboard focus in the window, if any."""
        w = self.windows
        window = w.window(window_name)
        if window is None:
            return None
        return w.atspi.findDescendant(
            window, lambda node: node is not None
            and node.getState().contains(w.atspi.STATE_FOCUSED))

    def wait_focus(self, window_name, role, name, timeout=5):
        def there():
            node = self.focused(window_name)
            return node is not None and node.getRoleName() == role and node.name == name
        wait_for(f"the focus on {role} {name!r} in {window_name!r}", there, timeout)

    def press(self, *keys):
        """Presses the keys; gives the moment just before."""
        pressed = time.monotonic()
        self.desktop.keys(*keys)
        return pressed

    def check_names(self, window_name):
        """Every control of the window is in the table, named as it says."""
        w = self.windows
        window = w.window(window_name)
        check(window is not None, f"no window {window_name!r}")
        check(window.getRoleName() == WINDOW_ROLES[window_name],
              f"{window_name!r} is a {window.getRoleName()}, not a {WINDOW_ROLES[window_name]}")
        expected = {(role, name): label for win, role, name, label in CONTROLS
                    if win == window_name}
        found = {}

        def walk(node):
            for child in node:
                if child is None or not w.showing(child):
                    continue
                state = child.getState()
                if state.contains(w.atspi.STATE_FOCUSABLE):
                    found[(child.getRoleName(), child.name)] = labels_of(child)
                if child.getRoleName() != "combo box":  # its list and entry are its parts
                    walk(child)

        def labels_of(node):
            names = [target.name for relation in node.getRelationSet()
                     if relation.getRelationType() == w.atspi.RELATION_LABELLED_BY
                     for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
            return names[0] if names else None

        walk(window)
        for (role, name), label in found.items():
            check((role, name) in expected, f"{role} {name!r} in {window_name!r} is not in the table")
            check(label == expected[(role, name)],
                  f"{role} {name!r} is labelled by {label!r}, not {expected[(role, name)]!r}")
        for (role, name) in expected:
            check((role, name) in found, f"no {role} {name!r} in {window_name!r}")
        print(f"  {window_name!r}: {len(found)} controls named as in the table")

    def check_phrases(self, version):
        for window_name, role, name in phrases(version):
            node = self.windows.find(self.windows.window(window_name), role, name)
            check(node is not None, f"no {role} reading {name!r}")

    def reads(self, description, expected):
        """The label of that description reads `expected`, unit and all."""
        wait_for(f"{description} to read {expected!r}",
                 lambda: self.control(CALCULATOR, "label", description=description).name
                 == expected, timeout=3)


def keyboard_lesson(desktop, lesson, announcements, velitra, version, opener):
    windows = lesson.windows
    print("launch from the keyboard")
    lesson.wait_focus(LAUNCHER, "push button", "Вихід", timeout=15)
    lesson.check_names(LAUNCHER)
    lesson.press("Tab")
    lesson.wait_focus(LAUNCHER, "push button", "Запустити")
    lesson.press("space")
    lesson.screenshot("launched")

    print("the calculator comes up with the focus in the animal box")
    lesson.wait_focus(CALCULATOR, "combo box", "Виберіть тваринку", timeout=30)
    lesson.check_names(CALCULATOR)
    lesson.check_phrases(version)
    lesson.screenshot("calculator")

    print("choose Голуб with the arrow keys")
    since = lesson.press("Down", "Down", "Down", "Down")
    announcements.wait("v = 1500.00 м/хв", since)
    lesson.reads("Швидкість тваринки", "1500.00 м/хв")
    check(windows.find(windows.window(CALCULATOR), "image", "Голуб") is not None,
          "the picture is not named Голуб")
    lesson.wait_focus(CALCULATOR, "combo box", "Виберіть тваринку")
    lesson.screenshot("pigeon")

    print("switch to km/год")
    lesson.press("Tab")
    lesson.wait_focus(CALCULATOR, "push button", "перевести в м/с")
    lesson.press("Tab")
    lesson.wait_focus(CALCULATOR, "push button", "перевести в км/год")
    since = lesson.press("space")
    announcements.wait("v = 90.00 км/год", since)
    lesson.reads("Швидкість тваринки", "90.00 км/год")
    # The pressed button is now disabled; the focus went on to the
    # next unit button, round to the first.
    lesson.wait_focus(CALCULATOR, "push button", "перевести в м/с")
    lesson.screenshot("kmh")

    print("type 0 h 1 min 30 s and press Enter")
    lesson.press("Tab", "Tab")
    lesson.wait_focus(CALCULATOR, "text", "Години")
    desktop.type_text("0")
    lesson.press("Tab")
    lesson.wait_focus(CALCULATOR, "text", "Хвилини")
    desktop.type_text("1")
    lesson.press("Tab")
    lesson.wait_focus(CALCULATOR, "text", "Секунди")
    desktop.type_text("30")
    since = lesson.press("Return")
    announcements.wait("s = 2.2500 км", since)
    lesson.reads("Пройдений шлях", "2.2500 км")
    lesson.screenshot("result")

    print("the compute button, by Tab and Space")
    lesson.press("Tab")
    lesson.wait_focus(CALCULATOR, "push button", "Обчислити шлях")
    lesson.screenshot("compute-focused")
    since = lesson.press("space")
    announcements.wait("s = 2.2500 км", since)

    print("km to m and back")
    lesson.press("Tab")
    lesson.wait_focus(CALCULATOR, "push button", "Перевести в метри")
    since = lesson.press("space")
    announcements.wait("s = 2250.0000 м. Перевести в кілометри", since)
    lesson.reads("Пройдений шлях", "2250.0000 м")
    lesson.wait_focus(CALCULATOR, "push button", "Перевести в кілометри")
    lesson.screenshot("metres")
    since = lesson.press("Return")
    announcements.wait("s = 2.2500 км. Перевести в метри", since)
    lesson.wait_focus(CALCULATOR, "push button", "Перевести в метри")

    print("the about window, and back")
    lesson.press("Tab")
    lesson.wait_focus(CALCULATOR, "push button", "Про програму")
    lesson.screenshot("about-focused")
    lesson.press("Return")
    lesson.wait_focus(ABOUT, "push button", "OK")
    lesson.check_names(ABOUT)
    lesson.screenshot("about")
    lesson.press("Escape")
    wait_for("the about window to close", lambda: windows.window(ABOUT) is None,
             timeout=3)
    lesson.wait_focus(CALCULATOR, "push button", "Про програму")

    print("F2: the race, with the animal chosen in the calculator")
    lesson.press("F2")
    lesson.wait_focus(RACE, "push button", "Старт")
    pigeon = lesson.control(RACE, "check box", "Голуб")
    check(pigeon.getState().contains(windows.atspi.STATE_CHECKED),
          "Голуб, chosen in the calculator, is not in the race")
    lesson.screenshot("race")
    print("Space starts and pauses the race")
    since = lesson.press("space")
    announcements.wait("Старт: 1 с показу = 1 с руху", since)
    lesson.control(RACE, "push button", "Пауза", timeout=3)
    lesson.press("space")
    lesson.control(RACE, "push button", "Старт", timeout=3)
    print("F1: the help; Tab, Enter on its button opens the teacher's guide; Esc closes it")
    lesson.press("F1")
    wait_for("the help window", lambda: windows.window(HELP) is not None, timeout=5)
    lesson.screenshot("help")
    lesson.press("Tab")
    lesson.wait_focus(HELP, "push button", "Посібник учителя")
    lesson.press("Return")
    opened = opener.wait_opened("the system asked to open the guide")
    guide = os.path.join(os.path.dirname(os.path.abspath(desktop.program)), "guide", "index.html")
    check(opened in (guide, "file://" + guide), f"the system was asked to open {opened!r}")
    print(f"  the system was asked to open {opened}")
    lesson.press("Escape")
    wait_for("the help window to close", lambda: windows.window(HELP) is None, timeout=3)
    print("closing the race goes back to the calculator")
    lesson.wait_focus(RACE, "push button", "Старт")
    lesson.press("alt+F4")
    wait_for("the race window to close", lambda: windows.window(RACE) is None, timeout=3)
    lesson.wait_focus(CALCULATOR, "push button", "Про програму")

    print("F3: the tasks, made at the first F3, the class code to type first")
    lesson.press("F3")
    wait_for("the tasks window", lambda: windows.window(TASKS) is not None, timeout=5)
    wait_for("the focus in the class code field",
             lambda: (lesson.focused(TASKS) is not None
                      and lesson.focused(TASKS).getRoleName() == "text"), timeout=5)
    lesson.screenshot("tasks")
    lesson.press("alt+F4")
    wait_for("the tasks window to close", lambda: windows.window(TASKS) is None, timeout=3)
    lesson.wait_focus(CALCULATOR, "push button", "Про програму")
    print("F2 again: the race window made at the first F2, as it was left")
    lesson.press("F2")
    lesson.wait_focus(RACE, "push button", "Старт")
    pigeon = lesson.control(RACE, "check box", "Голуб")
    check(pigeon.getState().contains(windows.atspi.STATE_CHECKED),
          "Голуб is no longer in the race opened again")
    lesson.press("alt+F4")
    wait_for("the race window to close", lambda: windows.window(RACE) is None, timeout=3)
    lesson.wait_focus(CALCULATOR, "push button", "Про програму")

    print("close the calculator")
    lesson.press("Tab")
    lesson.wait_focus(CALCULATOR, "push button", "Закрити")
    lesson.screenshot("close-focused")
    lesson.press("space")
    wait_for("the calculator to close", lambda: windows.window(CALCULATOR) is None,
             timeout=3)

    print("exit")
    # The launch button was disabled at 100 %, so the focus is on exit.
    lesson.wait_focus(LAUNCHER, "push button", "Вихід")
    lesson.screenshot("launcher-again")
    pressed_exit = lesson.press("space")
    exit_code, _ = wait_with_usage(velitra, timeout=EXIT_DELAY + 5)
    ended_after = time.monotonic() - pressed_exit
    print(f"  ended {ended_after:.2f} s after the press with exit code {exit_code}")
    check(exit_code == 0, f"exit code {exit_code}: {velitra.stderr.read()}")
    check(ended_after >= EXIT_DELAY - 0.2, f"ended {ended_after:.2f} s after exit")


def run_lesson(program, artifacts, version):
    shutil.rmtree(artifacts, ignore_errors=True)
    with Desktop(program, accessibility=True, window_manager=True) as desktop:
        windows = Windows()
        announcements = Announcements(windows.atspi)
        opener = StandInOpener(desktop.folder)
        velitra = desktop.start([desktop.program], SDL_AUDIODRIVER="dummy", PATH=opener.path())
        lesson = KeyboardLesson(desktop, artifacts, announcements)
        try:
            with screenshot_on_failure(lambda: lesson.screenshot("failure")):
                keyboard_lesson(desktop, lesson, announcements, velitra, version, opener)
        finally:
            end_process_group(velitra)


if __name__ == "__main__":
    sys.exit(run_main(__doc__.splitlines()[0],
                      lambda arguments: run_lesson(arguments.program, arguments.artifacts,
                                                   arguments.version), "--version"))
