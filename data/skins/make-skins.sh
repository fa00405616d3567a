#!/usr/bin/env bash
# Makes the pictures of the two picture skins (skins/hj: black stone and gold, GIF; skins/mc:
# wood, JPEG) from skinart.py's drawings, with ImageMagick (convert, version 6). Run from
# anywhere; writes into hj/ and mc/ next to this script. The results are committed, so the build
# only copies them into the application directory. Everything is drawn from fixed seeds, so a
# rerun gives the same pictures.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 skinart.py "$work" hj-pic1.ppm hj-pic21.ppm hj-pic22.ppm \
  mc-pic1.ppm mc-pic21.ppm mc-pic22.ppm mc-pic3.ppm
mkdir -p hj mc
for n in 1 21 22; do
  convert "$work/hj-pic$n.ppm" -dither FloydSteinberg -colors 256 -strip GIF87:"hj/pic$n.gif"
done
for n in 1 21 22 3; do
  convert "$work/mc-pic$n.ppm" -sampling-factor 1x1 -quality 92 -strip "mc/pic$n.jpg"
done
