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

// The full path Windows itself makes of a name, with the prefix that lifts
// the 260-character limit on a long one (a school's deep network folder);
// empty when the name is none. Windows turns a device's name (NUL, CON,
// COM1, in any folder and with any extension) into "\\.\NAME", which is
// kept as it is, so that it is told apart before it is opened.
std::wstring FullPath(const std::string& fileName) {
    const std::wstring name = Wide(fileName);
    if (name.empty()) {
        return {};
    }
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return {};
        }
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.size() < MAX_PATH || full.starts_with(LR"(\\?\)") || full.starts_with(LR"(\\.\)")) {
        return full;
    }
    if (full.starts_with(LR"(\\)")) {
        return LR"(\\?\UNC\)" + full.substr(2); // \\server\share\... on the network
    }
    return LR"(\\?\)" + full;
}

bool IsDevicePath(const std::wstring& path) {
    return path.starts_with(LR"(\\.\)");
}

// What an open handle is: a disk file or folder, followed through any
// symbolic link as it was opened, or something else (a pipe, a console).
Status LookAt(HANDLE handle) {
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        return {Kind::Other, 0, {}};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        return Failed(GetLastError());
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {Kind::Folder, 0, {}};
    }
    return {Kind::Ordinary, Bytes(information.nFileSizeHigh, information.nFileSizeLow), {}};
}

WriteFailure WriteFailed(DWORD error) {
    switch (error) {
    // A user's quota used up is a full disk too, as Windows tells it.
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {WriteProblem::NoSpace, {}};
    case ERROR_ACCESS_DENIED:
        return {WriteProblem::NoPermission, {}};
    case ERROR_WRITE_PROTECT:
        return {WriteProblem::ReadOnlyDisk, {}};
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return {WriteProblem::NoFolder, {}};
    case ERROR_FILENAME_EXCED_RANGE:
        return {WriteProblem::NameTooLong, {}};
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NO_UNICODE_TRANSLATION:
        return {WriteProblem::BadName, {}};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return {WriteProblem::Busy, {}};
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
        return {WriteProblem::DeviceFailed, {}};
    case ERROR_FILE_TOO_LARGE:
        return {WriteProblem::TooLarge, {}};
    default:
        return {WriteProblem::Other, "Windows error " + std::to_string(error)};
    }
}

// Writes all the bytes, however many calls the system takes for them.
// Gives ERROR_SUCCESS or the error.
DWORD WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD wanted = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), wanted, &written, nullptr)) {
            return GetLastError();
        }
        bytes.remove_prefix(written);
    }
    return ERROR_SUCCESS;
}

// A new file beside `path` (a full path) that no other program has opened:
// its path and handle, or the error. The name is short whatever the
// file's, so a name near the system's longest still saves.
struct NewFile {
    std::wstring path;
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
};
NewFile CreateBeside(const std::wstring& path) {
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
    // Tried under new names until one is free; a name taken means another
    // save's file lies there at this moment.
    constexpr int kNamesTried = 100;
    static unsigned long saves = 0;
    NewFile file;
    for (int tried = 0; tried < kNamesTried; ++tried) {
        file.path = folder + L".velitra-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++saves) + L".part";
        file.handle = CreateFileW(file.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file.handle != INVALID_HANDLE_VALUE) {
            return file;
        }
        file.error = GetLastError();
        if (file.error != ERROR_FILE_EXISTS && file.error != ERROR_ALREADY_EXISTS) {
            return file;
        }
    }
    return file;
}

// Whether another program holds the file open so that it may not be
// replaced (a spreadsheet with the table open): Windows tells that only as
// "access denied" when the name is moved over it.
bool HeldByAnother(const std::wstring& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(handle);
    return false;
}

} // namespace

// Opened without asking to read or write, which acts on nothing, and only
// when the name is no device's: what it is then comes from the opened file,
// as it does after the open for reading. A symbolic link is followed, as it
// is on Linux.
Status LookUp(const std::string& fileName) {
    const std::wstring path = FullPath(fileName);
    if (path.empty()) {
        return Failed(ERROR_INVALID_NAME);
    }
    if (IsDevicePath(path)) {
        return {Kind::Other, 0, {}};
    }
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Failed(GetLastError());
    }
    const Status status = LookAt(handle);
    CloseHandle(handle);
    return status;
}

// Shared with other readers and writers, so a teacher's editor that holds
// the file open does not keep the lesson from reading it.
ReadOnlyFile::ReadOnlyFile(const std::string& fileName)
    : handle_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)) {
    const std::wstring path = FullPath(fileName);
    if (path.empty() || IsDevicePath(path)) {
        openFailure_ = path.empty() ? ReasonFor(ERROR_INVALID_NAME) : "it is not an ordinary file";
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (Handle(handle_) == INVALID_HANDLE_VALUE) {
        openFailure_ = ReasonFor(GetLastError());
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    if (Handle(handle_) != INVALID_HANDLE_VALUE) {
        CloseHandle(Handle(handle_));
    }
}

// A named pipe or a character device put in the file's place since LookUp
// is no disk file.
Status ReadOnlyFile::Look() const {
    return LookAt(Handle(handle_));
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

// A device's name (NUL, CON, COM1) is refused before it is opened, as is a
// folder or a pipe that has the name.
WriteFailure ReplaceWhole(const std::string& fileName, std::string_view bytes) {
    const std::wstring path = FullPath(fileName);
    if (path.empty()) {
        return WriteFailed(ERROR_INVALID_NAME);
    }
    if (IsDevicePath(path)) {
        return {WriteProblem::NotOrdinary, {}};
    }
    const Status existing = LookUp(fileName);
    if (existing.failure.empty() && existing.kind == Kind::Folder) {
        return {WriteProblem::Folder, {}};
    }
    if (existing.failure.empty() && existing.kind == Kind::Other) {
        return {WriteProblem::NotOrdinary, {}};
    }
    const NewFile file = CreateBeside(path);
    if (file.handle == INVALID_HANDLE_VALUE) {
        return WriteFailed(file.error);
    }
    DWORD error = WriteAll(file.handle, bytes);
    // On the disk before the name moves: a full disk or a failing disk may
    // only be told when the data are flushed.
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file.handle)) {
        error = GetLastError();
    }
    if (!CloseHandle(file.handle) && error == ERROR_SUCCESS) {
        error = GetLastError();
    }
    if (error == ERROR_SUCCESS &&
        !MoveFileExW(file.path.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
        if (error == ERROR_ACCESS_DENIED && HeldByAnother(path)) {
            error = ERROR_SHARING_VIOLATION;
        }
    }
    if (error != ERROR_SUCCESS) {
        DeleteFileW(file.path.c_str());
        return WriteFailed(error);
    }
    return {};
}

// Written with WriteFile, never through the C library's text mode, which
// would turn every line feed in a PDF into CR LF.
WriteFailure WriteStandardOutput(std::string_view bytes) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        return {WriteProblem::Other, "the program has no standard output"};
    }
    if (const DWORD error = WriteAll(output, bytes); error != ERROR_SUCCESS) {
        return WriteFailed(error);
    }
    if (GetFileType(output) == FILE_TYPE_DISK && !FlushFileBuffers(output)) {
        return WriteFailed(GetLastError());
    }
    return {};
}

} // namespace velitra::file_system
