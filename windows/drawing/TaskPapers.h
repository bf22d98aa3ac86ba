// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "tasks/Tasks.h"

#include <QString>

namespace velitra {

// Writes the teacher's key or the pupils' worksheet as a PDF of A4 pages at
// `path`: its texts as text (selectable, searchable), in the font the
// program carries, with the generator's version on every page. Throws
// FileSaveError when the file cannot be written.
void WriteSheetPdf(const TSheet& sheet, const QString& path);

} // namespace velitra
