; SPDX-FileCopyrightText: 2026 Velitra contributors
;
; SPDX-License-Identifier: GPL-2.0-or-later

; The Windows installer, built by tools/make-windows.sh:
;   makensis -DVERSION=3.0 -DFILE_VERSION=3.0.0.0 -DINSTALL_FILES=install.nsh
;     -DREMOVE_FILES=remove.nsh -DNOTICE=NOTICE.txt -DICON=velitra.ico
;     -DOUTFILE=setup.exe velitra.nsi
; (tools/win32/make-installer.sh, which writes both lists from the staged
; files). INSTALL_FILES puts each file in its folder, in sorted order;
; REMOVE_FILES deletes each of them, then each folder below the install
; folder, deepest first, so the uninstaller removes exactly those.
; Installs for every user of the computer (a school's shared machines) into
; Program Files, with Start-menu entries that start the program in its own
; folder, where its pictures and sounds lie, one that opens the teacher's
; guide, and an entry in Apps & features. /S installs and
; uninstalls without questions. Installing over an earlier version runs its
; uninstaller first, silently, into the same folder, so that a file the new
; version no longer has does not stay behind.

Unicode true
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define PRODUCT "Велітра"
; The second Start-menu entry, which opens the race straight away.
!define RACE_ENTRY "Велітра — перегони"
; The third, which opens the tasks straight away.
!define TASKS_ENTRY "Велітра — задачі"
; The teacher's window (the key, the worksheets), which no pupil's window opens.
!define TEACHER_ENTRY "Велітра — для вчителя"
; The fourth, the teacher's guide, opened in the browser, under the name
; the help window's button gives it.
!define GUIDE_ENTRY "Посібник учителя"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ua.velitra.Velitra"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An upgrade goes where the earlier version is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1058 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1058 "FileDescription" "${PRODUCT} ${VERSION}: встановлення"
VIAddVersionKey /LANG=1058 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1058 "LegalCopyright" "© 2026 Velitra contributors, GPL-2.0-or-later"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${NOTICE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Ukrainian"

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; The earlier version's own uninstaller, run silently where it lies (_?=),
; so that the installer waits for it; run so, it cannot remove itself.
Function RemoveEarlierVersion
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 "" done
  IfFileExists "$0\uninstall.exe" 0 done
  DetailPrint "Видалення попередньої версії з $0"
  ClearErrors
  ExecWait '"$0\uninstall.exe" /S _?=$0' $1
  IfErrors failed
  IntCmp $1 0 removed failed failed
removed:
  Delete "$0\uninstall.exe"
  RMDir "$0"
  Goto done
failed:
  MessageBox MB_ICONSTOP|MB_OK "Не вдалося видалити попередню версію з $0 (код $1)." /SD IDOK
  SetErrorLevel 2
  Quit
done:
FunctionEnd

Section "Install"
  Call RemoveEarlierVersion
  !include "${INSTALL_FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The working folder of each entry is the install folder, which holds
  ; the pictures and sounds.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velitra.exe" "" "$INSTDIR\velitra.exe" 0
  CreateShortcut "$SMPROGRAMS\${RACE_ENTRY}.lnk" "$INSTDIR\velitra.exe" "--race" \
    "$INSTDIR\velitra.exe" 0
  CreateShortcut "$SMPROGRAMS\${TASKS_ENTRY}.lnk" "$INSTDIR\velitra.exe" "--tasks" \
    "$INSTDIR\velitra.exe" 0
  CreateShortcut "$SMPROGRAMS\${TEACHER_ENTRY}.lnk" "$INSTDIR\velitra.exe" "--teacher" \
    "$INSTDIR\velitra.exe" 0
  CreateShortcut "$SMPROGRAMS\${GUIDE_ENTRY}.lnk" "$INSTDIR\guide\index.html"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Velitra contributors"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velitra.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Every file the installer put there, then the folders it made, if they
; are empty (RMDir without /r): whatever a teacher added stays.
Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${RACE_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${TASKS_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${TEACHER_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${GUIDE_ENTRY}.lnk"
  !include "${REMOVE_FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
