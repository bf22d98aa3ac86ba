; SPDX-FileCopyrightText: 2026 Velitra contributors
;
; SPDX-License-Identifier: GPL-2.0-or-later

; The Windows installer, built by tools/make-windows.sh:
;   makensis -DVERSION=3.0 -DFILE_VERSION=3.0.0.0 -DINSTALL_FILES=install.nsh
;     -DUNINSTALLER=uninstall.exe -DREMOVAL=uninstall-files.exe
;     -DNOTICE=NOTICE.txt -DICON=velitra.ico -DOUTFILE=setup.exe velitra.nsi
; (tools/win32/make-installer.sh, which writes the list from the staged
; files and builds the uninstaller first: uninstall.exe from uninstall.c,
; which waits for the removal uninstall-files.exe, from uninstall.nsi).
; INSTALL_FILES puts each file in its folder, in sorted order; the removal
; deletes exactly those.
; Installs for every user of the computer (a school's shared machines) into
; Program Files, with Start-menu entries that start the program in its own
; folder, where its pictures and sounds lie, one that opens the teacher's
; guide, and an entry in Apps & features. /S installs and
; uninstalls without questions. Installing over an earlier version runs its
; uninstaller first, silently, into the same folder, so that a file the new
; version no longer has does not stay behind. It refuses to install where the
; Windows Installer package (the MSI) is installed: both would own the same
; folder and Start-menu entries.

Unicode true
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "names.nsh"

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
!insertmacro MUI_PAGE_LICENSE "${NOTICE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Ukrainian"

Function .onInit
  SetShellVarContext all
  ReadRegStr $0 HKLM "${MSI_MARK_KEY}" "${MSI_MARK_VALUE}"
  StrCmp $0 "" no_msi
  MessageBox MB_ICONSTOP|MB_OK "Велітру вже встановлено з пакета MSI (velitra-….msi) у $0. Спершу видаліть її: Програми й можливості або msiexec /x velitra-….msi /qn, потім запустіть цей встановлювач." /SD IDOK
  SetErrorLevel 3
  Quit
no_msi:
FunctionEnd

; The earlier version's own uninstaller, run silently, waited for. Up to 3.0
; that was NSIS's own uninstaller, which waits only when told its folder
; (_?=) and then cannot remove itself; a later one waits anyway, takes
; itself out of the folder and ignores _?=.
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
  SetOutPath "$INSTDIR"
  File "/oname=uninstall.exe" "${UNINSTALLER}"
  File "/oname=uninstall-files.exe" "${REMOVAL}"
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
