#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""The banner keeps its drawn title, "Велітра" and the version; the version
in it must be the project's, which the about window, the metainfo and the
package take.

Usage: banner_version_test.py BANNER_SVG VERSION
"""

import sys
import xml.etree.ElementTree as ElementTree

banner, version = sys.argv[1:3]
texts = ["".join(element.itertext()).strip()
         for element in ElementTree.parse(banner).iter("{http://www.w3.org/2000/svg}text")]
title = f"Велітра {version}"
if title not in texts:
    sys.exit(f"FAIL: {banner} draws no \"{title}\"; its texts are {texts}")
print(f"{banner} draws \"{title}\"")
