#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Signs Windows programs and packages in place with Authenticode, when the
# builder gives a certificate; does nothing otherwise:
#   tools/win32/sign.sh FILE...
# VELITRA_SIGN_PKCS12 names the PKCS#12 file (.p12, .pfx) holding the
# certificate and its key, VELITRA_SIGN_PASSWORD_FILE the file holding its
# password (one line). The password is read by osslsigncode from that file,
# so it is never on a command line, in the environment or in a log.
#
# The signature carries SOURCE_DATE_EPOCH as its signing time and no time
# stamp from a time-stamping service (that needs the network, and its token
# would differ on every run): with the same certificate, the same files give
# the same signed bytes. Without a time stamp Windows trusts the signature
# only while the certificate is valid.
set -euo pipefail
pkcs12=${VELITRA_SIGN_PKCS12:-}
password_file=${VELITRA_SIGN_PASSWORD_FILE:-}
if [ -z "$pkcs12" ] && [ -z "$password_file" ]; then
  exit 0
fi
if [ -z "$pkcs12" ] || [ -z "$password_file" ]; then
  echo "sign: VELITRA_SIGN_PKCS12 and VELITRA_SIGN_PASSWORD_FILE are given together, or neither" >&2
  exit 2
fi
for given in "$pkcs12" "$password_file"; do
  if [ ! -r "$given" ]; then
    echo "sign: cannot read $given" >&2
    exit 2
  fi
done
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "sign: SOURCE_DATE_EPOCH must be set to the release's time stamp (seconds since 1970)" >&2
  exit 2
fi
for file in "$@"; do
  signed=$file.signed
  rm -f "$signed"
  # osslsigncode's own messages name no password; its output is kept only
  # to show it when signing fails.
  if ! output=$(osslsigncode sign -pkcs12 "$pkcs12" -readpass "$password_file" -h sha256 \
    -n "Велітра" -time "$SOURCE_DATE_EPOCH" \
    -in "$file" -out "$signed" 2>&1); then
    rm -f "$signed"
    echo "sign: signing $file failed: $output" >&2
    exit 1
  fi
  touch -r "$file" "$signed"
  mv "$signed" "$file"
  echo "sign: signed $file"
done
