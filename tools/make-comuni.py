#!/usr/bin/python3
"""Makes postal/comuni.tsv, the Italian municipalities and the sigla of their province, from
ISTAT's "Elenco comuni italiani" (open data, CC BY 4.0), the CSV published at
https://www.istat.it/storage/codici-unita-amministrative/Elenco-comuni-italiani.csv

    tools/make-comuni.py Elenco-comuni-italiani.csv "gennaio 2025" > postal/comuni.tsv

The second argument is the date of the list, written into the file's header line. A municipality
with a name in a second language (Bolzano/Bozen) gets a line for each name.
"""

import csv
import io
import sys

COLUMNS = {
    "italian": "Denominazione in italiano",
    "other": "Denominazione altra lingua",
    "sigla": "Sigla automobilistica",
}


def text_of(raw):
    # ISTAT has published the list in UTF-8 and in Windows-1252.
    try:
        return raw.decode("utf-8-sig")
    except UnicodeDecodeError:
        return raw.decode("cp1252")


def column_indices(header):
    # Headers may hold line breaks and double blanks; they are matched with blanks closed up.
    names = [" ".join(name.split()).lower() for name in header]
    indices = {}
    for key, wanted in COLUMNS.items():
        if wanted.lower() not in names:
            sys.exit(f"make-comuni: the list has no column «{wanted}»")
        indices[key] = names.index(wanted.lower())
    return indices


def municipalities(text):
    rows = csv.reader(io.StringIO(text), delimiter=";")
    at = column_indices(next(rows))
    for row in rows:
        if len(row) <= max(at.values()):
            continue
        sigla = row[at["sigla"]].strip().upper()
        if len(sigla) != 2:
            continue
        for name in (row[at["italian"]], row[at["other"]]):
            name = " ".join(name.split())
            if name:
                yield name, sigla


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as source:
        lines = sorted(set(municipalities(text_of(source.read()))))
    if not lines:
        sys.exit("make-comuni: the list holds no municipality")
    out = sys.stdout
    out.write(f"# Comuni italiani e sigla della provincia. Fonte: ISTAT, Elenco comuni italiani "
              f"({sys.argv[2]}), licenza CC BY 4.0.\n")
    for name, sigla in lines:
        out.write(f"{name}\t{sigla}\n")


if __name__ == "__main__":
    main()
