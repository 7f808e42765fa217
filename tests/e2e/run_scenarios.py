#!/usr/bin/env python3
"""End-to-end scenarios of the install: each runs the win64 installer under Wine in a fresh
prefix, driven by install_driver, against the scripted icon server (or none), and checks the
boxes in order, the button's state, the request the server saw, the icon file, the shortcut
read back by lnkinfo, and the exit code."""

import argparse
import dataclasses
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from icon_server import IconServer, reply  # noqa: E402
from nginx_server import Nginx  # noqa: E402
from wine_prefix import InstallerPrefix, windows_path  # noqa: E402

PORT = 18080
LOGIN_URL = "http://sistema.tarvelo.example/TARVELO3/login.asp"
ICON_PATH_WIN = "C:\\ProgramData\\Tarvelo 3\\Tarvelo.ico"
REQUEST = (b"GET /imagens/favicon1.ico HTTP/1.0\r\nHost: 127.0.0.1:18080\r\n"
           b"Keep-Alive: 300\r\nConnection: keep-alive\r\n"
           b"User-Agent: Mozilla/4.0 (compatible; Synapse)\r\n\r\n")

ICON_A = b"\x00\x00\x01\x00earlier icon"
ICON_B = b"\x00\x00\x01\x00" + bytes(range(256)) * 4

WAIT = "Aguade enquanto o instalador é executado..."
SUCCESS = "Programa instalado com sucesso !"
FAILURE = ("Para finalizar a instalação, é necessário estar conectado à internet e executar "
           "este programa como Administrador")
REPORT = ("Unable to create file \"C:\\ProgramData\\Tarvelo 3\\Tarvelo.ico\".\r\n\r\n"
          "Press OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.")


def escape(text):
    return text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n")


def box(text, button, requests, report=False):
    buttons, icon = ("&OK,Cancel", "yes") if report else ("&OK", "no")
    return (f'box "{escape(text)}" buttons={buttons} icon={icon} button={button} '
            f"requests={requests}")


# Steps of a run that succeeds at the first click, and of one that fails and is closed.
SUCCEEDS = ["click", "box:ok", "box:ok", "exit"]
FAILS = ["click", "box:ok", "box:ok", "state", "close", "exit"]


def succeeded(requests):
    return [box(WAIT, "disabled", 0), box(SUCCESS, "disabled", requests), "exit 0"]


def failed(requests):
    return [box(WAIT, "disabled", 0), box(FAILURE, "disabled", requests), "state button=enabled",
            "exit 0"]


@dataclasses.dataclass
class Scenario:
    name: str
    answer: bytes | None          # the server's reply; None: no server
    steps: list
    transcript: list
    icon: bytes | None            # the icon file afterwards; None: absent
    shortcut: bool                # a shortcut to check afterwards
    requests: int                 # requests the server saw
    setup: tuple = ()             # earlier-icon, icon-folder, lnk-folder, earlier-lnk, ...
    late_server: bool = False     # the server starts when the driver signals "ready"
    nginx: bool = False           # nginx serves ICON_B instead of the scripted server
    dll_overrides: str = ""       # Wine DLL overrides for the run, e.g. to take a DLL away


def report_case(name, answer_step, transcript_tail):
    return Scenario(name, reply(200, ICON_B), ["click", "box:ok", answer_step] + transcript_tail[0],
                    [box(WAIT, "disabled", 0), box(REPORT, "disabled", 1, report=True)]
                    + transcript_tail[1], None, False, 1, ("icon-folder",))


SCENARIOS = [
    Scenario("success on a fresh prefix", reply(200, ICON_B), SUCCEEDS, succeeded(1), ICON_B, True,
             1),
    Scenario("no server and no earlier icon, then a second click once the server runs",
             reply(200, ICON_B),
             ["click", "box:ok", "box:ok", "state", "signal:ready", "wait:go", "click", "box:ok",
              "box:ok", "exit"],
             [box(WAIT, "disabled", 0), box(FAILURE, "disabled", 0), "state button=enabled",
              box(WAIT, "disabled", 0), box(SUCCESS, "disabled", 1), "exit 0"],
             ICON_B, True, 1, late_server=True),
    Scenario("no server but an earlier icon", None, SUCCEEDS, succeeded(0), ICON_A, True, 0,
             ("earlier-icon",)),
    Scenario("404 with an earlier icon", reply(404, b"<html>not here</html>"), SUCCEEDS,
             succeeded(1), ICON_A, True, 1, ("earlier-icon",)),
    Scenario("404 without an earlier icon", reply(404, b"<html>not here</html>"), FAILS,
             failed(1), None, False, 1),
    Scenario("empty 200 body", reply(200, b""), SUCCEEDS, succeeded(1), b"", True, 1),
    Scenario("second run replaces the icon and the shortcut", reply(200, ICON_B), SUCCEEDS,
             succeeded(1), ICON_B, True, 1, ("earlier-icon", "earlier-lnk")),
    Scenario("folder at the icon path, no server", None, FAILS, failed(0), None, False, 0,
             ("icon-folder",)),
    report_case("folder at the icon path: report, OK", "box:ok",
                (["state", "close", "exit"], ["state button=disabled", "exit 0"])),
    report_case("folder at the icon path: report, Cancel", "box:cancel", (["exit"], ["exit 0"])),
    report_case("folder at the icon path: report, close box", "box:close",
                (["exit"], ["exit 0"])),
    Scenario("shortcut save fails", reply(200, ICON_B), FAILS, failed(1), ICON_B, False, 1,
             ("lnk-folder",)),
    Scenario("no desktop folder", reply(200, ICON_B), FAILS, failed(1), ICON_B, False, 1,
             ("no-desktop",)),
    Scenario("success against nginx", None, SUCCEEDS, succeeded(1), ICON_B, True, 1, nginx=True),
    Scenario("no socket library", reply(200, ICON_B), ["box:ok", "exit"],
             [box("Error loading Socket interface (ws2_32.dll)!", "none", 0), "exit 1"], None,
             False, 0, dll_overrides="ws2_32=d"),
]


class Prefix(InstallerPrefix):
    """A prefix set up as a scenario asks, and what a run left in it."""

    def prepare(self, setup):
        for item in setup:
            if item == "earlier-icon":
                self.icon.parent.mkdir(parents=True, exist_ok=True)
                self.icon.write_bytes(ICON_A)
            elif item == "icon-folder":
                self.icon.mkdir(parents=True)
            elif item == "lnk-folder":
                self.shortcut.mkdir(parents=True)
            elif item == "earlier-lnk":
                self.shortcut.write_bytes(b"not a shortcut")
            elif item == "no-desktop":
                shutil.rmtree(self.desktop)
                self.desktop.symlink_to(self.path.parent / "missing-desktop")
            else:
                raise ValueError(item)

    def drive_root_writes(self):
        """What a run left at the root of drive C: that it should not have."""
        return [p.name for p in (self.path / "drive_c").iterdir() if p.name.startswith("Tarvelo")]


def lnk_fields(path):
    out = subprocess.run(["lnkinfo", str(path)], capture_output=True, text=True).stdout
    fields = {}
    for line in out.splitlines():
        key, sep, value = line.strip().partition(":")
        if sep and key.strip() not in fields:
            fields[key.strip()] = value.strip()
    return fields, out


def check_shortcut(prefix, errors):
    if not prefix.shortcut.is_file():
        errors.append("no shortcut file")
        return
    fields, out = lnk_fields(prefix.shortcut)
    expected = {"Name": LOGIN_URL, "Icon location": ICON_PATH_WIN, "Icon index": "0",
                "Working directory": "http://sistema.tarvelo.example/TARVELO3/"}
    for key, value in expected.items():
        if fields.get(key) != value:
            errors.append(f"shortcut {key}: {fields.get(key)!r}, expected {value!r}")
    if errors:
        errors.append("lnkinfo said:\n" + out)


def run(scenario, args, work):
    root = work / "".join(c if c.isalnum() else "-" for c in scenario.name)
    root.mkdir()
    prefix = Prefix(root / "prefix", args.template)
    prefix.prepare(scenario.setup)
    log = root / ("access.log" if scenario.nginx else "requests.log")
    transcript = root / "transcript.txt"
    ready, go = root / "ready", root / "go"
    server = None if scenario.late_server or scenario.answer is None else \
        IconServer(PORT, scenario.answer, log)
    started = []

    def start_late():
        deadline = time.time() + 120
        while not ready.exists() and time.time() < deadline:
            time.sleep(0.05)
        if ready.exists():
            started.append(IconServer(PORT, scenario.answer, log))
            go.touch()

    watcher = threading.Thread(target=start_late, daemon=True)
    if scenario.late_server:
        watcher.start()
    steps = [s.replace("signal:ready", "signal:" + windows_path(ready))
              .replace("wait:go", "wait:" + windows_path(go)) for s in scenario.steps]
    env = dict(os.environ, TARVELO_RUN_DIR=str(root))
    if scenario.dll_overrides:
        env["WINEDLLOVERRIDES"] = scenario.dll_overrides
    nginx = None
    if scenario.nginx:
        www = root / "www/imagens"
        www.mkdir(parents=True)
        (www / "favicon1.ico").write_bytes(ICON_B)
        nginx = Nginx(root, root / "www", PORT).__enter__()
    try:
        proc = subprocess.run([args.wine_run, args.driver, windows_path(args.installer),
                               windows_path(transcript), windows_path(log)] + steps,
                              env=env, capture_output=True, timeout=240,
                              cwd=prefix.path / "drive_c")
        driver_rc = proc.returncode
        driver_err = proc.stderr.decode("utf-8", "replace").strip()
    except subprocess.TimeoutExpired:
        driver_rc, driver_err = "timeout", ""
    finally:
        for s in [server] + started:
            if s:
                s.close()
        if nginx:
            nginx.__exit__(None, None, None)
    seen = [s for s in [server] + started if s]
    requests = [r for s in seen for r in s.requests]
    errors = []
    if nginx:
        # nginx logs a line a request; it shows the request line and the user agent.
        lines = nginx.access_log().splitlines()
        requests = [REQUEST for line in lines if '"GET /imagens/favicon1.ico HTTP/1.0" 200' in line
                    and '"Mozilla/4.0 (compatible; Synapse)"' in line]
        if len(requests) != len(lines):
            errors.append("nginx saw other requests:\n" + "\n".join(lines))
    lines = transcript.read_text(encoding="utf-8").splitlines() if transcript.exists() else []
    if lines != scenario.transcript:
        errors.append("transcript:\n  saw      " + "\n           ".join(lines)
                      + "\n  expected " + "\n           ".join(scenario.transcript))
    if driver_rc != 0:
        errors.append(f"driver ended with {driver_rc}: {driver_err}")
    if len(requests) != scenario.requests:
        errors.append(f"{len(requests)} requests, expected {scenario.requests}")
    errors += [f"request {r!r}, expected {REQUEST!r}" for r in requests if r != REQUEST]
    icon = prefix.icon.read_bytes() if prefix.icon.is_file() else None
    if icon != scenario.icon:
        errors.append(f"icon file {icon!r:.60}, expected {scenario.icon!r:.60}")
    if scenario.shortcut:
        check_shortcut(prefix, errors)
    elif prefix.shortcut.is_file():
        errors.append("a shortcut was written")
    if prefix.drive_root_writes():
        errors.append(f"written at the drive's root: {prefix.drive_root_writes()}")
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--installer", required=True, type=pathlib.Path)
    parser.add_argument("--driver", required=True, type=pathlib.Path)
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--template", required=True, type=pathlib.Path)
    parser.add_argument("--only", help="run the scenarios whose name contains this text")
    args = parser.parse_args()
    args.installer, args.driver, args.template = (p.resolve() for p in
                                                  (args.installer, args.driver, args.template))
    args.wine_run = str(pathlib.Path(args.wine_run).resolve())
    subprocess.run([str(pathlib.Path(args.wine_run).parent.parent / "scripts/wine-template"),
                    str(args.template)], check=True)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="tarvelo-e2e-") as tmp:
        for scenario in SCENARIOS:
            if args.only and args.only not in scenario.name:
                continue
            started = time.time()
            errors = run(scenario, args, pathlib.Path(tmp))
            failures += bool(errors)
            print(f"{'FAIL' if errors else 'ok  '} {scenario.name} ({time.time() - started:.1f} s)")
            for e in errors:
                print("     " + e.replace("\n", "\n     "))
            sys.stdout.flush()
    print(f"{failures} scenario(s) failed" if failures else "all scenarios passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
