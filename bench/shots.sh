#!/usr/bin/env bash
# Pictures before and after a change to the engine or the packing, to show that nothing looks different.
#
#   bench/shots.sh [-s SIZES] OUT              # shoots every scene into OUT with the release build's driver
#   bench/shots.sh --compare BEFORE AFTER      # compares two such folders, picture by picture
#
# The scenes are the meta-game's (tools/shots/) and the board, win screen, home and consent page's
# (bench/shots/), at each size (default 540x960 and 768x1024: a screen that keeps every picture whole and
# one that keeps them from their level 1). Comparing prints, for each picture, the largest difference in a
# channel and how many pixels differ, and fails when a picture is missing or differs by more than 2 of 255.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/release/bin

if [[ ${1:-} == --compare ]]; then
  [[ $# -eq 3 ]] || { sed -n '4,5p' "$0" >&2; exit 2; }
  [[ -x $bin/shot_diff ]] || { echo "build first: cmake --build --preset release --target shot_diff" >&2; exit 2; }
  before=$2 after=$3 failed=0 count=0
  while IFS= read -r picture; do
    count=$((count + 1))
    if ! "$bin/shot_diff" "$before/$picture" "$after/$picture" "$picture"; then failed=$((failed + 1)); fi
  done < <(cd "$before" && find . -name '*.png' ! -name '*-failed.png' | sed 's|^\./||' | sort)
  echo "$count pictures, $failed over 2 of 255 or missing"
  ((failed == 0))
  exit
fi

sizes=540x960,768x1024
while getopts s: option; do
  case $option in
    s) sizes=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $# -eq 1 ]] || { sed -n '4,5p' "$0" >&2; exit 2; }
out=$(mkdir -p "$1" && cd "$1" && pwd)
[[ -x $bin/purlwick-drive ]] || { echo "build first: cmake --build --preset release --target purlwick-drive" >&2; exit 2; }

# One scene at one size: the script with the size put before it, in its own data folder, the pictures
# named after the scene.
shoot_one() {
  local file=$1 size=$2 scene data folder=$out/$2
  scene=$(basename "$file" .drive)
  mkdir -p "$folder"
  data=$(mktemp -d)
  {
    echo "size ${size%x*} ${size#*x}"
    echo 'host {"language": "en", "systemLanguage": "en", "notifications": "deny"}'
    sed "s|^shot \(.*\)\.png|shot $folder/$scene-\1.png|" "$file"
  } >"$data/scene.drive"
  if "$bin/purlwick-drive" --data "$data" "$data/scene.drive" >"$folder/$scene.log" 2>&1; then
    echo "ok $size $scene"
  else
    echo "FAILED $size $scene"
  fi
  rm -rf "$data"
}
export -f shoot_one
export out bin

for file in "$root"/tools/shots/*.drive "$root"/bench/shots/*.drive; do
  for size in ${sizes//,/ }; do echo "$file $size"; done
done | xargs -P 3 -L 1 bash -c 'shoot_one "$@"' _ | tee "$out/summary.txt"
! grep -q '^FAILED' "$out/summary.txt"
