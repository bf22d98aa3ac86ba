#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# A small disk for a test that cannot mount one itself (a test under Wine,
# which reaches it through Wine's drive Z:), as CTest's fixture:
#   tests/support/small-disk.sh mount FOLDER BYTES
#   tests/support/small-disk.sh unmount FOLDER
# Mounting a tmpfs needs root (CI runs as root); where it is refused, this
# says so and succeeds, and the test finds an ordinary folder and skips
# the rows that need the small disk.
set -uo pipefail
folder=$2
case $1 in
mount)
  mkdir -p "$folder"
  ! mountpoint -q "$folder" || umount "$folder"
  if ! said=$(mount -t tmpfs -o "size=$3" tmpfs "$folder" 2>&1); then
    echo "small-disk: no tmpfs mounted on $folder: $said"
  fi
  ;;
unmount)
  ! mountpoint -q "$folder" || umount "$folder"
  ;;
*)
  echo "usage: small-disk.sh mount FOLDER BYTES | unmount FOLDER" >&2
  exit 2
  ;;
esac
