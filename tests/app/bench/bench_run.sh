#!/usr/bin/env bash
# The benchmark mode of the Linux game under Xvfb on the demo data's bench save: the
# game loads the save from the main menu, warms up, measures a few seconds and ends
# itself; "bench_results.csv" must then hold the header and one line of results for
# the save's map and colony, and the frame file every measured frame time.
# Usage: bench_run.sh BIN_DIR WORK_DIR (the programs' folder, a folder to run in).
set -euo pipefail
bin=$1
work=$2

rm -rf "$work"
mkdir -p "$work/user"
"$bin/kor_demodata" "$work" "$work/user/Korvellan"
"$bin/kor_demostarts" "$work"
# The game folder is the program's own folder.
cp -a "$bin/Korvellan" "$bin"/lib*.so* "$work/"

while IFS= read -r var; do unset "$var"; done < <(compgen -e | grep '^KOR_' || true)
export XDG_DATA_HOME="$work/user"
export ALSOFT_DRIVERS=null
export KOR_CRASHDUMP=0
export KOR_DEBUG_BENCH_SAVE=bench
export KOR_DEBUG_BENCH_WARMUP=1
export KOR_DEBUG_BENCH_SECONDS=5
export KOR_DEBUG_BENCH_LABEL=ctest
export KOR_DISPLAY_MODE=windowed
export KOR_DISPLAY_RESOLUTION=800x600
export KOR_DISPLAY_FPS_CAP=0
# Mesa's software rasteriser filters anisotropically at a second or more a frame on
# this colony, which would stretch the run past its time limit.
export KOR_DISPLAY_ANISOTROPY=off

measure=()
if [[ -x /usr/bin/time ]]; then measure=(/usr/bin/time -v -o "$work/time.txt"); fi
status=0
timeout 150 xvfb-run -a -s "-screen 0 1024x768x24" "${measure[@]}" "$work/Korvellan" >"$work/game.txt" 2>&1 ||
  status=$?
logs="$work/user/Korvellan/logs"
fail() {
  echo "bench run: $*" >&2
  tail -n 20 "$work/game.txt" "$logs/launch.log" >&2 2>/dev/null || true
  exit 1
}
[[ $status -eq 0 ]] || fail "the game ended with $status"

csv="$logs/bench_results.csv"
[[ -f "$csv" ]] || fail "no bench_results.csv"
header="time,label,exe,renderer,width,height,save,map,buildings,view,warmup_s,seconds,frames,fps,avg_ms,p50_ms,p95_ms,p99_ms,max_ms,low1pct_fps,fps_third1,fps_third2,fps_third3,move_ms,render_ms,cap_ms,present_ms,day_start,day_end,settings"
[[ $(head -n 1 "$csv") == "$header" ]] || fail "header is $(head -n 1 "$csv")"
[[ $(wc -l <"$csv") -eq 2 ]] || fail "expected one results line"
line=$(sed -n 2p "$csv")
IFS=, read -r -a f <<<"$line"
[[ ${#f[@]} -eq 30 ]] || fail "results line has ${#f[@]} columns: $line"
[[ ${f[1]} == ctest && ${f[3]} == d3d8 && ${f[4]} == 800 && ${f[5]} == 600 ]] || fail "run columns: $line"
[[ ${f[6]} == bench.sav && ${f[7]} == 254 && ${f[9]} == saved && ${f[10]} == 1 ]] || fail "save columns: $line"
[[ ${f[8]} -gt 10000 ]] || fail "only ${f[8]} buildings: $line"
frames=${f[12]}
[[ $frames -gt 0 ]] || fail "no frames measured: $line"

shopt -s nullglob
files=("$logs"/bench_frames_*_ctest.txt)
[[ ${#files[@]} -eq 1 ]] || fail "expected one frame file"
[[ $(head -n 1 "${files[0]}") == "# frame times in ms, Present to Present, $frames frames" ]] ||
  fail "frame file header: $(head -n 1 "${files[0]}")"
[[ $(($(wc -l <"${files[0]}") - 1)) -eq $frames ]] || fail "frame file does not hold $frames times"

echo "bench run: $line"
if [[ -f "$work/time.txt" ]]; then grep "Maximum resident" "$work/time.txt" | sed 's/^\s*/bench run: /'; fi
