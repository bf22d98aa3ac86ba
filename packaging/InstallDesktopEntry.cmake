# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Writes the desktop entry with the absolute paths of this install: the
# program, and the data folder it has to be started in. Run by the install,
# where CMAKE_INSTALL_PREFIX is the prefix the files will live under.

function(velitra_full_install_path relative_or_absolute result)
  if(IS_ABSOLUTE "${relative_or_absolute}")
    set(${result} "${relative_or_absolute}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${relative_or_absolute}" PARENT_SCOPE)
  endif()
endfunction()

velitra_full_install_path("${VELITRA_INSTALL_BINDIR}" program_dir)
velitra_full_install_path("${VELITRA_INSTALL_DATA_DIR}" VELITRA_DATA_DIR)
velitra_full_install_path("${VELITRA_INSTALL_APPLICATIONS_DIR}" applications_dir)
set(VELITRA_PROGRAM "${program_dir}/velitra")

configure_file("${VELITRA_DESKTOP_TEMPLATE}" "${VELITRA_DESKTOP_STAGING}" @ONLY)
file(INSTALL "${VELITRA_DESKTOP_STAGING}" DESTINATION "${applications_dir}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
