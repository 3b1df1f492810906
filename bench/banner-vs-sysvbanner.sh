#!/usr/bin/env bash
# Times banner against Debian's sysvbanner on the same 20,000 short words,
# given as arguments through xargs, and prints banner's time per output byte
# as a ratio of the peer's (the target is at most 0.8).
# Usage: bench/banner-vs-sysvbanner.sh [banner binary]   (default: build/bin/banner)
set -euo pipefail
cd "$(dirname "$0")/.."
banner=${1:-build/bin/banner}
peer=/usr/bin/sysvbanner
runs=9

words=$(mktemp)
trap 'rm -f "$words"' EXIT

# Words of 1 to 9 letters and digits from a fixed seed; the generator is
# Park-Miller, whose products stay exact in awk's floating point.
awk 'BEGIN {
	chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
	x = 20240101
	for (i = 0; i < 20000; i++) {
		x = (x * 16807) % 2147483647; n = 1 + x % 9; w = ""
		for (j = 0; j < n; j++) {
			x = (x * 16807) % 2147483647
			w = w substr(chars, 1 + x % length(chars), 1)
		}
		print w
	}
}' >"$words"

# Prints the wall time in microseconds of one run of the program.  The clock
# is bash's own, so that no extra process is timed.
run_time() {
	local start end
	start=${EPOCHREALTIME/./}
	xargs "$1" <"$words" >/dev/null
	end=${EPOCHREALTIME/./}
	echo $((end - start))
}

banner_bytes=$(xargs "$banner" <"$words" | wc -c)
peer_bytes=$(xargs "$peer" <"$words" | wc -c)

# The runs alternate so that both programs meet the same machine load;
# the best run of each counts.
banner_us=0 peer_us=0
for _ in $(seq "$runs"); do
	t=$(run_time "$banner")
	if [ "$banner_us" -eq 0 ] || [ "$t" -lt "$banner_us" ]; then banner_us=$t; fi
	t=$(run_time "$peer")
	if [ "$peer_us" -eq 0 ] || [ "$t" -lt "$peer_us" ]; then peer_us=$t; fi
done

awk -v bt="$banner_us" -v bb="$banner_bytes" -v pt="$peer_us" -v pb="$peer_bytes" \
    -v runs="$runs" -v charset="$(locale charmap)" 'BEGIN {
	printf "locale charset %s, best of %d runs each\n", charset, runs
	printf "banner:     %8.1f ms  %10d bytes  %6.2f ns/byte\n", bt / 1e3, bb, 1e3 * bt / bb
	printf "sysvbanner: %8.1f ms  %10d bytes  %6.2f ns/byte\n", pt / 1e3, pb, 1e3 * pt / pb
	printf "ratio (banner / sysvbanner, time per byte): %.2f\n", (bt / bb) / (pt / pb)
}'
