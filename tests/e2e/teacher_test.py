#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""End to end: a pupil's ten tasks and the teacher's check of their result code.

Pupil 3 of class 7-А opens the tasks window (--tasks) under a window manager
and works every task from the keyboard alone, as a pupil who gets each one
wrong twice: the answer, Tab to the unit, an arrow, Enter; the animal's box
when the program asks for it; after the worked solution, Enter on "Далі".
The result code at the end is read over the accessibility bus, as a screen
reader reads it. The teacher's command line (--check-results) reads that code
back as pupil 3's first attempt with every task wrong and writes the results
file; the teacher's window (--teacher) opens alone, and the pupil's window
offers no key.

Usage: teacher_test.py --program build/bin/velitra --artifacts build/artifacts/teacher
"""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import (Desktop, check, end_process_group, run_main,  # noqa: E402
                     screenshot_on_failure, wait_for)
from lesson_test import Lesson  # noqa: E402

TASKS = "Велітра — задачі"
TEACHER = "Велітра — для вчителя"
TASKS_PER_SET = 10
WAIT = 30
# Typed on a Latin layout: the program takes the Latin "A" for the Cyrillic one.
TYPED_CLASS = "7-A"
CLASS = "7-А"


class TasksLesson(Lesson):
    def feedback(self):
        def found():
            window = self.windows.window(TASKS)
            if window is None:
                return None
            return self.windows.atspi.findDescendant(
                window, lambda node: node is not None and node.name == "Перевірка й розв’язання")
        node = wait_for("the verdict's box", found, WAIT)
        return self.windows.typed_text(node)

    def wait_feedback(self, what, test):
        """Waits until the verdict's box holds what passes the test; gives it."""
        return wait_for(what, lambda: (lambda text: text if test(text) else None)(self.feedback()),
                        WAIT)

    def label_starting(self, window_name, start):
        def found():
            window = self.windows.window(window_name)
            if window is None:
                return None
            return self.windows.atspi.findDescendant(
                window, lambda node: node is not None and node.getRoleName() == "label"
                and node.name.startswith(start))
        return wait_for(f"a label starting {start!r}", found, WAIT)


def work_the_tasks(desktop, lesson):
    """Every task answered wrong twice from the keyboard; the solution, then on."""
    for number in range(1, TASKS_PER_SET + 1):
        lesson.label_starting(TASKS, f"Задача {number} з {TASKS_PER_SET}")
        desktop.type_text("0")
        desktop.keys("Tab", "Down", "Return")
        said = lesson.wait_feedback(f"task {number} checked",
                                    lambda text: text.startswith(("Неправильно",
                                                                  "Виберіть, хто з них")))
        if said.startswith("Виберіть, хто з них"):
            # The focus is on the animal's box now: an arrow picks one, Enter checks.
            desktop.keys("Down", "Return")
            lesson.wait_feedback(f"task {number} checked with its animal",
                                 lambda text: text.startswith("Неправильно"))
        # The answer field has the focus again, its text selected.
        desktop.type_text("0")
        desktop.keys("Return")
        lesson.wait_feedback(f"task {number}'s solution",
                             lambda text: "Відповідь: " in text)
        if number == 1:
            lesson.screenshot("solution")
        desktop.keys("Return")  # on "Далі"


def run_lesson(program, artifacts):
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    with Desktop(program, accessibility=True, window_manager=True) as desktop:
        lesson = TasksLesson(desktop, artifacts)
        tasks = desktop.start([desktop.program, "--tasks"], SDL_AUDIODRIVER="dummy")
        try:
            with screenshot_on_failure(lambda: lesson.screenshot("failure")):
                print("The pupil's tasks window: no key in it")
                lesson.control(TASKS, "push button", "Почати")
                window = lesson.windows.window(TASKS)
                check(lesson.windows.find(window, "push button", "Ключ для вчителя…") is None,
                      "the pupil's window offers the teacher's key")
                print("Pupil 3 of 7-А: the code, Tab, the number, Enter")
                desktop.type_text(TYPED_CLASS)
                desktop.keys("Tab")
                desktop.type_text("3")
                desktop.keys("Return")
                work_the_tasks(desktop, lesson)
                score = lesson.label_starting(TASKS, "0 з першої спроби")
                check(score.name == f"0 з першої спроби, 0 з другої, з {TASKS_PER_SET}",
                      f"the score reads {score.name!r}")
                said = lesson.label_starting(TASKS, "Код результату: ").name
                lesson.screenshot("end")
                found = re.match(r"Код результату: (\w{3}-\w{3}-\w{4})\. ", said)
                check(found is not None, f"no result code in {said!r}")
                code = found.group(1)
                print(f"  the pupil's code: {code}")
        finally:
            end_process_group(tasks)

        print("The teacher checks it from a terminal")
        codes = os.path.join(artifacts, "коди.txt")
        results = os.path.join(artifacts, "результати.csv")
        with open(codes, "w", encoding="utf-8") as file:
            file.write(f"3 {code}\n4 {code}\n")
        checked = subprocess.run(
            [desktop.program, "--check-results", CLASS, "--codes", codes, "--output", results],
            cwd=desktop.folder, env=desktop.environment(), capture_output=True, text=True,
            timeout=WAIT)
        check(checked.returncode == 0, f"exit code {checked.returncode}: {checked.stderr}")
        wrong = ", ".join(f"{task} ні" for task in range(1, TASKS_PER_SET + 1))
        expected = [f"№ 3: спроба 1, 0 з першої спроби, 0 з другої, з {TASKS_PER_SET}. {wrong}",
                    "Рядок 2 (№ 4): Це код учня № 3",
                    "Прочитано кодів: 1 з 2 рядків."]
        check(checked.stdout.splitlines() == expected, f"it said {checked.stdout!r}")
        with open(results, "rb") as file:
            rows = file.read().decode("utf-8-sig").split("\r\n")
        # The number, each task, the tries, the score, the attempt; then the
        # generator's version and no problem.
        fields = rows[1].split(";")
        check(fields[:TASKS_PER_SET + 5] == ["3"] + ["ні"] * TASKS_PER_SET + ["0", "0", "0", "1"]
              and fields[-1] == "", f"the results file's row reads {rows[1]!r}")

        print("The teacher's window opens alone")
        teacher = desktop.start([desktop.program, "--teacher"], SDL_AUDIODRIVER="dummy")
        try:
            with screenshot_on_failure(lambda: lesson.screenshot("failure")):
                lesson.control(TEACHER, "push button", "Ключ для вчителя…")
                lesson.control(TEACHER, "push button", "Перевірити коди")
                lesson.screenshot("teacher")
        finally:
            end_process_group(teacher)


if __name__ == "__main__":
    sys.exit(run_main(__doc__.splitlines()[0],
                      lambda arguments: run_lesson(arguments.program, arguments.artifacts)))
