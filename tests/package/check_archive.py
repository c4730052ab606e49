#!/usr/bin/env python3
"""Makes the release archive with CPack and checks what a Windows user gets from it.

Usage: check_archive.py CPACK OBJDUMP BUILD_DIR VERSION PELLMORA_EXE SOURCE_DIR

CPack runs on the configuration the build wrote (BUILD_DIR/CPackConfig.cmake) and writes
into a temporary directory. It takes the files from the build's install rules
(cmake_install.cmake) directly, instead of through the build's "preinstall" target as the
package target does: that target would make the whole build again from inside ctest.
"""

import pathlib
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
import pe_objdump  # noqa: E402

EXPECTED = ["LICENSE", "Pellmora.exe", "README.md"]


def main() -> int:
    cpack, objdump, build, version, exe, source = sys.argv[1:7]
    build_dir = pathlib.Path(build)
    source_dir = pathlib.Path(source)
    failures = []

    with tempfile.TemporaryDirectory(prefix="pellmora-package-") as tmp:
        run = subprocess.run(
            [
                cpack,
                "--config",
                build_dir / "CPackConfig.cmake",
                "-B",
                tmp,
                "-D",
                "CPACK_INSTALL_CMAKE_PROJECTS=",
                "-D",
                f"CPACK_INSTALL_SCRIPTS={build_dir / 'cmake_install.cmake'}",
            ],
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
            timeout=240,
        )
        print(run.stdout)
        if run.returncode != 0:
            print(f"cpack failed with exit code {run.returncode}")
            return 1

        archives = sorted(p.name for p in pathlib.Path(tmp).glob("*.zip"))
        name = f"Pellmora-{version}-win64.zip"
        if archives != [name]:
            print(f"expected one archive {name}, CPack made {archives}")
            return 1

        with zipfile.ZipFile(pathlib.Path(tmp) / name) as archive:
            if archive.testzip() is not None:
                failures.append(f"corrupt member {archive.testzip()}")
            names = sorted(archive.namelist())
            print("archive holds:", ", ".join(names))
            if names != EXPECTED:
                failures.append(f"archive holds {names}, expected exactly {EXPECTED}")
            built = {
                "Pellmora.exe": pathlib.Path(exe),
                "README.md": source_dir / "README.md",
                "LICENSE": source_dir / "LICENSE",
            }
            for member, original in built.items():
                if member not in names:
                    continue
                if archive.read(member) != original.read_bytes():
                    failures.append(f"{member} differs from {original}")
            if "Pellmora.exe" in names:
                unpacked = archive.extract("Pellmora.exe", pathlib.Path(tmp) / "unpacked")
                if pe_objdump.read(objdump, pathlib.Path(unpacked)).symbols:
                    failures.append("Pellmora.exe carries a symbol table: not a stripped build")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
