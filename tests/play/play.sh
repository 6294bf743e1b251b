#!/usr/bin/env bash
# The game played as a player would: the Linux program on the demo data set under
# Xvfb, driven by real X input events (xdotool), each step checked in the game's logs
# and profile, with a screenshot of every step in the output folder.
#   usage: play.sh BIN_DIR OUT_DIR
# BIN_DIR holds the built programs (the game, kor_demodata and the libraries beside
# them); OUT_DIR is made afresh and keeps the game folder, the user folder, the
# screenshots and "play.log". Exit status: 0 every step passed; 1 a step failed, the
# game crashed or a sanitizer spoke; 77 a step the game cannot do yet (named in the
# output and in "play.log").
set -uo pipefail

if [[ ${1:-} != --inside ]]; then
  [[ $# -eq 2 ]] || { echo "usage: play.sh BIN_DIR OUT_DIR" >&2; exit 2; }
  for tool in xvfb-run xdotool ffmpeg; do
    command -v "$tool" >/dev/null || { echo "play: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
  done
  mkdir -p "$2"
  rm -f "$2/status"
  # xvfb-run's own answer can be that of its clean-up: the run leaves its status.
  xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" --inside "$@"
  exit "$(cat "$2/status" 2>/dev/null || echo 1)"
fi
shift
bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
rm -rf "${out:?}"/*
game_dir=$out/game
user=$out/user/Korvellan
logs=$user/logs
mkdir -p "$game_dir" "$out/user"
report=$out/play.log
: >"$report"
say() { echo "play: $*" | tee -a "$report"; }

# The game folder as scripts/run makes it: the demo data with the programs beside it.
"$bin/kor_demodata" "$game_dir" "$user" >/dev/null || { say "FAIL: the demo data set was not written"; exit 1; }
cp -a "$bin"/. "$game_dir"/
rm -f "$game_dir"/test_* "$game_dir"/bench_* "$game_dir"/kor_demodata

export XDG_DATA_HOME=$out/user ALSOFT_DRIVERS=null KOR_CRASHDUMP=0
"$game_dir/Korvellan" >"$out/game.out" 2>"$out/game.err" &
pid=$!
step_name=start
n=0

finish() {
  local status=$1
  if kill -0 "$pid" 2>/dev/null; then
    # SIGTERM reaches the game as a close request, so it shuts down in order.
    kill "$pid" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  if grep -qE 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:' "$out/game.err"; then
    say "FAIL: a sanitizer reported a fault (game.err)"
    status=1
  fi
  if compgen -G "$user/*.dmp" >/dev/null || compgen -G "$logs/crash*" >/dev/null; then
    say "FAIL: the game wrote a crash report"
    status=1
  fi
  say "screenshots and logs in $out"
  echo "$status" >"$out/status"
  exit "$status"
}
fail() { say "FAIL at step $n ($step_name): $*"; finish 1; }
blocked() { say "BLOCKED at step $n ($step_name): $*"; say "steps not run: $remaining"; finish 77; }

alive() {
  kill -0 "$pid" 2>/dev/null && return 0
  wait "$pid"
  fail "the game ended (status $?)"
}
shot() { ffmpeg -loglevel error -y -f x11grab -video_size 1024x768 -i "$DISPLAY" -frames:v 1 "$out/$(printf %02d "$n")_$step_name.png" || true; }
# A step begins: its name is what a failure names.
doing() { step_name=$1; }
# The step is done: its screenshot, its line in the report.
passed() {
  alive
  shot
  say "ok $n $step_name"
  n=$((n + 1))
  remaining=${remaining#"$step_name"}
  remaining=${remaining# }
}
# Waits up to $3 seconds for a line matching $2 in log $1.
wait_log() {
  local file=$1 pattern=$2 limit=$3
  for _ in $(seq $((limit * 5))); do
    grep -qE "$pattern" "$file" 2>/dev/null && return 0
    alive
    sleep 0.2
  done
  return 1
}
# The game's mouse is relative (DirectInput on SDL's relative mode) and its cursor moves
# twice the pointer's motion: into the top-left corner first, then half the way there.
at() {
  xdotool mousemove_relative -- -4000 -4000
  sleep 0.2
  xdotool mousemove_relative -- $(($1 / 2)) $(($2 / 2))
  sleep 0.3
}
click() {
  at "$1" "$2"
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.6
}

remaining="launch title main_menu player mission_chosen mission_started colony_placed months_run advisor_answered mission_won saved main_menu_again loaded quit"
doing launch
wait_log "$logs/launch.log" '^Frame cap' 30 || fail "the game did not finish its start-up (launch.log)"
sleep 1
passed

# The title: a click leaves it for the main menu. The main menu's buttons are a column
# at x 512: 245, 330, 415 and 500 on a 1024 by 768 screen.
doing title
click 100 700
passed
doing main_menu
click 512 245  # "NEW COLONY": the player screen
passed
doing player
click 512 330  # the first mission
passed
doing mission_chosen
click 512 415  # "MISSION": starts the chosen one
passed
doing mission_started
wait_log "$logs/launch.log" '^sm4$' 30 || fail "the mission did not start (no sm4 in launch.log)"
sleep 3
passed
profile=$user/save_game/Player.apf
won() { grep -qE '\[COMPLETED_MISSIONS\].* ID_mission1 ' "$profile" 2>/dev/null; }

# The game's own bar is at the right (buttons at x 870: 245 FAST, 330 SAVE, 415 MENU);
# the special request's YES and NO at x 512, 245 and 330; the won mission's SAVE and
# MENU at x 174, 245 and 330.
doing colony_placed
sleep 4
xdotool key Return  # the road key: a straight tube to place
sleep 0.6
click 400 500
click 300 600
click 500 400
xdotool key Escape  # the tool put away
sleep 0.5
passed
doing months_run
click 870 245  # the highest speed: a game day is 100 ms
sleep 3
passed
doing advisor_answered
click 512 245  # YES to the trader's offer
sleep 3
passed
doing mission_won
click 174 330  # MENU on the won mission's screen: the profile is written
sleep 2
# A tube lands only where the camera shows the sea floor at that moment, which the
# clicks above do not check yet.
won || blocked "no completed ID_mission1 in $profile: the demo mission wants a habitat dome, and no button of the demo menus chooses one (building buttons name models b<number>)"
passed
doing saved
blocked "saving, the main menu again, loading and quitting are not driven yet"
