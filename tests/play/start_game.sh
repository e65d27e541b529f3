#!/usr/bin/env bash
# Starts the game program itself without a display, as a player's desktop would but on the offscreen video
# driver, on a save that opens on home; waits until home has shown, then asks it to end, as a desktop session
# ending does, with SIGTERM. Fails unless home shows within a minute and the game then ends by itself, with
# status 0 and no crash report, within twenty seconds.
#
#   tests/play/start_game.sh BIN_FOLDER     # the folder with purlwick and purlwick-drive
set -euo pipefail
bin=${1:?usage: start_game.sh BIN_FOLDER}
home_seconds=60
end_seconds=20

data=$(mktemp -d)
output=$data.out
game=
finish() {
  [[ -n $game ]] && kill -KILL "$game" 2>/dev/null
  rm -rf "$data" "$output"
}
trap finish EXIT
# Gone, or a zombie that only waits to be waited for.
ended() { [[ ! -e /proc/$game/stat || $(cut -d' ' -f3 "/proc/$game/stat" 2>/dev/null) == Z ]]; }
fail() {
  echo "start_game.sh: $1" >&2
  [[ -s $output ]] && sed 's/^/  game: /' "$output" >&2
  exit 1
}

# The driver makes the save: past the levels that a start goes straight into, the consent given, and the
# notification question answered, so that nothing stands between the loading page and home.
printf '%s\n' 'host {"notifications": "deny"}' 'level 12' 'until MainUI/Btn_Level' |
  "$bin/purlwick-drive" --data "$data" - >/dev/null
# Home's showing is an event of the host's request log; only the game's own run may write it.
log=$data/Host/requests.jsonl
rm -f "$log"

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin/purlwick" --data "$data" >"$output" 2>&1 &
game=$!
deadline=$((SECONDS + home_seconds))
until grep -qs '"eventName":"scr_show","eventParams":{"scr_name":"homepage_scr"' "$log"; do
  ! ended || fail "the game ended before home showed"
  ((SECONDS < deadline)) || fail "home did not show within $home_seconds s"
  sleep 0.2
done

kill -TERM "$game"
deadline=$((SECONDS + end_seconds))
until ended; do
  ((SECONDS < deadline)) || fail "the game did not end within $end_seconds s of SIGTERM"
  sleep 0.2
done
status=0
wait "$game" || status=$?
game=
((status == 0)) || fail "the game ended with status $status"
[[ ! -e $data/crash.txt ]] || fail "the game left a crash report: $(head -c 2000 "$data/crash.txt")"
echo "the game reached home and ended on SIGTERM"
