#!/bin/sh
# Renders the PNG sizes of the icon from its SVG (rsvg-convert, package librsvg2-bin). The PNGs
# are committed, so building and packaging need no SVG renderer; run this after changing the SVG.
set -eu
cd "$(dirname "$0")"
name=io.github.fretboardsmith.Fretboardsmith
for size in 16 24 32 48 64 128 256 512; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$name.svg" -o "${size}x${size}/$name.png"
done
