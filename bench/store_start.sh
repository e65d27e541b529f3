#!/bin/sh
# How long a returning player's start takes to reach home when the store still offers many purchases: UNKNOWN
# of a product the table does not have, which stay at the store, and REAL coin packs (500 coins each), which
# the start delivers once each. Times the driver from its start to home at rest, three runs, each on a copy of
# one data folder, then starts once more and checks that nothing was delivered twice. See docs/performance.md.
#   bench/store_start.sh [UNKNOWN] [REAL] [BIN_FOLDER]
set -eu
unknown=${1:-20000}
real=${2:-0}
bin=${3:-build/release/bin}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf 'host {"notifications": "deny"}\nlevel 12\nhome\n' | "$bin/purlwick-drive" --data "$scratch/base" - >/dev/null
# The real ones are spread among the others, as a store that kept them over many versions would hold them.
awk -v unknown="$unknown" -v real="$real" 'BEGIN {
  total = unknown + real; every = real > 0 ? int(total / real) : 0; left = real
  printf "{\"nextId\": %d, \"unfinished\": [", total + 1
  for (i = 0; i < total; i++) {
    key = (left > 0 && every > 0 && i % every == 0) ? 104 : 9999
    if (key == 104) left--
    printf "%s{\"transactionId\": \"sandbox-%d\", \"productKey\": %d}", i ? "," : "", i + 1, key
  }
  print "]}"
}' >"$scratch/base/Host/store.json"

readout() { printf 'home\neconomy\n' | "$bin/purlwick-drive" --data "$1" - | grep '^economy'; }
for run in 1 2 3; do
  rm -rf "$scratch/run" && cp -a "$scratch/base" "$scratch/run"
  start=$(date +%s.%N)
  line=$(readout "$scratch/run")
  end=$(date +%s.%N)
  echo "run $run: home in $(echo "$end - $start" | bc -l | xargs printf '%.2f') s; $line"
done
echo "the next start: $(readout "$scratch/run")"
left=$(grep -o '"productKey": *[0-9]*' "$scratch/run/Host/store.json" | grep -c 9999 || true)
echo "still offered by the store: $left of $unknown of no product, $(grep -o '"productKey": *104' "$scratch/run/Host/store.json" | wc -l) coin packs"
