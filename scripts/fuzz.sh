#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for SECONDS (default 600), one after the other.
#   bash scripts/fuzz.sh [SECONDS]
# The corpus grows in build-fuzz/fuzz/corpus/<target> from run to run; it starts from the
# seeds made from the demo installation and the regression inputs. Prints per target the
# executions, the coverage and the crashes. An input that crashes, leaks, breaks a
# property, times out (2 s) or needs more than 1 GB is copied to
# tests/fuzz/regressions/<target>/ (commit it with the fix: the test suite replays it),
# and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-600}
targets=(sceneload playlistload configload thumbnail layeredtext)
build=$root/build-fuzz

bash scripts/install-deps.sh
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELMOR_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# Programs run during the build (demo data, seeds) are instrumented too; their leaks at
# exit are not what is tested here.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target velmor_fuzz -j"$(nproc)" >"$build/build.log" 2>&1 || {
    tail -30 "$build/build.log"
    exit 1
}

export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Fuzzing runs without leak checks: telling Qt's own allocations from ours needs whole
# stacks, which are too slow to take on every allocation. Afterwards every input of the
# corpus runs once more with them and leak checks on.
fast="allocator_may_return_null=1:detect_leaks=0"
thorough="allocator_may_return_null=1:detect_leaks=1:fast_unwind_on_malloc=0"

failed=0
summary=()
for target in "${targets[@]}"; do
    corpus=$build/fuzz/corpus/$target
    artifacts=$build/fuzz/artifacts/$target
    log=$build/fuzz/$target.log
    mkdir -p "$corpus" "$artifacts"
    dict=$root/tests/fuzz/json.dict
    [ "$target" = layeredtext ] && dict=$root/tests/fuzz/layered.dict
    inputs=("$corpus" "$build/tests/fuzz/seeds/$target" "$root/tests/fuzz/regressions/$target")
    common=(-timeout=2 -rss_limit_mb=1024 -max_len=262144 -artifact_prefix="$artifacts/")
    before=$(ls "$artifacts" | wc -l)
    echo "== fuzz_$target for ${seconds}s"
    set +e
    ASAN_OPTIONS=$fast "$build/fuzz/fuzz_$target" "${inputs[@]}" "${common[@]}" -dict="$dict" \
        -max_total_time="$seconds" -detect_leaks=0 -print_final_stats=1 >"$log" 2>&1
    status=$?
    if [ "$status" -eq 0 ]; then
        ASAN_OPTIONS=$thorough "$build/fuzz/fuzz_$target" "${inputs[@]}" "${common[@]}" \
            -runs=0 -detect_leaks=1 >"$log.leaks" 2>&1
        status=$?
        [ "$status" -ne 0 ] && cat "$log.leaks" >>"$log"
    fi
    set -e
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    new=$(( $(ls "$artifacts" | wc -l) - before ))
    crashes=$new
    [ "$status" -ne 0 ] && [ "$crashes" -eq 0 ] && crashes=1
    line=$(printf '%-13s executions %-10s coverage %-6s crashes %s' "$target" "${execs:-?}" "${cov:-?}" "$crashes")
    summary+=("$line")
    echo "$line"
    if [ "$status" -ne 0 ]; then
        failed=1
        grep -m1 -A16 'ERROR:\|property broken\|runtime error' "$log" || tail -20 "$log"
        for f in $(ls -t "$artifacts" | head -n "$new"); do
            cp "$artifacts/$f" "$root/tests/fuzz/regressions/$target/$f"
            echo "   saved as tests/fuzz/regressions/$target/$f"
        done
        echo "   full output: $log"
    fi
done

echo "== fuzzing summary (${seconds}s per target)"
printf '%s\n' "${summary[@]}"
exit $failed
