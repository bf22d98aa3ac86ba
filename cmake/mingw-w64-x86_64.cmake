# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (GCC, posix
# threads, which Qt's std::thread and std::mutex need). Used to build Qt for
# Windows (tools/make-windows.sh) and the program's core without Qt; the
# program itself is configured with Qt's own qt.toolchain.cmake, which chains
# to this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELITRA_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VELITRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELITRA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELITRA_MINGW_TRIPLET}-windres)

# Libraries and headers come only from the Windows side; programs (moc, rcc,
# the host tools) only from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VELITRA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
