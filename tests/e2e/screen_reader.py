# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""The Orca screen reader on a private desktop, speaking Ukrainian to no one.

Orca runs with settings of its own, in a Ukrainian locale compiled into the
desktop's folder, through a speech-dispatcher whose sound goes to libao's
null driver. Every utterance is written, with the moment it was made on the
time.time() clock, to a file read while Orca runs: Orca's own debug file
would log everything it does, which slows it down, and is written in blocks.
"""

import os
import re
import shutil
import subprocess
import time

from desktop import check, end_process_group, run_main, wait_for

# CTest's code for a skipped test (SKIP_RETURN_CODE).
SKIPPED = 77

# Orca's own start script, run with a handler on its speech log that writes
# each utterance, flushed, to the file named first on the command line.
ORCA_WITH_SPEECH_FILE = """
import logging, runpy, sys
handler = logging.FileHandler(sys.argv.pop(1), encoding="utf-8")
handler.setFormatter(logging.Formatter("%(created).3f %(message)s"))
speech = logging.getLogger("speech")
speech.addHandler(handler)
speech.setLevel(logging.INFO)
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""

SPEECHD_CONFIG = """\
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "uk"
LogLevel 1
"""

# An utterance as Orca logs it, its voice settings or name after it.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: \{.*\}| voice=\S+)?$")


def run_heard(description, run, *options):
    """run_main for a test heard through Orca, or SKIPPED, saying why, where
    Orca cannot run."""
    reason = why_not_available()
    if reason is not None:
        print(f"SKIPPED: Orca cannot run here: {reason}")
        return SKIPPED
    return run_main(description, run, *options)


def why_not_available():
    """Why Orca cannot run on this machine, or None when it can."""
    for program in ("orca", "speech-dispatcher", "localedef"):
        if shutil.which(program) is None:
            return f"{program} is not installed (tools/install-deps.sh test)"
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"):
        return "speech-dispatcher-espeak-ng is not installed"
    if not os.path.exists("/usr/share/i18n/locales/uk_UA"):
        return "the uk_UA locale source is missing (package locales)"
    running = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                             capture_output=True, text=True).stdout.split()
    if running:
        # Orca refuses to start beside another of the same user.
        return f"another Orca runs for this user (process {', '.join(running)})"
    return None


class ScreenReader:
    def __init__(self, desktop):
        self.desktop = desktop
        self.home = os.path.join(desktop.folder, "reader-home")
        self.speech_file = os.path.join(desktop.folder, "speech.log")
        self.error_file = os.path.join(desktop.folder, "orca-errors.log")
        self.locales = os.path.join(desktop.folder, "locales")
        self.orca = None

    def environment(self):
        """What Orca and the program share: the locale, a home of their own."""
        return dict(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                    XDG_DATA_HOME=os.path.join(self.home, ".local/share"),
                    XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                    LOCPATH=self.locales, LANG="uk_UA.UTF-8", LANGUAGE="uk",
                    LC_ALL="uk_UA.UTF-8", GSETTINGS_BACKEND="memory")

    def start(self):
        os.makedirs(os.path.join(self.home, ".config/speech-dispatcher"))
        os.makedirs(os.path.join(self.home, "orca"))
        os.makedirs(self.locales)
        subprocess.run(["localedef", "-i", "uk_UA", "-f", "UTF-8",
                        os.path.join(self.locales, "uk_UA.UTF-8")],
                       check=True, capture_output=True, timeout=120)
        with open(os.path.join(self.home, ".config/speech-dispatcher/speechd.conf"), "w") as file:
            file.write(SPEECHD_CONFIG)
        with open(os.path.join(self.home, ".libao"), "w") as file:
            file.write("default_driver=null\n")
        open(self.speech_file, "w").close()
        environment = self.environment()
        self.desktop._spawn(["speech-dispatcher", "--run-single", "--timeout", "0",
                             "--communication-method", "unix_socket", "--socket-path", "default"],
                            env=self.desktop.environment(**environment),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(self.desktop.folder, "speech-dispatcher", "speechd.sock")
        wait_for("speech-dispatcher", lambda: os.path.exists(socket), timeout=30)
        with open(self.error_file, "w") as errors:
            self.orca = self.desktop._spawn(
                ["/usr/bin/python3", "-c", ORCA_WITH_SPEECH_FILE, self.speech_file,
                 "-u", os.path.join(self.home, "orca")],
                env=self.desktop.environment(**environment),
                stdout=subprocess.DEVNULL, stderr=errors)
        # Orca says it is on once it listens.
        wait_for("Orca to speak", lambda: self.orca.poll() is not None or self.said(), timeout=60)
        if self.orca.poll() is not None:
            with open(self.error_file, encoding="utf-8", errors="replace") as file:
                check(False, f"Orca ended: {file.read()[-2000:]}")

    def said(self, since=0.0):
        """Every utterance since the moment `since` (time.time()), in order,
        as (moment, text)."""
        heard = []
        with open(self.speech_file, encoding="utf-8") as file:
            for line in file:
                moment, _, text = line.rstrip("\n").partition(" ")
                spoken = SPOKEN.match(text)
                if spoken and float(moment) >= since:
                    heard.append((float(moment), spoken.group(1)))
        return heard

    def wait_quiet(self, quiet=1.0, timeout=20):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        def settled():
            heard = self.said()
            last = heard[-1][0] if heard else 0.0
            return time.time() - last >= quiet
        wait_for("Orca to fall silent", settled, timeout, interval=0.1)

    def stop(self):
        if self.orca is not None:
            end_process_group(self.orca)
            self.orca = None
