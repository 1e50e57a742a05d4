#!/usr/bin/env bash
# Feeds one generated input through the VST3 and the CLAP module under their
# test hosts with the same parameters, and passes only when the two output
# files are identical byte for byte (the engine is shared, so nothing in
# either wrapper may change a sample).
#   run_crossformat.sh <work dir> <claphost> <clap module> <vst3host> <vst3 module> [emulator...]
set -u
work=$1 claphost=$2 clapmodule=$3 vst3host=$4 vst3module=$5
shift 5
emu=("$@")
mkdir -p "$work"
in="$work/input.wav"

run() {
  local out
  out=$("${emu[@]}" "$@" 2>&1)
  local rc=$?
  if [ $rc -ne 0 ]; then
    printf '%s\n' "$out"
    echo "FAILED (exit code $rc): $*"
    exit 1
  fi
}

run "$claphost" make-signal noise 40000 44100 "$in"

# Both hosts take normalised values; a stepped parameter's (Octave 4,
# Interval 5, Whisper Mode 10) goes to its nearest step in both.
params=(--set 0=0.8 --set 1=0.9 --set 2=0.7 --set 3=0.6 --set 4=0.75 --set 5=0.636363636363636 --set 6=0.3
        --set 7=0.4 --set 8=0.5 --set 9=0.35 --set 10=1 --set 11=0.65 --set 12=0.8)

failures=0
compare() {
  local name=$1
  shift
  run "$vst3host" process "$vst3module" --input "$in" "$@" "${args[@]}" --output "$work/$name.vst3.wav"
  run "$claphost" process "$clapmodule" --input "$in" "$@" "${args[@]}" --output "$work/$name.clap.wav"
  if cmp -s "$work/$name.vst3.wav" "$work/$name.clap.wav"; then
    echo "PASS $name: identical output"
  else
    echo "FAIL $name: outputs differ"
    cmp "$work/$name.vst3.wav" "$work/$name.clap.wav" | head -1
    failures=$((failures + 1))
  fi
}

# compare_tail <name> <expected tail or -> settings...: the tail the CLAP host
# reads after a run and the one the VST3 host's info reads, with the same
# settings, agree (and are the one expected, when given).
compare_tail() {
  local name=$1 expected=$2
  shift 2
  local clap vst3
  clap=$("${emu[@]}" "$claphost" process "$clapmodule" --signal silence --frames 512 "$@" 2>&1 | tr -d '\r' |
         sed -n 's/^tail: //p')
  vst3=$("${emu[@]}" "$vst3host" info "$vst3module" "$@" 2>&1 | tr -d '\r' | sed -n 's/^tail: //p')
  if [ -z "$clap" ] || [ "$clap" != "$vst3" ]; then
    echo "FAIL tail $name: CLAP '$clap', VST3 '$vst3'"
    failures=$((failures + 1))
  elif [ "$expected" != - ] && [ "$clap" != "$expected" ]; then
    echo "FAIL tail $name: $clap, expected $expected"
    failures=$((failures + 1))
  else
    echo "PASS tail $name: $clap in both"
  fi
}

args=()
compare defaults-32bit --rate 44100 --block 512
args=("${params[@]}")
compare params-32bit --rate 44100 --block 512
compare params-64bit-odd-blocks --rate 96000 --block 100 --double
compare params-32bit-long-blocks --rate 48000 --block 4096
# Between two steps: Octave 0 (not -1), Tritone, Sizzle.
args=(--set 4=0.5 --set 5=0.5 --set 10=0.4 --set 9=0.5)
compare mid-steps-32bit --rate 44100 --block 512
# Automation during the run: each change takes effect with the block it falls in.
args=("${params[@]}" --set 12=0.3@10000 --set 4=0.25@10000 --set 8=0.9@20100 --set 5=0.181818181818182@30000)
compare automation-32bit --rate 44100 --block 256
compare automation-64bit --rate 44100 --block 333 --double

compare_tail defaults -
compare_tail dry 4096 --set 12=0
compare_tail sizzle-whisper 4294967295 --set 9=1 --set 10=0.4
compare_tail fennows-whisper - --set 9=1 --set 10=0.6
compare_tail mid-steps - --set 4=0.5 --set 5=0.5
compare_tail params - "${params[@]}"

# The parameters must have reached the plug-in, or the comparison proves little.
if cmp -s "$work/defaults-32bit.clap.wav" "$work/params-32bit.clap.wav"; then
  echo "FAIL the parameters changed nothing"
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "ALL IDENTICAL" && exit 0
exit 1
