// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Any bytes lying where an animal picture should be: the loader gives a
// picture or an error naming the file, and never crashes, hangs or leaks.

#include "DataFile.h"
#include "FuzzSupport.h"
#include "Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A pixmap needs the application object. It stays for the whole run and
    // is never destroyed: at exit Qt's own statics may already be gone.
    static QGuiApplication* const application = new QGuiApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    static const QString pictureName = QString::fromStdString(scratch.File("Голуб.bmp").string());
    {
        QFile file(pictureName);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        const QPixmap picture = velitra::LoadBitmapFile(pictureName);
        FUZZ_CHECK(!picture.isNull(), "a null picture was given as loaded");
    } catch (const velitra::DataFileError& error) {
        FUZZ_CHECK(QString::fromUtf8(error.what()).contains(pictureName),
                   std::string("the error does not name the file: ") + error.what());
    }
    return 0;
}
