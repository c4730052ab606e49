#!/usr/bin/env python3
"""Checks the release archive that the build wrote, as a Windows user gets it, and the
checksum beside it.

Usage: check_archive.py OBJDUMP ARCHIVE NAME=FILE...

NAME=FILE are the archive's entries as the build gave them (cmake/write_archive.py). What
the archive must hold is not taken from them but from what a user needs: both programs, the
README, the licence, and every file the README links to by a relative path, at that path.
Each entry must hold the bytes of its file.
"""

import hashlib
import pathlib
import re
import sys
import tempfile
import urllib.parse
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
import pe_objdump  # noqa: E402

PROGRAMS = {"Pellmora.exe": "Windows GUI", "Pellmora.com": "Windows CUI"}
ALWAYS = set(PROGRAMS) | {"README.md", "LICENSE"}
# Inline links and pictures, [text](target "title") and ![alt](target), and reference
# definitions, [label]: target.
INLINE_LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_LINK = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$", re.M)
CODE = re.compile(r"^```.*?^```|`[^`\n]*`", re.M | re.S)


def relative_links(markdown: str) -> set[str]:
    """The paths of the README's links and pictures that point into its own folder."""
    text = CODE.sub("", markdown)
    targets = INLINE_LINK.findall(text) + REFERENCE_LINK.findall(text)
    paths = set()
    for target in targets:
        parsed = urllib.parse.urlsplit(target)
        if parsed.scheme or parsed.netloc or not parsed.path:
            continue  # a web address, a mail address, or a place in the README itself
        paths.add(urllib.parse.unquote(parsed.path).removeprefix("./"))
    return paths


def check_checksum(archive: pathlib.Path, failures: list[str]) -> None:
    checksum = archive.with_name(archive.name + ".sha256")
    if not checksum.is_file():
        failures.append(f"no checksum beside the archive: {checksum.name}")
        return
    expected = f"{hashlib.sha256(archive.read_bytes()).hexdigest()}  {archive.name}\n"
    if checksum.read_bytes() != expected.encode():
        failures.append(
            f"{checksum.name} holds {checksum.read_bytes()!r}, "
            f"not the line sha256sum -c reads: {expected!r}"
        )


def check_programs(objdump: str, archive: zipfile.ZipFile, unpacked: pathlib.Path,
                   failures: list[str]) -> None:  # fmt: skip
    for name, subsystem in PROGRAMS.items():
        if name not in archive.namelist():
            continue
        data = archive.read(name)
        # The size is a goal of the benchmark's (scripts/bench.sh --only size), not a check.
        print(f"{name}: {len(data)} bytes ({len(data) / 1024:.1f} KiB)")
        path = pathlib.Path(archive.extract(name, unpacked))
        pe = pe_objdump.read(objdump, path)
        if pe.symbols:
            failures.append(f"{name} carries a symbol table: not a stripped build")
        if pe.subsystem != subsystem:
            failures.append(f"{name} is built for the {pe.subsystem} subsystem, not {subsystem}")


def main() -> int:
    objdump, archive_path = sys.argv[1:3]
    archive_path = pathlib.Path(archive_path)
    built = {}
    for entry in sys.argv[3:]:
        name, _, file = entry.partition("=")
        built[name] = pathlib.Path(file)
    failures = []

    if not archive_path.is_file():
        print(f"FAIL: no archive {archive_path}: build the target package")
        return 1
    check_checksum(archive_path, failures)

    links = relative_links(built["README.md"].read_text(encoding="utf-8"))
    print("the README links:", ", ".join(sorted(links)))
    expected = sorted(ALWAYS | links)
    with zipfile.ZipFile(archive_path) as archive:
        if (corrupt := archive.testzip()) is not None:
            failures.append(f"corrupt member {corrupt}")
        names = sorted(archive.namelist())
        print("the archive holds:", ", ".join(names))
        for missing in sorted(set(expected) - set(names)):
            failures.append(f"the archive lacks {missing}")
        for extra in sorted(set(names) - set(expected)):
            failures.append(f"the archive holds {extra}, which is neither a program, the README, the licence nor linked by the README")
        for name in names:
            if name in built and archive.read(name) != built[name].read_bytes():
                failures.append(f"{name} differs from {built[name]}")
        with tempfile.TemporaryDirectory(prefix="pellmora-package-") as unpacked:
            check_programs(objdump, archive, pathlib.Path(unpacked), failures)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
