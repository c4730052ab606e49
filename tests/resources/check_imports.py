#!/usr/bin/env python3
"""Checks that Pellmora.exe and Pellmora.com need no DLL besides Windows' own, and that the
check would notice one: a program linked against the shared C++ run-time must fail it.

Usage: check_imports.py OBJDUMP DYNAMIC_FIXTURE_EXE PROGRAM...
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
import pe_objdump  # noqa: E402

# DLLs that come with every Windows installation Pellmora supports; anything else would have to
# be shipped next to the exe.
SYSTEM_DLLS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "dwmapi.dll",
    "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll",
    "oleaut32.dll", "psapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "ucrtbase.dll",
    "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll",
    "wtsapi32.dll",
}  # fmt: skip


def is_windows_system_dll(name: str) -> bool:
    # API sets resolve to whatever the running Windows provides.
    return name.startswith(("api-ms-win-", "ext-ms-win-")) or name in SYSTEM_DLLS


def imports(objdump: str, exe: str) -> tuple[list[str], list[str]]:
    """The DLLs `exe` imports, in lower case, and those of them that are not Windows' own."""
    pe = pe_objdump.read(objdump, pathlib.Path(exe))
    if pe.delay_imports:
        raise RuntimeError(f"{exe} loads DLLs on first use (delay imports), which are not checked")
    dlls = [dll.lower() for dll in pe.dlls]
    return dlls, [dll for dll in dlls if not is_windows_system_dll(dll)]


def main() -> int:
    objdump, fixture = sys.argv[1:3]
    failures = []

    for program in sys.argv[3:]:
        name = pathlib.Path(program).name
        dlls, shipped = imports(objdump, program)
        print(f"{name} imports:", ", ".join(dlls))
        if "kernel32.dll" not in dlls:
            failures.append(f"{name} does not import kernel32.dll")
        if shipped:
            failures.append(
                f"{name} imports {shipped}, which would have to be shipped with it: "
                "link them statically"
            )

    # Built without -static, next to Pellmora.exe: it imports the shared C++ run-time.
    dlls, shipped = imports(objdump, fixture)
    print("The dynamically linked fixture imports:", ", ".join(dlls))
    for dll in ("kernel32.dll", "libstdc++-6.dll"):
        if dll not in dlls:
            failures.append(f"the fixture's imports, as read, lack {dll}")
    if "libstdc++-6.dll" not in shipped:
        failures.append("the check does not catch the fixture's libstdc++-6.dll")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
