#!/usr/bin/env python3
"""Measures what the game costs at rest and how fast it starts, in a window.

Starts a private Xvfb display (1280x800x24; needs the Debian package "xvfb",
which the tests do not need: `apt-get install xvfb`), then
  - start-up: exec -> the log line "Engine :: first frame shown" (the first
    frame presented in the window), each run with a fresh data folder;
  - rest: the game on a still screen (--scene, "NewIntro" by default), waited
    for until its first frame and then SETTLE seconds more; utime+stime of the
    process from /proc/PID/stat over SECONDS of wall time, as % of one core.
With GCompris installed (gcompris-qt) its rest cost is measured in the same run.
Prints the medians. Run from the repository:  python3 tools/measure-rest.py
"""
import argparse, os, shutil, signal, statistics, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def start_display():
    if not shutil.which("Xvfb"):
        sys.exit("measure-rest: Xvfb is missing (apt-get install xvfb)")
    for n in range(90, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return xvfb, f":{n}"
                time.sleep(0.05)
            xvfb.kill()
    sys.exit("measure-rest: no free X display")


def launch(cmd, env):
    return subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, bufsize=1)


def wait_first_frame(proc, timeout=20):
    """Seconds from now until the game logs its first frame (None when it never does)."""
    t0 = time.monotonic()
    for line in proc.stderr:
        if "Engine :: first frame shown" in line:
            return time.monotonic() - t0
        if time.monotonic() - t0 > timeout:
            break
    return None


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def drain(proc):
    # Keeps the log pipe from filling while the process is measured.
    import threading
    threading.Thread(target=lambda: [None for _ in proc.stderr], daemon=True).start()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "velloram"))
    ap.add_argument("--scene", default="NewIntro")
    ap.add_argument("--starts", type=int, default=7)
    ap.add_argument("--rests", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--settle", type=float, default=5)
    a = ap.parse_args()

    xvfb, display = start_display()
    env = dict(os.environ, DISPLAY=display)
    env.pop("SDL_VIDEODRIVER", None)
    work = tempfile.mkdtemp(prefix="velloram-measure-")
    try:
        starts = []
        for i in range(a.starts):
            data = os.path.join(work, f"start{i}")
            t0 = time.monotonic()
            p = launch([a.game, "--data-dir", data], env)
            seen = wait_first_frame(p)
            if seen is not None:
                starts.append(time.monotonic() - t0)
            stop(p)
        rests = []
        for i in range(a.rests):
            p = launch([a.game, "--scene", a.scene, "--data-dir", os.path.join(work, f"rest{i}")], env)
            if wait_first_frame(p) is None:
                stop(p)
                continue
            drain(p)
            time.sleep(a.settle)
            c0, w0 = cpu_seconds(p.pid), time.monotonic()
            time.sleep(a.seconds)
            c1, w1 = cpu_seconds(p.pid), time.monotonic()
            rests.append(100 * (c1 - c0) / (w1 - w0))
            stop(p)
        other = []
        gcompris = shutil.which("gcompris-qt")
        if gcompris:
            for i in range(a.rests):
                p = subprocess.Popen([gcompris], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(a.settle + 5)
                c0, w0 = cpu_seconds(p.pid), time.monotonic()
                time.sleep(a.seconds)
                c1, w1 = cpu_seconds(p.pid), time.monotonic()
                other.append(100 * (c1 - c0) / (w1 - w0))
                stop(p)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    print(f"start-up, exec -> first frame shown: {' '.join(f'{s:.3f}' for s in starts)} s; "
          f"median {statistics.median(starts):.3f} s" if starts else "start-up: no first frame seen")
    print(f"rest on {a.scene}, % of one core over {a.seconds:g} s: {' '.join(f'{r:.2f}' for r in rests)}; "
          f"median {statistics.median(rests):.2f} %" if rests else "rest: no first frame seen")
    if other:
        print(f"GCompris at rest, % of one core: {' '.join(f'{r:.2f}' for r in other)}; median {statistics.median(other):.2f} %")
    elif not gcompris:
        print("GCompris: not installed, not measured")


if __name__ == "__main__":
    main()
