#!/usr/bin/env bash
# Runs every line-rate benchmark in order, each case beside its reference in the same run, with the
# machine's load printed before and after each program, and prints a summary at the end. Builds
# nothing: configure with -DSELVANE_BENCHMARKS=ON and build the programs first:
#
#   cmake --build BUILD --target bench_udp_sender bench_stream_receiver bench_view_gige bench_save \
#       bench_tvk_video_mp4
#   sudo unshare --net -- tools/bench/run-line-rate.sh BUILD [REPETITIONS]
#
# Run it as root inside a fresh network namespace (it builds the camera test network there, with
# jumbo frames); figures that decide a target need a quiet machine (load average below 2).
# REPETITIONS (default 3) applies to every case; medians and spreads are printed by Google Benchmark.
set -uo pipefail

build=${1:?usage: run-line-rate.sh BUILD_DIR [REPETITIONS]}
reps=${2:-3}
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d /tmp/line-rate.XXXXXX)

if awk -F: 'NR>2 {gsub(/ /,"",$1); print $1}' /proc/self/net/dev | grep -qvE '^(lo|sv-.*)$'; then
    echo "run-line-rate: run it inside 'unshare --net' (found a real network interface)" >&2
    exit 2
fi
ip link set lo up
for program in tools/bench/bench_udp_sender camera/stream/bench_stream_receiver view/bench_view_gige tools/bench/bench_save; do
    [ -x "$build/$program" ] || { echo "run-line-rate: $build/$program is not built" >&2; exit 1; }
done

aggregates=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true)
step() { # name, command...
    local name=$1; shift
    echo "== $name"
    echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
    "$@" 2>&1 | tee "$out/$name.txt"
    echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
}

date -u
uptime
# rmem_max as the README tells a user to set it for heavy streaming
echo "net.core.rmem_max: $(cat /proc/sys/net/core/rmem_max)"

# 1. the emulator's sender alone, beside plain sendmmsg loops (loopback)
step sender "$build/tools/bench/bench_udp_sender" "${aggregates[@]}"
# 2. the stream receiver: TCP cold and warm beside the plain loop, UDP paced and unpaced, frames into
#    pages not resident yet
step receiver "$build/camera/stream/bench_stream_receiver" "${aggregates[@]}"
# 3. the receiver and the view at line rate, in the camera test network with jumbo frames
ns=$(SELVANE_TESTNET_MTU=9000 "$here/scripts/testnet.sh" up 4)
trap '"$here/scripts/testnet.sh" down "$ns"' EXIT
export SELVANE_CAM_NS=$ns
step view env QT_QPA_PLATFORM=offscreen "$build/view/bench_view_gige"
# 4. saves beside plain writes of the same blocks (disk and tmpfs), and through a camera window; each
#    case and its reference start from the same memory state: warm, and for the session on the disk
#    also cold (memory handed back to the host first; tools/bench/BenchPageCache.h)
step save env OMP_WAIT_POLICY=passive OMP_NUM_THREADS=1 "$build/tools/bench/bench_save" \
    --benchmark_filter='Cap|PlainSequential|ReceiverAlone|ReceiverFromPlainSender|ReceiverBeside|WindowSave|PlainWrite|SessionMaking' "${aggregates[@]}"
# 5. MP4 medium presets beside the ffmpeg command line, when built
if [ -x "$build/tools/bench/bench_tvk_video_mp4" ]; then
    step mp4 "$build/tools/bench/bench_tvk_video_mp4" "${aggregates[@]}"
fi

echo
echo "== summary ($(date -u +%FT%TZ), $(uptime | sed 's/.*load/load/'))"
grep -hE '_(median|mean)|^bm_|^BM_' "$out"/*.txt | grep -vE '_(stddev|cv) ' | sed 's/  */ /g'
echo "full output: $out"
