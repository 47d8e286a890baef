#!/usr/bin/env python3
"""Start-up, memory and idle cost of Bremora against a Qt hello-world, in one run.

For each program given (label=path; a path ending in bremora_qt_hello is the reference)
under the current DISPLAY (e.g. inside xvfb-run): the time from exec to the first answer
of its shown window to an X _NET_WM_PING (bremora_xping), the dynamic loader's own time
and the shared libraries it maps (LD_DEBUG=statistics), its resident memory once started,
and its idle CPU over --idle seconds (Bremora connected to a silent engine on loopback).
Runs each program --repeat times, alternating, and prints one JSON line per program with
the medians; with --list-libraries, also the libraries each maps beyond the hello-world's
(by file name), with their resident kilobytes once started.

  xvfb-run -a -s "-screen 0 1280x1024x24" tools/measure_start.py \\
      --xping build/tools/bremora_xping before=../base/build/bremora after=build/bremora \\
      hello=build/tools/bremora_qt_hello
"""
import argparse
import json
import os
import re
import socket
import statistics
import subprocess
import sys
import tempfile
import time


def cpu_ns(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass
    return total


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def libraries(pid):
    """The shared libraries mapped, by path, with their resident kilobytes."""
    resident = {}
    path = None
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            fields = line.split()
            if fields[0].endswith(":"):
                if fields[0] == "Rss:" and path is not None:
                    resident[path] += int(fields[1])
                continue
            path = fields[-1] if len(fields) > 5 and ".so" in os.path.basename(fields[-1]) else None
            if path is not None:
                resident.setdefault(path, 0)
    return resident


def one_run(path, xping, idle_seconds):
    hello = os.path.basename(path).startswith("bremora_qt_hello")
    home = tempfile.mkdtemp(prefix="bremora-start-")
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    port = listener.getsockname()[1]
    with open(os.path.join(home, "bremora.ini"), "wb") as f:
        f.write(b"CALLSIGN=G4ABC-5\r\nAGW_WINSOCK_PORT=%d\r\nAUTO_SYSTRAY=FALSE\r\n"
                b"TX_BEACON=FALSE\r\nPROBE_ENABLED=FALSE\r\n" % port)
    env = dict(os.environ, BREMORA_HOME=home, WINEPREFIX=os.path.join(home, "no-wine"),
               LD_DEBUG="statistics", LD_DEBUG_OUTPUT=os.path.join(home, "ld"))
    title = "Qt hello world" if hello else "Bremora Monitor"
    pinger = subprocess.Popen([xping, title, "1000", "1"], stdout=subprocess.PIPE, text=True)
    start_ms = time.clock_gettime(time.CLOCK_MONOTONIC) * 1000
    program = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    conn = None
    try:
        out, _ = pinger.communicate(timeout=30)
        first = out.split()
        shown_ms = float(first[0]) + float(first[1]) - start_ms if first else float("nan")
        if not hello:
            listener.settimeout(10)
            conn, _ = listener.accept()
        time.sleep(2.0)
        memory = rss_mb(program.pid)
        mapped = libraries(program.pid)
        before = cpu_ns(program.pid)
        time.sleep(idle_seconds)
        idle_percent = 100.0 * (cpu_ns(program.pid) - before) / (idle_seconds * 1e9)
    finally:
        program.terminate()
        program.wait(5)
        if conn:
            conn.close()
        listener.close()
    loader_mcycles = float("nan")
    for name in os.listdir(home):
        if name.startswith("ld.") and name.endswith(str(program.pid)):
            with open(os.path.join(home, name)) as f:
                text = f.read()
            found = re.search(r"total startup time in dynamic loader: ([0-9]+) cycles", text)
            if found:
                loader_mcycles = int(found.group(1)) / 1e6
    return {"shown_ms": shown_ms, "loader_mcycles": loader_mcycles, "libraries": len(mapped),
            "rss_mb": memory, "idle_cpu_percent": idle_percent,
            "curl": any("libcurl" in m for m in mapped), "mapped": mapped}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--xping", required=True)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--idle", type=float, default=20.0)
    parser.add_argument("--list-libraries", action="store_true")
    parser.add_argument("programs", nargs="+", help="label=path")
    args = parser.parse_args()
    runs = {label: [] for label, _ in (p.split("=", 1) for p in args.programs)}
    for _ in range(args.repeat):
        for label, path in (p.split("=", 1) for p in args.programs):
            runs[label].append(one_run(path, args.xping, args.idle))
    for label, results in runs.items():
        report = {"program": label}
        for key in ("shown_ms", "loader_mcycles", "libraries", "rss_mb", "idle_cpu_percent"):
            report[key] = round(statistics.median(r[key] for r in results), 3)
        report["libcurl_mapped"] = any(r["curl"] for r in results)
        print(json.dumps(report), flush=True)
    if args.list_libraries:
        hello = [label for label, path in (p.split("=", 1) for p in args.programs)
                 if os.path.basename(path).startswith("bremora_qt_hello")]
        theirs = {os.path.basename(m) for r in runs[hello[0]] for m in r["mapped"]} if hello else set()
        for label, results in runs.items():
            extra = {}
            for name, kb in results[-1]["mapped"].items():
                if os.path.basename(name) not in theirs:
                    extra[os.path.basename(name)] = kb
            print(json.dumps({"program": label, "beyond_hello_kb": extra}), flush=True)


if __name__ == "__main__":
    sys.exit(main())
