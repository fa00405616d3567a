#!/usr/bin/env bash
# Makes the pictures of the two picture skins (skins/hj: black stone and gold, GIF; skins/mc:
# wood, JPEG) from skinart.py's drawings, with ImageMagick (convert, version 6), once at 1x and
# once at 2x for screens with two device pixels per window pixel (NAME@2x beside NAME; the 2x
# black-gold pic1 is a PNG whose alpha is the outline, smooth at the screen's pixels). Run from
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

# The 2x drawings: the same pictures evaluated at every device pixel.
python3 skinart.py --scale=2 "$work" hj-pic1.ppm hj-pic21.ppm hj-pic22.ppm \
  mc-pic1.ppm mc-pic21.ppm mc-pic22.ppm mc-pic3.ppm hj-pic1-alpha.pgm
convert "$work/hj-pic1.ppm" "$work/hj-pic1-alpha.pgm" -alpha off -compose CopyOpacity -composite \
  -strip -define png:compression-level=9 PNG32:"hj/pic1@2x.png"
for n in 21 22; do
  convert "$work/hj-pic$n.ppm" -dither FloydSteinberg -colors 256 -strip GIF87:"hj/pic$n@2x.gif"
done
for n in 1 21 22 3; do
  convert "$work/mc-pic$n.ppm" -sampling-factor 1x1 -quality 92 -strip "mc/pic$n@2x.jpg"
done
