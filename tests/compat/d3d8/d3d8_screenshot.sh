#!/usr/bin/env bash
# A textured, depth-tested Direct3D 8 scene in a real window under Xvfb: the program
# writes its back buffer to OUT.png, and the window as X shows it is grabbed beside
# it (OUT-window.png). Usage: d3d8_screenshot.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/../../.."
shot=${1:-build/d3d8_screenshot.png}
cmake --build --preset linux --target d3d8_screenshot kor_d3d8 >/dev/null
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  build/linux/bin/d3d8_screenshot "$1" 2500 &
  pid=$!
  sleep 1.5
  ffmpeg -loglevel error -y -f x11grab -video_size 800x600 -i "$DISPLAY" -frames:v 1 "${1%.png}-window.png"
  wait "$pid"
' shot "$shot"
echo "d3d8 screenshot: $shot and ${shot%.png}-window.png"
