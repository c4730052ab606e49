#!/usr/bin/env python3
"""Builds the release once more, from a copy of the sources in another folder, and checks that
both programs and the archive come out byte for byte as the build under test made them, with
neither build's folders inside a program.

Usage: check_reproducible.py SOURCE_DIR BUILD_DIR WORK_DIR EPOCH NAME=FILE...

NAME=FILE are the files to compare, as the build under test made them; the second build makes
the same names at the top of its own build folder. EPOCH is the build's SOURCE_DATE_EPOCH.
The second build has only the programs and the archive (no tests, no benchmark), and does not
use ccache, whose cached objects could hide a folder that differs. WORK_DIR is removed first
and, when everything compares equal, afterwards.
"""

import hashlib
import os
import pathlib
import shutil
import subprocess
import sys

# Left out of the copy: build trees, version control and Python's caches.
NOT_SOURCES = shutil.ignore_patterns("build", ".git", "__pycache__")


def sha256(path: pathlib.Path) -> str:
    return hashlib.sha256(path.read_bytes()).hexdigest()


def run(command: list[str], env: dict[str, str], timeout: int) -> None:
    print("+", " ".join(command), flush=True)
    subprocess.run(command, env=env, check=True, timeout=timeout)


def folders_inside(program: bytes, folders: list[pathlib.Path]) -> list[str]:
    """The folders whose path the program holds, in UTF-8 or in UTF-16."""
    found = []
    for folder in folders:
        text = str(folder)
        if text.encode() in program or text.encode("utf-16-le") in program:
            found.append(text)
    return found


def main() -> int:
    source, build, work = (pathlib.Path(argument) for argument in sys.argv[1:4])
    epoch = sys.argv[4]
    first = {}
    for entry in sys.argv[5:]:
        name, _, file = entry.partition("=")
        first[name] = pathlib.Path(file)

    shutil.rmtree(work, ignore_errors=True)
    copy = work / "source"
    second = work / "build"
    shutil.copytree(source, copy, ignore=NOT_SOURCES)
    env = dict(os.environ, CCACHE_DISABLE="1")
    env.pop("CMAKE_CXX_COMPILER_LAUNCHER", None)
    env.pop("SOURCE_DATE_EPOCH", None)  # the build under test's value is given below
    run(["cmake", "--preset", "release", "-S", str(copy), "-B", str(second),
         "-DBUILD_TESTING=OFF", "-DPELLMORA_BUILD_BENCH=OFF",
         f"-DPELLMORA_SOURCE_DATE_EPOCH={epoch}"], env, timeout=300)  # fmt: skip
    run(["cmake", "--build", str(second), "--target", "package", "--parallel", "2"], env,
        timeout=3000)  # fmt: skip

    failures = []
    folders = [source, build, copy, second]
    for name, made in first.items():
        again = second / name
        if not again.is_file():
            failures.append(f"the second build made no {name}")
            continue
        print(f"{name}: {sha256(made)} here, {sha256(again)} in the second build")
        if made.read_bytes() != again.read_bytes():
            failures.append(f"{name} differs between the two builds")
        if name.lower().endswith((".exe", ".com")):
            for inside in (made, again):
                for folder in folders_inside(inside.read_bytes(), folders):
                    failures.append(f"{inside} holds the build's folder {folder}")

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        print(f"the second build is kept in {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
