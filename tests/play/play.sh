#!/usr/bin/env bash
# The game played as a player would: the Linux program on the demo data set under
# Xvfb, driven by real X input events (xdotool), each step checked in the game's logs
# and profile, with a screenshot of every step in the output folder.
#   usage: play.sh BIN_DIR OUT_DIR
# BIN_DIR holds the built programs (the game, kor_demodata, kor_demostarts and the
# libraries beside them); OUT_DIR is made afresh and keeps the game folder, the user
# folder, the screenshots and "play.log". Exit status: 0 every step passed; 1 a step
# failed (named in the output and in "play.log"), the game crashed or a sanitizer spoke.
# shellcheck disable=SC2317 # the checks that press_until runs are called through it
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
# The player's own saves only, so that the load list holds the one this run makes.
rm -f "$user"/save_game/*.sav
# The pointer is brought home through the screen's corner before every move, which
# would scroll the camera: the player has turned edge scrolling off.
printf '[controls]\nedge_scroll = off\n' >"$user/settings.ini"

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
  say "steps not run: $remaining"
  kill -0 "$pid" 2>/dev/null && step_name="$step_name.failed" && shot
  finish 1
}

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
# The button too is read as a state once a frame: held long enough for a slow frame
# of a busy machine.
click() {
  at "$1" "$2"
  xdotool mousedown 1
  sleep 0.25
  xdotool mouseup 1
  sleep 0.5
}

# A button's rectangle on the 1024 by 768 screen (left top width height), from the
# game's own "menu.txt": a button's position is relative to its menu's.
button_rect() {
  awk -v menu="$1" -v button="$2" '
    /^\[MENU\]/ { kind = "menu"; next }
    /^\[BUTTON\]/ { kind = "button"; next }
    /^NAME / { name = $2; if (kind == "menu") current = $2; next }
    /^POSITION / { if (kind == "menu" && name == current) { mx = $2; my = $3 } else { bx = $2; by = $3 }; next }
    /^DIMENSION / {
      if (kind == "button" && current == menu && name == button) {
        printf "%d %d %d %d\n", (mx + bx) * 1024, (my + by) * 768, $2 * 1024, $3 * 768; found = 1; exit
      }
    }
    END { if (!found) exit 1 }' "$game_dir/menu.txt"
}
button_at() {
  local left top width height
  read -r left top width height < <(button_rect "$1" "$2") || return 1
  echo "$((left + width / 2)) $((top + height / 2))"
}
press() {
  local xy
  xy=$(button_at "$1" "$2") || fail "no button $2 in menu $1 of menu.txt"
  # shellcheck disable=SC2086
  click $xy
}

# Whether the screen shows a button, seen at its left end (inside its frame, clear of
# its lettering): a demo button is drawn in one of two plain colours (off and under the
# cursor), which neither the sea floor nor the buildings have.
button_shown() {
  local left top width height rgb
  read -r left top width height < <(button_rect "$1" "$2") || fail "no button $2 in menu $1 of menu.txt"
  rgb=$(ffmpeg -loglevel error -f x11grab -video_size 1x1 -i "$DISPLAY+$((left + 6)),$((top + height / 2))" \
    -frames:v 1 -f rawvideo -pix_fmt rgb24 - | od -An -tu1) || return 1
  # shellcheck disable=SC2086
  set -- $rgb
  [[ $# -eq 3 ]] || return 1
  near() { (($1 - $4 < 14 && $4 - $1 < 14 && $2 - $5 < 14 && $5 - $2 < 14 && $3 - $6 < 14 && $6 - $3 < 14)); }
  near "$1" "$2" "$3" 0x22 0x58 0x7A || near "$1" "$2" "$3" 0x3A 0x86 0xB4
}
# Waits up to $3 seconds for button $2 of menu $1 to show.
wait_button() {
  local limit=$(($3 * 2))
  for _ in $(seq "$limit"); do
    alive
    button_shown "$1" "$2" && return 0
    sleep 0.5
  done
  return 1
}
# Presses a button once the screen shows it: a menu the last click opened may take a
# few frames to come up.
show_press() {
  wait_button "$1" "$2" 10 || fail "button $2 of menu $1 does not show"
  press "$1" "$2"
}
# Presses a button until the command after the time limit holds: a press that a slow
# frame lost leaves the button showing, and the player presses again.
press_until() {
  local menu=$1 button=$2 limit=$3
  shift 3
  for _ in 1 2 3; do
    press "$menu" "$button"
    for _ in $(seq $((limit * 5))); do
      "$@" && return 0
      alive
      sleep 0.2
    done
    button_shown "$menu" "$button" || return 1
    say "$button of $menu was not taken: pressed again"
  done
  return 1
}
gone() { ! button_shown "$@"; }
# Takes a building from a build menu and places it with its first tile under the
# cursor at ($4, $5); Escape puts the tool away. The points are the tiles' centres
# seen through the first mission's start camera (from (31.5, 28, 6) to (31.5, 4.8,
# 31.5), 0.75 radians high), which stays put with edge scrolling off; the tiles are 3
# units wide on ground 4.8 high.
place() {
  press bar "$1"
  show_press "$1" "$2"
  show_press "$1" "$3"
  press "$1" desc_build
  click "$4" "$5"
  tap Escape
  sleep 0.3
}
# How many of building type $1 the save $2 holds.
placed_in() {
  awk -v id="$1" '$1 == "[BUILDING_OBJECT_ID]" { here = $2 == id; next }
    here && $1 == "[BUILDING_OBJEKTI_NA_MAPI]" { print $2; exit }' "$2"
}
count_log() { grep -cE "$2" "$1" 2>/dev/null || true; }

remaining="launch title main_menu player mission_chosen mission_started colony_placed saved months_run advisor_answered mission_won main_menu_again loaded quit"
doing launch
wait_log "$logs/launch.log" '^Frame cap' 30 || fail "the game did not finish its start-up (launch.log)"
sleep 1
passed

doing title
click 100 700  # a click leaves the title
wait_button _mainmenu mainmenu_start 10 || fail "the title did not give way to the main menu"
passed
doing main_menu
press _mainmenu mainmenu_start
passed
doing player
show_press _player ID_mission1
passed
doing mission_chosen
press _player start_mission
passed
doing mission_started
# A mission is only started once chosen: when the screen still offers START, the
# choice was not taken and the player chooses again.
for _ in 1 2 3; do
  wait_log "$logs/launch.log" '^sm4$' 10 && break
  button_shown _player start_mission || continue
  say "the mission did not start; chosen and started again"
  press _player ID_mission1
  press _player start_mission
done
wait_log "$logs/launch.log" '^sm4$' 30 || fail "the mission did not start (no sm4 in launch.log)"
started=$SECONDS
passed

profile=$user/save_game/Player.apf
save=$user/save_game/play.sav
won() { grep -qE '\[COMPLETED_MISSIONS\].* ID_mission1 ' "$profile" 2>/dev/null; }

# The colony as the mission asks for it, laid out while the game is paused: the dome
# with the power plant beside it and the water filter and the oxygen plant behind it,
# every one touching the dome, so that they make one supply group. The start's 5000
# pays for the first two; the council's grant of 2500 comes once its message has been
# shown for its 10 s (the message clock runs while the game is paused).
doing colony_placed
press bar gamespeed_0
place b2 mc02 t10 603 445  # the power plant, tiles (9, 11) to (10, 12)
place b2 mc02 t11 432 330  # the water filter, tile (11, 9)
while ((SECONDS - started < 16)); do alive; sleep 0.5; done
place b2 mc02 t12 512 330  # the oxygen plant, tile (11, 10)
place b1 mc01 t20 421 445  # the habitat dome, tiles (9, 9) to (10, 10)
passed
# A won mission's box holds the game until it is left for the main menu, and no other
# menu answers while it shows: the colony is saved before the mission is decided.
doing saved
# the save list, with the keyboard on its name
press_until bar loadsave 5 button_shown load_save save || fail "the save list does not show"
for key in p l a y; do tap "$key"; done
sleep 0.3
saved() { [[ -s $save ]] && grep -q '^\[END' "$save"; }
press_until load_save save 10 saved || fail "no play.sav in the user folder's save_game after SAVE, the name and SAVE"
grep -q '^\[CURRENT_MISSION\] ID_mission1' "$save" || fail "play.sav does not hold the mission"
grep -q '^\[GAME_SPEED\] 100000000\.' "$save" || fail "play.sav was not saved paused: the PAUSE press was lost"
for id in 10 11 12 20; do
  [[ $(placed_in "$id" "$save") == 1 ]] || fail "play.sav holds no building of type $id: a placing click missed"
done
grep -qE '^\[COLONY_GENERAL_DATA\] [0-9.]+ 500\.0+ *$' "$save" || fail "play.sav does not hold the 500 left after the grant and the four buildings"
press load_save button_x  # the save list put away
passed

# The highest speed: a game day is 100 ms. The buildings are finished in at most ten
# days (at once under the original rules), and the dome works once the power plant,
# the filter and the oxygen plant run; the trader comes on day 20.
doing months_run
press_until bar gamespeed_4 10 button_shown special_requests special_yes || fail "no trader's request by day 20"
passed
doing advisor_answered
# the trader's 3000 make the funds the mission asks for
press_until special_requests special_yes 3 gone special_requests special_yes || fail "the trader's request stays"
passed
# The colonists' mood is first reckoned at the month's end: then every objective is met.
doing mission_won
wait_button mission_complete back_main 30 || fail "the mission was not won by the month's end after the trader's money"
passed
doing main_menu_again
# leaving writes the profile
press_until mission_complete back_main 10 won || fail "no completed ID_mission1 in $profile after leaving the won mission"
say "the profile holds ID_mission1 completed"
wait_button _mainmenu loadgame 20 || fail "the main menu did not come back"
passed
doing loaded
loads=$(count_log "$logs/launch.log" '^lg14$')
press_until _mainmenu loadgame 5 button_shown load_save load || fail "the load list does not show"
press load_save ls_item_0  # the only save in the list
loaded() { (($(count_log "$logs/launch.log" '^lg14$') > loads)); }
press_until load_save load 30 loaded || fail "play.sav was not loaded (no new lg14 in launch.log)"
wait_button bar back_main 20 || fail "the loaded colony's bar does not show"
passed
doing quit
press_until bar back_main 10 button_shown _mainmenu mainmenu_exit ||
  fail "the main menu did not come back from the loaded colony"
for _ in 1 2 3; do
  press _mainmenu mainmenu_exit
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null || break
  button_shown _mainmenu mainmenu_exit || break
  say "mainmenu_exit of _mainmenu was not taken: pressed again"
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after EXIT"
wait "$pid"
status=$?
[[ $status -eq 0 ]] || fail "the game ended with status $status"
grep -q '^PostQuitMessage' "$logs/exit.log" || fail "exit.log does not end in order"
say "ok $n quit"
finish 0
