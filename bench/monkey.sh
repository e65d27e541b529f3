#!/usr/bin/env bash
# The monkey over many seeds and starting levels, under the sanitizers, with every feature as the shipped host
# file has it and the wall clock jumping minutes, hours and days among the inputs. A run passes when the game
# takes all its inputs without a crash, a sanitizer report, a leak or an error log; when, after each stretch of
# inputs, the next level can still be won; and when, on the next day, the login reward can still be claimed.
#
#   bench/monkey.sh [--runs N] [--first-seed N] [--inputs N] [--stretch N] [--jobs N] [--drive FILE] [--out DIR]
#                   [--spread] [--finish login|play2]
#
# Run k (counting from 0) has the seed first-seed + k and starts at the k-th level of LEVELS, round the list;
# with --spread the runs' levels are spread evenly over the main line's 300 instead. A run ends as --finish
# says: the next day's login reward (the default), or the two levels after its last stretch won with `play 2`.
# Each run's script, output and data folder are kept under --out; a failed run is replayed by
#   build/sanitize/bin/purlwick-drive --seed SEED OUT/SEED/script
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=30
first_seed=1
inputs=10000
stretch=2000
jobs=3
drive="$root/build/sanitize/bin/purlwick-drive"
out=""
spread=0
finish=login

while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --first-seed) first_seed=$2; shift 2 ;;
    --inputs) inputs=$2; shift 2 ;;
    --stretch) stretch=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --drive) drive=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --spread) spread=1; shift ;;
    --finish) finish=$2; shift 2 ;;
    -h | --help) sed -n '2,14p' "$0" | cut -c3-; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[[ $finish == login || $finish == play2 ]] || { echo "--finish takes login or play2" >&2; exit 2; }
[[ -x $drive ]] || { echo "no driver at $drive: build the sanitize preset's purlwick-drive" >&2; exit 2; }
out=${out:-$(mktemp -d -t purlwick-monkey.XXXXXX)}
mkdir -p "$out"

# A new player, each feature's opening level, a spread of the main line, and its end.
LEVELS=(1 4 8 11 14 16 18 20 22 25 28 31 33 37 40 45 50 55 62 70 76 85 100 120 150 180 210 240 270 299)

# The login reward opens at level 8.
readonly LOGIN_LEVEL=8

write_script() {
  local level=$1 left=$inputs stretches=$(((inputs + stretch - 1) / stretch))
  echo "# monkey over $inputs inputs from level $level, the next level won after every $stretch"
  echo "level $level"
  while ((left > 0)); do
    local now=$((left < stretch ? left : stretch))
    echo "monkey $now"
    left=$((left - now))
    if [[ $finish == play2 ]] && ((left == 0)); then
      echo "# Whatever the monkey left behind, the next two levels can be won."
      echo "play 2"
      return
    fi
    echo "play 1"
  done
  ((level + stretches >= LOGIN_LEVEL)) || echo "play $((LOGIN_LEVEL - level - stretches))"
  cat <<'EOF'
# The next day, after a kill, the day's login reward is due and a tap claims it.
advance 86400
relaunch
calm MainUI/DailyRewardIcon 120
tap MainUI/DailyRewardIcon
tap DailyRewardUIView/BtnOk
until DailyRewardUIView/TextTommorow
expect-hidden DailyRewardUIView/BtnOk
EOF
}

run_one() {
  local index=$1
  local seed=$((first_seed + index)) level=${LEVELS[$((index % ${#LEVELS[@]}))]}
  ((spread)) && level=$((1 + index * 298 / (runs > 1 ? runs - 1 : 1)))
  local dir="$out/$seed"
  rm -rf "$dir" && mkdir -p "$dir/data"
  write_script "$level" >"$dir/script"
  local start=$SECONDS status=0
  # A leak is reported at the exit; UBSan stops at its first report, as the build asks.
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "$drive" --seed "$seed" --data "$dir/data" --failure-shot "$dir/failure.png" "$dir/script" \
    >"$dir/stdout" 2>"$dir/stderr" &
  local game=$!
  trap 'kill $game 2>/dev/null' INT TERM
  wait "$game" || status=$?
  local verdict=pass
  if ((status != 0)); then
    verdict="FAIL($status)"
  elif grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$dir/stderr"; then
    verdict=FAIL
  fi
  local seen
  seen=$(grep -oE '[0-9]+ panels' "$dir/stdout" | tail -1 || true)
  printf '%-8s seed %-4d level %-4d %5d s  %s  %s\n' "$verdict" "$seed" "$level" $((SECONDS - start)) \
    "${seen:-0 panels}" "$(grep -vE '^\s*(#|$)' "$dir/stderr" | head -1 | cut -c1-160)" | tee -a "$out/report"
}

trap 'kill $(jobs -p) 2>/dev/null; wait; exit 130' INT TERM
echo "monkey: $runs runs of $inputs inputs, $jobs at a time, into $out"
: >"$out/report"
for ((k = 0; k < runs; ++k)); do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_one "$k" &
done
wait

passed=$(grep -c '^pass' "$out/report" || true)
acts=$(cat "$out"/*/stdout | awk '/^monkey [0-9]+ acts/ {n += $2} END {print n + 0}')
jumps=$(cat "$out"/*/stdout | awk '/^monkey [0-9]+ acts/ {n += $4} END {print n + 0}')
wins=$(cat "$out"/*/stdout | awk '/^monkey [0-9]+ acts/ {n += $7} END {print n + 0}')
paid=$(cat "$out"/*/stdout | awk '/^monkey [0-9]+ acts/ {n += $9} END {print n + 0}')
left=$(cat "$out"/*/stdout | awk '/^monkey [0-9]+ acts/ {n += $11} END {print n + 0}')
panels=$(cat "$out"/*/stdout | grep -oE 'panels:.*' | tr ' ' '\n' | grep -v '^panels:' | sort -u | wc -l)
echo "monkey: $passed of $runs runs passed; $acts inputs, $jumps clock jumps, $wins monkey wins, $paid purchases," \
  "$left levels left in flight, $panels panels seen"
((passed == runs))
