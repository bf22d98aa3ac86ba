#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""The teacher's guide as a browser shows it.

    guide_test.py --source docs/uk --built build/bin/guide
                  --builder tools/build-guide.py --artifacts build/artifacts/guide

Headless Chromium prints the built index.html to PDF (and takes a picture of
its top), both left in ARTIFACTS for a person to look at. Then, from what
Chromium really drew: every heading of guide.md is in the PDF's text, and
the PDF holds one picture for each <img> of the page, at each picture's own
size (a broken picture is drawn as an icon, or not at all). Every local link
of the page leads somewhere: its anchor exists, its file exists. The link
check and the builder are also tried on small broken pages, so that they are
seen to fail.
"""

import argparse
import html.parser
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

ARGS = None


class PageLinks(html.parser.HTMLParser):
    """The ids, the links (href) and the pictures (img src) of a page."""

    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []
        self.pictures = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if "id" in attributes:
            self.ids.add(attributes["id"])
        if tag == "a" and "href" in attributes:
            self.links.append(attributes["href"])
        if tag == "img":
            self.pictures.append(attributes.get("src", ""))


def read_page(page: pathlib.Path) -> PageLinks:
    links = PageLinks()
    links.feed(page.read_text(encoding="utf-8"))
    return links


def broken_links(page: pathlib.Path) -> list:
    """Each local link or picture of the page that leads nowhere, as text."""
    links = read_page(page)
    broken = []
    for target in links.links + links.pictures:
        parts = urllib.parse.urlsplit(target)
        if parts.scheme or parts.netloc:
            continue  # the guide works offline; an address elsewhere is not checked
        path = urllib.parse.unquote(parts.path)
        if path and not (page.parent / path).is_file():
            broken.append(f"{target}: no file {path}")
        fragment = urllib.parse.unquote(parts.fragment)
        if fragment and not path and fragment not in links.ids:
            broken.append(f"{target}: no anchor {fragment}")
    return broken


def png_size(path: pathlib.Path) -> tuple:
    """Width and height of a PNG file; (0, 0) for no file or no PNG."""
    header = path.read_bytes()[:24] if path.is_file() else b""
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return (0, 0)
    return struct.unpack(">II", header[16:24])


def headings(markdown: str) -> list:
    """The text of every heading, as a reader sees it, code fences skipped."""
    found = []
    fenced = False
    for line in markdown.splitlines():
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced and re.match(r"#{1,6} ", line):
            text = line.lstrip("#").strip()
            found.append(re.sub(r"[`*]", "", text))
    return found


def squeezed(text: str) -> str:
    return re.sub(r"\s+", " ", text).strip()


def chromium(*arguments: str) -> None:
    with tempfile.TemporaryDirectory() as profile:
        subprocess.run(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             f"--user-data-dir={profile}", *arguments],
            check=True, capture_output=True, timeout=120)


class RenderedGuide(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = ARGS.built / "index.html"
        ARGS.artifacts.mkdir(parents=True, exist_ok=True)
        cls.pdf = ARGS.artifacts / "guide.pdf"
        cls.pdf.unlink(missing_ok=True)
        url = cls.page.resolve().as_uri()
        chromium("--no-pdf-header-footer", f"--print-to-pdf={cls.pdf}", url)
        chromium("--hide-scrollbars", "--window-size=1000,2000",
                 f"--screenshot={ARGS.artifacts / 'guide-top.png'}", url)
        cls.text = subprocess.run(["pdftotext", "-enc", "UTF-8", str(cls.pdf), "-"],
                                  check=True, capture_output=True, text=True).stdout

    def test_every_heading_is_drawn(self):
        source = (ARGS.source / "guide.md").read_text(encoding="utf-8")
        titles = headings(source)
        self.assertGreater(len(titles), 10)
        drawn = squeezed(self.text)
        missing = [title for title in titles if squeezed(title) not in drawn]
        self.assertEqual(missing, [])

    def test_no_markdown_is_left_in_what_is_drawn(self):
        # A marker that the converter did not take (a missing extension, a
        # picture or link mistyped) is printed as it stands.
        markers = ["[TOC]", "](", "**", "```", "<kbd>", "{:"]
        self.assertEqual([marker for marker in markers if marker in self.text], [])

    def test_every_picture_is_drawn_at_its_size(self):
        pictures = read_page(self.page).pictures
        self.assertGreater(len(pictures), 0)
        expected = sorted(png_size(self.page.parent / src) for src in pictures)
        listing = subprocess.run(["pdfimages", "-list", str(self.pdf)],
                                 check=True, capture_output=True, text=True).stdout
        # Rows after the two header lines: page num type width height ...;
        # a picture's soft mask (its transparency) is listed as a row of its own.
        drawn = sorted((int(row.split()[3]), int(row.split()[4]))
                       for row in listing.splitlines()[2:]
                       if row.split()[2] == "image")
        self.assertEqual(drawn, expected)

    def test_every_local_link_leads_somewhere(self):
        self.assertEqual(broken_links(self.page), [])


class BrokenPages(unittest.TestCase):
    """The checks themselves, on small pages that are wrong in one way each."""

    def test_link_check_finds_what_is_missing(self):
        cases = [
            ("good", '<h2 id="a">A</h2><a href="#a">a</a><img src="p.png">', []),
            ("missing anchor", '<h2 id="a">A</h2><a href="#b">b</a>', ["#b: no anchor b"]),
            ("missing picture", '<img src="images/gone.png">',
             ["images/gone.png: no file images/gone.png"]),
            ("missing page", '<a href="other.html#a">o</a>',
             ["other.html#a: no file other.html"]),
            ("address elsewhere", '<a href="https://example.invalid/#x">x</a>', []),
        ]
        for name, body, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                page = pathlib.Path(folder) / "index.html"
                page.write_text(f"<!DOCTYPE html><html><body>{body}</body></html>",
                                encoding="utf-8")
                (pathlib.Path(folder) / "p.png").write_bytes(b"")
                self.assertEqual(broken_links(page), expected)

    def test_builder_refuses_a_missing_picture(self):
        with tempfile.TemporaryDirectory() as folder:
            source = pathlib.Path(folder) / "uk"
            (source / "images").mkdir(parents=True)
            (source / "style.css").write_text("", encoding="utf-8")
            (source / "guide.md").write_text("# Посібник\n\n![Калькулятор](images/calculator.png)\n",
                                             encoding="utf-8")
            built = subprocess.run(
                ["/usr/bin/python3", str(ARGS.builder), str(source), str(pathlib.Path(folder) / "out")],
                capture_output=True, text=True)
            self.assertNotEqual(built.returncode, 0)
            self.assertIn("images/calculator.png", built.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", type=pathlib.Path, required=True)
    parser.add_argument("--built", type=pathlib.Path, required=True)
    parser.add_argument("--builder", type=pathlib.Path, required=True)
    parser.add_argument("--artifacts", type=pathlib.Path, required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v", *rest])
