#!/bin/sh
# A printer's last filter for the test scheduler that moves every sheet 3.0 mm right and 2.0 mm up
# on the sheet as the printer holds it, as a printer that feeds the paper off its place. CUPS
# calls it with job, user, title, copies, options and the file (or the PDF on standard input).
tmp=$(mktemp) || exit 1
trap 'rm -f "$tmp"' EXIT
if [ -n "$6" ]; then cat "$6" >"$tmp"; else cat >"$tmp"; fi
# 3.0 mm and 2.0 mm in points; the origin of a PDF page is its bottom left corner.
gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dAutoRotatePages=/None -sOutputFile=- \
    -c "<</BeginPage {8.50394 5.66929 translate}>> setpagedevice" -f "$tmp"
