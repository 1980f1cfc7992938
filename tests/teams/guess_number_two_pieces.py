# guess-number, right, with every line sent in two pieces: the word and its space,
# then, after a pause, the number and the line feed (as a pipe or a judge's relay
# may deliver a line), so that a validator reads each line across two arrivals.
import sys
import time


def send(word, number):
    sys.stdout.write(word + " ")
    sys.stdout.flush()
    time.sleep(0.02)
    sys.stdout.write(f"{number}\n")
    sys.stdout.flush()


n = int(input())
low, high = 1, n
while low < high:
    middle = (low + high) // 2
    send("?", middle)
    reply = input().strip()
    if reply == "=":
        low = high = middle
    elif reply == "<":
        high = middle - 1
    else:
        low = middle + 1
send("!", low)
