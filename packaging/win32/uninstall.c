// SPDX-FileCopyrightText: 2026 Velitra contributors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// uninstall.exe in the install folder: the uninstaller the registry names
// (UninstallString, and QuietUninstallString with /S), which returns only
// when everything is removed, so that a deployment script can install again
// right after it.
//
// The removal itself is uninstall-files.exe beside it, an NSIS program
// (packaging/win32/uninstall.nsi). An NSIS program keeps its own file open
// while it runs, so it can neither delete nor move itself; NSIS's own
// uninstallers dodge that by starting a copy of themselves in the temporary
// folder and returning at once, before anything is removed. This program
// starts a copy too, but waits for it: it copies uninstall-files.exe into a folder of
// its own in the temporary folder, runs the copy on the install folder,
// waits for its end, deletes the copy and returns its exit code. A running
// program cannot be deleted, but it can be moved within its drive, and this
// one keeps no handle to its own file: the copy moves it out of the install
// folder before removing the folder (Windows deletes it at the next restart).
//
// Exit codes: the removal's (0 removed, 1 cancelled by the user), or 2 when
// it could not be started.
// windows.h first: sddl.h builds on what it defines.
// clang-format off
#include <windows.h>
#include <sddl.h>
#include <wchar.h>
// clang-format on

static const wchar_t removal_name[] = L"uninstall-files.exe";

static int fail(const wchar_t* what, const wchar_t* path, int quiet) {
    if (!quiet) {
        wchar_t text[2 * MAX_PATH + 128];
        _snwprintf(text, sizeof text / sizeof text[0], L"%ls\n%ls\n(код %lu)", what, path,
                   GetLastError());
        text[sizeof text / sizeof text[0] - 1] = 0;
        MessageBoxW(NULL, text, L"Велітра: видалення", MB_ICONSTOP | MB_OK);
    }
    return 2;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show) {
    (void)instance, (void)previous, (void)arguments, (void)show;
    // Silent as the NSIS programs are: with /S, a capital S, as one argument.
    int quiet = 0;
    int count = 0;
    wchar_t** given = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; given && i < count; ++i) {
        if (wcscmp(given[i], L"/S") == 0)
            quiet = 1;
    }

    wchar_t folder[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return fail(L"Невідомо, де лежить uninstall.exe.", L"", quiet);
    *wcsrchr(folder, L'\\') = 0;

    wchar_t removal[MAX_PATH];
    if (_snwprintf(removal, MAX_PATH, L"%ls\\%ls", folder, removal_name) >= MAX_PATH)
        return fail(L"Задовгий шлях:", folder, quiet);

    // A folder of its own in the temporary folder, for the copy, which only
    // the system and administrators may write to: the system's temporary
    // folder lets every user add files, and a DLL put beside the copy
    // would run with the administrator's rights.
    wchar_t temporary[MAX_PATH], work[MAX_PATH], copy[MAX_PATH];
    if (GetTempPathW(MAX_PATH, temporary) == 0)
        return fail(L"Немає тимчасової теки.", L"", quiet);
    SECURITY_ATTRIBUTES only_administrators = {.nLength = sizeof only_administrators};
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)", SDDL_REVISION_1,
            &only_administrators.lpSecurityDescriptor, NULL))
        return fail(L"Не вдалося задати права теки.", L"", quiet);
    for (unsigned attempt = 0;; ++attempt) {
        _snwprintf(work, MAX_PATH, L"%lsvelitra-uninstall-%lu-%u", temporary, GetCurrentProcessId(),
                   attempt);
        work[MAX_PATH - 1] = 0;
        if (CreateDirectoryW(work, &only_administrators))
            break;
        if (GetLastError() != ERROR_ALREADY_EXISTS || attempt == 100)
            return fail(L"Не вдалося створити теку:", work, quiet);
    }
    _snwprintf(copy, MAX_PATH, L"%ls\\%ls", work, removal_name);
    copy[MAX_PATH - 1] = 0;
    if (!CopyFileW(removal, copy, TRUE)) {
        int code = fail(L"Не вдалося скопіювати", removal, quiet);
        RemoveDirectoryW(work);
        return code;
    }

    // NSIS reads the install folder from /D=, which comes last and unquoted.
    wchar_t command[3 * MAX_PATH];
    _snwprintf(command, sizeof command / sizeof command[0], L"\"%ls\"%ls /D=%ls", copy,
               quiet ? L" /S" : L"", folder);
    command[sizeof command / sizeof command[0] - 1] = 0;
    STARTUPINFOW startup = {.cb = sizeof startup};
    PROCESS_INFORMATION process;
    DWORD code = 2;
    if (CreateProcessW(copy, command, NULL, NULL, FALSE, 0, NULL, work, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        fail(L"Не вдалося запустити", copy, quiet);
    }
    DeleteFileW(copy);
    RemoveDirectoryW(work);
    LocalFree(only_administrators.lpSecurityDescriptor);
    LocalFree(given);
    return (int)code;
}
