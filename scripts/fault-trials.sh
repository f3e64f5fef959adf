#!/usr/bin/env bash
# Forced-fault trials of the programs' saves.
#   bash scripts/fault-trials.sh [N]      (default 200)
# N trials, alternately Velmor.Studio and Velmor.Config, each on a fresh copy of the
# demo catalogue (user scenes, one of them 8 MB, and playlists) with a stand-in user
# interface that saves scenes, playlists and the configuration over and over; after a
# random moment the program is killed with SIGKILL. Then two trials of each program on a
# full disk (a file size limit below the large scene) and two with a read-only scene
# folder. After every trial each file must be the old one or a new one that loads, with
# every content member intact (build/tools/velmor-fault-check). Prints the counts;
# exit code 1 when a file was corrupt or lost.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
trials=${1:-200}
build=$root/build
work=$build/fault-trials

cmake --build "$build" --target Velmor.Studio Velmor.Config velmor_demodata velmor_fault_bundles \
    velmor-fault-check velmor_qt_modules >/dev/null
check=$build/tools/velmor-fault-check

# The reference: what every trial starts from.
rm -rf "$work"
reference=$work/reference
mkdir -p "$reference/app/scenes" "$reference/app/playlists" "$reference/user/scenes" "$reference/user/playlists"
cp -r "$build/bin/scenes/." "$reference/user/scenes/"
cp "$build/bin/playlists/"*.vxp "$reference/user/playlists/"
cp "$build/bin/playlists/Default.vxp" "$reference/app/playlists/"
printf '#!/bin/sh\nexit 0\n' >"$reference/app/Velmor.exe" # the player the programs start
chmod +x "$reference/app/Velmor.exe"
big=$(find "$reference/user/scenes" -name '*.vxc' | sort | head -1)
"$check" --grow "$big" 8

old=0 new=0 corrupt=0 lost=0 litter=0 runs=0

# Runs one program on a fresh copy until it saves, lets it go on for the given time, kills
# it and judges what it left. Extra arguments: a command prefix (limits, another user).
trial() {
    local program=$1 delay=$2
    shift 2
    local folder
    folder=$(echo "$program" | tr '[:upper:]' '[:lower:]')
    local dir=$work/trial
    rm -rf "$dir"
    cp -a "$reference" "$dir"
    [ -n "${prepare:-}" ] && eval "$prepare"
    local log=$work/program.log
    (cd "$build/tests/faults/$folder" &&
        exec env QT_QPA_PLATFORM=offscreen VELMOR_NO_DIALOGS=1 QML_DISABLE_DISK_CACHE=1 \
            VELMOR_APP_PATH="$dir/app" VELMOR_USER_PATH="$dir/user" \
            "$@" "$build/bin/Velmor.$program") >"$log" 2>&1 &
    local pid=$!
    local waited=0
    while ! grep -q "TRIAL saving" "$log" 2>/dev/null; do
        if ! kill -0 "$pid" 2>/dev/null || [ $waited -ge 600 ]; then
            echo "Velmor.$program did not start saving:"
            tail -5 "$log"
            kill -9 "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
    sleep "$delay"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local result
    result=$("$check" "$reference" "$dir") || true
    grep -v '^old ' <<<"$result" | sed "s/^/   Velmor.$program: /" || true
    local o=0 n=0 c=1 l=0 t=0
    if grep -q '^old ' <<<"$result"; then
        read -r _ o _ n _ c _ l _ t < <(grep '^old ' <<<"$result")
    else
        echo "   the files of a Velmor.$program trial could not be judged"
    fi
    old=$((old + o)) new=$((new + n)) corrupt=$((corrupt + c)) lost=$((lost + l)) litter=$((litter + t))
    runs=$((runs + 1))
}

# A delay in seconds between 0.000 and 1.499.
random_delay() { printf '%d.%03d' $((RANDOM % 2)) $((RANDOM % 1000 / 2 + (RANDOM % 2) * 500)); }

for i in $(seq 1 "$trials"); do
    if [ $((i % 2)) -eq 1 ]; then program=Studio; else program=Config; fi
    trial "$program" "$(random_delay)"
done
kills=$runs

# Full disk: writes past 4 MB fail (the signal that would end the program is ignored,
# so the write reports the error as a full disk does).
for program in Studio Config; do
    trial "$program" 1.5 bash -c 'ulimit -f 4096; trap "" XFSZ; exec "$0" "$@"'
done

# Read-only scene folders: saves of scenes fail, the rest go on. Root may write
# anywhere, so then the program runs as nobody.
as_user=()
prepare='find "$dir/user/scenes" -type d -exec chmod a-w {} +'
if [ "$(id -u)" -eq 0 ]; then
    prepare="chmod -R a+rwX \"\$dir\"; chmod a+x \"$work\"; $prepare"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp)
fi
for program in Studio Config; do
    trial "$program" 1.5 "${as_user[@]}"
done
prepare=""

echo "fault trials: $kills kill -9 trials, $((runs - kills)) full-disk and read-only trials"
echo "files: old $old, new $new, corrupt $corrupt, lost $lost; temporary files left $litter"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ]
