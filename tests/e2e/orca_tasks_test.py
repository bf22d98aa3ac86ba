#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""End to end: the tasks window from the keyboard, heard through the Orca screen reader.

The tasks window alone (--tasks) runs as orca_test.py runs the lesson: a
virtual X server with openbox and the accessibility bus, beside a real Orca
speaking Ukrainian to no speaker. A blind pupil opens it and hears what to
do, types the class code and their number, starts, hears the first task,
types an answer, hears each field with its name and what it holds whole
(the first Tab into the register number too), picks the unit with the arrows
and hears each unit picked, checks and hears the verdict; after a second wrong answer, the worked
solution; and so on through the ten, to the score and the result code at
the end. Where Orca cannot run, the test says why and is skipped.

Usage: orca_tasks_test.py --program build/bin/velitra --artifacts build/artifacts/orca-tasks
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, end_process_group, screenshot_on_failure, wait_for  # noqa: E402
from orca_test import HeardLesson, KeyEcho, Step  # noqa: E402
from screen_reader import ScreenReader, run_heard  # noqa: E402


TASKS_PER_SET = 10
# The task that compares two motions, which asks who of the two as well
# (who gets further, or who is faster): the fifth of a set.
WHO_OF_TWO = 5


def steps():
    # Pupil 3 of 7-А, typed on a Latin layout; the first task asks for metres.
    return [
        Step("class code", ("7", "minus", "A")),
        # Each field says its name, and what it holds whole, on the first Tab too.
        Step("register number", ("Tab",), ("Номер у журналі",)),
        Step("type the number", ("3",)),
        Step("class code again", ("shift+Tab",), ("Код класу", "7-A виділений"),
             once=("7-A",)),
        Step("register number again", ("Tab",), ("Номер у журналі", "3 виділений"),
             once=("3 виділений",)),
        Step("start", ("Return",), ("Задача 1 з 10.", "Відповідь дайте в метрах")),
        Step("type an answer", ("1", "2", "3")),
        Step("unit box", ("Tab",), ("Одиниця відповіді",)),
        Step("back to the answer", ("shift+Tab",), ("Відповідь", "123 виділений"),
             once=("123",)),
        Step("unit box again", ("Tab",), ("Одиниця відповіді",)),
        Step("first unit", ("Down",), ("Одиниця: метри",), once=("Одиниця: метри",)),
        Step("second unit", ("Down",), ("Одиниця: кілометри",), once=("Одиниця: кілометри",)),
        Step("back to metres", ("Up",), ("Одиниця: метри",), once=("Одиниця: метри",)),
        # Enter in the unit box checks; the task is not read again before
        # the verdict.
        Step("check", ("Return",),
             ("Відповідь", "123 виділений", "Неправильно. Спробуйте ще раз."),
             never=("Задача 1 з 10",)),
        Step("second wrong", ("4", "Return"), ("Неправильно.", "Дано:", "Відповідь:")),
        Step("next", ("Return",), ("Задача 2 з 10.",)),
    ]


def rest_of_the_set():
    """Tasks 2 to 10 answered wrong twice, as the first; the fifth asks who
    of two, so the box to pick one in comes first. At the end, the score and
    the result code are said."""
    heard = []
    for number in range(2, TASKS_PER_SET + 1):
        # Back in the answer, its one digit is said, then the verdict.
        first = (("Виберіть, хто з них",) if number == WHO_OF_TWO else
                 ("0 виділений", "Неправильно"))
        heard.append(Step(f"task {number}", ("0", "Tab", "Down", "Return"), first))
        if number == WHO_OF_TWO:
            heard.append(Step(f"task {number}'s animal", ("Down", "Return"),
                              ("0 виділений", "Неправильно")))
        heard.append(Step(f"task {number}, again", ("7", "7", "7", "7", "Return"),
                          ("Неправильно.", "Відповідь:")))
        after = (f"Задача {number + 1} з {TASKS_PER_SET}." if number < TASKS_PER_SET else
                 f"0 з першої спроби, 0 з другої, з {TASKS_PER_SET}")
        ending = () if number < TASKS_PER_SET else ("Спроба 1", "Код результату: ")
        heard.append(Step(f"after task {number}", ("Return",), (after,) + ending))
    return heard


def run_lesson(program, artifacts):
    shutil.rmtree(artifacts, ignore_errors=True)
    with Desktop(program, accessibility=True, window_manager=True) as desktop:
        reader = ScreenReader(desktop)
        reader.start()
        lesson = HeardLesson(desktop, artifacts, reader, KeyEcho(desktop.display))
        velitra = desktop.start([desktop.program, "--tasks"], SDL_AUDIODRIVER="dummy",
                                **reader.environment())
        try:
            with screenshot_on_failure(lambda: lesson.screenshot("failure")):
                # Opened, the window says what to do, then the first field.
                wait_for("Orca to say what to do and the first field",
                         lambda: "Введіть код класу й свій номер у журналі" in " ".join(
                             text for _, text in reader.said())
                         and any("Код класу" in text for _, text in reader.said()), timeout=60)
                reader.wait_quiet()
                for step in steps():
                    lesson.step(step)
                lesson.screenshot("second task")
                for step in rest_of_the_set():
                    lesson.step(step)
                lesson.screenshot("end")
        finally:
            reader.stop()
            end_process_group(velitra)


if __name__ == "__main__":
    sys.exit(run_heard(__doc__.splitlines()[0],
                       lambda arguments: run_lesson(arguments.program, arguments.artifacts)))
