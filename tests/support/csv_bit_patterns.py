# Reads a CSV file as a script of the user's would, with Python's csv module
# and float(), and prints its header line, then for each row the bit patterns
# of its doubles as unsigned integers, separated by spaces. Tests compare the
# output with the patterns of the table that was written.
import csv
import struct
import sys

with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f, strict=True))
print(','.join(rows[0]))
for row in rows[1:]:
    print(' '.join(str(struct.unpack('<Q', struct.pack('<d', float(x)))[0]) for x in row))
