#!/usr/bin/env python3
"""Size benchmark: the shipped exe's bytes, with code, resources and the rest shown apart,
against the 160 KiB target."""

import struct
import sys

TARGET = 160 * 1024


def sections(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + optional_size
    for i in range(count):
        name, _, _, raw_size = struct.unpack_from("<8sIII", data, table + 40 * i)
        yield name.rstrip(b"\0").decode(), raw_size


def main(path):
    data = open(path, "rb").read()
    parts = dict(sections(data))
    code = parts.get(".text", 0)
    resources = parts.get(".rsrc", 0)
    rest = len(data) - code - resources
    print(f"size: {len(data)} bytes ({len(data) / 1024:.1f} KiB: code {code}, resources "
          f"{resources}, data and headers {rest}) vs target {TARGET} bytes (160 KiB): "
          f"{len(data) / TARGET:.2f} of the target")
    return 0 if len(data) <= TARGET else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
