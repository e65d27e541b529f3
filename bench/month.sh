#!/usr/bin/env bash
# A month of play as a player would have it, with every feature as the shipped host file has it: from an empty
# data folder, DAYS days of LEVELS main-line levels each (300 over 30 days by default), in two sittings a day
# on the driver's clock. Each day the player takes the login reward, the daily gift and the spin from their
# home buttons, looks at the win streak, visits the journey, claims the missions one at a time before and after
# the day's levels and breaks the piggy bank in the sandbox store once it is full; the levels themselves (and
# with them the pinata levels, the cup, the race, the collect event and the journey levels the win screens lead
# to) are won by dragging, every third one with a booster from its button, bought with coins when none is
# left. The first sitting of a day starts the game afresh, the second comes back from the background.
#
#   bench/month.sh [DAYS] [LEVELS]           # runs it in the release build; the log goes to month.log
#   bench/month.sh --script [DAYS] [LEVELS]  # prints the script instead
#   bench/month.sh --economy month.log       # the tables of a log again
#   bench/month.sh --check month.log         # docs/economy.md's tables against those of a log
#
# It fails as the driver does: on a command that fails, an error logged, a popup that never ends or a home
# that never gets idle. At the end it prints what the economy gave and took each day, the boosters' stock, the
# mission sets and the cup's seasons (docs/economy.md).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
drive=$root/build/release/bin/purlwick-drive
only_script=false
if [[ ${1:-} == --script ]]; then
  only_script=true
  shift
fi
days=${1:-30}
levels=${2:-10}

# The home buttons of the day's rewards, each by its own claim button; `home` then taps away what the claim
# shows and waits until home is idle again.
daily_rewards() {
  local day=$1
  # A video plays for three seconds (the shipped host file's ads) after a moment of loading; closing it sooner
  # gives nothing.
  cat <<EOF
# The login reward, doubled by a video every other day.
tap-if MainUI/DailyRewardIcon 2
tap-if DailyRewardUIView/$(((day % 2)) && echo BtnOk || echo BtnDouble) 3
wait 6
home
EOF
  echo "# The daily gift's five steps, free and by video in turn."
  for _ in 1 2 3; do
    cat <<EOF
tap-if MainUI/GiftBox 2
tap-if DailyGift/NormalBtn 2
home
tap-if MainUI/GiftBox 2
tap-if DailyGift/ADBtn 2
wait 6
home
EOF
  done
  cat <<EOF
# The free spin and one by video.
tap-if MainUI/LuckySpin 2
tap-if LuckySpinUI/Btn_Green 3
wait 10
tap-if LuckySpinUI/Btn_Green 3
wait 10
home
# The win streak's own panel.
tap-if MainUI/Btn_DailyStreak/Btn_DailyStreakNormal 2
home
EOF
}

# The missions' page: every mission done, then each chest the points have reached. A claim plays out before
# the page takes the next (the row fades with its button still on it, its points fly into the bar, the rows
# re-sort), so the player waits a moment between claims; once the bar is full, the points of a claim come as
# coins on a reward page, which the player taps away. A day's set holds eight missions.
claim_missions() {
  echo "tap-if MainUI/MissionsIcon 2"
  for _ in 1 2 3 4 5 6 7 8; do
    echo "tap-if MissIonsMain/ButtonGreen 3"
    echo "wait 1.5"
    echo "tap-if RewardUI/CloseBtn 4"
  done
  echo "home"
  for chest in 1 2 3; do
    cat <<EOF
tap-if MainUI/MissionsIcon 2
tap-if MissIonsMain/Chest$chest 3
home
EOF
  done
}

piggy_bank() {
  cat <<EOF
# The piggy bank, broken in the sandbox store once it can be: the popup opens with the full bank's rewards in
# a bubble, which the first tap closes.
tap-if MainUI/PiggyBank 2
tap-if PiggyBank/ChestBubbleBtn 3
tap-if PiggyBank/ButtonGreen 3
tap-if HostStore/Card/HostStoreBuy 5
home
EOF
}

journey() {
  cat <<EOF
# The journey from its home button: its map, Go, and what the win panel leads to from there.
tap-if MainUI/Btn_Journey/Btn_Journey 2
tap-if Btn_Go 5
EOF
}

# The next level's board is up: its settings, and quit (past the collect event's warning of the chips lost).
quit_to_home() {
  cat <<EOF
board
tap GameUIPanel/Btn_Setting
tap "Button (quit) "
tap-if COLLECT_LEVEL_QUIT/BtnOk 2
until MainUI/Btn_Level 60
home
EOF
}

# Levels one at a time up to the main-line level given, the journey levels the win screens lead to among them;
# where the piggy bank's settlement offers a video for more coins, the player watches it. Every third main-line
# level the player starts with a booster, the magnet, the shrinker and the claw in turn (or the next of them
# when that one has nothing to act on): from its button, which buys one with coins when none is left.
play_to() {
  local from=$1 to=$2 level
  local -a boosters=("claw magnet shrinker" "magnet shrinker claw" "shrinker claw magnet")
  for ((level = from + 1; level <= to; ++level)); do
    if (((level - 1) % 3 == 0)); then echo "booster ${boosters[(level - 1) / 3 % 3]}"; fi
    echo "play-to $level"
    echo "tap-if PiggyCompelet/AdBtn 6"
    echo "wait 6"
  done
}

script() {
  echo "# A month of play: $days days of $levels levels."
  local day goal
  for ((day = 1; day <= days; ++day)); do
    goal=$(((day - 1) * levels + 1))
    echo "# Day $day, the first sitting, at noon."
    if ((day > 1)); then
      # From the evening before to noon: the game was closed overnight.
      echo "advance 64800"
      echo "relaunch"
    fi
    if ((day == 1)); then
      # A new player starts on the first level's board; home opens a few levels on.
      play_to "$goal" $((goal + levels / 2))
    else
      echo "until MainUI/Btn_Level 60"
      echo "home"
      daily_rewards "$day"
      claim_missions
      journey
      play_to "$goal" $((goal + levels / 2))
    fi
    echo "# Day $day, the second sitting, six hours later: back from the background to the board left."
    echo "board"
    echo "focus off"
    echo "advance 21600"
    echo "focus on"
    play_to $((goal + levels / 2)) $((goal + levels))
    quit_to_home
    claim_missions
    piggy_bank
    echo "economy"
    echo "stats"
  done
}

# The economy lines of a log as tables, one row per readout (a day): the coins by source, the boosters (magnet,
# claw and shrinker together) by source, and what the day ended with; then the month's sums, booster by booster,
# and the cup's seasons. Boosters bought with coins or by a video are not gains but the use of what was paid.
economy() {
  local prizes
  prizes=$(grep -c '"id"' "$root/content/tables/activity_tbrankreward.json")
  awk -v prizes="$prizes" '
    function group(source) {
      if (source == "coin_booster") return "coins"
      if (source == "video_booster") return "video"
      if (source ~ /_win$/) return "win"
      if (source ~ /^level_chest/) return "chest"
      if (source ~ /mission/) return "missions"
      if (source ~ /_spin$/) return "spin"
      if (source ~ /_daily$/) return "gift"
      if (source ~ /_login$/) return "login"
      if (source ~ /streak/) return "streak"
      if (source ~ /journey/) return "journey"
      if (source ~ /^rank/) return "cup"
      if (source ~ /^race/) return "race"
      if (source ~ /collect/) return "collect"
      if (source ~ /piggy/ || source == "iap") return "piggy"
      if (source ~ /pinata/) return "pinata"
      return "other"
    }
    BEGIN {
      n = split("win chest missions spin gift login streak journey cup race collect piggy pinata other", groups, " ")
      split("1011 1012 1013", ids, " ")
      name["1011"] = "magnet"; name["1012"] = "claw"; name["1013"] = "shrinker"
      for (i = 1; i <= 3; ++i) boosters[ids[i]] = 1
    }
    /^economy / {
      ++rows
      split($2, level, "=")
      upto[rows] = level[2] - 1
      for (i = 3; i <= NF; ++i) {
        split($i, pair, "=")
        split(pair[1], key, ":")
        if (key[1] == "spent") {
          spent[rows, key[2]] += -pair[2]
          used[key[2]] += -pair[2]
          continue
        }
        if (key[1] == "stock") {
          stock[rows, key[2]] = pair[2]
          if (pair[2] > most[key[2]]) most[key[2]] = pair[2]
          if (pair[2] == 0) ++empty_days[key[2]]
          continue
        }
        if (key[1] == "set") {
          # The mission set of the day: its refresh stamp, the missions claimed of it, and a claim left waiting.
          split(pair[2], set, "/")
          if (set[1] <= 0) continue
          if (set[1] != last_set) { ++sets; last_set = set[1]; last_claimed = 0 }
          claimed_missions += set[2] - last_claimed
          last_claimed = set[2]
          if (set[4] == 1) ++waiting_days
          continue
        }
        if (key[1] == "cup") {
          split(pair[2], season, "/")
          ++seasons
          place[seasons] = key[2]; league[seasons] = season[1]; move[seasons] = season[2]; chips[seasons] = season[3]
          day[seasons] = rows
          continue
        }
        if (key[1] == "rivals") {
          # The first and the twentieth rival of the last season that the readout settled.
          rivals[seasons] = key[2]
          continue
        }
        g = group(key[1])
        if (g == "coins" || g == "video") { paid[key[2], g] += pair[2]; continue }
        if (key[2] == "1001") coins[rows, g] += pair[2]
        else if (key[2] in boosters) { items[rows, g] += pair[2]; earned[key[2]] += pair[2] }
        else if (key[2] == "1016") light += pair[2]
        else others[rows] = others[rows] " " key[1] ":" key[2] "=" pair[2]
      }
    }
    function table(title, values,    r, i, line, total, sum) {
      print "\n" title
      line = "| levels |"
      for (i = 1; i <= n; ++i) line = line " " groups[i] " |"
      print line " all |"
      line = "|---|"
      for (i = 0; i <= n; ++i) line = line "---:|"
      print line
      for (r = 1; r <= rows; ++r) {
        line = sprintf("| %d-%d |", r == 1 ? 1 : upto[r - 1] + 1, upto[r])
        sum = 0
        for (i = 1; i <= n; ++i) {
          line = line " " values[r, groups[i]] + 0 " |"
          sum += values[r, groups[i]]
          total[i] += values[r, groups[i]]
        }
        print line " " sum " |"
        all[title] += sum
      }
      line = "| all |"
      sum = 0
      for (i = 1; i <= n; ++i) { line = line " " total[i] + 0 " |"; sum += total[i] }
      print line " " sum " |"
    }
    END {
      table("Coins gained, by source:", coins)
      table("Boosters gained (magnet, claw and shrinker), by source:", items)
      print "\nAt each day'"'"'s end: coins spent that day, then the stock of coins, magnets, claws and shrinkers"
      print "\n| levels | coins spent | coins | magnet | claw | shrinker |\n|---|---:|---:|---:|---:|---:|"
      for (r = 1; r <= rows; ++r)
        printf "| %d-%d | %d | %d | %d | %d | %d |\n", r == 1 ? 1 : upto[r - 1] + 1, upto[r], spent[r, "1001"],
               stock[r, "1001"], stock[r, "1011"], stock[r, "1012"], stock[r, "1013"]
      print "\nThe month, booster by booster:\n\n| booster | gained | bought with coins | by video | used | most at a day'"'"'s end | days ending with none |\n|---|---:|---:|---:|---:|---:|---:|"
      for (i = 1; i <= 3; ++i)
        printf "| %s | %d | %d | %d | %d | %d | %d |\n", name[ids[i]], earned[ids[i]], paid[ids[i], "coins"],
               paid[ids[i], "video"], used[ids[i]], most[ids[i]], empty_days[ids[i]]
      printf "\nCoins: %d gained, %d spent (%.0f%%). Lights gained: %d.\n", all["Coins gained, by source:"],
             used["1001"], all["Coins gained, by source:"] ? 100 * used["1001"] / all["Coins gained, by source:"] : 0, light
      printf "\nMission sets: %d in %d days, %d missions claimed; days ending with a claim left: %d.\n", sets, rows,
             claimed_missions, waiting_days
      for (s = 1; s <= seasons; ++s) {
        line = line " " place[s]
        if (place[s] >= 1 && place[s] <= prizes) ++prized
        if (place[s] == 1) ++first
      }
      printf "\nCup seasons settled: %d; in a prize (places 1 to %d): %d; first: %d. Places, in order:%s\n",
             seasons, prizes, prized, first, line
      print "\n| season | after levels | place | chips | league after | move | rivals, first/twentieth |\n|---:|---:|---:|---:|---:|---|---:|"
      for (s = 1; s <= seasons; ++s)
        printf "| %d | %d | %d | %d | %d | %s | %s |\n", s, upto[day[s]], place[s], chips[s], league[s], move[s],
               rivals[s]
      print "\nOther items gained:"
      for (r = 1; r <= rows; ++r) if (others[r] != "") print upto[r] ":" others[r]
    }' "$1"
}

# The figures docs/economy.md gives for the run of a log, beside the log's own: the month's sums by source (the
# page's rows "| 10, coins |" and "| 10, boosters |") and, in the section whose heading names the run's command,
# the rows of its booster, season and day tables. Prints the rows that differ and fails, or says that they
# agree; and names the commit the page says its figures were taken at beside the one the log was made at.
check() {
  local log=$1 page=${2:-$root/docs/economy.md}
  local days levels command expected actual
  days=$(grep -c '^economy ' "$log" || true)
  levels=$(awk '/^economy /{split($2, level, "="); print level[2] - 1; exit}' "$log")
  [[ $days -gt 0 ]] || { echo "$log holds no day's readout" >&2; return 1; }
  command="bench/month.sh $days $levels"
  expected=$(economy "$log" | awk -v levels="$levels" '
    /^Coins gained, by source:/ { sums = "coins" }
    /^Boosters gained/ { sums = "boosters" }
    sums != "" && /^\| all \|/ { sub(/^\| all \|/, "| " levels ", " sums " |"); print; sums = "" }
    /^At each day/ { rows = 1 }
    rows && /^\| [0-9a-z]/ && !/^\| (levels|booster|season) \|/' | sort)
  actual=$(awk -v heading="\`$command\`" -v levels="$levels" '
    /^## / { inside = index($0, heading) > 0 }
    index($0, "| " levels ", coins |") == 1 || index($0, "| " levels ", boosters |") == 1 { print; next }
    inside && /^\| [0-9a-z]/ && !/^\| (main-line levels|booster|season) \|/' "$page" | sort)
  local taken made
  taken=$(tr -s ' \n' ' ' <"$page" | grep -o 'taken at commit `[0-9a-f]*`' | grep -o '[0-9a-f]\{7,\}' || true)
  made=$(awk '/^month /{print $NF; exit}' "$log")
  echo "$page: figures taken at commit ${taken:-(none named)}; $log: made at ${made:-(unknown)}"
  if [[ -z $taken ]]; then
    echo "$page names no commit that its figures were taken at" >&2
    return 1
  fi
  if [[ $(grep -c . <<<"$actual") -le 2 ]]; then
    echo "$page has no section whose heading names \`$command\`" >&2
    return 1
  fi
  if ! diff <(echo "$actual") <(echo "$expected") --label "$page" --label "$log" -U0; then
    echo "$page differs from $log for \`$command\`" >&2
    return 1
  fi
  echo "$page agrees with $log for \`$command\`"
}

if [[ ${1:-} == --check ]]; then
  check "$2" "${3:-}"
  exit
fi
if [[ ${1:-} == --economy ]]; then
  economy "$2"
  exit 0
fi
if $only_script; then
  script
  exit 0
fi
[[ -x $drive ]] || {
  echo "build first: cmake --build --preset release -j3 --target purlwick-drive" >&2
  exit 2
}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
{
  echo "month $days $levels at $(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
  script | "$drive" --data "$data" --failure-shot "${TMPDIR:-/tmp}/month-failure.png" -
} >month.log
economy month.log
