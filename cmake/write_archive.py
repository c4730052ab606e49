#!/usr/bin/env python3
"""Writes the release archive so that the same files always give the same bytes, and the
checksum file beside it.

Usage: write_archive.py EPOCH ARCHIVE NAME=FILE...

Each FILE goes into ARCHIVE as NAME (a path with forward slashes). The entries are in the
order of their names, with the time EPOCH (seconds since 1970, UTC; the zip format starts at
1980-01-01), fixed attributes and fixed compression, whatever the files' own times, modes and
the order they were given in. ARCHIVE.sha256 gets the archive's SHA-256 in the form that
`sha256sum -c` reads: the digest, two spaces and the archive's file name.
"""

import hashlib
import os
import pathlib
import sys
import time
import zipfile

ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)
PROGRAM_SUFFIXES = (".exe", ".com")


def entry_time(epoch: int) -> tuple[int, int, int, int, int, int]:
    stamp = tuple(time.gmtime(epoch)[:6])
    return max(stamp, ZIP_EPOCH)


def write(epoch: int, archive: pathlib.Path, entries: dict[str, pathlib.Path]) -> None:
    partial = archive.with_name(archive.name + ".partial")
    with zipfile.ZipFile(partial, "w") as out:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=entry_time(epoch))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the modes below hold on unpacking
            mode = 0o755 if name.lower().endswith(PROGRAM_SUFFIXES) else 0o644
            info.external_attr = (0o100000 | mode) << 16
            out.writestr(info, entries[name].read_bytes(), compresslevel=9)
    os.replace(partial, archive)
    digest = hashlib.sha256(archive.read_bytes()).hexdigest()
    # sha256sum writes LF line ends and reads CR LF as part of the name: LF it is.
    pathlib.Path(f"{archive}.sha256").write_bytes(f"{digest}  {archive.name}\n".encode())


def main() -> int:
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    epoch = int(sys.argv[1])
    archive = pathlib.Path(sys.argv[2])
    entries = {}
    for argument in sys.argv[3:]:
        name, separator, file = argument.partition("=")
        if not separator or not name or name in entries:
            print(f"write_archive.py: not a new NAME=FILE: {argument}", file=sys.stderr)
            return 2
        entries[name] = pathlib.Path(file)
    write(epoch, archive, entries)
    return 0


if __name__ == "__main__":
    sys.exit(main())
