#!/usr/bin/env python3
"""The checker's benchmark: six workloads, each timed side by side with cmp and with a
plain read-and-memcmp loop (the practical limit) on the same files.

Every workload is generated in a fresh temporary directory, run once to warm the
page cache and to confirm the checker's verdict, then timed several times, the three
programs taking turns. The table gives median wall times, throughput (bytes of output
plus answer per second), peak resident memory and the ratios. The directory is removed
at the end, also after an error or Ctrl-C.

    python3 bench/run.py --program build/check [--size 1G] [--runs 7] [--calls 2000]
"""

import argparse
import datetime
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LETTERS = b"abcdefghijklmnopqrstuvwxyz"
SMALL_SIZE = 10 << 20  # the second size at which resident memory is measured
TINY = b"42\n"


def parse_size(text):
    units = {"K": 1 << 10, "M": 1 << 20, "G": 1 << 30}
    text = text.strip().upper().removesuffix("IB").removesuffix("B")
    if text and text[-1] in units:
        return int(float(text[:-1]) * units[text[-1]])
    return int(text)


def write_repeated(path, chunk, total, mode="wb"):
    """Writes `total` bytes of `chunk` repeated (the last copy cut short) to `path`."""
    with open(path, mode) as f:
        whole, rest = divmod(total, len(chunk))
        for _ in range(whole):
            f.write(chunk)
        f.write(chunk[:rest])


def letters(count):
    """`count` letters cycling through the alphabet, starting at a."""
    return (LETTERS * (count // len(LETTERS) + 1))[:count]


def split_every(text, width, separator):
    """`text` with `separator` after every `width` bytes of it."""
    return b"".join(text[i:i + width] + separator for i in range(0, len(text), width))


# Workloads. Each makes its files in `directory` for a size `size` per file and tells
# what the checker must answer: (description, output, answer, exit code, console).
# Files of letters are built from chunks that hold a whole number of alphabets, so
# that the output and the answer carry the same letters in the same order.

def w1_identical(directory, size):
    answer = os.path.join(directory, "w1.answer")
    write_repeated(answer, letters(26 * 40000), size - 1)
    with open(answer, "ab") as f:
        f.write(b"\n")
    output = os.path.join(directory, "w1.output")
    shutil.copyfile(answer, output)
    return output, answer, 0, "ok  \r\n"


def split_answer(directory, size, name, width, separator):
    """An answer of letters with `separator` after every `width` of them, and an
    output of the same letters unsplit."""
    groups = size // (width + len(separator))
    text = letters(26 * width * 64)
    answer = os.path.join(directory, name + ".answer")
    output = os.path.join(directory, name + ".output")
    write_repeated(answer, split_every(text, width, separator), groups * (width + len(separator)))
    write_repeated(output, text, groups * width)
    return output, answer, 0, "ok  \r\n"


def w2_wrapped(directory, size):
    # 79 letters a line: a line feed is every 80th byte of the answer.
    return split_answer(directory, size, "w2", 79, b"\n")


def w3_blank_dense(directory, size):
    return split_answer(directory, size, "w3", 8, b"\r\n")


def w4_last_byte(directory, size):
    output, answer, _, _ = w1_identical(directory, size)
    # The last letter (the byte before the final line feed) differs.
    with open(output, "r+b") as f:
        f.seek(size - 2)
        last = f.read(1)
        f.seek(size - 2)
        f.write(b"#")
    return output, answer, 1, "WA Неверный ответ # вместо %s \r\n" % last.decode()


def w6_trailing_blanks(directory, size):
    output, answer, _, _ = w1_identical(directory, size)
    # The output goes on with `size` bytes of spaces and line feeds.
    write_repeated(output, b" " * 79 + b"\n", size, mode="ab")
    return output, answer, 0, "ok  \r\n"


LARGE_WORKLOADS = [
    ("W1", "accepted, identical files of letters, one final line feed", w1_identical),
    ("W2", "accepted, answer wrapped every 80 bytes, output on one line", w2_wrapped),
    ("W3", "accepted, answer split by CR LF after every 8 letters", w3_blank_dense),
    ("W4", "wrong answer at the last letter of W1", w4_last_byte),
    ("W6", "accepted, W1 and then size bytes of spaces and line feeds in the output", w6_trailing_blanks),
]


class Runner:
    def __init__(self, devnull, time_program):
        self.devnull = devnull
        self.time_program = time_program

    def spawn(self, argv):
        return os.posix_spawn(argv[0], argv, os.environ, file_actions=[
            (os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
            (os.POSIX_SPAWN_DUP2, self.devnull, 1),
            (os.POSIX_SPAWN_DUP2, self.devnull, 2),
        ])

    def time(self, argv, calls=1):
        """Runs `argv` `calls` times one after another; returns the wall time of one
        call in seconds."""
        start = time.perf_counter()
        for _ in range(calls):
            os.waitpid(self.spawn(argv), 0)
        return (time.perf_counter() - start) / calls

    def peak_memory(self, argv):
        """The peak resident memory of one run of `argv`, in KiB. It is taken by
        /usr/bin/time, a small parent: a child spawned by this Python process would
        be charged with the parent's memory that it briefly shared."""
        report = os.path.join(tempfile.gettempdir(), "check-bench-memory-%d" % os.getpid())
        try:
            subprocess.run([self.time_program, "-f", "%M", "-o", report, "--"] + argv,
                           stdin=subprocess.DEVNULL, stdout=self.devnull, stderr=self.devnull)
            with open(report) as f:
                return int(f.read().split()[-1])
        finally:
            if os.path.exists(report):
                os.remove(report)


def confirm_verdict(check, input_file, output, answer, exit_code, console):
    run = subprocess.run([check, input_file, output, answer], stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    got = run.stderr.decode("utf-8", "replace")
    if run.returncode != exit_code or got != console or run.stdout:
        sys.exit("bench: the checker gave exit code %d and %r, not %d and %r"
                 % (run.returncode, got, exit_code, console))


def measure(runner, programs, runs, calls):
    """Times every program `runs` times after one warm-up each, the programs taking
    turns; returns, per program, the median seconds per call and the peak memory."""
    peaks = {name: runner.peak_memory(argv) for name, argv in programs.items()}
    for argv in programs.values():
        runner.time(argv, calls)
    times = {name: [] for name in programs}
    for _ in range(runs):
        for name, argv in programs.items():
            times[name].append(runner.time(argv, calls))
    return {name: (statistics.median(times[name]), peaks[name]) for name in programs}


def format_bytes(count):
    for unit, scale in (("GiB", 1 << 30), ("MiB", 1 << 20), ("KiB", 1 << 10)):
        if count >= scale:
            return "%.4g %s" % (count / scale, unit)
    return "%d B" % count


def format_seconds(seconds):
    if seconds >= 1:
        return "%.3f s" % seconds
    if seconds >= 1e-3:
        return "%.1f ms" % (seconds * 1e3)
    return "%.0f us" % (seconds * 1e6)


def machine_line():
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES")
    return "%s, %d cores, %s memory, Linux %s" % (
        model, os.cpu_count() or 0, format_bytes(memory), platform.release())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the checker to measure")
    parser.add_argument("--size", default="1G", help="bytes per file (K, M, G suffixes)")
    parser.add_argument("--runs", type=int, default=7, help="timed runs per program")
    parser.add_argument("--calls", type=int, default=2000, help="calls per run in W5")
    parser.add_argument("--compiler", default=os.environ.get("CXX", "c++"),
                        help="compiler for the limit reader")
    arguments = parser.parse_args()
    size = parse_size(arguments.size)
    if size < 1 << 10:
        sys.exit("bench: --size must be at least 1 KiB")
    check = os.path.abspath(arguments.program)
    cmp_program = shutil.which("cmp")
    if cmp_program is None:
        sys.exit("bench: cmp is not installed (Debian package diffutils)")
    time_program = "/usr/bin/time"
    if not os.access(time_program, os.X_OK):
        sys.exit("bench: /usr/bin/time is not installed (Debian package time)")

    directory = tempfile.mkdtemp(prefix="check-bench-")
    try:
        # W6's output is twice the size; W1 and W4 keep two files of `size`.
        needed = 3 * size + (64 << 20)
        free = shutil.disk_usage(directory).free
        if free < needed:
            sys.exit("bench: %s needs %s free, has %s" % (directory, format_bytes(needed),
                                                          format_bytes(free)))
        limit = os.path.join(directory, "limit_reader")
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "limit_reader.cc")
        subprocess.run([arguments.compiler, "-O2", "-o", limit, source], check=True)
        input_file = os.path.join(directory, "input")
        with open(input_file, "wb") as f:
            f.write(b"1\n")

        devnull = os.open(os.devnull, os.O_WRONLY)
        runner = Runner(devnull, time_program)
        rows = {}
        small_peaks = {}
        print("bench: %s per file, %d runs, in %s" % (format_bytes(size), arguments.runs, directory),
              file=sys.stderr)
        # One call first, so that the program's own pages are in the page cache before
        # any memory is measured (the first run after linking maps fewer of them).
        tiny_output = os.path.join(directory, "w5.output")
        tiny_answer = os.path.join(directory, "w5.answer")
        for path in (tiny_output, tiny_answer):
            with open(path, "wb") as f:
                f.write(TINY)
        confirm_verdict(check, input_file, tiny_output, tiny_answer, 0, "ok  \r\n")
        for key, description, make in LARGE_WORKLOADS:
            # Resident memory at 10 MiB, to show that nothing grows with the file.
            output, answer, exit_code, console = make(directory, min(SMALL_SIZE, size))
            small_peaks[key] = runner.peak_memory([check, input_file, output, answer])
            for path in (output, answer):
                os.remove(path)

            output, answer, exit_code, console = make(directory, size)
            confirm_verdict(check, input_file, output, answer, exit_code, console)
            volume = os.path.getsize(output) + os.path.getsize(answer)
            print("bench: %s (%s)" % (key, format_bytes(volume)), file=sys.stderr)
            rows[key] = (description, volume, measure(runner, {
                "check": [check, input_file, output, answer],
                "cmp": [cmp_program, "--", output, answer],
                "limit": [limit, output, answer],
            }, arguments.runs, 1))
            for path in (output, answer):
                os.remove(path)

        print("bench: W5 (%d calls a run)" % arguments.calls, file=sys.stderr)
        rows["W5"] = ("accepted, three-byte files, per call", 2 * len(TINY), measure(runner, {
            "check": [check, input_file, tiny_output, tiny_answer],
            "cmp": [cmp_program, "--", tiny_output, tiny_answer],
            "limit": [limit, tiny_output, tiny_answer],
        }, arguments.runs, arguments.calls))
        small_peaks["W5"] = rows["W5"][2]["check"][1]
        os.close(devnull)
    finally:
        shutil.rmtree(directory, ignore_errors=True)

    print_table(rows, small_peaks, size, arguments)


def print_table(rows, small_peaks, size, arguments):
    targets = {
        "W1": (1.3, 0.5), "W4": (1.3, 0.5),
        "W2": (2.0, None), "W3": (2.0, None), "W6": (2.0, None),
        "W5": (None, 1.0),
    }
    print("Machine: %s" % machine_line())
    print("Date: %s" % datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"))
    print("Files: %s per file (W5: %d bytes), median of %d runs after a warm-up; W5 times one "
          "call, from %d calls a run" % (format_bytes(size), len(TINY), arguments.runs,
                                         arguments.calls))
    print()
    print("| workload | output + answer | check | throughput | peak memory (at 10 MiB) "
          "| cmp | check / cmp | limit reader | check / limit | targets |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    failures = []
    for key in ("W1", "W2", "W3", "W4", "W5", "W6"):
        description, volume, results = rows[key]
        check_time, check_peak = results["check"]
        cmp_time = results["cmp"][0]
        limit_time = results["limit"][0]
        to_cmp = check_time / cmp_time
        to_limit = check_time / limit_time
        limit_target, cmp_target = targets[key]
        verdicts = []
        if limit_target is not None:
            verdicts.append("limit <= %.1f %s" % (limit_target, "met" if to_limit <= limit_target else "MISSED"))
        if cmp_target is not None:
            verdicts.append("cmp <= %.1f %s" % (cmp_target, "met" if to_cmp <= cmp_target else "MISSED"))
        memory_met = check_peak <= 1024 and small_peaks[key] <= 1024
        verdicts.append("memory %s" % ("met" if memory_met else "MISSED"))
        failures += [key for verdict in verdicts if "MISSED" in verdict]
        throughput = "%.2f GiB/s" % (volume / check_time / (1 << 30)) if key != "W5" else "-"
        print("| %s %s | %s | %s | %s | %d KiB (%d KiB) | %s | %.2f | %s | %.2f | %s |" % (
            key, description, format_bytes(volume), format_seconds(check_time), throughput,
            check_peak, small_peaks[key], format_seconds(cmp_time), to_cmp,
            format_seconds(limit_time), to_limit, ", ".join(verdicts)))
    print()
    print("For scale, the limit reader's time over cmp's: %s." % ", ".join(
        "%.2f on %s" % (rows[key][2]["limit"][0] / rows[key][2]["cmp"][0], key)
        for key in ("W1", "W4")))
    if failures:
        print("Targets missed in: %s" % ", ".join(sorted(set(failures))))
    else:
        print("All targets met.")


if __name__ == "__main__":
    main()
