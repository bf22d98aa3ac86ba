// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QWidget>

namespace velitra {

// Tells Qt how the program's own kinds of controls read to a screen reader:
// a plain top-level widget is a window (not a filler), an editable combo box
// keeps its name whatever text is typed into it, a one-line field's text is
// one run of attributes (see TLineEditAccessible), a built-in picture is an
// image named by what it shows, the loading gauge a progress bar, a named
// panel one text holding all it shows, a decoration and an announcer as
// below.
// Called once, by the application object.
void InstallAccessibility();

// A line no one sees that screen readers read aloud each time it is given a
// message, as a notification does.
//
// A workaround for Qt 6.4: its AT-SPI bridge sends a changed name or
// description only as a bare "changed", dropping the new text, so screen
// readers do not speak it, while a notification that appears is read at once
// with its name. Qt 6.8 brings the announcement event made for this
// (QAccessibleAnnouncementEvent, sent with QAccessible::updateAccessibility);
// on a Qt that has it, send that from the window instead, and remove this
// class and its entry in InstallAccessibility's factory.
class TAnnouncer : public QWidget {
    Q_OBJECT

  public:
    explicit TAnnouncer(QWidget* parent);

    // Reads `message` out, even when it is the same as the last one, once
    // the event being handled is over.
    void Announce(const QString& message);
};

} // namespace velitra
