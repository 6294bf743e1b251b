#!/usr/bin/env bash
# The Windows kortrack.exe under Wine, whose Media Foundation decodes WMA through
# GStreamer: a WMA made here by FFmpeg becomes an Ogg Vorbis file of the source's
# length (and of the Linux build's, when that is built), and damaged files are refused
# with exit code 3, the existing output left as it was and no temporary file left.
# Usage: kortrack_wine_test.sh WINE_RUN KORTRACK_EXE [LINUX_KORTRACK]
# Exits 77 (skipped) only when Wine itself is missing; anything else missing fails.
set -u
run=$(realpath -- "$1")
exe=$(realpath -- "$2")
native=${3:+$(realpath -m -- "$3")}

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [[ ! -x $wine ]]; then
  echo "Wine is not installed: skipped"
  exit 77
fi
# Wine's own messages would mix into the result lines read below.
export WINEDEBUG=-all
fail() {
  echo "FAIL: $*"
  exit 1
}
command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null || fail "ffmpeg is missing (run scripts/setup)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Wine starts the program in the Unix current folder: its files are named relative to it.
cd "$work" || fail "no temporary folder"

# Decoded sample frames of an audio file (0 when it does not decode).
frames() {
  local bytes
  bytes=$(ffmpeg -v error -i "$1" -f s16le -ac 1 - </dev/null | wc -c)
  echo $((bytes / 2))
}
# Within a tenth of a second at 44100 Hz: decoders differ in the priming they trim.
near() { (($1 - $2 <= 4410 && $2 - $1 <= 4410)); }

rate=44100
ffmpeg -v error -y -f lavfi -i "sine=frequency=440:duration=2:sample_rate=$rate" -ac 2 -c:a wmav2 -b:a 128k \
  tone.wma </dev/null || fail "ffmpeg could not make the WMA"

out=$("$run" "$exe" tone.wma tone.ogg)
rc=$?
echo "converted: $out"
[[ $rc -eq 0 ]] || fail "exit $rc converting a good WMA (are the GStreamer plugins installed? run scripts/setup)"
[[ $out == "OK "*" s, $rate Hz, 2 ch"* ]] || fail "unexpected line: $out"
[[ -s tone.ogg && ! -e tone.ogg.tmp ]] || fail "no output, or the temporary file was left"
stream=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 tone.ogg)
[[ $stream == "vorbis,$rate,2" ]] || fail "the output is not 44100 Hz stereo Vorbis: $stream"
got=$(frames tone.ogg)
near "$got" $((2 * rate)) || fail "the output decodes to $got frames, the source holds $((2 * rate))"
if [[ -n $native && -x $native ]]; then
  "$native" tone.wma native.ogg >/dev/null || fail "the Linux kortrack failed on the same WMA"
  want=$(frames native.ogg)
  near "$got" "$want" || fail "the output decodes to $got frames, the Linux build's to $want"
  echo "frames: $got here, $want from the Linux build"
else
  echo "frames: $got (no Linux kortrack built to compare with)"
fi

# Damaged files: the header object alone (its size is the 64-bit word after its GUID),
# the header cut short, and a file that is no WMA at all.
header=$(od -An -t u8 -j 16 -N 8 tone.wma | tr -d ' ')
head -c "$header" tone.wma >header_only.wma
head -c $((header / 2)) tone.wma >header_cut.wma
printf 'not music %.0s' {1..40} >not_wma.wma
for bad in header_only header_cut not_wma; do
  echo old >kept.ogg
  out=$("$run" "$exe" "$bad.wma" kept.ogg)
  rc=$?
  echo "$bad: exit $rc: $out"
  [[ $rc -eq 3 && $out == "ERROR 3: "* ]] || fail "$bad.wma: exit $rc, want 3 with its ERROR line"
  [[ $(cat kept.ogg) == old && ! -e kept.ogg.tmp ]] || fail "$bad.wma: the output was touched or a temporary file left"
done
echo "PASS"
