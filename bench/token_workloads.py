"""The token validator's workloads, T1-T7: files of tokens for `bench/run.py --set icpc`.

The files are built from a chunk of generated tokens written again and again, so that
hundreds of MiB take seconds to write; every line of a chunk is whole, so the output and
the answer hold the same tokens in the same order however many chunks are written. The
floats of T3 are made digit by digit from the answer's and checked once more, after
rendering, with exact rational arithmetic: every output value is within the tolerance of
the answer's decimal value, so an exact validator must accept all of them.
"""

import bisect
import collections
import os
import random
import re
import shutil
from fractions import Fraction

# One workload's files and what the validator must answer.
Workload = collections.namedtuple("Workload", "output answer flags exit_code")

ACCEPTED = 42
REJECTED = 43
CHUNK_TOKENS = 200_000  # tokens in the chunk that a file repeats (a multiple of 100)
FLOATS_AT_DEFAULT = 10_000_000  # T3's floats at the default size, 512 MiB
DEFAULT_SIZE = 512 << 20
FLOAT_TOLERANCE = "1e-6"
TOLERANCE_EXPONENT = -6  # FLOAT_TOLERANCE as a power of ten
FLOAT_CHUNK = 100_000  # floats in the chunk that T3 repeats
LETTERS = b"abcdefghijklmnopqrstuvwxyz"


def _integer(rng):
    digits = rng.randint(1, 12)
    value = rng.randrange(10 ** (digits - 1) if digits > 1 else 0, 10 ** digits)
    return b"%s%d" % (b"-" if rng.random() < 0.1 else b"", value)


def _word(rng):
    return bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")
                 for _ in range(rng.randint(1, 12)))


def _one_a_line(tokens):
    return b"".join(token + b"\n" for token in tokens)


def _hundred_a_line(tokens):
    return b"".join(b" ".join(tokens[i:i + 100]) + b"\n" for i in range(0, len(tokens), 100))


def _count_for_size(answer_tokens, size):
    """How many tokens, the chunk's repeated, make an answer of at most `size` bytes one
    token a line (at least one)."""
    ends = []
    total = 0
    for token in answer_tokens:
        total += len(token) + 1
        ends.append(total)
    whole, rest = divmod(size, total)
    return max(1, whole * len(answer_tokens) + bisect.bisect_right(ends, rest))


def _write_tokens(path, tokens, count, render):
    """Writes the first `count` tokens of `tokens` repeated, rendered by `render`."""
    whole, rest = divmod(count, len(tokens))
    chunk = render(tokens)
    with open(path, "wb") as f:
        for _ in range(whole):
            f.write(chunk)
        f.write(render(tokens[:rest]))


def _token_files(directory, name, answer_tokens, output_tokens, count, output_render):
    answer = os.path.join(directory, name + ".answer")
    output = os.path.join(directory, name + ".output")
    _write_tokens(answer, answer_tokens, count, _one_a_line)
    if output_tokens is answer_tokens and output_render is _one_a_line:
        shutil.copyfile(answer, output)
    else:
        _write_tokens(output, output_tokens, count, output_render)
    return output, answer


def integers(directory, size):
    """T1: identical files of integers, one a line."""
    rng = random.Random(1)
    tokens = [_integer(rng) for _ in range(CHUNK_TOKENS)]
    output, answer = _token_files(directory, "t1", tokens, tokens,
                                  _count_for_size(tokens, size), _one_a_line)
    return Workload(output, answer, [], ACCEPTED)


def integers_space_change_sensitive(directory, size):
    """T7: T1's files under `space_change_sensitive`."""
    return integers(directory, size)._replace(flags=["space_change_sensitive"])


def words_case_swapped(directory, size):
    """T2: integers with a word of letters in every ten tokens, one a line in the
    answer; the output 100 a line, every word's case swapped."""
    rng = random.Random(2)
    tokens = [_word(rng) if i % 10 == 9 else _integer(rng) for i in range(CHUNK_TOKENS)]
    swapped = [token.swapcase() for token in tokens]
    output, answer = _token_files(directory, "t2", tokens, swapped,
                                  _count_for_size(tokens, size), _hundred_a_line)
    return Workload(output, answer, [], ACCEPTED)


# Floats. A value is written from its sign, its digits and the power of ten they are
# multiplied by.

def _plain(negative, digits, exponent, sign=b""):
    if exponent >= 0:
        body = digits + b"0" * exponent
    elif len(digits) + exponent > 0:
        point = len(digits) + exponent
        body = digits[:point] + b"." + digits[point:]
    else:
        body = b"0." + b"0" * -(len(digits) + exponent) + digits
    return (b"-" if negative else sign) + body


def _scientific(rng, negative, digits, exponent, sign=b""):
    mark = rng.choice((b"e", b"E"))
    if rng.random() < 0.2:  # the significand an integer: 1234567e-11
        body = digits + mark + b"%d" % exponent
    else:  # one digit before the point: 1.234567e-05, 1.234567E+5
        shown = exponent + len(digits) - 1
        written = rng.choice((b"%d", b"%+d", b"%03d")) % shown
        body = digits[:1] + b"." + digits[1:] + mark + written
        if len(digits) == 1:
            body = digits + mark + written
    return (b"-" if negative else sign) + body


def _round_half_even(number, places):
    """`number` with its last `places` digits rounded off, half to even."""
    quotient, remainder = divmod(number, 10 ** places)
    half = 5 * 10 ** (places - 1)
    if remainder > half or (remainder == half and quotient % 2 == 1):
        quotient += 1
    return quotient


def _within(output, answer, tolerance):
    difference = abs(output - answer)
    return difference <= tolerance or difference <= tolerance * abs(answer)


def _close(significand, exponent, digits, written):
    """Whether digits * 10**written is within 10**TOLERANCE_EXPONENT of significand *
    10**exponent, absolutely or relatively (the two of one sign), in whole numbers."""
    common = min(exponent, written)
    answer = significand * 10 ** (exponent - common)
    difference = abs(digits * 10 ** (written - common) - answer)
    scale = common - TOLERANCE_EXPONENT  # the tolerance is 10**-scale units of 10**common
    absolute = difference * 10 ** scale <= 1 if scale >= 0 else difference <= 10 ** -scale
    return absolute or difference * 10 ** -TOLERANCE_EXPONENT <= answer


def _float_pair(rng):
    """An answer float with 10 significant digits and an output float of the same value
    with 6 to 17 significant digits, within the tolerance of it."""
    negative = rng.random() < 0.3
    significand = rng.randrange(10 ** 9, 10 ** 10)
    exponent = rng.randint(-16, 0)  # magnitudes from 1e-7 to 1e10, the point always written
    for places in range(rng.randint(6, 17), 18):
        if places <= 10:
            digits = _round_half_even(significand, 10 - places)
            written = exponent + 10 - places
        else:  # digits past the answer's own, each place far below the tolerance
            extra = places - 10
            digits = significand * 10 ** extra + rng.randrange(10 ** extra)
            written = exponent - extra
        if _close(significand, exponent, digits, written):
            break
    digits_text = b"%d" % digits
    sign = b"+" if not negative and rng.random() < 0.05 else b""
    # A rounded integer (written > 0) takes an exponent, so that its digits are the ones shown.
    if written > 0 or rng.random() < 0.3:
        output = _scientific(rng, negative, digits_text, written, sign)
    else:
        output = _plain(negative, digits_text, written, sign)
    return _plain(negative, b"%d" % significand, exponent), output


FLOAT_GRAMMAR = re.compile(rb"[+-]?([0-9]*\.[0-9]+|[0-9]+\.|[0-9]+)([Ee][+-]?[0-9]+)?")


def _significant_digits(text):
    significand = re.split(rb"[Ee]", text.lstrip(b"+-"))[0].replace(b".", b"")
    return len(significand.lstrip(b"0"))


def verify_floats(answers, outputs, tolerance):
    """Fails unless every pair is a float by the grammar, the answer with 10 significant
    digits and the output with 6 to 17, and the output within `tolerance` of the answer,
    decided exactly on the written decimals."""
    for answer, output in zip(answers, outputs):
        for text in (answer, output):
            if FLOAT_GRAMMAR.fullmatch(text) is None:
                raise ValueError("bench: %r is not a float" % text)
        if _significant_digits(answer) != 10 or not 6 <= _significant_digits(output) <= 17:
            raise ValueError("bench: %r against %r: wrong number of digits" % (output, answer))
        if not _within(Fraction(output.decode()), Fraction(answer.decode()), tolerance):
            raise ValueError("bench: %r is not within %s of %r" % (output, tolerance, answer))


def float_count(size):
    """How many floats T3 holds for a size per file."""
    return max(1000, FLOATS_AT_DEFAULT * size // DEFAULT_SIZE)


def floats(directory, size):
    """T3: 10**7 floats at the default size (in proportion at others), one a line."""
    rng = random.Random(3)
    tolerance = Fraction(FLOAT_TOLERANCE)
    count = float_count(size)
    pairs = [_float_pair(rng) for _ in range(min(FLOAT_CHUNK, count))]
    answers = [answer for answer, _ in pairs]
    outputs = [output for _, output in pairs]
    verify_floats(answers, outputs, tolerance)
    output, answer = _token_files(directory, "t3", answers, outputs, count, _one_a_line)
    return Workload(output, answer, ["float_tolerance", FLOAT_TOLERANCE], ACCEPTED)


def _write_token(path, size):
    """One token of `size` - 1 letters and a line feed."""
    chunk = LETTERS * 40000
    with open(path, "wb") as f:
        whole, rest = divmod(size - 1, len(chunk))
        for _ in range(whole):
            f.write(chunk)
        f.write(chunk[:rest] + b"\n")


def long_token(directory, size):
    """T4: one token of `size` bytes, the same in both files."""
    answer = os.path.join(directory, "t4.answer")
    output = os.path.join(directory, "t4.output")
    _write_token(answer, size)
    shutil.copyfile(answer, output)
    return Workload(output, answer, [], ACCEPTED)


def first_byte_differs(directory, size):
    """T6: T4 with the output's first byte changed."""
    workload = long_token(directory, size)
    with open(workload.output, "r+b") as f:
        f.write(b"#")
    return workload._replace(exit_code=REJECTED)


def tiny(directory):
    """T5: three-byte files, 42 and a line feed."""
    paths = []
    for name in ("t5.output", "t5.answer"):
        paths.append(os.path.join(directory, name))
        with open(paths[-1], "wb") as f:
            f.write(b"42\n")
    return Workload(paths[0], paths[1], [], ACCEPTED)


# (key, description, maker, whether it takes the token size, limit target, cmp target)
LARGE_WORKLOADS = [
    ("T1", "identical integers, one a line", integers, False, 1.3, None),
    ("T2", "integers and words (1 in 10), answer one a line, output 100 a line, "
           "words' case swapped", words_case_swapped, False, 2.0, None),
    ("T3", "floats, answer 10 significant digits, output 6-17, float_tolerance 1e-6",
     floats, False, 8.0, None),
    ("T4", "one long token, identical", long_token, True, 1.3, None),
    ("T6", "rejected, T4 with the output's first byte changed", first_byte_differs, True,
     None, 1.0),
    ("T7", "T1 with space_change_sensitive", integers_space_change_sensitive, False, 1.5, None),
]
