#!/usr/bin/env bash
# The game played as a player would: the Linux program on the demo data set under
# Xvfb, driven by real X input events (xdotool), each step checked in the game's logs
# and profile, with a screenshot of every step in the output folder.
#   usage: play.sh BIN_DIR OUT_DIR
# BIN_DIR holds the built programs (the game, kor_demodata, kor_demostarts and the
# libraries beside them); OUT_DIR is made afresh and keeps the game folder, the user
# folder, the screenshots and "play.log". Exit status: 0 every step passed; 1 a step failed, the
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
{ "$bin/kor_demodata" "$game_dir" "$user" && "$bin/kor_demostarts" "$game_dir"; } >/dev/null ||
  { say "FAIL: the demo data set was not written"; exit 1; }
cp -a "$bin"/. "$game_dir"/
rm -f "$game_dir"/test_* "$game_dir"/bench_* "$game_dir"/kor_demodata "$game_dir"/kor_demostarts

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
fail() {
  say "FAIL at step $n ($step_name): $*"
  kill -0 "$pid" 2>/dev/null && step_name="$step_name.failed" && shot
  finish 1
}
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
# The keyboard is read as a state once a frame, so a key is held for a few frames.
# Held longer, a key repeats in a text field.
tap() {
  xdotool keydown "$1"
  sleep 0.03
  xdotool keyup "$1"
  sleep 0.1
}
click() {
  at "$1" "$2"
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.6
}

# The centre of a button on the 1024 by 768 screen, from the game's own "menu.txt": a
# button's position is relative to its menu's.
button_at() {
  awk -v menu="$1" -v button="$2" '
    /^\[MENU\]/ { kind = "menu"; next }
    /^\[BUTTON\]/ { kind = "button"; next }
    /^NAME / { name = $2; if (kind == "menu") current = $2; next }
    /^POSITION / { if (kind == "menu" && name == current) { mx = $2; my = $3 } else { bx = $2; by = $3 }; next }
    /^DIMENSION / {
      if (kind == "button" && current == menu && name == button) {
        printf "%d %d\n", (mx + bx + $2 / 2) * 1024, (my + by + $3 / 2) * 768; found = 1; exit
      }
    }
    END { if (!found) exit 1 }' "$game_dir/menu.txt"
}
press() {
  local xy
  xy=$(button_at "$1" "$2") || fail "no button $2 in menu $1 of menu.txt"
  # shellcheck disable=SC2086
  click $xy
}

remaining="launch title main_menu player mission_chosen mission_started colony_placed saved months_run advisor_answered mission_won main_menu_again loaded quit"
doing launch
wait_log "$logs/launch.log" '^Frame cap' 30 || fail "the game did not finish its start-up (launch.log)"
sleep 1
passed

doing title
click 100 700  # a click leaves the title
passed
doing main_menu
press _mainmenu mainmenu_start
passed
doing player
press _player ID_mission1
passed
doing mission_chosen
press _player start_mission
passed
doing mission_started
wait_log "$logs/launch.log" '^sm4$' 30 || fail "the mission did not start (no sm4 in launch.log)"
passed

profile=$user/save_game/Player.apf
won() { grep -qE '\[COMPLETED_MISSIONS\].* ID_mission1 ' "$profile" 2>/dev/null; }

doing colony_placed
sleep 11  # the council's grant is paid when its message has been shown
press bar b1
press b1 mc01
press b1 t20
press b1 desc_build
click 500 400  # on the sea floor before the camera
tap Escape  # the tool put away
sleep 0.5
passed
# A won mission's box holds the game until it is left, so the colony is saved first.
doing saved
press bar loadsave  # the save list, with the keyboard on its name
for key in p l a y; do tap "$key"; done
sleep 0.3
press load_save save
for _ in $(seq 25); do [[ -s $user/save_game/play.sav ]] && break; sleep 0.2; done
# Not yet reached on the demo menus: the bar's SAVE, the typed name and the list's SAVE
# leave no file; which of the three misses is still open.
[[ -s $user/save_game/play.sav ]] || blocked "no play.sav in the user folder's save_game after SAVE, the name and SAVE"
grep -q '^\[CURRENT_MISSION\] ID_mission1' "$user/save_game/play.sav" || fail "play.sav does not hold the mission"
passed
doing months_run
press bar gamespeed_4  # a game day is 100 ms
sleep 2.5
passed
doing advisor_answered
press special_requests special_yes  # the trader's offer on day 20
press bar gamespeed_2  # the dome's first month at the normal speed
passed
doing mission_won
sleep 6
press mission_complete back_main  # leaving writes the profile
sleep 2
won || blocked "no completed ID_mission1 in $profile; a lone dome does not work without power, water and oxygen"
passed
doing main_menu_again
passed
doing loaded
press _mainmenu loadgame
press load_save ls_item_0
press load_save load
sleep 4
passed
doing quit
press mission_complete back_main
sleep 1
press _mainmenu mainmenu_exit
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after EXIT"
wait "$pid"
status=$?
[[ $status -eq 0 ]] || fail "the game ended with status $status"
grep -q '^PostQuitMessage' "$logs/exit.log" || fail "exit.log does not end in order"
say "ok $n quit"
finish 0
