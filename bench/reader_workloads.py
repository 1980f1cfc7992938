"""The readers' workloads, R1 to R3: files for `bench/run.py --set readers`.

R1 is an input validator's file: a count n on the first line, then n integers in
[-10^9, 10^9], ten a line, one space between them, a line feed after every line. R2 is
the derangement problem: the input holds n, the output a random permutation p of 1..n
with p[i] != i, on one line, and the answer is a blank line the validator never reads.
R3 is R1's shape with words of 1 to 10 letters in place of the integers. The tokens of
R1 and R3 come from a chunk of generated lines written again and again, so that 10^7 of
them take a second to write.
"""

import os
import random

SEED = 13
CHUNK_INTEGERS = 100_000  # integers in the chunk that R1 repeats (a multiple of 10)
PER_LINE = 10
BOUND = 10 ** 9


def _lines(tokens):
    return b"".join(b" ".join(tokens[i:i + PER_LINE]) + b"\n"
                    for i in range(0, len(tokens), PER_LINE))


def _write_count_and_tokens(path, count, tokens):
    """Writes `count` on a line, then `count` tokens ten a line: `tokens` again and
    again, the last copy cut short."""
    whole, rest = divmod(count, len(tokens))
    chunk = _lines(tokens)
    with open(path, "wb") as f:
        f.write(b"%d\n" % count)
        for _ in range(whole):
            f.write(chunk)
        f.write(_lines(tokens[:rest]))


def integers(directory, count):
    """R1: the input file of `count` integers; returns its path."""
    rng = random.Random(SEED)
    values = [b"%d" % rng.randint(-BOUND, BOUND) for _ in range(min(count, CHUNK_INTEGERS))]
    path = os.path.join(directory, "r1.input")
    _write_count_and_tokens(path, count, values)
    return path


def derangement(directory, n):
    """R2: the input (n), a random derangement of 1..n as the output, and an answer;
    returns their paths."""
    rng = random.Random(SEED)
    # A random cyclic permutation (Sattolo's shuffle): a single cycle of all n moves
    # every element, so p[i] != i.
    p = list(range(1, n + 1))
    for i in range(n - 1, 0, -1):
        j = rng.randrange(i)
        p[i], p[j] = p[j], p[i]
    paths = [os.path.join(directory, "r2." + name) for name in ("input", "output", "answer")]
    with open(paths[0], "wb") as f:
        f.write(b"%d\n" % n)
    with open(paths[1], "wb") as f:
        f.write(b" ".join(b"%d" % value for value in p) + b"\n")
    with open(paths[2], "wb") as f:
        f.write(b"\n")
    return paths



WORD_LETTERS = b"abcdefghijklmnopqrstuvwxyz"
CHUNK_WORDS = 100_000  # words in the chunk that R3 repeats (a multiple of 10)


def words(directory, count):
    """R3: the input file of `count` words of 1 to 10 letters, ten a line, one space
    between them; returns its path."""
    rng = random.Random(SEED)
    values = [bytes(rng.choice(WORD_LETTERS) for _ in range(rng.randint(1, 10)))
              for _ in range(min(count, CHUNK_WORDS))]
    path = os.path.join(directory, "r3.input")
    _write_count_and_tokens(path, count, values)
    return path
