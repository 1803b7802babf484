#!/usr/bin/env bash
# Generates the game's sound effects and its two music loops with sox (synth notes, noise and
# filters) into assets/audio/*.ogg, mono 22050 Hz. Run again after changing a sound; the output
# is committed. Usage: tools/gen_audio.sh [output folder]
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${1:-$ROOT/assets/audio}"
RATE=22050
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"
# Repeatable mode: the same noise and dither every run, so regenerating changes only what was edited.
sox() { command sox -R "$@"; }

# gen NAME synth-and-effects...: a raw part in the scratch folder.
# Each synth's full-scale output is lowered 6 dB before any filter, so that filters do not clip.
gen() {
  local name="$1"
  shift
  local args=() in_synth=0
  for a in "$@"; do
    if [[ $a == synth ]]; then
      in_synth=1
    elif ((in_synth)) && [[ $a =~ ^(lowpass|highpass|bandpass|tremolo|fade|pad|gain|vol|reverb|:)$ ]]; then
      args+=(gain -6)
      in_synth=0
    fi
    args+=("$a")
  done
  ((in_synth)) && args+=(gain -6)
  sox -n -r "$RATE" -c 1 -b 16 "$TMP/$name.wav" "${args[@]}"
}
# mixparts NAME PART...: parts played together.
mixparts() {
  local name="$1"
  shift
  local args=()
  for p in "$@"; do args+=("$TMP/$p.wav"); done
  sox -G -m "${args[@]}" "$TMP/$name.wav"
}
# seqparts NAME PART...: parts one after another.
seqparts() {
  local name="$1"
  shift
  local args=()
  for p in "$@"; do args+=("$TMP/$p.wav"); done
  sox "${args[@]}" "$TMP/$name.wav"
}
# emit CLIP PART [LEVEL_DB] [effects...]: normalised to LEVEL_DB (default -1) and encoded.
emit() {
  local clip="$1" part="$2" level="${3:--1}"
  shift 3 || shift $#
  sox "$TMP/$part.wav" -C 5 "$OUT/$clip.ogg" gain -6 "$@" norm "$level"
}
# MIDI note number to Hz.
hz() { awk -v n="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ ((n - 69) / 12) }'; }

# ---------------------------------------------------------------------------------------------
# Interface and scene-wide sounds
gen click_a synth 0.035 square 2200 fade q 0 0.035 0.03
gen click_b synth 0.05 sine 1200 fade q 0 0.05 0.045
mixparts click click_a click_b
emit SeButtonPush click -3

gen lid synth 0.18 sawtooth 140-90 lowpass 900 tremolo 35 80 fade q 0.005 0.18 0.08
gen sparkle synth 0.07 sine "$(hz 81)" fade q 0.003 0.07 0.05 : synth 0.07 sine "$(hz 85)" fade q 0.003 0.07 0.05 \
  : synth 0.07 sine "$(hz 88)" fade q 0.003 0.07 0.05 : synth 0.45 sine "$(hz 93)" fade q 0.003 0.45 0.4
seqparts adbox lid sparkle
emit OpenAdBox adbox -2 pad 0 0.3 reverb 30

gen thunk synth 0.12 sine 180-60 fade q 0.002 0.12 0.1
gen bell1 synth 0.9 sine "$(hz 88)" fade l 0.002 0.9 0.88
gen bell2 synth 0.9 sine "$(hz 95)" fade l 0.002 0.9 0.86 gain -4
gen bell3 synth 0.9 sine "$(hz 100)" fade l 0.002 0.9 0.8 gain -8
mixparts bell bell1 bell2 bell3
seqparts equip thunk bell
emit OpenEquip equip -2 pad 0 0.3 reverb 25

gen death_tone synth 1.1 sawtooth 440/110 lowpass 1400 tremolo 6 40 fade q 0.01 1.1 0.5
gen death_low synth 1.1 sine 220/55 fade q 0.01 1.1 0.6
mixparts pdeath death_tone death_low
emit PlayerDeath pdeath -2 pad 0 0.3 reverb 30

gen crash_noise synth 1.3 whitenoise lowpass 6000 fade l 0.002 1.3 1.28
gen crash_crackle synth 1.0 pinknoise tremolo 45 90 fade l 0.002 1.0 0.95
gen crash_thump synth 0.35 sine 110/35 fade q 0.002 0.35 0.3
mixparts crash crash_noise crash_crackle crash_thump
emit EggBroken crash -1

gen edeath_a synth 2.0 sine "$(hz 57)"/"$(hz 45)" tremolo 4 30 fade q 0.05 2.0 1.2
gen edeath_b synth 2.0 sine "$(hz 60)"/"$(hz 48)" tremolo 4 30 fade q 0.05 2.0 1.2
gen edeath_c synth 2.0 triangle "$(hz 33)" fade q 0.05 2.0 1.5
mixparts edeath edeath_a edeath_b edeath_c
emit EggDeath edeath -2 pad 0 0.3 reverb 40

# Treasure chime: a quick arpeggio up to a ringing top note.
gen hihou_arp synth 0.08 sine "$(hz 84)" fade q 0.002 0.08 0.06 : synth 0.08 sine "$(hz 88)" fade q 0.002 0.08 0.06 \
  : synth 0.08 sine "$(hz 91)" fade q 0.002 0.08 0.06 : synth 0.7 sine "$(hz 96)" fade l 0.002 0.7 0.68
gen hihou_shine synth 1.02 sine "$(hz 103)" fade l 0.2 1.02 0.8 gain -12
mixparts gethihou hihou_arp hihou_shine
emit GetHihou gethihou -2 pad 0 0.3 reverb 40

gen shing_noise synth 0.3 whitenoise highpass 4000 fade q 0.002 0.3 0.28
gen shing_tone synth 0.3 sine 2600 sine 3900 fade l 0.002 0.3 0.28
mixparts shing shing_noise shing_tone
emit SobiEquip shing -3

# A purchase or an exchange: two bright coin pings and a short shimmer.
gen coin_a synth 0.09 square "$(hz 95)" lowpass 5000 fade q 0.001 0.09 0.07 : synth 0.35 square "$(hz 100)" lowpass 5000 fade l 0.001 0.35 0.33
gen coin_shine synth 0.44 sine "$(hz 107)" tremolo 18 60 fade l 0.05 0.44 0.38 gain -14
mixparts purchase coin_a coin_shine
emit Purchase purchase -4 pad 0 0.2 reverb 25

gen delete synth 0.3 sine 900/180 fade q 0.005 0.3 0.2
emit SobiDelete delete -3

gen kyoka_sweep synth 0.35 square 300/1200 lowpass 3000 fade q 0.01 0.35 0.05 gain -6
gen kyoka_ring synth 0.6 sine "$(hz 96)" fade l 0.002 0.6 0.58 : synth 0.01 sine 1 vol 0
seqparts kyoka kyoka_sweep kyoka_ring
emit KyokaUp kyoka -2 pad 0 0.3 reverb 30

# ---------------------------------------------------------------------------------------------
# Enemies
gen growl_a synth 0.4 sawtooth 95-70 lowpass 700 tremolo 22 70 fade q 0.02 0.4 0.2
gen growl_b synth 0.4 brownnoise lowpass 1200 fade q 0.05 0.4 0.3
mixparts attack growl_a growl_b
emit AttackSound attack -2

gen hit_thud synth 0.14 sine 160/50 fade q 0.001 0.14 0.12
gen hit_smack synth 0.06 whitenoise lowpass 3500 fade q 0.001 0.06 0.055 pad 0 0.08
mixparts damage hit_thud hit_smack
emit DamageSound damage -1

gen edeath_crunch synth 0.3 brownnoise tremolo 55 90 fade q 0.001 0.3 0.25 pad 0 0.3
gen edeath_fall synth 0.6 sawtooth 320/60 lowpass 1200 fade q 0.01 0.6 0.4
mixparts enemydeath edeath_crunch edeath_fall
emit DeathSound enemydeath -1

gen blast_rumble synth 1.0 brownnoise lowpass 900 fade l 0.002 1.0 0.97
gen blast_crack synth 0.25 whitenoise fade l 0.001 0.25 0.24 pad 0 0.75
gen blast_boom synth 0.5 sine 90/30 fade q 0.001 0.5 0.45 pad 0 0.5
mixparts blast blast_rumble blast_crack blast_boom
emit Hihou1Sound blast -1

gen zap_a synth 0.22 square 1600/280 lowpass 4000 fade q 0.001 0.22 0.15
gen zap_b synth 0.22 whitenoise highpass 2500 tremolo 60 80 fade q 0.001 0.22 0.2 gain -6
mixparts zap zap_a zap_b
emit Hihou2Sound zap -3

gen freeze_a synth 0.7 sine 1300/420 tremolo 12 60 fade q 0.01 0.7 0.5
gen freeze_b synth 0.7 sine 2600/840 tremolo 12 60 fade q 0.01 0.7 0.5 gain -8
mixparts freeze freeze_a freeze_b
emit Hihou3Sound freeze -3 pad 0 0.3 reverb 30

gen curse_a synth 0.6 sawtooth 210-160 lowpass 1000 tremolo 9 80 fade q 0.02 0.6 0.35
gen curse_b synth 0.6 sine 105-80 fade q 0.02 0.6 0.35
mixparts curse curse_a curse_b
emit Hihou16Sound curse -3

gen spark4 synth 0.05 sine "$(hz 96)" fade q 0.002 0.05 0.04 : synth 0.05 sine "$(hz 100)" fade q 0.002 0.05 0.04 \
  : synth 0.05 sine "$(hz 103)" fade q 0.002 0.05 0.04 : synth 0.3 sine "$(hz 108)" fade l 0.002 0.3 0.29
emit Hihou4Sound spark4 -4 pad 0 0.3 reverb 30

# ---------------------------------------------------------------------------------------------
# Soldiers
# A swish: band-limited noise swelling and fading, as a blade through the air.
gen swing_noise synth 0.3 whitenoise bandpass 2200 1.2q fade h 0.12 0.3 0.17
gen swing_low synth 0.3 pinknoise bandpass 700 2q fade h 0.1 0.3 0.18 gain -6
mixparts swing swing_noise swing_low
emit SwordSwingSound swing -3

gen bowpull synth 0.45 sawtooth 140/230 lowpass 1000 tremolo 28 70 fade q 0.05 0.45 0.1
emit BowPullSound bowpull -5

gen revive_sweep synth 0.5 sine 400/1600 fade q 0.02 0.5 0.15
gen revive_notes synth 0.07 sine "$(hz 79)" fade q 0.002 0.07 0.05 : synth 0.07 sine "$(hz 84)" fade q 0.002 0.07 0.05 \
  : synth 0.07 sine "$(hz 88)" fade q 0.002 0.07 0.05 : synth 0.5 sine "$(hz 91)" fade l 0.002 0.5 0.48
seqparts revive revive_sweep revive_notes
emit Hihou15Sound revive -3 pad 0 0.3 reverb 40

gen twang synth 0.35 pluck 196 fade l 0 0.35 0.33
gen arrow_air synth 0.2 whitenoise bandpass 3000 2q fade h 0.05 0.2 0.14 pad 0.05 0.1
mixparts bowarrow twang arrow_air
emit BowArrowSound bowarrow -3

# ---------------------------------------------------------------------------------------------
# The hero
gen swap_noise synth 0.22 whitenoise bandpass 3200 1.5q fade h 0.07 0.22 0.14
gen swap_ring synth 0.22 sine 3100 fade l 0.08 0.22 0.14 gain -14
mixparts swordswap swap_noise swap_ring
emit swordSwap swordswap -3

# Level up: a rising major arpeggio ending on a held chord.
gen lv_notes synth 0.1 square "$(hz 72)" lowpass 3000 fade q 0.003 0.1 0.06 : synth 0.1 square "$(hz 76)" lowpass 3000 fade q 0.003 0.1 0.06 \
  : synth 0.1 square "$(hz 79)" lowpass 3000 fade q 0.003 0.1 0.06 : synth 0.1 square "$(hz 84)" lowpass 3000 fade q 0.003 0.1 0.06 \
  : synth 0.6 square "$(hz 88)" lowpass 3000 fade q 0.003 0.6 0.45
gen lv_under synth 0.4 sine 1 vol 0 : synth 0.6 triangle "$(hz 79)" fade q 0.003 0.6 0.45 gain -4
mixparts levelup lv_notes lv_under
emit LevelUp levelup -3 pad 0 0.3 reverb 30

# A cleared day: a short brass-like call (two pick-up notes, then a held major chord).
gen dc_call synth 0.12 sawtooth "$(hz 67)" lowpass 2200 fade q 0.004 0.12 0.05 : synth 0.12 sawtooth "$(hz 72)" lowpass 2200 fade q 0.004 0.12 0.05 \
  : synth 0.9 sawtooth "$(hz 76)" lowpass 2200 fade q 0.004 0.9 0.6
gen dc_chord synth 0.24 sine 1 vol 0 : synth 0.9 triangle "$(hz 60)" triangle "$(hz 67)" fade q 0.004 0.9 0.6 gain -3
mixparts dayclear dc_call dc_chord
emit DayClear dayclear -3 pad 0 0.3 reverb 35

# The run's victory: a rising brass call and a long bright chord over a drum roll.
gen fan_call synth 0.16 sawtooth "$(hz 67)" lowpass 2600 fade q 0.004 0.16 0.06 : synth 0.16 sawtooth "$(hz 67)" lowpass 2600 fade q 0.004 0.16 0.06 \
  : synth 0.16 sawtooth "$(hz 67)" lowpass 2600 fade q 0.004 0.16 0.06 : synth 0.5 sawtooth "$(hz 72)" lowpass 2600 fade q 0.004 0.5 0.1 \
  : synth 0.3 sawtooth "$(hz 70)" lowpass 2600 fade q 0.004 0.3 0.08 : synth 0.3 sawtooth "$(hz 74)" lowpass 2600 fade q 0.004 0.3 0.08 \
  : synth 1.6 sawtooth "$(hz 79)" lowpass 2600 fade q 0.004 1.6 1.0
gen fan_chord synth 1.58 sine 1 vol 0 : synth 1.6 triangle "$(hz 60)" triangle "$(hz 64)" triangle "$(hz 67)" fade q 0.01 1.6 1.0 gain -2
gen fan_roll synth 1.58 whitenoise lowpass 3000 tremolo 24 90 fade h 0.6 1.58 0.05 gain -10 : synth 0.5 sine 90/40 fade q 0.001 0.5 0.45
mixparts fanfare fan_call fan_chord fan_roll
emit Fanfare fanfare -2 pad 0 0.3 reverb 45

gen harp synth 0.05 sine "$(hz 72)" fade q 0.002 0.05 0.03 : synth 0.05 sine "$(hz 74)" fade q 0.002 0.05 0.03 \
  : synth 0.05 sine "$(hz 76)" fade q 0.002 0.05 0.03 : synth 0.05 sine "$(hz 79)" fade q 0.002 0.05 0.03 \
  : synth 0.05 sine "$(hz 81)" fade q 0.002 0.05 0.03 : synth 0.05 sine "$(hz 84)" fade q 0.002 0.05 0.03 \
  : synth 0.05 sine "$(hz 86)" fade q 0.002 0.05 0.03 : synth 0.8 sine "$(hz 88)" fade l 0.002 0.8 0.78
gen harp_glow synth 1.2 sine "$(hz 76)" sine "$(hz 79)" fade q 0.3 1.2 0.6 gain -12
mixparts hihou0 harp harp_glow
emit Hihou0 hihou0 -3 pad 0 0.3 reverb 50

gen oof synth 0.16 sine 260/120 fade q 0.001 0.16 0.14
gen oof_hit synth 0.05 brownnoise fade q 0.001 0.05 0.045 pad 0 0.11
mixparts herodamage oof oof_hit
emit Damage herodamage -2

gen shield_a synth 0.8 sine "$(hz 79)" tremolo 7 40 fade q 0.05 0.8 0.5
gen shield_b synth 0.8 sine "$(hz 86)" tremolo 7 40 fade q 0.05 0.8 0.5 gain -4
mixparts shield shield_a shield_b
emit Hihou5 shield -3 pad 0 0.3 reverb 30

gen revive_short synth 0.3 sine 600/2000 fade q 0.02 0.3 0.1 : synth 0.4 sine "$(hz 96)" fade l 0.002 0.4 0.38
emit Hihou15 revive_short -3 pad 0 0.3 reverb 30

# ---------------------------------------------------------------------------------------------
# Build objects
gen break_crunch synth 0.5 brownnoise tremolo 38 95 lowpass 2500 fade l 0.001 0.5 0.48
gen break_snap synth 0.08 whitenoise lowpass 5000 fade q 0.001 0.08 0.07 pad 0 0.42
gen break_thump synth 0.25 sine 120/45 fade q 0.001 0.25 0.22 pad 0 0.25
mixparts breakobj break_crunch break_snap break_thump
emit BreakSound breakobj -1

gen boom9_rumble synth 1.4 brownnoise lowpass 700 fade l 0.002 1.4 1.38
gen boom9_crack synth 0.3 whitenoise fade l 0.001 0.3 0.29 pad 0 1.1
gen boom9_low synth 0.8 sine 70/25 fade q 0.001 0.8 0.75 pad 0 0.6
mixparts boom9 boom9_rumble boom9_crack boom9_low
emit Hihou9Sound boom9 -1

# Placing: a wooden knock on the ground and a puff of dust settling after it.
gen put_knock synth 0.16 sine 210/70 fade q 0.001 0.16 0.14
gen put_wood synth 0.06 pinknoise bandpass 900 1.5q fade q 0.001 0.06 0.055 pad 0 0.1
gen put_dust synth 0.3 brownnoise lowpass 1800 fade h 0.02 0.3 0.26 pad 0.04 0
mixparts putobj put_knock put_wood put_dust
emit PutSound putobj -2

# Footsteps: soft, low taps, each a little different.
i=0
for step in "0.07 500 90" "0.06 650 110" "0.08 420 80" "0.065 560 100"; do
  read -r len cut tone <<<"$step"
  gen "step${i}_n" synth "$len" brownnoise lowpass "$cut" fade q 0.001 "$len" "$(awk -v l="$len" 'BEGIN{print l-0.002}')"
  gen "step${i}_t" synth "$len" sine "$tone"/40 fade q 0.001 "$len" "$(awk -v l="$len" 'BEGIN{print l-0.002}')"
  mixparts "step$i" "step${i}_n" "step${i}_t"
  emit "Footstep$i" "step$i" -9
  i=$((i + 1))
done

# ---------------------------------------------------------------------------------------------
# Music. Each voice is a line of notes "MIDI:beats" ("r" rests). A loop is rendered twice and the
# second pass kept, so note tails and reverb carry over the loop point.

# voice PART WAVE BEAT_SECONDS ATTACK RELEASE_FRACTION EXTRA_EFFECTS NOTES...
voice() {
  local part="$1" wave="$2" beat="$3" attack="$4" release="$5" extra="$6"
  shift 6
  local args
  args="$(printf '%s\n' "$@" | awk -v wave="$wave" -v beat="$beat" -v a="$attack" -v r="$release" -v fx="$extra" '
    { split($1, t, ":"); d = t[2] * beat;
      if (NR > 1) printf " : ";
      if (t[1] == "r") printf "synth %.4f sine 1 vol 0", d;
      else printf "synth %.4f %s %.2f gain -6 %s fade q %.4f %.4f %.4f", d, wave, 440 * 2 ^ ((t[1] - 69) / 12), fx, a, d, d * r; }')"
  # shellcheck disable=SC2086
  eval sox -n -r "$RATE" -c 1 -b 16 "$TMP/$part.wav" $args
}

# drums PART STEP_SECONDS STEPS...: k = kick, s = snare, h = hat, r = rest.
drums() {
  local part="$1" step="$2"
  shift 2
  local args
  args="$(printf '%s\n' "$@" | awk -v s="$step" '
    function rest(len) { return (s - len > 0.0001) ? sprintf(" pad 0 %.4f", s - len) : "" }
    { if (NR > 1) printf " : ";
      if ($1 == "k") printf "synth 0.14 sine 150/45 gain -6 fade q 0.002 0.14 0.12%s", rest(0.14);
      else if ($1 == "s") printf "synth 0.14 whitenoise gain -6 lowpass 5000 fade q 0.001 0.14 0.13 gain -6%s", rest(0.14);
      else if ($1 == "h") printf "synth 0.04 whitenoise gain -6 highpass 6000 fade q 0.001 0.04 0.035 gain -12%s", rest(0.04);
      else printf "synth %.4f sine 1 vol 0", s; }')"
  # shellcheck disable=SC2086
  eval sox -n -r "$RATE" -c 1 -b 16 "$TMP/$part.wav" $args
}

twice() { printf '%s\n' "$@" "$@"; }
repeat() {
  local n="$1"
  shift
  for ((k = 0; k < n; k++)); do printf '%s\n' "$@"; done
}
# chord_line BEATS_PER_CHORD OFFSET ROOTS...: one chord tone per chord (root + OFFSET).
chord_line() {
  local beats="$1" off="$2"
  shift 2
  for r in "$@"; do printf '%s:%s\n' "$((r + off))" "$beats"; done
}

# Title: calm and bright, C major, 100 beats a minute, 12 bars (28.8 s).
T_BEAT=0.6
T_LEN=28.8
T_ROOTS=(48 43 45 41 48 43 41 43 45 41 48 43)  # C G Am F | C G F G | Am F C G
mapfile -t t_melody < <(twice \
  76:1 79:1 81:1 79:1 74:2 71:1 74:1 72:1 76:1 81:1.5 79:0.5 77:3 r:1 \
  76:1 79:1 84:1 83:0.5 81:0.5 79:2 74:1 71:1 72:1 74:1 77:1 76:0.5 74:0.5 74:3 r:1 \
  72:1 76:1 79:1 81:1 84:1.5 81:0.5 77:2 79:1 76:1 72:1 76:1 74:2 71:1 67:1)
mapfile -t t_arp < <(for pass in 1 2; do for r in "${T_ROOTS[@]}"; do
  case $r in
    48) n=(60 64 67 64 72 67 64 67) ;; 43) n=(55 59 62 59 67 62 59 62) ;;
    45) n=(57 60 64 60 69 64 60 64) ;; 41) n=(53 57 60 57 65 60 57 60) ;;
  esac
  for x in "${n[@]}"; do echo "$((x + 12)):0.5"; done
done; done)
mapfile -t t_bass < <(for pass in 1 2; do for r in "${T_ROOTS[@]}"; do
  printf '%s\n' "$r:2" "$((r + 12)):1" "$((r + 7)):1"
done; done)
mapfile -t t_perc < <(repeat 24 k h h h r h h h)
voice t_mel triangle "$T_BEAT" 0.02 0.5 "" "${t_melody[@]}"
voice t_arp sine "$T_BEAT" 0.005 0.8 "" "${t_arp[@]}"
voice t_bass triangle "$T_BEAT" 0.01 0.3 "" "${t_bass[@]}"
drums t_drum 0.3 "${t_perc[@]}"
sox -m -v 0.4 "$TMP/t_mel.wav" -v 0.18 "$TMP/t_arp.wav" -v 0.3 "$TMP/t_bass.wav" -v 0.14 "$TMP/t_drum.wav" "$TMP/t_mix.wav"
sox -G "$TMP/t_mix.wav" "$TMP/t_loop.wav" reverb 45 trim "$T_LEN"
sox "$TMP/t_loop.wav" -C 4 "$OUT/BGM_title.ogg" norm -3

# Battle: driving, A minor, 150 beats a minute, 16 bars (25.6 s).
G_BEAT=0.4
G_LEN=25.6
G_ROOTS=(45 41 48 43 45 41 43 40 41 43 45 45 38 41 43 40)  # Am F C G | Am F G E | F G Am Am | Dm F G E
mapfile -t g_lead < <(twice \
  76:1 74:0.5 72:0.5 74:1 76:1 77:1.5 76:0.5 72:1 69:1 72:0.5 76:0.5 79:1 79:0.5 81:0.5 79:1 74:2 71:1 74:1 \
  76:0.5 76:0.5 79:1 81:1 79:0.5 76:0.5 77:1 76:1 74:1 72:1 74:0.5 76:0.5 77:1 79:1 74:1 71:1 68:1 71:1 76:1 \
  81:1.5 79:0.5 77:1 76:1 79:1.5 77:0.5 76:1 74:1 76:1 72:1 69:1 72:1 76:2 r:1 81:1 \
  77:1 81:1 86:1 84:0.5 81:0.5 84:1 81:1 77:1 72:1 79:1 83:1 86:1 83:1 80:2 76:1 71:1)
mapfile -t g_bass < <(for pass in 1 2; do for r in "${G_ROOTS[@]}"; do
  printf '%s\n' "$r:0.5" "$r:0.5" "$((r + 12)):0.5" "$r:0.5" "$r:0.5" "$r:0.5" "$((r + 12)):0.5" "$((r + 7)):0.5"
done; done)
mapfile -t g_pad1 < <(twice $(chord_line 4 19 "${G_ROOTS[@]}"))
mapfile -t g_pad2 < <(twice $(chord_line 4 24 "${G_ROOTS[@]}"))
mapfile -t g_drum < <(repeat 32 k h s h k k s h)
voice g_lead square "$G_BEAT" 0.005 0.3 "lowpass 3500" "${g_lead[@]}"
voice g_bass sawtooth "$G_BEAT" 0.003 0.2 "lowpass 900" "${g_bass[@]}"
voice g_pad1 sawtooth "$G_BEAT" 0.05 0.2 "lowpass 1500" "${g_pad1[@]}"
voice g_pad2 sawtooth "$G_BEAT" 0.05 0.2 "lowpass 1500" "${g_pad2[@]}"
drums g_drums 0.2 "${g_drum[@]}"
sox -m -v 0.2 "$TMP/g_lead.wav" -v 0.33 "$TMP/g_bass.wav" -v 0.08 "$TMP/g_pad1.wav" -v 0.08 "$TMP/g_pad2.wav" \
  -v 0.3 "$TMP/g_drums.wav" "$TMP/g_mix.wav"
sox -G "$TMP/g_mix.wav" "$TMP/g_loop.wav" reverb 20 trim "$G_LEN"
sox "$TMP/g_loop.wav" -C 4 "$OUT/BGM_game.ogg" norm -3

echo "audio clips written to $OUT"
