#!/usr/bin/env bash
# Resident memory and CPU of the release game on its first screens, drawn in software.
#
#   bench/memory.sh [SECONDS]          # each screen runs SECONDS (default 20)
#
# For each screen a data folder is made with purlwick-drive (consent: an empty folder; home: a save at
# level 12; level: a save at level 2, which opens straight into the board), then build/release/bin/purlwick
# runs on it without a display (SDL_VIDEODRIVER=offscreen) unless DISPLAY is set and WINDOW=1 is given.
# It prints, per screen, the peak resident set (VmHWM), the resident set over the last five seconds
# (least and most), the CPU used in those five seconds in cores, and the thread count.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/release/bin
seconds=${1:-20}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

[[ -x $bin/purlwick && -x $bin/purlwick-drive ]] || {
  echo "build first: cmake --build --preset release -j3 --target purlwick purlwick-drive" >&2
  exit 2
}

# Leaves a data folder at $scratch/$1 from the drive script on standard input.
prepare() {
  mkdir -p "$scratch/$1"
  "$bin/purlwick-drive" --data "$scratch/$1" - >/dev/null
}

# In kB; empty once the process has gone.
field() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status" 2>/dev/null || true; }
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

measure() {
  local name=$1
  if [[ ${WINDOW:-0} == 1 && -n ${DISPLAY:-} ]]; then
    "$bin/purlwick" --data "$scratch/$name" >"$scratch/$name.log" 2>&1 &
  else
    SDL_VIDEODRIVER=offscreen "$bin/purlwick" --data "$scratch/$name" >"$scratch/$name.log" 2>&1 &
  fi
  local pid=$! low=0 high=0 start_ticks=0 start=$SECONDS
  local tail_from=$((seconds - 5))
  while ((SECONDS - start < seconds)); do
    sleep 0.2
    local rss
    rss=$(field $pid VmRSS)
    [[ -n $rss ]] || { echo "$name: the game ended early (see its log)" >&2; cat "$scratch/$name.log" >&2; exit 1; }
    if ((SECONDS - start >= tail_from)); then
      ((start_ticks == 0)) && start_ticks=$(ticks $pid)
      ((low == 0 || rss < low)) && low=$rss
      ((rss > high)) && high=$rss
    fi
  done
  local used=$(($(ticks $pid) - start_ticks)) hz
  hz=$(getconf CLK_TCK)
  printf '%-8s peak %4d MB   last 5 s %4d-%4d MB   %s cores   %s threads\n' "$name" \
    $(($(field $pid VmHWM) / 1024)) $((low / 1024)) $((high / 1024)) \
    "$(awk -v t=$used -v hz="$hz" 'BEGIN { printf "%.2f", t / hz / 5 }')" "$(field $pid Threads)"
  kill $pid
  wait $pid 2>/dev/null || true
}

mkdir -p "$scratch/consent"
printf 'host {"notifications": "deny"}\nlevel 12\nuntil MainUI/Btn_Level\ngone LoadingCanvas\nwait 1\n' | prepare home
printf 'level 2\nboard\nwait 1\n' | prepare level

measure consent
measure home
measure level
