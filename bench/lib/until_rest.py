#!/usr/bin/env python3
"""Times how long a program stays busy after a key, watched from outside without starting a
process per sample: samples the CPU time of all the program's threads (the kernel's clock of
the whole process, which keeps the time of threads that already ended) every few milliseconds.

  until_rest.py PID [--file PATH] [--key KEYS] [--interval-ms 5] [--quiet-ms 300] [--share 0.03] [--react-ms 250]

Prints "ready" once it samples, then reads the moment the key was sent (microseconds since the
epoch, as bash's $EPOCHREALTIME without its point) from its input; with --key (xdotool's names,
e.g. ctrl+End) it sends those keys itself once a line comes, through the X server's test
extension on a connection opened before "ready", and the moment is when it sends them: no
process's start is timed with the program's work. It keeps sampling until the program rests, and prints the seconds from that moment to the end of the work, then on a second
line how it saw it. Exits 1 when the program never rests (HANG_SECONDS, default 600) or shows
no work at all after the key: a run that did nothing is no figure.

At rest: the program's threads together used less than SHARE of one core over a quiet window
of QUIET_MS. A caret that blinks (a few milliseconds of CPU every half second) stays under it,
so the blink is never taken for work, while a burst of real work of a few milliseconds is still
seen, since every sample counts all the CPU used since the one before. The work ends at the last
sample before the first quiet window that still showed work (CPU used, or a thread waiting for
the disk). With --file the program also rests only once PATH exists (a file written under
another name and renamed into place at its end), and the work ends no sooner than the sample
that first saw it.
"""
import ctypes
import os
import select
import sys
import time

NOISE_NS = 50_000  # a thread's wake-up without work
GAP_MS = 50  # the idle time that ends a short burst of work
SHORT_WORK_NS = 1_000_000  # the least CPU a short burst takes to be work (a wake-up on the key is not)


def option(name, default):
    if name in sys.argv:
        return sys.argv[sys.argv.index(name) + 1]
    return default


def work_end(samples, start, until, react_us):
    """The last busy sample of the work seen up to UNTIL (the quiet window's first sample), or
    of the first burst after START when there was none (then only if it starts within REACT_US
    and uses SHORT_WORK_NS of CPU); either runs on through later busy samples less than GAP_MS
    apart. None without work."""
    busy = [s[0] for i, s in enumerate(samples[1:], 1)
            if s[0] > start and (s[1] - samples[i - 1][1] > NOISE_NS or s[2])]
    before = [t for t in busy if t <= until]
    if before:
        end = before[-1]
    elif busy and busy[0] - start <= react_us:
        end = busy[0]
    else:
        return None
    for t in busy:
        if end < t <= end + GAP_MS * 1000:
            end = t
    if not before:
        cpu = {s[0]: s[1] for s in samples}
        first = max(s[1] for s in samples if s[0] < busy[0])
        if cpu[end] - first < SHORT_WORK_NS:
            return None
    return end


def key_sender(keys):
    """A function that presses KEYS (names joined by "+") together and lets them go, on the
    display of $DISPLAY, as xdotool's key command does."""
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("until_rest: no X display to send the keys to")
    names = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
    codes = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(names.get(k, k).encode())) for k in keys.split("+")]
    if not all(codes):
        raise SystemExit(f"until_rest: no key code for {keys}")

    def send():
        for code in codes:
            xtst.XTestFakeKeyEvent(display, code, 1, 0)
        for code in reversed(codes):
            xtst.XTestFakeKeyEvent(display, code, 0, 0)
        x11.XFlush(display)
    return send


def main():
    pid = int(sys.argv[1])
    path = option("--file", None)
    interval = float(option("--interval-ms", 5)) / 1000
    quiet_us = int(float(option("--quiet-ms", 300)) * 1000)
    share = float(option("--share", 0.03))
    react_us = int(float(option("--react-ms", 250)) * 1000)
    hang_us = int(os.environ.get("HANG_SECONDS", 600)) * 1_000_000
    keys = option("--key", None)
    send = key_sender(keys) if keys else None
    clock = ((~pid) << 3) | 2  # the process-wide CPU clock of PID (CPUCLOCK_SCHED)
    tasks = f"/proc/{pid}/task"

    def sample():
        """(microseconds now, CPU ns so far, a thread waits for the disk, PATH exists)"""
        cpu = time.clock_gettime_ns(clock)
        waits = False
        for tid in os.listdir(tasks):
            try:
                with open(f"{tasks}/{tid}/stat", "rb") as f:
                    stat = f.read()
            except OSError:
                continue  # the thread ended since the listing: its time is in the clock
            waits = waits or stat[stat.rindex(b")") + 2:][:1] == b"D"
        return time.time_ns() // 1000, cpu, waits, path is not None and os.path.exists(path)

    samples = [sample()]
    print("ready", flush=True)
    start = None
    while start is None:
        if select.select([sys.stdin], [], [], interval)[0]:
            line = sys.stdin.readline()
            if send:
                start = time.time_ns() // 1000
                send()
            else:
                start = int(line)
        samples.append(sample())
    # The baseline is the last sample before the key; the sampling then goes on from there.
    first = max(i for i, s in enumerate(samples) if s[0] <= start or i == 0)
    samples = samples[first:]
    appeared = None
    candidate = 1  # the first sample of the quiet window being tried
    while True:
        now, cpu, waits, exists = samples[-1]
        if exists and appeared is None:
            appeared = now
        # Try each sample in turn as the start of the quiet window, once its window is whole.
        while candidate < len(samples) and now - samples[candidate][0] >= quiet_us:
            t0, c0 = samples[candidate][0], samples[candidate][1]
            quiet = (cpu - c0) < share * (now - t0) * 1000 and not any(s[2] for s in samples[candidate + 1:])
            if quiet and (path is None or appeared is not None):
                busy = work_end(samples, start, t0, react_us)
                end = max(busy or start, appeared or start)
                gaps = sorted(b[0] - a[0] for a, b in zip(samples, samples[1:]))
                used = max(s[1] for s in samples if s[0] <= max(end, t0)) - samples[0][1]
                if end <= start:
                    print(f"until_rest: no work after the key in {len(samples)} samples", file=sys.stderr)
                    return 1
                print(f"{(end - start) / 1e6:.6f}")
                print(f"busy {(end - start) / 1e3:.1f} ms, CPU {used / 1e6:.1f} ms of all threads till then, "
                      f"{len(samples)} samples {gaps[len(gaps) // 2] / 1e3:.1f} ms apart (max {gaps[-1] / 1e3:.1f})",
                      flush=True)
                return 0
            candidate += 1
        if now - start > hang_us:
            print(f"until_rest: the program never rested in {hang_us // 1_000_000} s", file=sys.stderr)
            return 1
        time.sleep(interval)
        try:
            samples.append(sample())
        except OSError:
            print("until_rest: the program ended", file=sys.stderr)
            return 1


if __name__ == "__main__":
    sys.exit(main())
