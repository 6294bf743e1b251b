#!/usr/bin/env bash
# Shows the game's window opened by the window layer on the SDL3 stand-in: under Xvfb
# (no display needed) it takes a screenshot and lists the X window while it is open,
# then lets the window close itself as its close button would. Usage: window_demo.sh [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/../../.."
shot=${1:-build/window_demo.png}
cmake --build --preset linux --target sdl3_window_demo kor_sdl3 >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/linux/bin/sdl3_window_demo 3000 &
  pid=$!
  sleep 1.5
  ffmpeg -loglevel error -y -f x11grab -video_size 1024x768 -i "$DISPLAY" -frames:v 1 "$1"
  # The X window behind it (nothing is drawn into it yet: the frame is black).
  xwininfo -root -tree | grep "Korvellan" || true
  wait "$pid"
' demo "$shot"
echo "window demo: screenshot $shot"
