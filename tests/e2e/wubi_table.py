"""The shipped code table "ktq.wb" read as the program reads it, for the end-to-end scripts that
plan their keys from it."""


def read(path):
    """The codes of each word and the words of each code, both in file order."""
    table = open(path, "rb").read()
    codes, words = {}, {}
    pos = 0
    while pos < len(table):
        if table[pos] == ord("#"):
            pos += 1
            continue
        n = table[pos]
        code = table[pos + 1:pos + 1 + n].decode()
        w = table[pos + 1 + n]
        word = table[pos + 2 + n:pos + 2 + n + 2 * w].decode("gbk")
        codes.setdefault(word, []).append(code)
        words.setdefault(code, []).append(word)
        pos += 2 + n + 2 * w
    return codes, words
