; SPDX-FileCopyrightText: 2026 Velitra contributors
;
; SPDX-License-Identifier: GPL-2.0-or-later

; The names the installer (velitra.nsi) and the removal (uninstall.nsi)
; share: what one makes, the other removes.

!define PRODUCT "Велітра"
; The second Start-menu entry, which opens the race straight away.
!define RACE_ENTRY "Велітра — перегони"
; The third, which opens the tasks straight away.
!define TASKS_ENTRY "Велітра — задачі"
; The teacher's window (the key, the worksheets, the pupils' results),
; which no pupil's window opens.
!define TEACHER_ENTRY "Велітра — для вчителя"
; The fourth, the teacher's guide, opened in the browser, under the name
; the help window's button gives it.
!define GUIDE_ENTRY "Посібник учителя"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ua.velitra.Velitra"
; The Windows Installer package's mark (packaging/win32/velitra.wxs): the
; install folder of the MSI, when that is installed.
!define MSI_MARK_KEY "Software\ua.velitra.Velitra"
!define MSI_MARK_VALUE "MsiInstallLocation"

; Each Start-menu entry's file, under $SMPROGRAMS.
!macro RemoveStartMenuEntries
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${RACE_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${TASKS_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${TEACHER_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${GUIDE_ENTRY}.lnk"
!macroend
