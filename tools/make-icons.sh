#!/usr/bin/env bash
# Makes the program's PNG icons again from data/icons/it.tolvide.Plinaro.svg (after a change to it).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" it.tolvide.Plinaro.svg -o "${size}x${size}/it.tolvide.Plinaro.png"
done
