// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "FileSystem.h"
#include "Wide.h"

#include <windows.h>

namespace velitra::file_system {
namespace {

using win32::Wide;

std::string ReasonFor(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_NO_UNICODE_TRANSLATION:
        return "no such file";
    case ERROR_ACCESS_DENIED:
        return "the file cannot be read (no permission)";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "the file cannot be read (another program holds it)";
    default:
        return "the file cannot be read (Windows error " + std::to_string(error) + ")";
    }
}

Status Failed(DWORD error) {
    return {Kind::Other, 0, ReasonFor(error)};
}

std::uintmax_t Bytes(DWORD high, DWORD low) {
    return (static_cast<std::uintmax_t>(high) << 32U) | low;
}

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

Status LookUp(const std::string& fileName) {
    const std::wstring name = Wide(fileName);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (name.empty()) {
        return Failed(ERROR_INVALID_NAME);
    }
    if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        // A device name (NUL, CON, COM1...) has no file attributes to give.
        return error == ERROR_BAD_DEV_TYPE ? Status{Kind::Other, 0, {}} : Failed(error);
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {Kind::Folder, 0, {}};
    }
    // A device (CON, COM1, ...) answers with the device attribute or none of
    // a disk file's.
    const Kind kind =
        (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0 ? Kind::Other : Kind::Ordinary;
    return {kind, Bytes(data.nFileSizeHigh, data.nFileSizeLow), {}};
}

// Shared with other readers and writers, so a teacher's editor that holds
// the file open does not keep the lesson from reading it.
ReadOnlyFile::ReadOnlyFile(const std::string& fileName)
    : handle_(reinterpret_cast<std::intptr_t>(
          CreateFileW(Wide(fileName).c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr))) {
    if (Handle(handle_) == INVALID_HANDLE_VALUE) {
        openFailure_ = ReasonFor(GetLastError());
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    if (Handle(handle_) != INVALID_HANDLE_VALUE) {
        CloseHandle(Handle(handle_));
    }
}

Status ReadOnlyFile::Look() const {
    // A named pipe or a character device put in the file's place since
    // LookUp is no disk file.
    if (GetFileType(Handle(handle_)) != FILE_TYPE_DISK) {
        return {Kind::Other, 0, {}};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(Handle(handle_), &information)) {
        return Failed(GetLastError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {Kind::Folder, 0, {}};
    }
    return {Kind::Ordinary, Bytes(information.nFileSizeHigh, information.nFileSizeLow), {}};
}

std::size_t ReadOnlyFile::Read(unsigned char* into, std::size_t count, std::string& failure) {
    // One call reads at most 4 GB; data files are far smaller.
    const DWORD wanted = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
    DWORD got = 0;
    if (!ReadFile(Handle(handle_), into, wanted, &got, nullptr)) {
        failure = ReasonFor(GetLastError());
        return 0;
    }
    return got;
}

} // namespace velitra::file_system
