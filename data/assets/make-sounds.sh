#!/usr/bin/env bash
# Regenerates the built-in sounds with sox. The key click is a 31 ms decaying noise burst,
# stored as the program expects it: RIFF WAVE, Microsoft ADPCM, 2 channels, 22,050 Hz, 4 bits.
set -euo pipefail
cd "$(dirname "$0")"
sox -n -r 22050 -c 2 -e ms-adpcm keyclick.wav synth 0.031 brownnoise fade q 0.001 0.031 0.028 vol 0.7
