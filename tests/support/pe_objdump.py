"""What the cross toolchain's objdump reports about a Windows executable (a PE file): the DLLs
it imports, whether it carries a symbol table, and its subsystem. For the checks that run on
the Linux side."""

import dataclasses
import pathlib
import re
import subprocess


@dataclasses.dataclass
class PeFile:
    dlls: list[str]  # the import directory's DLLs, in the order the file lists them
    delay_imports: bool  # whether it has a delay-import directory (objdump lists no names)
    symbols: bool  # whether it carries a COFF symbol table: not a stripped build
    subsystem: str  # "Windows GUI" for a windowed program, "Windows CUI" for a console one


def read(objdump: str, path: pathlib.Path) -> PeFile:
    """Runs `objdump -p -t` on the file; raises RuntimeError when it is not a PE file."""
    run = subprocess.run(
        [objdump, "-p", "-t", str(path)], capture_output=True, text=True, timeout=60, check=False
    )
    out = run.stdout
    if run.returncode != 0 or not re.search(r"file format pei-", out):
        raise RuntimeError(f"{objdump} -p -t {path} failed: {run.stderr.strip() or out[:200]}")
    delay = re.search(r"^Entry d ([0-9a-f]+) ([0-9a-f]+) Delay Import Directory", out, re.M)
    symbols = re.search(r"^SYMBOL TABLE:\n(.*)$", out, re.M)
    subsystem = re.search(r"^Subsystem\s+[0-9a-f]+\s+\((.+)\)$", out, re.M)
    if not delay or not symbols or not subsystem:
        raise RuntimeError(
            f"{objdump} did not report the data directories, the symbol table and the subsystem"
        )
    return PeFile(
        dlls=re.findall(r"^\tDLL Name: (.+)$", out, re.M),
        delay_imports=int(delay.group(1), 16) != 0 or int(delay.group(2), 16) != 0,
        symbols=symbols.group(1).strip() != "no symbols",
        subsystem=subsystem.group(1),
    )
