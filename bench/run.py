#!/usr/bin/env python3
"""The checkers' benchmark: workloads timed side by side with cmp and with a plain
read-and-memcmp loop (the practical limit) on the same files.

Two sets of workloads. The classic set, W1-W6, runs the character comparison `check`
(`check input output answer`). The icpc set, T1-T7, runs the token validator
`check-icpc` as a judge does, `check-icpc input answer feedback_dir [flags] < output`,
standard input redirected from the output file; it accepts with exit code 42 and
rejects with 43.

Every workload is generated in a fresh temporary directory, run once to warm the page
cache and to confirm the program's verdict, then timed several times, the three programs
taking turns. A ratio is the median over the rounds of the program's time over the
reference's time in the same round; the times shown are medians too. The table also
gives throughput (bytes of output plus answer per second) and peak resident memory, at
the full size and at 10 MiB. The directory is removed at the end, also after an error
or Ctrl-C.

The readers set, R1-R4, runs bodies written on the readers: an input validator of 10^7
integers read strictly, one at a time (bench/read_integers.cc) and a line a call
(bench/read_integers_bulk.cc), beside peers built for the benchmark only (bench/peers/:
scanf, fread and strtoll) and any other validator given as a ready program (--peer
NAME=PROGRAM, run as `PROGRAM < R1's file`, 42 for a valid file; the benchmark runs a
peer, it never builds one from outside code);
an ICPC output validator of a derangement of 10^6 (bench/derangement.cc, and
bench/derangement_bulk.cc in one readInts); an input validator of 10^6 words read
strictly (bench/read_words.cc), also against the same validator written on scanf
(bench/scanf_words.cc); and an ICPC output validator of 10^6 real pairs under a
tolerance (bench/read_reals.cc); all timed against the limit reader reading the same
files.

    python3 bench/run.py --program build/check [--size 1G] [--runs 7] [--calls 2000]
    python3 bench/run.py --set icpc --program build/check-icpc [--size 512M] [--token-size 1G]
    python3 bench/run.py --set readers --program build/bench_read_integers \
        --derangement build/bench_derangement [--integers 10000000] [--n 1000000]
        [--words-program build/bench_read_words --scanf-words build/bench_scanf_words \
         --words 1000000] [--reals 1000000] [--peer NAME=PROGRAM ...]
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

import reader_workloads
import token_workloads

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

    def spawn(self, command):
        argv, stdin = command
        return os.posix_spawn(argv[0], argv, os.environ, file_actions=[
            (os.POSIX_SPAWN_OPEN, 0, stdin or os.devnull, os.O_RDONLY, 0),
            (os.POSIX_SPAWN_DUP2, self.devnull, 1),
            (os.POSIX_SPAWN_DUP2, self.devnull, 2),
        ])

    def time(self, command, calls=1):
        """Runs `command` (argv and the file for standard input, or None) `calls` times
        one after another; returns the wall time of one call in seconds."""
        start = time.perf_counter()
        for _ in range(calls):
            os.waitpid(self.spawn(command), 0)
        return (time.perf_counter() - start) / calls

    def peak_memory(self, command):
        """The peak resident memory of one run of `command`, in KiB. It is taken by
        /usr/bin/time, a small parent: a child spawned by this Python process would
        be charged with the parent's memory that it briefly shared."""
        argv, stdin = command
        report = os.path.join(tempfile.gettempdir(), "check-bench-memory-%d" % os.getpid())
        try:
            with open(stdin or os.devnull, "rb") as source:
                subprocess.run([self.time_program, "-f", "%M", "-o", report, "--"] + argv,
                               stdin=source, stdout=self.devnull, stderr=self.devnull)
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


def confirm_validator_verdict(command, feedback, exit_code):
    """Runs the validator once: it must exit with `exit_code`, leave a judge message in
    `feedback` exactly when it rejects, and write nothing to standard output."""
    argv, stdin = command
    with open(stdin, "rb") as source:
        run = subprocess.run(argv, stdin=source, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    message = os.path.join(feedback, "judgemessage.txt")
    said = ""
    if os.path.exists(message):
        with open(message, "rb") as f:
            said = f.read().decode("utf-8", "replace")
    rejected = exit_code == token_workloads.REJECTED
    if run.returncode != exit_code or run.stdout or (said != "") != rejected:
        sys.exit("bench: %s gave exit code %d and judge message %r, not %d and %s"
                 % (" ".join(argv), run.returncode, said, exit_code,
                    "a message" if rejected else "none"))


class Measured:
    """One program's figures on one workload: median seconds per call, peak memory in
    KiB, and the median ratio of its time to each reference's in the same round."""

    def __init__(self, seconds, peak, ratios):
        self.seconds = seconds
        self.peak = peak
        self.ratios = ratios


def time_in_turns(runner, programs, runs, calls):
    """Every program's peak memory, then its times over `runs` rounds after one warm-up
    each, the programs taking turns in every round."""
    peaks = {name: runner.peak_memory(command) for name, command in programs.items()}
    for command in programs.values():
        runner.time(command, calls)
    times = {name: [] for name in programs}
    for _ in range(runs):
        for name, command in programs.items():
            times[name].append(runner.time(command, calls))
    return peaks, times


def measure(runner, programs, runs, calls):
    """Times every program `runs` times after one warm-up each, the programs taking
    turns, the first one measured against the others; returns, per program, its
    Measured figures (ratios only for the first)."""
    peaks, times = time_in_turns(runner, programs, runs, calls)
    first = next(iter(programs))
    ratios = {name: statistics.median(ours / theirs
                                      for ours, theirs in zip(times[first], times[name]))
              for name in programs if name != first}
    return {name: Measured(statistics.median(times[name]), peaks[name],
                           ratios if name == first else {}) for name in programs}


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


class Bench:
    """What every workload needs: the programs, the scratch directory, the runner."""

    def __init__(self, arguments, directory, runner, cmp_program, limit):
        self.arguments = arguments
        self.directory = directory
        self.runner = runner
        self.cmp_program = cmp_program
        self.limit = limit
        self.input_file = os.path.join(directory, "input")
        with open(self.input_file, "wb") as f:
            f.write(b"1\n")

    def references(self, output, answer):
        return {
            "cmp": ([self.cmp_program, "--", output, answer], None),
            "limit": ([self.limit, output, answer], None),
        }


def remove(*paths):
    for path in paths:
        os.remove(path)


def run_classic(bench, check, size):
    """W1-W6: returns the rows of the table and the peak memory at 10 MiB."""
    runner = bench.runner
    rows = {}
    small_peaks = {}
    # One call first, so that the program's own pages are in the page cache before
    # any memory is measured (the first run after linking maps fewer of them).
    tiny_output = os.path.join(bench.directory, "w5.output")
    tiny_answer = os.path.join(bench.directory, "w5.answer")
    for path in (tiny_output, tiny_answer):
        with open(path, "wb") as f:
            f.write(TINY)
    confirm_verdict(check, bench.input_file, tiny_output, tiny_answer, 0, "ok  \r\n")
    for key, description, make in LARGE_WORKLOADS:
        # Resident memory at 10 MiB, to show that nothing grows with the file.
        output, answer, exit_code, console = make(bench.directory, min(SMALL_SIZE, size))
        small_peaks[key] = runner.peak_memory(([check, bench.input_file, output, answer], None))
        remove(output, answer)

        output, answer, exit_code, console = make(bench.directory, size)
        confirm_verdict(check, bench.input_file, output, answer, exit_code, console)
        volume = os.path.getsize(output) + os.path.getsize(answer)
        print("bench: %s (%s)" % (key, format_bytes(volume)), file=sys.stderr)
        rows[key] = (description, volume, measure(runner, {
            "check": ([check, bench.input_file, output, answer], None),
            **bench.references(output, answer),
        }, bench.arguments.runs, 1))
        remove(output, answer)

    calls = bench.arguments.calls
    print("bench: W5 (%d calls a run)" % calls, file=sys.stderr)
    rows["W5"] = ("accepted, three-byte files, per call", 2 * len(TINY), measure(runner, {
        "check": ([check, bench.input_file, tiny_output, tiny_answer], None),
        **bench.references(tiny_output, tiny_answer),
    }, bench.arguments.runs, calls))
    small_peaks["W5"] = rows["W5"][2]["check"].peak
    return rows, small_peaks


def run_icpc(bench, validator, size, token_size):
    """T1-T7: returns the rows of the table and the peak memory at 10 MiB."""
    runner = bench.runner
    feedback = os.path.join(bench.directory, "feedback")
    os.mkdir(feedback)

    def command(workload):
        return ([validator, bench.input_file, workload.answer, feedback] + workload.flags,
                workload.output)

    rows = {}
    small_peaks = {}
    # One call first, as in the classic set, before any memory is measured.
    tiny = token_workloads.tiny(bench.directory)
    confirm_validator_verdict(command(tiny), feedback, tiny.exit_code)
    for key, description, make, takes_token_size, _, _ in token_workloads.LARGE_WORKLOADS:
        full = token_size if takes_token_size else size
        workload = make(bench.directory, min(SMALL_SIZE, full))
        small_peaks[key] = runner.peak_memory(command(workload))
        remove(workload.output, workload.answer)

        workload = make(bench.directory, full)
        confirm_validator_verdict(command(workload), feedback, workload.exit_code)
        volume = os.path.getsize(workload.output) + os.path.getsize(workload.answer)
        print("bench: %s (%s)" % (key, format_bytes(volume)), file=sys.stderr)
        rows[key] = (description, volume, measure(runner, {
            "check": command(workload),
            **bench.references(workload.output, workload.answer),
        }, bench.arguments.runs, 1))
        remove(workload.output, workload.answer)

    calls = bench.arguments.calls
    print("bench: T5 (%d calls a run)" % calls, file=sys.stderr)
    rows["T5"] = ("three-byte files, per call", 2 * 3, measure(runner, {
        "check": command(tiny),
        **bench.references(tiny.output, tiny.answer),
    }, bench.arguments.runs, calls))
    small_peaks["T5"] = rows["T5"][2]["check"].peak
    return rows, small_peaks


SMALL_INTEGERS = 100_000  # R1's integers at the small size, for resident memory
SMALL_N = 50_000  # R2's n at the small size: an output past the stream buffer's 128 KiB
SMALL_WORDS = 100_000  # R3's words at the small size, for resident memory
SMALL_REALS = 50_000  # R4's pairs at the small size
MEMORY_SLACK = 8  # KiB: the peak at the full size may exceed the small size's by this (two pages)
# Targets, in times the limit reader, by workload and program.
READER_TARGETS = {("R1", "readInt"): 10.0, ("R1", "readInts"): 4.0, ("R4", "readReal"): 8.0}
# Targets in times another program's time: R3's readWord against the scanf validator.
READER_PEER_TARGETS = {("R3", "readWord"): ("scanf", 1.0)}
# The programs whose memory holds what they read: R2 in bulk keeps its n values.
HOLDS_ITS_RUN = {("R2", "readInts")}


def measure_to(runner, programs, reference, runs, calls):
    """Times every program `runs` times after one warm-up each, the programs taking
    turns; returns, per program, its Measured figures with its ratios to `reference`
    and to every other program (the median of the rounds' ratios)."""
    peaks, times = time_in_turns(runner, programs, runs, calls)
    return {name: Measured(statistics.median(times[name]), peaks[name], {
        other: statistics.median(ours / theirs for ours, theirs in zip(times[name], times[other]))
        for other in programs if other != name or other == reference})
            for name in programs}


def build_peers(bench):
    """R1's peers: a scanf and a strtoll validator of ours, built for the benchmark only in
    its scratch directory, and every ready program that --peer names."""
    arguments = bench.arguments
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peers")
    peers = {}

    def build(name, file, *flags):
        program = os.path.join(bench.directory, name)
        subprocess.run([arguments.compiler, "-O2", "-std=c++20", *flags, "-o", program,
                        os.path.join(source, file)], check=True)
        return program

    peers["scanf"] = build("scanf_integers", "scanf_integers.cc")
    peers["fread+strtoll"] = build("strtoll_integers", "strtoll_integers.cc")
    for given in arguments.peer:
        name, _, program = given.partition("=")
        if not name or not program or not os.access(program, os.X_OK):
            sys.exit("bench: --peer %s: expected NAME=PROGRAM, an executable program" % given)
        peers[name] = os.path.abspath(program)
    return peers


def run_readers(bench, programs):
    """R1-R4: returns the rows of the table, each (key, description, the count of
    numbers read, the bytes the limit reader reads, the Measured figures of every
    program and of the limit reader, the peak memory of ours at the small size in KiB)."""
    arguments = bench.arguments
    runner = bench.runner
    feedback = os.path.join(bench.directory, "feedback")
    os.makedirs(feedback, exist_ok=True)
    rows = []
    peers = build_peers(bench)

    def validator_command(program, path):
        return [program], path

    # R1: ours first (one call before any memory is measured), then the peers.
    ours = {"readInt": programs["integers"], "readInts": programs["integers_bulk"]}
    small = reader_workloads.integers(bench.directory, SMALL_INTEGERS)
    small_peaks = {}
    for name, program in ours.items():
        confirm_input_verdict(validator_command(program, small))
        small_peaks[name] = runner.peak_memory(validator_command(program, small))
    os.remove(small)
    path = reader_workloads.integers(bench.directory, arguments.integers)
    commands = {name: validator_command(program, path)
                for name, program in list(ours.items()) + list(peers.items())}
    for command in commands.values():
        confirm_input_verdict(command)
    commands["limit"] = ([bench.limit, path, os.devnull], None)
    print("bench: R1 (%s)" % format_bytes(os.path.getsize(path)), file=sys.stderr)
    rows.append(("R1", "input validator, %d integers ten a line, strict" % arguments.integers,
                 arguments.integers + 1, os.path.getsize(path),
                 measure_to(runner, commands, "limit", arguments.runs, 1), small_peaks))
    os.remove(path)

    def derangement_command(program, paths):
        input_file, output, answer = paths
        return [program, input_file, answer, feedback], output

    ours = {"readInt": programs["derangement"], "readInts": programs["derangement_bulk"]}
    small = reader_workloads.derangement(bench.directory, SMALL_N)
    small_peaks = {}
    for name, program in ours.items():
        confirm_validator_verdict(derangement_command(program, small), feedback,
                                  token_workloads.ACCEPTED)
        small_peaks[name] = runner.peak_memory(derangement_command(program, small))
    remove(*small)
    paths = reader_workloads.derangement(bench.directory, arguments.n)
    commands = {name: derangement_command(program, paths) for name, program in ours.items()}
    for command in commands.values():
        confirm_validator_verdict(command, feedback, token_workloads.ACCEPTED)
    commands["limit"] = ([bench.limit, paths[1], paths[0]], None)
    calls = arguments.derangement_calls
    print("bench: R2 (%s, %d calls a run)" % (format_bytes(os.path.getsize(paths[1])), calls),
          file=sys.stderr)
    rows.append(("R2", "derangement output validator (ICPC), n = %d on one line" % arguments.n,
                 arguments.n + 1, os.path.getsize(paths[1]) + os.path.getsize(paths[0]),
                 measure_to(runner, commands, "limit", arguments.runs, calls), small_peaks))
    remove(*paths)

    if "words" in programs:
        words_program, scanf_words = programs["words"], programs["scanf_words"]
        small = reader_workloads.words(bench.directory, SMALL_WORDS)
        for program in (words_program, scanf_words):
            confirm_input_verdict(validator_command(program, small))
        small_peaks = {"readWord": runner.peak_memory(validator_command(words_program, small))}
        os.remove(small)
        path = reader_workloads.words(bench.directory, arguments.words)
        commands = {"readWord": validator_command(words_program, path),
                    "scanf": validator_command(scanf_words, path)}
        for command in commands.values():
            confirm_input_verdict(command)
        commands["limit"] = ([bench.limit, path, os.devnull], None)
        print("bench: R3 (%s)" % format_bytes(os.path.getsize(path)), file=sys.stderr)
        rows.append(("R3", "input validator, %d words of 1 to 10 letters ten a line, strict"
                     % arguments.words, arguments.words + 1, os.path.getsize(path),
                     measure_to(runner, commands, "limit", arguments.runs, 1), small_peaks))
        os.remove(path)

    reals = programs["reals"]
    small = reader_workloads.reals(bench.directory, SMALL_REALS)
    confirm_validator_verdict(derangement_command(reals, small), feedback,
                              token_workloads.ACCEPTED)
    small_peaks = {"readReal": runner.peak_memory(derangement_command(reals, small))}
    remove(*small)
    paths = reader_workloads.reals(bench.directory, arguments.reals)
    commands = {"readReal": derangement_command(reals, paths)}
    confirm_validator_verdict(commands["readReal"], feedback, token_workloads.ACCEPTED)
    commands["limit"] = ([bench.limit, paths[1], paths[2]], None)
    volume = os.path.getsize(paths[1]) + os.path.getsize(paths[2])
    print("bench: R4 (%s)" % format_bytes(volume), file=sys.stderr)
    rows.append(("R4", "real pairs (ICPC), %d in the answer and the output, one a line, "
                 "1e-6 absolute or relative" % arguments.reals, arguments.reals,
                 volume, measure_to(runner, commands, "limit", arguments.runs, 1), small_peaks))
    remove(*paths)
    return rows


def confirm_input_verdict(command):
    """Runs the input validator once: it must accept (exit code 42) and write nothing."""
    argv, stdin = command
    with open(stdin, "rb") as source:
        run = subprocess.run(argv, stdin=source, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if run.returncode != token_workloads.ACCEPTED or run.stdout or run.stderr:
        sys.exit("bench: %s gave exit code %d and %r, not 42 and nothing"
                 % (" ".join(argv), run.returncode, (run.stdout + run.stderr).decode("utf-8",
                                                                                    "replace")))


def print_readers_table(rows, arguments):
    print("Machine: %s" % machine_line())
    print("Date: %s" % datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"))
    print("Runs: %d rounds after a warm-up, every program of a workload in each round, ratios "
          "the median of the rounds' ratios; R2 times one call, from %d calls a run; memory at "
          "the small size: %d integers (R1), n = %d (R2), %d words (R3), %d pairs (R4)" % (
              arguments.runs, arguments.derangement_calls, SMALL_INTEGERS, SMALL_N, SMALL_WORDS,
              SMALL_REALS))
    print()
    print("| workload | program | time | ns a number | peak memory (small size) | limit reader "
          "| program / limit | targets |")
    print("|---|---|---|---|---|---|---|---|")
    failures = []
    for key, description, numbers, volume, results, small_peaks in rows:
        limit = results["limit"]
        for name, ours in results.items():
            if name == "limit":
                continue
            ratio = ours.ratios["limit"]
            verdicts = []
            target = READER_TARGETS.get((key, name))
            if target is not None:
                verdicts.append("limit <= %.0f %s" % (target, "met" if ratio <= target else "MISSED"))
            if (key, name) in READER_PEER_TARGETS:
                peer, most = READER_PEER_TARGETS[(key, name)]
                to_peer = ours.ratios[peer]
                verdicts.append("%s <= %.1f %s (%.2f)" % (
                    peer, most, "met" if to_peer <= most else "MISSED", to_peer))
            memory = "-"
            if name in small_peaks and (key, name) in HOLDS_ITS_RUN:
                memory = "%d KiB (%d KiB)" % (ours.peak, small_peaks[name])
            elif name in small_peaks:
                growth = ours.peak - small_peaks[name]
                verdicts.append("memory %s (%+d KiB)" % (
                    "met" if growth <= MEMORY_SLACK else "MISSED", growth))
                memory = "%d KiB (%d KiB)" % (ours.peak, small_peaks[name])
            failures += [key for verdict in verdicts if "MISSED" in verdict]
            print("| %s %s, %s | %s | %s | %.2f | %s | %s | %.2f | %s |" % (
                key, description, format_bytes(volume), name, format_seconds(ours.seconds),
                ours.seconds / numbers * 1e9, memory, format_seconds(limit.seconds), ratio,
                ", ".join(verdicts) or "-"))
    print()
    if failures:
        print("Targets missed in: %s" % ", ".join(sorted(set(failures))))
    else:
        print("All targets met.")


CLASSIC_TARGETS = {  # key: (limit reader, cmp)
    "W1": (1.3, 0.5), "W4": (1.3, 0.5),
    "W2": (1.5, None), "W3": (1.5, None), "W6": (2.0, None),
    "W5": (None, 1.0),
}
ICPC_TARGETS = dict({key: (limit, cmp) for key, _, _, _, limit, cmp in
                     token_workloads.LARGE_WORKLOADS}, T5=(None, 1.0))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("--set", choices=("classic", "icpc", "readers"), default="classic",
                        help="the workloads: classic (W1-W6, check), icpc (T1-T7, check-icpc) "
                        "or readers (R1-R2: --program is R1's input validator)")
    parser.add_argument("--program", required=True, help="the program to measure")
    parser.add_argument("--size", help="bytes per file (K, M, G suffixes); 1G for the classic "
                        "set, 512M for the icpc set unless given")
    parser.add_argument("--token-size", default="1G",
                        help="bytes of the long token in T4 and T6 (icpc set)")
    parser.add_argument("--runs", type=int, default=7, help="timed runs per program")
    parser.add_argument("--calls", type=int, default=2000, help="calls per run in W5 and T5")
    parser.add_argument("--derangement", help="R2's output validator (readers set); the "
                        "other readers' programs are looked for beside --program: "
                        "bench_read_integers_bulk, bench_derangement_bulk, bench_read_reals")
    parser.add_argument("--words-program", help="R3's input validator (readers set)")
    parser.add_argument("--scanf-words", help="R3's reference, the validator on scanf "
                        "(readers set)")
    parser.add_argument("--words", type=int, default=1_000_000, help="R3's words (readers set)")
    parser.add_argument("--reals", type=int, default=1_000_000, help="R4's pairs (readers set)")
    parser.add_argument("--peer", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another input validator of R1's file, a ready program run as "
                        "PROGRAM < file (readers set; repeatable)")
    parser.add_argument("--integers", type=int, default=10_000_000,
                        help="R1's integers (readers set)")
    parser.add_argument("--n", type=int, default=1_000_000, help="R2's n (readers set)")
    parser.add_argument("--derangement-calls", type=int, default=10,
                        help="calls per run in R2 (readers set)")
    parser.add_argument("--compiler", default=os.environ.get("CXX", "c++"),
                        help="compiler for the limit reader")
    arguments = parser.parse_args()
    icpc = arguments.set == "icpc"
    readers = arguments.set == "readers"
    if readers and (arguments.derangement is None or
                    not os.access(arguments.derangement, os.X_OK)):
        sys.exit("bench: the readers set needs --derangement, a program that can be run")
    if readers and not (arguments.integers >= 1 and SMALL_N < arguments.n <= 1_000_000):
        sys.exit("bench: --integers must be at least 1 and --n from %d to 10^6" % (SMALL_N + 1))
    size = parse_size(arguments.size or ("512M" if icpc else "1G"))
    token_size = parse_size(arguments.token_size)
    if size < 1 << 10 or token_size < 1 << 10:
        sys.exit("bench: --size and --token-size must be at least 1 KiB")
    program = os.path.abspath(arguments.program)
    if not os.access(program, os.X_OK):
        sys.exit("bench: %s is not a program that can be run" % arguments.program)
    cmp_program = shutil.which("cmp")
    if cmp_program is None:
        sys.exit("bench: cmp is not installed (Debian package diffutils)")
    time_program = "/usr/bin/time"
    if not os.access(time_program, os.X_OK):
        sys.exit("bench: /usr/bin/time is not installed (Debian package time)")

    directory = tempfile.mkdtemp(prefix="check-bench-")
    try:
        # Classic: W6's output is twice the size, W1 and W4 keep two files of `size`.
        # Icpc: T4 and T6 keep two files of `token_size`.
        # Readers: R1's file, about 11.5 bytes an integer.
        needed = (12 * arguments.integers + 30 * arguments.reals if readers else
                  2 * max(size, token_size) if icpc else 3 * size) + (64 << 20)
        free = shutil.disk_usage(directory).free
        if free < needed:
            sys.exit("bench: %s needs %s free, has %s" % (directory, format_bytes(needed),
                                                          format_bytes(free)))
        limit = os.path.join(directory, "limit_reader")
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "limit_reader.cc")
        subprocess.run([arguments.compiler, "-O2", "-o", limit, source], check=True)
        devnull = os.open(os.devnull, os.O_WRONLY)
        bench = Bench(arguments, directory, Runner(devnull, time_program), cmp_program, limit)
        if readers:
            print("bench: readers set, %d integers, n = %d, %d runs, in %s" % (
                arguments.integers, arguments.n, arguments.runs, directory), file=sys.stderr)
        else:
            print("bench: %s set, %s per file%s, %d runs, in %s" % (
                arguments.set, format_bytes(size),
                " (long tokens %s)" % format_bytes(token_size) if icpc else "",
                arguments.runs, directory), file=sys.stderr)
        if readers:
            directory_of = os.path.dirname(program)
            programs = {
                "integers": program,
                "integers_bulk": os.path.join(directory_of, "bench_read_integers_bulk"),
                "derangement": os.path.abspath(arguments.derangement),
                "derangement_bulk": os.path.join(directory_of, "bench_derangement_bulk"),
                "reals": os.path.join(directory_of, "bench_read_reals"),
            }
            if arguments.words_program or arguments.scanf_words:
                programs["words"] = os.path.abspath(arguments.words_program or "")
                programs["scanf_words"] = os.path.abspath(arguments.scanf_words or "")
            for path in programs.values():
                if not os.access(path, os.X_OK):
                    sys.exit("bench: %s is not a program that can be run" % path)
            rows = run_readers(bench, programs)
        elif icpc:
            rows, small_peaks = run_icpc(bench, program, size, token_size)
        else:
            rows, small_peaks = run_classic(bench, program, size)
        os.close(devnull)
    finally:
        shutil.rmtree(directory, ignore_errors=True)

    if readers:
        print_readers_table(rows, arguments)
    elif icpc:
        files = ("%s per file for T1-T3 and T7 (T3: %d floats), long tokens of %s in T4 and T6, "
                 "T5: 3 bytes" % (format_bytes(size), token_workloads.float_count(size),
                                  format_bytes(token_size)))
        print_table(rows, small_peaks, ICPC_TARGETS, "check-icpc", "T5", files, arguments)
    else:
        files = "%s per file (W5: %d bytes)" % (format_bytes(size), len(TINY))
        print_table(rows, small_peaks, CLASSIC_TARGETS, "check", "W5", files, arguments)


def print_table(rows, small_peaks, targets, name, per_call, files, arguments):
    print("Machine: %s" % machine_line())
    print("Date: %s" % datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"))
    print("Files: %s; %d rounds after a warm-up, ratios the median of the rounds' ratios; "
          "%s times one call, from %d calls a run" % (files, arguments.runs, per_call,
                                                     arguments.calls))
    print()
    print("| workload | output + answer | %s | throughput | peak memory (at 10 MiB) "
          "| cmp | %s / cmp | limit reader | %s / limit | targets |" % (name, name, name))
    print("|---|---|---|---|---|---|---|---|---|---|")
    failures = []
    for key in sorted(rows):
        description, volume, results = rows[key]
        ours = results["check"]
        to_cmp = ours.ratios["cmp"]
        to_limit = ours.ratios["limit"]
        limit_target, cmp_target = targets[key]
        verdicts = []
        if limit_target is not None:
            verdicts.append("limit <= %.1f %s" % (limit_target, "met" if to_limit <= limit_target else "MISSED"))
        if cmp_target is not None:
            verdicts.append("cmp <= %.1f %s" % (cmp_target, "met" if to_cmp <= cmp_target else "MISSED"))
        memory_met = ours.peak <= 1024 and small_peaks[key] <= 1024
        verdicts.append("memory %s" % ("met" if memory_met else "MISSED"))
        failures += [key for verdict in verdicts if "MISSED" in verdict]
        throughput = "%.2f GiB/s" % (volume / ours.seconds / (1 << 30)) if key != per_call else "-"
        print("| %s %s | %s | %s | %s | %d KiB (%d KiB) | %s | %.2f | %s | %.2f | %s |" % (
            key, description, format_bytes(volume), format_seconds(ours.seconds), throughput,
            ours.peak, small_peaks[key], format_seconds(results["cmp"].seconds), to_cmp,
            format_seconds(results["limit"].seconds), to_limit, ", ".join(verdicts)))
    print()
    scale = [key for key in ("W1", "W4", "T1", "T4") if key in rows]
    print("For scale, the limit reader's time over cmp's: %s." % ", ".join(
        "%.2f on %s" % (rows[key][2]["limit"].seconds / rows[key][2]["cmp"].seconds, key)
        for key in scale))
    if failures:
        print("Targets missed in: %s" % ", ".join(sorted(set(failures))))
    else:
        print("All targets met.")


if __name__ == "__main__":
    main()
