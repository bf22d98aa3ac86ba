// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Default options of the AddressSanitizer runtime, compiled into every
// executable built with sanitizers. ASAN_OPTIONS given at run time still
// override them.
//
// intercept_tls_get_addr=0: the sanitizer runtimes of Debian 12 (GCC 12's
// libsanitizer, clang 14's compiler-rt) find the bounds of a library's
// dynamic thread-local block by reading the header glibc 2.19 put in front of
// it, whenever the block starts 16 bytes past a page boundary. glibc 2.36
// takes such blocks from the sanitizer's own malloc instead, so the runtime
// reads the sanitizer's chunk header as the block's bounds, and
// LeakSanitizer's scan at exit dies ("Tracer caught signal 11" after a
// nonsense "DTLS" range). Qt's JPEG reader brings such a block (libjpeg's),
// and whether a run hits it depends only on where the heap happens to put it
// (google/sanitizers issue 1322). Without the interception the block is an
// ordinary heap chunk, which LeakSanitizer scans like any other: leak
// detection stays whole.
//
// This can go once the runtime asks its allocator for the block's bounds,
// as compiler-rt does from LLVM 17 on.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
