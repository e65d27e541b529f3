#!/bin/sh
# The processor time the game takes in a real window on a virtual display: shown on home, then minimised,
# then shown again. Needs Xvfb and xdotool; see docs/performance.md.
#   bench/minimised.sh [BIN_FOLDER] [SECONDS]
set -eu
bin=${1:-build/release/bin}
seconds=${2:-10}
scratch=$(mktemp -d)
trap 'kill $game $server 2>/dev/null || true; rm -rf "$scratch"' EXIT

display=90
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY=:$display
unset SDL_VIDEODRIVER
until xdpyinfo >/dev/null 2>&1; do sleep 0.1; done

# A returning player, so that the game comes to rest on home rather than on the consent notice.
printf 'host {"notifications": "deny"}\nlevel 12\ngone LoadingCanvas\nwait 2\n' |
  SDL_VIDEODRIVER=offscreen "$bin/purlwick-drive" --data "$scratch/data" - >/dev/null
"$bin/purlwick" --data "$scratch/data" >"$scratch/log" 2>&1 &
game=$!
window=$(xdotool search --sync --pid $game --name Purlwick | head -n 1)

ticks() { awk '{print $14 + $15}' /proc/$game/stat; }
# Processor time as a share of one core, over the given seconds.
measure() {
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  echo "$1: $(echo "($after - $before) * 100 / $(getconf CLK_TCK) / $seconds" | bc -l | xargs printf '%.1f')% of a core over $seconds s"
}

sleep 6
measure "shown"
# With no window manager on the display, minimising is what one would do to the window: unmap it.
xdotool windowminimize "$window" windowunmap "$window"
sleep 1
measure "minimised"
xdotool windowmap "$window"
sleep 1
measure "shown again"
kill -0 $game && echo "the game still runs"
