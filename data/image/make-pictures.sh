#!/usr/bin/env bash
# Makes the built-in pictures of the program image with ImageMagick (convert, version 6), the
# AR PL KaitiM GB font (fonts-arphic-gkai00mp) and ../skins/skinart.py, which also draws the
# skin pictures, so the window mask and the black-gold skin share one outline. Run from
# anywhere; writes next to this script. The results are committed, so the build does not need
# ImageMagick. Everything is drawn from fixed seeds, so a rerun gives the same pictures.
set -euo pipefail
cd "$(dirname "$0")"
kai=/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# logo: 151 x 56, GIF89a. A vermilion seal with 墨 in it, the name in Kai, a line below, on a
# paper-white ground that ends in a deep blue band behind a thin gold rule. The settings window
# carries the logo's last column on to its right edge and writes its light captions from x = 140
# on: they stand on the blue band and its continuation.
convert -size 151x56 gradient:'#fdfaf2'-'#e8eef8' \
  \( -size 17x56 gradient:'#24345e'-'#1a2446' \) -gravity northwest -geometry +134+0 -composite \
  -fill '#c8a24a' -draw 'line 133,0 133,55' \
  \( -size 38x38 xc:none -fill '#b3261e' -draw 'roundrectangle 0,0 37,37 5,5' \
     -fill none -stroke '#f6e7dc' -strokewidth 1 -draw 'roundrectangle 3,3 34,34 3,3' \
     -stroke none -font "$kai" -pointsize 27 -fill '#fbf3ec' -gravity center -annotate +0+0 '墨' \) \
  -gravity northwest -geometry +7+9 -composite \
  -font "$kai" -pointsize 20 -fill '#14163a' -annotate +50+9 '墨梭小子' \
  -pointsize 11 -fill '#46577e' -annotate +52+37 '打字练习 2.1' \
  -colors 128 -strip GIF:logo.gif

# skinMask: 471 x 408, GIF87a: the black-gold outline (rounded corners, two bites out of the
# upper left edge, a bump above the top edge), black inside, white outside, grey on the edge.
# displayTexture 82 x 132 and typedTexture 82 x 122, GIF87a, 256 colours: dark stone that tiles
# without seams.
python3 ../skins/skinart.py "$work" skin-mask.pgm display-texture.ppm typed-texture.ppm
convert "$work/skin-mask.pgm" -colors 16 -strip GIF87:skin-mask.gif
for name in display-texture typed-texture; do
  convert "$work/$name.ppm" -colors 256 -strip GIF87:"$name.gif"
done
