# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Writes the files that name absolute paths of this install: the desktop
# entry (the program, and the data folder it has to be started in) and the
# man page (where the data, the sound module and the copyright lie). Run by
# the install, where CMAKE_INSTALL_PREFIX is the prefix the files will live
# under.

function(velitra_full_install_path relative_or_absolute result)
  if(IS_ABSOLUTE "${relative_or_absolute}")
    set(${result} "${relative_or_absolute}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${relative_or_absolute}" PARENT_SCOPE)
  endif()
endfunction()

velitra_full_install_path("${VELITRA_INSTALL_BINDIR}" program_dir)
velitra_full_install_path("${VELITRA_INSTALL_DATA_DIR}" VELITRA_DATA_DIR)
velitra_full_install_path("${VELITRA_INSTALL_SOUND_MODULE_DIR}" VELITRA_SOUND_MODULE_DIR)
velitra_full_install_path("${VELITRA_INSTALL_DOC_DIR}" VELITRA_DOC_DIR)
velitra_full_install_path("${VELITRA_INSTALL_APPLICATIONS_DIR}" applications_dir)
velitra_full_install_path("${VELITRA_INSTALL_MAN1_DIR}" man1_dir)
set(VELITRA_PROGRAM "${program_dir}/velitra")

configure_file("${VELITRA_DESKTOP_TEMPLATE}" "${VELITRA_STAGING}/${VELITRA_APP_ID}.desktop" @ONLY)
file(INSTALL "${VELITRA_STAGING}/${VELITRA_APP_ID}.desktop" DESTINATION "${applications_dir}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Manual pages are kept compressed to the utmost; -n leaves out the file's
# name and time, so the same page gives the same bytes.
configure_file("${VELITRA_MAN_TEMPLATE}" "${VELITRA_STAGING}/velitra.1" @ONLY)
execute_process(COMMAND gzip -9 -n -c "${VELITRA_STAGING}/velitra.1"
  OUTPUT_FILE "${VELITRA_STAGING}/velitra.1.gz"
  COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${VELITRA_STAGING}/velitra.1.gz" DESTINATION "${man1_dir}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
