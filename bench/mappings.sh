#!/usr/bin/env bash
# Resident memory of a running process by mapping, largest first: each file summed over its
# mappings, anonymous memory as [heap], [anon] and the like. Private_Dirty beside it.
# Usage: bench/mappings.sh PID [LINES]
set -euo pipefail
pid=$1
awk '
  /^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]"; next }
  /^Rss:/ { rss[name] += $2 }
  /^Private_Dirty:/ { dirty[name] += $2 }
  END {
    for (n in rss) if (rss[n] > 0) { total += rss[n]; dtotal += dirty[n]
      printf "%8.1f %8.1f  %s\n", rss[n] / 1024, dirty[n] / 1024, n }
    printf "%8.1f %8.1f  total (MB resident, private dirty)\n", total / 1024, dtotal / 1024
  }' "/proc/$pid/smaps" | sort -rn | awk -v lines="${2:-40}" 'NR <= lines'
# (awk reads to the end: head would leave sort writing into a closed pipe, and pipefail would end
# the caller with status 141 whenever the list outgrew one write)
