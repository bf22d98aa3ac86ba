; SPDX-FileCopyrightText: 2026 Velitra contributors
;
; SPDX-License-Identifier: GPL-2.0-or-later

; The removal, uninstall-files.exe in the install folder, built by
; tools/win32/make-installer.sh before the installer that carries it:
;   makensis -DVERSION=3.0 -DFILE_VERSION=3.0.0.0 -DREMOVE_FILES=remove.nsh
;     -DICON=velitra.ico -DOUTFILE=uninstall-files.exe uninstall.nsi
; REMOVE_FILES deletes each staged file, then each folder below the install
; folder, deepest first, if it is empty: whatever a teacher added stays.
;
; uninstall.exe (packaging/win32/uninstall.c), the uninstaller the registry
; names, runs a copy of this from the temporary folder on the install folder
; (/D=) and waits for its end. It is an ordinary NSIS program, not one made
; by WriteUninstaller, which would start yet another copy of itself and
; return at once. Last it moves uninstall.exe, which is still running and so
; cannot be deleted, out of the install folder into the temporary folder,
; where Windows deletes it at the next restart, and removes the folder.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "names.nsh"

Name "${PRODUCT}"
Caption "${PRODUCT}: видалення"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1058 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1058 "FileDescription" "${PRODUCT} ${VERSION}: видалення"
VIAddVersionKey /LANG=1058 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1058 "LegalCopyright" "© 2026 Velitra contributors, GPL-2.0-or-later"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Видалено"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Велітру видалено з комп'ютера."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Ukrainian"

; uninstall.exe names the install folder.
Function .onInit
  SetShellVarContext all
  StrCmp $INSTDIR "" 0 named
  MessageBox MB_ICONSTOP|MB_OK "Запустіть uninstall.exe з теки, куди встановлено ${PRODUCT}." /SD IDOK
  SetErrorLevel 2
  Quit
named:
  MessageBox MB_ICONQUESTION|MB_YESNO "Видалити Велітру з $INSTDIR?" /SD IDYES IDYES confirmed
  SetErrorLevel 1
  Quit
confirmed:
FunctionEnd

Section "Remove"
  !insertmacro RemoveStartMenuEntries
  !include "${REMOVE_FILES}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall-files.exe"
  ; uninstall.exe out of the folder, so that the folder can go now; should
  ; the temporary folder lie on another drive, the move fails and Windows
  ; deletes uninstall.exe and the folder at the next restart instead.
  GetTempFileName $0
  Delete "$0"
  ClearErrors
  Rename "$INSTDIR\uninstall.exe" "$0"
  IfErrors 0 moved
  Delete /REBOOTOK "$INSTDIR\uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"
  Goto done
moved:
  Delete /REBOOTOK "$0"
  RMDir "$INSTDIR"
done:
SectionEnd
