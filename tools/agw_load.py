#!/usr/bin/env python3
"""Load generator for Bremora: plays a fake AGW packet engine over loopback.

Starts the program (under the current DISPLAY, e.g. inside xvfb-run) with its own
program folder, lets it connect to a listening socket on a free local port and
sends it monitor frames, either at a given rate or as fast as it reads them (TCP
back-pressure paces a flood); or lets a real direwolf feed it (--kind direwolf:
direwolf decodes generated audio faster than real time). Reports frames per second,
the program's CPU per frame from /proc (whole process, idle baseline subtracted), its
memory, and the window's responsiveness while loaded: the round trip of an X
_NET_WM_PING to the main window, measured by bremora_xping every 50 ms.

  xvfb-run -a -s "-screen 0 1280x1024x24" tools/agw_load.py \
      --program build/bremora --xping build/tools/bremora_xping --kind plain --count 20000

With --callgrind the program runs under valgrind and the report adds its instructions
per frame, from the first frame until idle: a figure that a shared machine cannot blur
(--callgrind-out keeps the dump for callgrind_annotate).

direwolf decodes its audio as fast as it can (a burst), or with --pace real at the
pace the audio would come from a receiver: packets back to back as a busy 1200 bit/s
channel carries them.
"""
import argparse
import json
import os
import random
import select
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")


def agw_frame(kind, data, port=0):
    header = struct.pack("<B3xc3x10s10sII", port, kind, b"", b"", len(data), 0)
    return header + data


def monitor_frame(source, path, info):
    via = " Via " + path if path else ""
    text = (" 1:Fm %s To APRS%s <UI pid=F0 Len=%d PF=0 >[12:00:20]\r%s\r" %
            (source, via, len(info), info)).encode("latin-1") + b"\0"
    return agw_frame(b"U", text)


def callsign(i):
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    return "G%d%s%s%s-%d" % (i % 10, letters[i // 260 % 26], letters[i // 10 % 26],
                            letters[i % 26], i % 16)


def distinct_callsign(i):
    """A callsign of its own for every i below 1,757,600."""
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    rest = i // 16
    return "G%d%s%s%s-%d" % (rest // 17576 % 10, letters[rest % 17576 // 676],
                            letters[rest // 26 % 26], letters[rest % 26], i % 16)


def frames_of(kind, count):
    """The frames to send; distinct senders for load objects and probes."""
    if kind == "plain":
        one = monitor_frame("G4ABC-7", "N0DIG-2,WIDE2-1",
                            "!5241.00N/00230.00W-Demo station 42")
        return [one] * count
    if kind == "stations":
        # Plain traffic as a channel carries it: many senders, each frame its own.
        return [monitor_frame(callsign(i % 1000), "N0DIG-2,WIDE2-1",
                              "!5241.00N/00230.00W-Demo station %d" % i)
                for i in range(count)]
    if kind == "senders":
        # A flood from 20,000 senders in turn: every table of stations passes its bound.
        return [monitor_frame(distinct_callsign(i % 20000), "WIDE1-1,WIDE2-1",
                              "!5241.00N/00230.00W-Demo station %d" % i)
                for i in range(count)]
    if kind == "star":
        one = monitor_frame("G4ABC-7", "N0DIG-2*,WIDE2-1",
                            "!5241.00N/00230.00W-Demo station 42")
        return [one] * count
    if kind == "loadobj":
        return [monitor_frame(callsign(i % 1000), "WIDE2-2",
                              ";BREMORA  *111654z5241.00N/00230.00W? %d In 10 Minutes" %
                              (i % 97 + 1)) for i in range(count)]
    if kind == "probe":
        return [monitor_frame(callsign(i % 1000), "N0DIG-2*,WIDE2-1",
                              "!5241.00N/00230.00W#PHG51304/Probe %d" % i)
                for i in range(count)]
    raise ValueError(kind)


def cpu_ns(pid):
    """The process's CPU time: scheduler nanoseconds, all threads."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
            total += int(f.read().split()[0])
    return total


def cpu_ticks_ns(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1e9 / CLK_TCK


def callgrind_total(dump):
    """The instruction count of a callgrind dump."""
    deadline = time.monotonic() + 30
    while not os.path.exists(dump) and time.monotonic() < deadline:
        time.sleep(0.2)
    time.sleep(1.0)  # the dump is written in a moment
    with open(dump) as f:
        for line in f:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    raise RuntimeError("no totals in " + dump)


def memory_kb(pid):
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values


def drain(conn, stop):
    """Reads what the program sends, so that its writes never block."""
    while not stop.is_set():
        readable, _, _ = select.select([conn], [], [], 0.2)
        if not readable:
            continue
        try:
            if not conn.recv(65536):
                return
        except OSError:
            return


def wait_idle(pid, quiet_ns_per_s, window=0.3):
    """Waits until the program's CPU use over `window` seconds is back at idle."""
    last = cpu_ns(pid)
    while True:
        time.sleep(window)
        now = cpu_ns(pid)
        if now - last <= quiet_ns_per_s * window + 1.5e6:
            return time.monotonic() - window
        last = now


SAMPLE_RATE = 44100


def direwolf_audio(count, folder):
    """Receiver audio of `count` packets from gen_packets, one run per packet (a line
    feed between packets would end up in their information fields)."""
    pcm = bytearray()
    for i in range(count):
        packet = "G4ABC-%d>APRS,N0DIG-2*,WIDE2-1:!5241.00N/00230.00W-Packet %d" % (i % 16, i)
        wav = os.path.join(folder, "one.wav")
        subprocess.run(["gen_packets", "-r", str(SAMPLE_RATE), "-o", wav, "-"],
                       input=packet.encode(), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(wav, "rb") as f:
            pcm += f.read()[44:]
    # Silence after the last packet, else carrier detect holds it back.
    pcm += bytes(SAMPLE_RATE * 2)
    return bytes(pcm)


def free_direwolf_port():
    """A free local port that direwolf accepts: it takes none above 49151."""
    while True:
        port = random.randint(20000, 49151)
        probe = socket.socket()
        try:
            probe.bind(("127.0.0.1", port))
            return port
        except OSError:
            continue
        finally:
            probe.close()


def run_direwolf(args):
    """The program fed by a real direwolf decoding generated audio faster than real
    time; its CPU per packet beside direwolf's own for the same packets."""
    home = tempfile.mkdtemp(prefix="bremora-dw-")
    port = free_direwolf_port()
    with open(os.path.join(home, "direwolf.conf"), "w") as f:
        f.write("ADEVICE stdin null\nARATE %d\nACHANNELS 1\nCHANNEL 0\nMYCALL M0DWF-9\n"
                "MODEM 1200\nAGWPORT %d\nKISSPORT 0\n" % (SAMPLE_RATE, port))
    audio = direwolf_audio(args.count, home)
    with open(os.path.join(home, "bremora.ini"), "wb") as f:
        f.write(b"CALLSIGN=G4ABC-5\r\nAGW_WINSOCK_PORT=%d\r\nAUTO_SYSTRAY=FALSE\r\n"
                b"TX_BEACON=FALSE\r\nPROBE_ENABLED=FALSE\r\n" % port)
    direwolf = subprocess.Popen(["direwolf", "-c", os.path.join(home, "direwolf.conf"), "-t", "0",
                                 "-"], cwd=home, stdin=subprocess.PIPE,
                                stdout=open(os.path.join(home, "direwolf.log"), "wb"),
                                stderr=subprocess.STDOUT)
    # The program connects once: direwolf's port must be open by then.
    deadline = time.monotonic() + 20
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            break
        except OSError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.2)
    env = dict(os.environ, BREMORA_HOME=home, WINEPREFIX=os.path.join(home, "no-wine"))
    command, dump = program_command(args, home)
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        # direwolf takes up a new client about once a second.
        time.sleep(args.settle + (20.0 if args.callgrind else 3.0))
        base_start, base_dw, t0 = cpu_ns(program.pid), cpu_ns(direwolf.pid), time.monotonic()
        time.sleep(2.0)
        elapsed = time.monotonic() - t0
        idle_ns_per_s = (cpu_ns(program.pid) - base_start) / elapsed
        dw_idle_ns_per_s = (cpu_ns(direwolf.pid) - base_dw) / elapsed
        if dump:
            subprocess.run(["callgrind_control", "-i", "on", str(program.pid)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        start_cpu, start_dw, start = cpu_ns(program.pid), cpu_ns(direwolf.pid), time.monotonic()
        if args.pace == "real":
            # 20 ms of audio at a time, each when a receiver would have it.
            chunk = SAMPLE_RATE * 2 // 50
            for i in range(0, len(audio), chunk):
                delay = start + i / (SAMPLE_RATE * 2) - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
                direwolf.stdin.write(audio[i:i + chunk])
                direwolf.stdin.flush()
        else:
            direwolf.stdin.write(audio)
            direwolf.stdin.flush()
        wait_idle(direwolf.pid, dw_idle_ns_per_s)
        idle = wait_idle(program.pid, idle_ns_per_s)
        used = cpu_ns(program.pid) - start_cpu - idle_ns_per_s * (idle - start)
        used_dw = cpu_ns(direwolf.pid) - start_dw - dw_idle_ns_per_s * (idle - start)
        memory = memory_kb(program.pid)
        instructions = None
        if dump:
            subprocess.run(["callgrind_control", "-d", str(program.pid)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            instructions = callgrind_total(dump + ".1")
            if args.callgrind_out:
                os.replace(dump + ".1", args.callgrind_out)
    finally:
        program.terminate()
        direwolf.terminate()
        for process in (program, direwolf):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
    report = {
        "kind": "direwolf",
        "pace": args.pace,
        "frames": args.count,
        "seconds_to_idle": round(idle - start, 3),
        "cpu_us_per_frame": round(used / args.count / 1000, 2),
        "direwolf_cpu_us_per_frame": round(used_dw / args.count / 1000, 1),
        "share_of_direwolf_percent": round(100 * used / max(used_dw, 1), 2),
        "rss_mb": round(memory["VmRSS"] / 1024, 1),
    }
    if instructions is not None:
        report["instructions_per_frame"] = round(instructions / args.count)
    return report


def program_command(args, home):
    """The command that starts the program, under callgrind when asked; and the dump's
    name without the number callgrind adds, or None."""
    if not args.callgrind:
        return [args.program], None
    # Instructions of the frames alone: counted from the first frame until idle.
    # Valgrind cannot read clang's DWARF 5; counts need only the symbols.
    stripped = os.path.join(home, "bremora")
    subprocess.run(["objcopy", "--strip-debug", args.program, stripped], check=True)
    dump = os.path.join(home, "callgrind.out")
    return ["valgrind", "--tool=callgrind", "--instr-atstart=no",
            "--callgrind-out-file=" + dump, stripped], dump


def run(args):
    home = tempfile.mkdtemp(prefix="bremora-load-")
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    port = listener.getsockname()[1]
    with open(os.path.join(home, "bremora.ini"), "wb") as f:
        f.write(b"CALLSIGN=G4ABC-5\r\nAGW_WINSOCK_PORT=%d\r\nAUTO_SYSTRAY=FALSE\r\n"
                b"TX_BEACON=FALSE\r\nPROBE_ENABLED=FALSE\r\n" % port)
    env = dict(os.environ, BREMORA_HOME=home, WINEPREFIX=os.path.join(home, "no-wine"))
    command, dump = program_command(args, home)
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    listener.settimeout(300 if args.callgrind else 30)
    conn, _ = listener.accept()
    conn.settimeout(None)
    stop = threading.Event()
    reader = threading.Thread(target=drain, args=(conn, stop), daemon=True)
    reader.start()
    pid = program.pid
    try:
        time.sleep(args.settle)
        pinger = None
        if args.xping:
            pinger = subprocess.Popen([args.xping, "Bremora Monitor", "50", "600"],
                                      stdout=subprocess.PIPE, text=True)
            time.sleep(0.5)
        # Idle baseline: what the window's own timers and answering the pings cost.
        base_start, t0 = cpu_ns(pid), time.monotonic()
        time.sleep(2.0)
        idle_ns_per_s = (cpu_ns(pid) - base_start) / (time.monotonic() - t0)
        memory_before = memory_kb(pid)

        frames = frames_of(args.kind, args.count)
        if args.callgrind:
            subprocess.run(["callgrind_control", "-i", "on", str(pid)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        start_cpu, start_ticks = cpu_ns(pid), cpu_ticks_ns(pid)
        start = time.monotonic()
        if args.rate > 0:
            for i, frame in enumerate(frames):
                due = start + i / args.rate
                delay = due - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
                conn.sendall(frame)
        else:
            batch = 256
            for i in range(0, len(frames), batch):
                conn.sendall(b"".join(frames[i:i + batch]))
        last_send = time.monotonic()
        idle = wait_idle(pid, idle_ns_per_s)
        used_ns = cpu_ns(pid) - start_cpu - idle_ns_per_s * (idle - start)
        used_ticks_ns = cpu_ticks_ns(pid) - start_ticks - idle_ns_per_s * (idle - start)
        memory_after = memory_kb(pid)
        instructions = None
        if args.callgrind:
            subprocess.run(["callgrind_control", "-d", str(pid)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            instructions = callgrind_total(dump + ".1")
            if args.callgrind_out:
                os.replace(dump + ".1", args.callgrind_out)
        pings = []
        if pinger:
            pinger.terminate()
            out, _ = pinger.communicate()
            # Only the pings sent from the first frame until idle count.
            for line in out.splitlines():
                sent_ms, round_trip_ms = (float(x) for x in line.split())
                if start <= sent_ms / 1000 <= idle:
                    pings.append(round_trip_ms)
        time.sleep(3.0)
        memory_later = memory_kb(pid)
    finally:
        stop.set()
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()
        conn.close()
    report = {
        "kind": args.kind,
        "frames": args.count,
        "rate": args.rate or "flood",
        "seconds_to_idle": round(idle - start, 3),
        "frames_per_s": round(args.count / max(idle - start, 1e-9)),
        "last_send_to_idle_s": round(max(0.0, idle - last_send), 3),
        "cpu_us_per_frame": round(used_ns / args.count / 1000, 2),
        "cpu_us_per_frame_ticks": round(used_ticks_ns / args.count / 1000, 1),
        "idle_cpu_ms_per_s": round(idle_ns_per_s / 1e6, 3),
        "rss_mb_before": round(memory_before["VmRSS"] / 1024, 1),
        "rss_mb_after": round(memory_after["VmRSS"] / 1024, 1),
        "rss_mb_3s_later": round(memory_later["VmRSS"] / 1024, 1),
        "rss_mb_peak": round(memory_later["VmHWM"] / 1024, 1),
    }
    if instructions is not None:
        report["instructions_per_frame"] = round(instructions / args.count)
    if pings:
        report.update({
            "pings": len(pings),
            "ping_ms_median": round(statistics.median(pings), 2),
            "ping_ms_p95": round(sorted(pings)[int(0.95 * (len(pings) - 1))], 2),
            "ping_ms_max": round(max(pings), 2),
        })
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the bremora executable")
    parser.add_argument("--xping", help="bremora_xping, for the window's round trip")
    parser.add_argument("--kind", choices=["plain", "stations", "senders", "star", "loadobj",
                                           "probe", "direwolf"],
                        default="plain")
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--rate", type=float, default=0, help="frames/s; 0 = flood")
    parser.add_argument("--settle", type=float, default=2.0)
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--callgrind", action="store_true",
                        help="run under callgrind and report instructions per frame "
                             "(CPU figures are then valgrind's)")
    parser.add_argument("--callgrind-out", help="where to keep the callgrind dump")
    parser.add_argument("--pace", choices=["burst", "real"], default="burst",
                        help="direwolf: decode the audio at once, or at a receiver's pace")
    args = parser.parse_args()
    for _ in range(args.repeat):
        report = run_direwolf(args) if args.kind == "direwolf" else run(args)
        print(json.dumps(report), flush=True)


if __name__ == "__main__":
    sys.exit(main())
