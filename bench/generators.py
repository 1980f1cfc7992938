#!/usr/bin/env python3
"""The generators' benchmark: eight workloads (bench/generators.cc), each writing its
test to a file, timed against a yardstick and against the same workloads in other
generator libraries, given as ready programs.

The yardstick (bench/write_yardstick.cc) is a plain loop that writes the same bytes as
our generator's test, read into memory first, with one write(2) per MiB; it times its
writes itself. The generators are timed whole, as a jury's tool runs them (start,
generation, writing, exit), standard output to a file in a fresh temporary directory.
Each program runs once to warm up, then the programs take turns for --runs rounds; a
ratio is the median over the rounds of the program's time over the reference's time
in the same round, and the times shown are medians. Peak resident memory is the
largest over the rounds, as GNU time (/usr/bin/time) reports it.

A peer (--peer NAME=PROGRAM, for jngen and tgen) is a program built outside this tree
that takes `PROGRAM WORKLOAD SCALE` and writes that workload's test, or exits with 3
for a workload it does not offer; the benchmark runs it and never builds one. A column
of jngen and of tgen is always shown, "absent" where no such peer is given.

--before PROGRAM is an earlier build of our own benchmark program, run as ours is, in
the same rounds: its columns say how far a change moved the figures, each ratio taken
within one round.

    python3 bench/generators.py --program build/bench_generators \
        --yardstick build/bench_write_yardstick [--peer jngen=PROGRAM] \
        [--peer tgen=PROGRAM] [--before PROGRAM] [--runs 5] [--scale 1]
"""

import argparse
import datetime
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from run import machine_line

WORKLOADS = [
    ("uniform", "10^7 integers of [1, 10^9], ten a line", True),
    ("permutation", "a permutation of 10^7", True),
    ("distinct-dense", "10^6 distinct of [1, 2*10^6]", True),
    ("distinct-wide", "10^6 distinct of [1, 10^18]", True),
    ("tree", "uniform tree, 10^6 vertices", True),
    ("tree-skewed", "skewed tree (t = 5), 10^6 vertices", True),
    ("graph", "simple graph, n = m = 10^6", True),
    ("points", "10^6 distinct points of [1, 10^9]^2", True),
]


def run_timed(command, output):
    """Runs `command` with standard output to `output`: (seconds, exit code, peak KiB,
    standard error). The peak is GNU time's: a child of this Python starts with the
    Python's own memory counted in its getrusage peak."""
    peak_file = output + ".peak"
    with open(output, "wb") as out:
        start = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak_file] + command,
                                stdout=out, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
    with open(peak_file) as peak:
        lines = peak.read().split()
    os.remove(peak_file)
    return elapsed, result.returncode, int(lines[-1]) if lines else 0, result.stderr


def yardstick_time(yardstick, source, output):
    with open(output, "wb") as out:
        result = subprocess.run([yardstick, source], stdout=out, stderr=subprocess.PIPE, text=True,
                                check=True)
    return float(result.stderr.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--yardstick", required=True)
    parser.add_argument("--peer", action="append", default=[], metavar="NAME=PROGRAM",
                        help="a ready program of another library: PROGRAM WORKLOAD SCALE")
    parser.add_argument("--before", metavar="PROGRAM",
                        help="an earlier build of --program, timed beside it")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--scale", type=int, default=1, help="divide every size by this")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="bench-generators.")
    try:
        peers = {}
        for given in args.peer:
            name, _, program = given.partition("=")
            if not name or not os.access(program, os.X_OK):
                sys.exit(f"bench: --peer {given}: expected NAME=PROGRAM, an executable program")
            peers[name] = program

        rows = []
        for workload, title, linear in WORKLOADS:
            ours_command = [args.program, "1", f"workload={workload}", f"scale={args.scale}"]
            commands = {"ours": ours_command}
            if args.before:
                commands["before"] = [args.before] + ours_command[1:]
            for name, program in peers.items():
                commands[name] = [program, workload, str(args.scale)]
            outputs = {name: os.path.join(work, f"{workload}.{name}") for name in commands}
            offered = {}
            # The warm-up run, which also says whether a peer offers the workload.
            for name, command in commands.items():
                _, code, _, error = run_timed(command, outputs[name])
                offered[name] = code == 0
                if code != 0 and (name in ("ours", "before") or code != 3):
                    sys.exit(f"{workload}: {name} failed with exit code {code}: "
                             f"{error.decode(errors='replace')}")
            size = os.path.getsize(outputs["ours"])
            reference = os.path.join(work, f"{workload}.reference")
            shutil.copyfile(outputs["ours"], reference)
            times = {name: [] for name in commands if offered[name]}
            peaks = {name: 0 for name in commands}
            ratios = {name: [] for name in commands if offered[name]}
            versus = {name: [] for name in commands if offered[name]}
            yard_times = []
            for _ in range(args.runs):
                yard = yardstick_time(args.yardstick, reference, os.path.join(work, "yardstick.out"))
                round_times = {}
                for name in times:
                    elapsed, code, peak, error = run_timed(commands[name], outputs[name])
                    if code != 0:
                        sys.exit(f"{workload}: {name} failed: {error.decode(errors='replace')}")
                    round_times[name] = elapsed
                    times[name].append(elapsed)
                    peaks[name] = max(peaks[name], peak)
                for name, elapsed in round_times.items():
                    ratios[name].append(elapsed / yard)
                    versus[name].append(elapsed / round_times["ours"])
                yard_times.append(yard)
            rows.append((workload, title, linear, size, times, yard_times, ratios, versus, peaks, offered))
            for path in list(outputs.values()) + [reference]:
                os.remove(path)

        print(f"# Generators: `make bench-generators` ({datetime.date.today()})\n")
        print(machine_line())
        if args.scale != 1:
            print(f"Every size divided by {args.scale} (--scale).")
        print(f"{args.runs} rounds; times are medians; \"x yard\" is the median of the per-round ratio "
              "of the program's whole run to the yardstick's writes of the same bytes, 1 MiB a write; "
              "\"vs ours\" is the median per-round ratio of the peer's time to ours (above 1: ours is faster); "
              "peak is the largest resident memory of a run.\n")
        header = "| workload | bytes | yardstick | ours | ours x yard | ours peak |"
        rule = "|---|---|---|---|---|---|"
        if args.before:
            header += " before | before x yard | before vs ours | before peak |"
            rule += "---|---|---|---|"
        for name in ("jngen", "tgen"):
            header += f" {name} | {name} vs ours | {name} peak |"
            rule += "---|---|---|"
        print(header)
        print(rule)
        for workload, title, linear, size, times, yard_times, ratios, versus, peaks, offered in rows:
            ours = statistics.median(times["ours"])
            line = (f"| {title} | {size / 2**20:.1f} MiB | {statistics.median(yard_times) * 1000:.1f} ms"
                    f" | {ours * 1000:.0f} ms | {statistics.median(ratios['ours']):.1f}"
                    f"{'' if linear else ' (not linear)'} | {peaks['ours'] / 1024:.0f} MiB |")
            if args.before:
                line += (f" {statistics.median(times['before']) * 1000:.0f} ms"
                         f" | {statistics.median(ratios['before']):.1f}"
                         f" | {statistics.median(versus['before']):.1f} | {peaks['before'] / 1024:.0f} MiB |")
            for name in ("jngen", "tgen"):
                if name in times:
                    peer = statistics.median(times[name])
                    line += (f" {peer * 1000:.0f} ms | {statistics.median(versus[name]):.1f}"
                             f" | {peaks[name] / 1024:.0f} MiB |")
                elif name in offered:
                    line += " not offered | - | - |"
                else:
                    line += " absent | - | - |"
            print(line)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
