# guess-number, right, as a contestant writes it in Python: reads n, halves [1, n]
# with `? y` questions until the reply is `=`, and ends with `! y`, each line
# printed and flushed with print(..., flush=True).
n = int(input())
low, high = 1, n
while low < high:
    middle = (low + high) // 2
    print("?", middle, flush=True)
    reply = input().strip()
    if reply == "=":
        low = high = middle
    elif reply == "<":
        high = middle - 1
    else:
        low = middle + 1
print("!", low, flush=True)
