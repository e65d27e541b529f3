#!/usr/bin/env bash
# Whether anything grows from level to level: wins LEVELS levels (default 300; journey levels the win screens
# lead to count among them) from an empty data folder with the shipped host file, and after each win prints
# the live nodes, tweens, routines and timers, the heap in use and the resident set. Every tenth win it quits
# the next board for home, where `home` fails unless home gets idle with every popup queue empty.
#
#   bench/play_memory.sh [LEVELS] [FROM]     # the slopes are fitted from level FROM (default 50) on
#
# It ends with each figure's least-squares slope per 100 levels. The driver draws nothing, so the resident
# set here is the game's own, without the GL driver's textures (bench/memory.sh measures those).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
drive=$root/build/release/bin/purlwick-drive
levels=${1:-300}
from=${2:-50}
[[ -x $drive ]] || {
  echo "build first: cmake --build --preset release -j3 --target purlwick-drive" >&2
  exit 2
}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

for ((level = 1; level <= levels; ++level)); do
  printf 'play 1\nstats\n'
  if ((level % 10 == 0)); then
    printf '%s\n' board "tap GameUIPanel/Btn_Setting" 'tap "Button (quit) "' "tap-if COLLECT_LEVEL_QUIT/BtnOk 2" \
      "until MainUI/Btn_Level 60" home
  fi
done |
  "$drive" --data "$data" - |
  awk -v from="$from" '
    /^stats / {
      ++level
      line = sprintf("%4d", level)
      for (i = 2; i <= NF; ++i) {
        split($i, pair, "=")
        value = pair[2] + 0
        name[i] = pair[1]
        line = line sprintf("  %s %8d", pair[1], value)
        if (level >= from) {
          n[i]++; sx[i] += level; sy[i] += value; sxx[i] += level * level; sxy[i] += level * value
        }
      }
      print line
      fields = NF
    }
    END {
      printf "slope per 100 levels from level %d:", from
      for (i = 2; i <= fields; ++i) {
        d = n[i] * sxx[i] - sx[i] * sx[i]
        slope = d ? (n[i] * sxy[i] - sx[i] * sy[i]) / d * 100 : 0
        printf "  %s %+.1f (mean %.0f)", name[i], slope, sy[i] / n[i]
      }
      print ""
    }'
