#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Lists what a CTest run skipped, one item a line, from its JUnit report
(ctest --output-junit): tests that did not run, and the parts that tests which
did run skipped themselves (Qt Test's "SKIP   :" rows, a script's "SKIPPED"
line), each with its reason."""

import sys
import xml.etree.ElementTree as ElementTree


def skips(report):
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        name = case.get("name")
        output = (case.findtext("system-out") or "").splitlines()
        if case.get("status") == "notrun":
            reason = next((line.strip() for line in reversed(output) if line.strip()),
                          case.find("skipped").get("message") if case.find("skipped") is not None
                          else "not run")
            yield f"{name} ({reason})"
            continue
        for line in output:
            if line.startswith("SKIP   :"):
                yield f"{name}: {line[len('SKIP   :'):].strip()}"
            elif line.startswith("SKIPPED"):
                yield f"{name}: {line.strip()}"


if __name__ == "__main__":
    for item in skips(sys.argv[1]):
        print(item)
