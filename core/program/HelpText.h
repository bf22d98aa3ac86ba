// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The help window's text, in Ukrainian: what each window is for, every key,
// where the pictures and sounds are read from and how a teacher replaces them.
namespace velitra {

struct THelpSection {
    std::string Title;                   // UTF-8, the section's heading
    std::vector<std::string> Paragraphs; // UTF-8, each shown as a paragraph of its own
};

// The help's sections in reading order. `dataFolder` is the folder the
// program reads its pictures and sounds from as it runs (its working
// directory, as the system writes it), named in the text; empty leaves
// that sentence out.
std::vector<THelpSection> HelpSections(std::string_view dataFolder);

} // namespace velitra
