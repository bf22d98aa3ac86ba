#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""End to end: a keyboard-only lesson heard through the Orca screen reader.

The program runs under a virtual X server with openbox and the accessibility
bus, beside a real Orca speaking Ukrainian to no speaker (screen_reader.py).
Every step is a key press; the test then waits for the phrases the table
gives, in that order, and keeps all Orca said until it falls silent. Nothing
of the launcher's gauge may be heard once the calculator is shown. The time
from each typed digit's key press to the field holding it is measured as
well, with Orca listening to every key, and printed. Where Orca cannot run,
the test says why and is skipped.

Usage: orca_test.py --program build/bin/velitra --artifacts build/artifacts/orca
                    --version 3.0
"""

import os
import shutil
import sys
import time
from typing import NamedTuple, Union

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import (Desktop, check, end_process_group,  # noqa: E402
                     screenshot_on_failure, wait_for)
from lesson_test import Lesson  # noqa: E402
from screen_reader import ScreenReader, run_heard  # noqa: E402

# What the launcher's gauge says ("37 відсотків"); never heard in the calculator.
GAUGE_WORD = "відсот"
# Longer than a prompt echo takes on a loaded machine, shorter than a key held
# for the bus's reply timeout (25 s) or for many of Qt's 100 ms waits for the
# screen reader one after another: in seconds.
HELD_KEY = 1.0


class Step(NamedTuple):
    name: str
    keys: Union[tuple, str]  # key names, or digits typed and timed
    heard: tuple = ()  # phrases Orca says after the keys, in this order
    once: tuple = ()  # of those, the ones said only once
    never: tuple = ()  # phrases it must not say


def lesson_steps(version):
    return [
        Step("launch button", ("Tab",), ("Запустити",)),
        Step("launch", ("space",), ("Виберіть тваринку",)),
        Step("first animal", ("Down",), ("Метелик", "v = 120.00 м/хв"), once=("Метелик",)),
        Step("second animal", ("Down",), ("Бджілка", "v = 300.00 м/хв"), once=("Бджілка",)),
        Step("third animal", ("Down",), ("Черепаха", "v = 8.00 м/хв"), once=("Черепаха",)),
        Step("fourth animal", ("Down",), ("Голуб", "v = 1500.00 м/хв"), once=("Голуб",)),
        Step("to km/h", ("Tab", "Tab", "space"), ("v = 90.00 км/год",)),
        Step("hours", ("Tab", "Tab"), ("Години",), never=("год текст",)),
        Step("type hours", "0"),
        Step("minutes", ("Tab",), ("Хвилини",), never=("хв текст",)),
        Step("type minutes", "1"),
        Step("seconds", ("Tab",), ("Секунди",), never=("с текст",)),
        Step("type seconds", "30"),
        Step("compute", ("Return",), ("s = 2.2500 км",)),
        Step("distance button", ("Tab", "Tab"), ("Перевести в метри",)),
        Step("to metres", ("space",), ("s = 2250.0000 м", "Перевести в кілометри")),
        Step("about area", ("Tab",), ("Про програму",)),
        Step("about window", ("Return",),
             ("Про програму", "Велітра", f"Version {version}", "Команда проєкту Велітра",
              "урок фізики", "ліцензія GNU GPL", "Фізика, 7 клас: рівномірний рух",
              "Швидкість, час і пройдений шлях", "Розроблено в грудні", "OK")),
        Step("about closed", ("Escape",), ("Велітра: шлях тваринки",)),
        Step("race window", ("F2",), ("Велітра — перегони тварин", "Старт")),
        Step("race started", ("space",), ("Старт: 1 с показу = 1 с руху",),
             once=("Старт: 1 с показу = 1 с руху",)),
        Step("race paused", ("space",)),
        # Back along the Tab order to the show speeds, ×60 taken with Space.
        Step("show speeds", ("shift+Tab",) * 9, ("Тривалість руху: 5 хв", "Швидкість показу: ×60")),
        Step("at ×60", ("space",)),
        Step("stop button", ("shift+Tab",) * 3, ("Зупинка",)),
        Step("stop set up", ("space",),
             ("Зупинка: Зайчик стоїть 1 хв 10 с після 2 хв, Слон біжить без зупинок",)),
        Step("to the chart", ("Tab",) * 8, ("Графік руху", "ламана")),
        # Space on the chart runs the stop: the rest begun and ended, the
        # meetings, the finish with the averages.
        Step("stop heard", ("space",),
             ("Старт: 1 с показу = 1 хв руху", "Зайчик стоїть, x = 1000 м",
              "Слон наздогнав Зайчика", "Зайчик біжить далі", "Зайчик наздогнав Слона",
              "Фініш", "в середньому"),
             once=("Зайчик стоїть, x = 1000 м", "Зайчик біжить далі")),
        # The cursor at 1 min, the slope tool from there, the cursor at 2 min.
        Step("cursor", ("Right", "Right", "Right"), ("t = 1 хв: Зайчик 500 м, Слон 360 м",)),
        Step("slope button", ("shift+Tab",), ("Нахил і площа",)),
        Step("slope on", ("space",), ("Нахил: поставте курсор на другу точку",)),
        Step("slope read", ("Tab", "Right", "Right"),
             ("Від 1 хв до 2 хв: Зайчик Δx = 500 м, Δt = 1 хв, v = Δx/Δt = 500 м/хв",)),
        # The help, a text walked line by line from its top.
        Step("help", ("F1",), ("Текст довідки",)),
        Step("help's next line", ("Down",), ("Перше вікно програми",)),
        Step("help closed", ("Escape",), ("Велітра — перегони тварин",)),
        Step("race closed", ("alt+F4",), ("Велітра: шлях тваринки",)),
        Step("close mark", ("Tab",), ("Закрити",)),
        Step("animal box", ("Tab",), ("Виберіть тваринку",)),
        Step("open list", ("alt+Down",)),
        Step("next in list", ("Down",), ("Страус",), once=("Страус",)),
        Step("choose from list", ("Return",), ("v = 79.20 км/год",)),
        Step("unknown animal", ("ctrl+a", "x"), ("тваринку не вибрано",),
             once=("тваринку не вибрано",)),
        Step("more letters", ("y",), never=("тваринку не вибрано",)),
    ]


class KeyEcho:
    """Times from a key press, made through the X server's test extension,
    to the focused field holding its character, told over the accessibility
    bus."""

    def __init__(self, display):
        import pyatspi
        from gi.repository import GLib
        from Xlib.display import Display
        self.context = GLib.MainContext.default()
        self.display = Display(display)
        self.inserted = []  # (time.monotonic(), text)
        self.delays = []  # seconds, one a digit typed
        # Listening before the program starts, so its bridge sends these.
        pyatspi.Registry.registerEventListener(self._inserted, "object:text-changed:insert")

    def _inserted(self, event):
        self.inserted.append((time.monotonic(), event.any_data))

    def _receive(self):
        while self.context.pending():
            self.context.iteration(False)

    def type_digits(self, digits, gap=0.08):
        """Types the digits `gap` seconds apart, as a quick pupil does, and
        waits for each to reach the field, in order."""
        from Xlib import X, XK
        from Xlib.ext import xtest
        self._receive()
        self.inserted.clear()
        pressed = []
        for digit in digits:
            keycode = self.display.keysym_to_keycode(XK.string_to_keysym(digit))
            xtest.fake_input(self.display, X.KeyPress, keycode)
            self.display.sync()
            pressed.append(time.monotonic())
            xtest.fake_input(self.display, X.KeyRelease, keycode)
            self.display.sync()
            self._wait_receiving(gap)
        deadline = time.monotonic() + 30
        while len(self.inserted) < len(digits) and time.monotonic() < deadline:
            self._wait_receiving(0.002)
        typed = "".join(text for _, text in self.inserted)
        check(typed == digits, f"typed {digits!r}, the field got {typed!r}")
        for at, (shown, _) in zip(pressed, self.inserted):
            self.delays.append(shown - at)

    def _wait_receiving(self, seconds):
        until = time.monotonic() + seconds
        while True:
            self._receive()
            if time.monotonic() >= until:
                return
            time.sleep(0.001)


class HeardLesson(Lesson):
    def __init__(self, desktop, artifacts, reader, echo):
        super().__init__(desktop, artifacts)
        self.reader = reader
        self.echo = echo

    def step(self, step):
        since = time.time()
        if isinstance(step.keys, str):
            self.echo.type_digits(step.keys)
        else:
            self.desktop.keys(*step.keys)

        def in_order():
            transcript = " | ".join(text for _, text in self.reader.said(since))
            at = 0
            for phrase in step.heard:
                at = transcript.find(phrase, at)
                if at < 0:
                    return False
                at += len(phrase)
            return True
        try:
            wait_for(f"Orca to say {' … '.join(step.heard)}", in_order, timeout=60, interval=0.1)
        finally:
            self.reader.wait_quiet(quiet=0.7)
            said = [text for _, text in self.reader.said(since)]
            print(f"  {step.name}: {' | '.join(said)}")
        for phrase in step.once:
            times = sum(text.count(phrase) for text in said)
            check(times == 1, f"{step.name}: Orca said {phrase!r} {times} times")
        for phrase in step.never:
            check(not any(phrase in text for text in said), f"{step.name}: Orca said {phrase!r}")
        return said


def gauge_heard(said):
    return any(GAUGE_WORD in text for text in said)


def heard_lesson(lesson, version):
    wait_for("Orca to say the launcher's exit button",
             lambda: any("Вихід" in text for _, text in lesson.reader.said()), timeout=60)
    lesson.reader.wait_quiet()
    in_calculator = False
    for step in lesson_steps(version):
        said = lesson.step(step)
        if step.name == "launch":
            # The gauge is heard while the launcher is active; not after
            # the calculator is named.
            named = next(at for at, text in enumerate(said) if "Виберіть тваринку" in text)
            said = said[named:]
            in_calculator = True
            lesson.screenshot("calculator")
        if step.name == "about window":
            lesson.screenshot("about")
        check(not (in_calculator and gauge_heard(said)),
              f"{step.name}: the launcher's gauge was heard in the calculator: {said}")
    delays = lesson.echo.delays
    print("  key to character: " + ", ".join(f"{delay * 1000:.0f}" for delay in delays)
          + f" ms; longest {max(delays) * 1000:.0f} ms")
    check(max(delays) < HELD_KEY, f"a typed digit took {max(delays):.2f} s to reach its field")


def run_lesson(program, artifacts, version):
    shutil.rmtree(artifacts, ignore_errors=True)
    with Desktop(program, accessibility=True, window_manager=True) as desktop:
        reader = ScreenReader(desktop)
        reader.start()
        lesson = HeardLesson(desktop, artifacts, reader, KeyEcho(desktop.display))
        velitra = desktop.start([desktop.program], SDL_AUDIODRIVER="dummy",
                                **reader.environment())
        try:
            with screenshot_on_failure(lambda: lesson.screenshot("failure")):
                heard_lesson(lesson, version)
        finally:
            reader.stop()
            end_process_group(velitra)
            held = velitra.stderr.read().count("keyEventError")
            print(f"  keys whose screen reader answer timed out: {held}")


if __name__ == "__main__":
    sys.exit(run_heard(__doc__.splitlines()[0],
                       lambda arguments: run_lesson(arguments.program, arguments.artifacts,
                                                    arguments.version),
                       "--version"))
