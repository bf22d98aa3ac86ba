# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""The Windows build signed with a certificate, as a release is signed.

The build at hand, made without a certificate, carries no signature. Then a
throwaway certificate authority and code-signing certificate are made, and
the Windows build is made twice with them (tools/make-windows.sh, the
password in a file): both runs give the same bytes, osslsigncode accepts
the signature of velitra.exe, the installer, the MSI and, once installed,
both parts of the uninstaller against that authority, and the build's
output never shows the password. The signed files still run under Wine:
the installer installs, the program writes an answer key, the uninstaller
removes everything, and the MSI installs and is removed. A wrong password
fails the signing, leaves the file as it was and is not shown either.

Run it after the other Windows tests: it leaves build-windows/ signed with
the throwaway certificate.

Usage: wine_signing_test.py --program build-windows/stage/velitra.exe
                            --make-windows tools/make-windows.sh
                            --wine tools/win32/wine.sh --artifacts DIR
"""

import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, check, run_main  # noqa: E402
from wine_lesson_test import INSTALL_DIR, WAIT, Wine  # noqa: E402
from wine_msi_test import Msiexec, windows_path  # noqa: E402

# Not ASCII, so that a password read wrongly (cut, re-encoded) fails.
PASSWORD = "шкільний-пароль-7Б"
WRONG_PASSWORD = "не-той-пароль"


def make_certificate(folder):
    """A certificate authority of the test's own and a code-signing
    certificate it issued, with its key, in a PKCS#12 file whose password
    lies in a file of its own."""
    os.makedirs(folder)

    def openssl(*arguments):
        subprocess.run(["openssl", *arguments], cwd=folder, check=True, capture_output=True,
                       timeout=WAIT)

    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out",
            "ca.pem", "-days", "3650", "-subj", "/CN=Velitra test authority",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "signer.key", "-out", "signer.csr",
            "-subj", "/CN=Velitra test signer/O=Velitra contributors")
    with open(os.path.join(folder, "signer.cnf"), "w") as extensions:
        extensions.write("[signer]\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature\n"
                         "extendedKeyUsage=codeSigning\n")
    openssl("x509", "-req", "-in", "signer.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "signer.pem", "-days", "3650",
            "-extfile", "signer.cnf", "-extensions", "signer")
    for name, password in (("password.txt", PASSWORD), ("wrong-password.txt", WRONG_PASSWORD)):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as kept:
            kept.write(password + "\n")
    openssl("pkcs12", "-export", "-inkey", "signer.key", "-in", "signer.pem", "-certfile",
            "ca.pem", "-out", "signer.p12", "-passout", "file:password.txt")
    return {name: os.path.join(folder, name)
            for name in ("ca.pem", "signer.p12", "password.txt", "wrong-password.txt")}


def verifies(path, authority=None):
    command = ["osslsigncode", "verify", "-in", path]
    if authority:
        command += ["-CAfile", authority]
    result = subprocess.run(command, capture_output=True, text=True, timeout=WAIT)
    return result.returncode == 0 and "Succeeded" in result.stdout, result.stdout + result.stderr


def built_files(build):
    """What the Windows build gives that carries a signature."""
    found = {"velitra.exe": os.path.join(build, "stage", "velitra.exe")}
    for pattern in ("velitra-*-setup.exe", "velitra-*.msi", "velitra-*-windows.zip"):
        paths = glob.glob(os.path.join(build, pattern))
        check(len(paths) == 1, f"the build holds {paths} for {pattern}")
        found[pattern] = paths[0]
    return found


def signed_build(arguments, build, certificate, copy_to):
    """tools/make-windows.sh with the certificate; its files copied away."""
    environment = dict(os.environ, VELITRA_SIGN_PKCS12=certificate["signer.p12"],
                       VELITRA_SIGN_PASSWORD_FILE=certificate["password.txt"])
    built = subprocess.run([arguments.make_windows], env=environment, capture_output=True,
                           text=True, timeout=WAIT * 30)
    output = built.stdout + built.stderr
    with open(copy_to + ".log", "w") as log:
        log.write(output)
    check(built.returncode == 0, f"the signed build failed: {output[-2000:]}")
    check(PASSWORD not in output, "the build's output shows the password")
    check(output.count("sign: signed ") == 5,
          f"the build signed {output.count('sign: signed ')} files, not 5")
    os.makedirs(copy_to)
    copies = {}
    for name, path in built_files(build).items():
        copies[name] = os.path.join(copy_to, os.path.basename(path))
        shutil.copy(path, copies[name])
    return copies


def wrong_password_fails(arguments, certificate, folder):
    target = os.path.join(folder, "velitra.exe")
    shutil.copy(arguments.program, target)
    before = open(target, "rb").read()
    sign = os.path.join(os.path.dirname(os.path.abspath(arguments.make_windows)), "win32",
                        "sign.sh")
    result = subprocess.run([sign, target], capture_output=True, text=True, timeout=WAIT,
                            env=dict(os.environ, SOURCE_DATE_EPOCH="1797292800",
                                     VELITRA_SIGN_PKCS12=certificate["signer.p12"],
                                     VELITRA_SIGN_PASSWORD_FILE=certificate["wrong-password.txt"]))
    check(result.returncode == 1, f"signing with a wrong password ended with {result.returncode}")
    check(WRONG_PASSWORD not in result.stdout + result.stderr, "sign.sh shows the password")
    check(open(target, "rb").read() == before, "a failed signing changed the file")


def run(arguments):
    shutil.rmtree(arguments.artifacts, ignore_errors=True)
    os.makedirs(arguments.artifacts)
    build = os.path.dirname(os.path.dirname(os.path.abspath(arguments.program)))

    print("the build made without a certificate is unsigned")
    for name, path in built_files(build).items():
        if not name.endswith(".zip"):
            check(not verifies(path)[0], f"{path} carries a signature")

    certificate = make_certificate(os.path.join(arguments.artifacts, "certificate"))
    print("a wrong password fails the signing")
    wrong_password_fails(arguments, certificate, arguments.artifacts)

    print("two signed builds")
    first, second = (signed_build(arguments, build, certificate,
                                  os.path.join(arguments.artifacts, run))
                     for run in ("first", "second"))
    for name in first:
        check(open(first[name], "rb").read() == open(second[name], "rb").read(),
              f"two signed builds give different {name}")
        if not name.endswith(".zip"):
            accepted, said = verifies(first[name], certificate["ca.pem"])
            check(accepted, f"osslsigncode does not accept {name}: {said}")

    home = os.path.join(arguments.artifacts, "wine")
    with Desktop(arguments.program, accessibility=False, window_manager=True) as desktop:
        wine = Wine(arguments.wine, home, desktop)
        print("the signed installer, program and uninstaller run")
        installed = wine.run(first["velitra-*-setup.exe"], "/S")
        wine.wait_for_all()
        check(installed.returncode == 0, f"the signed installer ended with {installed.returncode}")
        folder = wine.unix_path(INSTALL_DIR)
        for name in ("velitra.exe", "uninstall.exe", "uninstall-files.exe"):
            accepted, said = verifies(os.path.join(folder, name), certificate["ca.pem"])
            check(accepted, f"osslsigncode does not accept the installed {name}: {said}")
        key = wine.run(INSTALL_DIR + r"\velitra.exe", "--answer-key", "7-Б", "--pupils", "2",
                       "--output", r"C:\key.pdf")
        check(key.returncode == 0, f"the signed program ended with {key.returncode}: {key.stderr}")
        with open(wine.unix_path(r"C:\key.pdf"), "rb") as written:
            check(written.read(5) == b"%PDF-", "the signed program wrote no PDF")
        removed = wine.run(INSTALL_DIR + r"\uninstall.exe", "/S")
        check(removed.returncode == 0, f"the signed uninstaller ended with {removed.returncode}")
        check(not os.path.exists(folder), "the signed uninstaller left the install folder")

        print("the signed MSI installs and is removed")
        msiexec = Msiexec(wine, arguments.artifacts)
        code, _ = msiexec.run("signed-install", "/i", windows_path(first["velitra-*.msi"]), "/qn")
        check(code == 0, f"the signed MSI's install ended with {code}")
        check(os.path.isfile(os.path.join(folder, "velitra.exe")), "the signed MSI installed nothing")
        code, _ = msiexec.run("signed-remove", "/x", windows_path(first["velitra-*.msi"]), "/qn")
        check(code == 0, f"the signed MSI's removal ended with {code}")
        check(not os.path.exists(folder), "the signed MSI's removal left the install folder")
    shutil.rmtree(home, ignore_errors=True)  # the Wine folder is large


if __name__ == "__main__":
    sys.exit(run_main("The Windows build signed, under Wine", run, "--make-windows", "--wine"))
