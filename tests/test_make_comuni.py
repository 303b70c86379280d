#!/usr/bin/python3
"""tools/make-comuni.py on a few rows of ISTAT's list as ISTAT writes it (Windows-1252, CRLF,
headers with line breaks): every name with its sigla, the second language's name too, sorted."""

import pathlib
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
made = subprocess.run(
    [sys.executable, root / "tools/make-comuni.py", root / "tests/istat-comuni-sample.csv", "giugno 2024"],
    capture_output=True, text=True, encoding="utf-8", check=True).stdout.splitlines()
expected = [
    "# Comuni italiani e sigla della provincia. Fonte: ISTAT, Elenco comuni italiani "
    "(giugno 2024), licenza CC BY 4.0.",
    "Agliè\tTO", "Bolzano\tBZ", "Bozen\tBZ", "Samone\tTN", "Samone\tTO", "Torino\tTO",
]
if made != expected:
    sys.exit(f"make-comuni.py made:\n{made}\nexpected:\n{expected}")
broken = subprocess.run(
    [sys.executable, root / "tools/make-comuni.py", root / "README.md", "x"], capture_output=True, text=True)
if broken.returncode == 0 or "Denominazione in italiano" not in broken.stderr:
    sys.exit(f"a file that is not the list was taken: {broken.returncode} {broken.stderr}")
