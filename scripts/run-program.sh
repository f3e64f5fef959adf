#!/usr/bin/env bash
# run-program.sh PROGRAM SCREENSHOT: starts build/bin/PROGRAM from build/bin.
# With a display the program simply runs. Without one it runs under Xvfb until its
# window has loaded, a screenshot is saved to SCREENSHOT, and the program is ended.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$1
shot=$(realpath -m "$2")
bin=build/bin

if [ -n "${DISPLAY:-}" ] && [ -z "${VELMOR_FORCE_XVFB:-}" ]; then
    cd "$bin" && exec "./$program"
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $app_pid $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display
(cd "$bin" && exec "./$program") &
app_pid=$!

# Loaded: the window titled by the QML host is mapped. Then give the thumbnails a moment.
window=""
for _ in $(seq 300); do
    window=$(xwininfo -root -tree 2>/dev/null | grep '"Velmor v2.5.1"' | awk '{print $1}' | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 $app_pid 2>/dev/null || { echo "$program ended before showing its window" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "$program showed no window" >&2; exit 1; }
sleep 3

# Grab just the window (there is no window manager to maximise it under Xvfb).
info=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
w=$(awk '/Width:/ {print $NF}' <<<"$info")
h=$(awk '/Height:/ {print $NF}' <<<"$info")
ffmpeg -loglevel error -y -f x11grab -video_size "${w}x${h}" -i "$display+$x,$y" -frames:v 1 "$shot"
echo "Screenshot of $program: $shot"
