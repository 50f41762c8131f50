#!/usr/bin/env bash
# generate.sh OUT_DIR NORMALISE: makes every sound of the game into OUT_DIR (16-bit mono WAV,
# 44.1 kHz), each from a recipe of sox effects (and espeak-ng for voices), brought to its
# loudness in LUFS by NORMALISE (and never above -1 dBFS). Sounds are made, not recorded,
# so the repository holds no audio files; sox runs repeatable (-R), so every build makes
# the same bytes.
set -euo pipefail
out="$1"
normalise="$2"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
float=(-R -V1 -r 44100 -c 1 -e floating-point -b 32)

layer() {  # layer NAME sox-effects...: a part of a clip, in the work folder
  local name="$1"; shift
  sox "${float[@]}" -n "$work/$name.wav" "$@"
}
finish() {  # finish NAME LUFS: the work folder's NAME, normalised into OUT_DIR
  "$normalise" "$work/$1.wav" "$out/$1.wav.tmp" "$2"
  mv "$out/$1.wav.tmp" "$out/$1.wav"
}
clip() {  # clip NAME LUFS sox-effects...
  local name="$1" lufs="$2"; shift 2
  layer "$name" "$@"
  finish "$name" "$lufs"
}
mixed() {  # mixed NAME LUFS LAYER... [-- sox-effects...]: the layers summed, then the effects
  local name="$1" lufs="$2" inputs=(); shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do inputs+=("$work/$1.wav"); shift; done
  [ $# -gt 0 ] && shift
  sox -R -V1 -m "${inputs[@]}" -e floating-point -b 32 "$work/$name.wav" "$@"
  finish "$name" "$lufs"
}
whisper() {  # whisper NAME TEXT sox-effects...: espeak-ng's whispering voice, reshaped
  local name="$1" text="$2"; shift 2
  espeak-ng -v en+whisper -s 100 -p 20 -w "$work/$name.voice.wav" "$text"
  sox -R -V1 "$work/$name.voice.wav" -r 44100 -c 1 -e floating-point -b 32 "$work/$name.wav" "$@"
  finish "$name" -28
}

# Footsteps: a short dull thud of filtered noise on a low knock.
clip footstep -26 synth 0.14 brownnoise synth 0.14 sine mix 70 fade q 0.004 0.14 0.11 lowpass 500 gain -4
clip jump -22 synth 0.30 brownnoise synth 0.30 sine mix 55-40 fade q 0.01 0.30 0.2 lowpass 300 gain -2
clip breathing -28 synth 1.60 pinknoise fade h 0.5 1.6 0.8 lowpass 900 highpass 200 tremolo 0.9 80 gain -12
clip stamina_breathing -24 synth 2.40 pinknoise fade h 0.3 2.4 0.9 lowpass 1100 highpass 250 tremolo 1.6 90 gain -9
# Doors and furniture: creaks are slow sweeps with a rasp, knocks are short bursts.
clip door_open_1 -22 synth 1.10 sawtooth 180-260 synth 1.10 brownnoise mix fade q 0.05 1.1 0.4 lowpass 1500 tremolo 14 60 gain -14
clip door_open_2 -22 synth 1.30 sawtooth 150-210 synth 1.30 brownnoise mix fade q 0.05 1.3 0.5 lowpass 1300 tremolo 11 60 gain -14
clip door_close_1 -22 synth 0.35 brownnoise synth 0.35 sine mix 60 fade q 0.002 0.35 0.3 lowpass 700 gain -2
clip door_close_2 -22 synth 0.40 brownnoise synth 0.40 sine mix 52 fade q 0.002 0.40 0.35 lowpass 600 gain -2
clip door_try -22 synth 0.25 square 40 synth 0.25 brownnoise mix fade q 0.005 0.25 0.2 lowpass 900 tremolo 22 90 gain -8
clip door_unlock -22 synth 0.18 square 1800 synth 0.18 whitenoise mix fade q 0.001 0.18 0.16 highpass 900 gain -16
clip item_grab -22 synth 0.20 sine 500-900 fade q 0.005 0.2 0.15 gain -10
clip item_close -22 synth 0.25 pinknoise fade q 0.01 0.25 0.2 bandpass 2500 1000 gain -10
clip note_reading -22 synth 0.45 pinknoise fade h 0.05 0.45 0.3 bandpass 3000 1500 tremolo 9 70 gain -10
clip flashlight -22 synth 0.06 square 2400 fade q 0.001 0.06 0.05 highpass 1200 gain -14
# The ultraviolet burst: a mains buzz that loops without a seam (whole cycles in one second).
clip uv_hum -30 synth 1.00 sawtooth 117 synth 1.00 sine mix 234 lowpass 1400 tremolo 41 35 gain -16
clip treasure_open -22 synth 1.20 sawtooth 120-90 synth 1.20 brownnoise mix fade q 0.05 1.2 0.5 lowpass 1000 tremolo 7 50 gain -12
clip cabinet_open -22 synth 0.80 sawtooth 210-280 synth 0.80 brownnoise mix fade q 0.03 0.8 0.3 lowpass 1600 tremolo 16 50 gain -14
clip drawer_open -22 synth 0.60 brownnoise fade q 0.02 0.6 0.2 lowpass 1200 tremolo 25 60 gain -6
clip padlock_try -22 synth 0.15 square 900 synth 0.15 whitenoise mix fade q 0.001 0.15 0.12 bandpass 1500 600 gain -14
clip hide -22 synth 0.70 pinknoise fade h 0.1 0.7 0.4 lowpass 700 gain -6
clip wood_break_1 -22 synth 0.45 whitenoise synth 0.45 brownnoise mix fade q 0.001 0.45 0.4 lowpass 2500 tremolo 30 80 gain -4
clip wood_break_2 -22 synth 0.55 whitenoise synth 0.55 brownnoise mix fade q 0.001 0.55 0.5 lowpass 2000 tremolo 24 80 gain -4
clip baseball_hit -16 synth 0.20 brownnoise synth 0.20 sine mix 120 fade q 0.001 0.2 0.18 lowpass 1800 gain -1
clip pistol_fire -14 synth 0.40 whitenoise synth 0.40 brownnoise mix fade q 0.001 0.4 0.38 lowpass 3500 gain 0
clip pistol_empty -22 synth 0.05 square 3000 fade q 0.001 0.05 0.04 highpass 1500 gain -12
clip reload -22 synth 0.35 square 700 synth 0.35 whitenoise mix fade q 0.002 0.35 0.3 bandpass 1800 900 tremolo 12 90 gain -12
clip healing -22 synth 0.90 sine 440-880 fade h 0.1 0.9 0.5 tremolo 6 40 gain -14
clip inventory_turn -22 synth 0.12 sine 700 fade q 0.005 0.12 0.1 gain -14
clip inventory_select -22 synth 0.25 sine 600-1200 fade q 0.005 0.25 0.2 gain -12
clip repair_done -22 synth 0.50 sine 660 synth 0.50 sine mix 990 fade q 0.01 0.5 0.4 gain -14
# Demons: growls are low detuned saws; stingers are dissonant swells.
clip demon_attack_1 -18 synth 0.90 sawtooth 65-45 synth 0.90 brownnoise mix fade q 0.02 0.9 0.5 lowpass 800 tremolo 18 60 gain -4
clip demon_attack_2 -18 synth 1.10 sawtooth 55-38 synth 1.10 brownnoise mix fade q 0.02 1.1 0.6 lowpass 700 tremolo 14 60 gain -4
clip demon_roar -18 synth 1.40 sawtooth 80-50 synth 1.40 pinknoise mix fade q 0.05 1.4 0.7 lowpass 1200 tremolo 9 70 gain -3
clip ambient_hum -34 synth 4.00 sine 55 synth 4.00 brownnoise mix lowpass 200 tremolo 0.3 30 gain -18
clip thunder -18 synth 3.50 brownnoise fade q 0.05 3.5 3.0 lowpass 250 tremolo 3 50 gain 0
# A demon's voice: shrieks of pain, a long dying rattle, the swipe of a claw, a second roar.
clip demon_pain_1 -22 synth 0.55 sawtooth 340-190 synth 0.55 pinknoise mix fade q 0.01 0.55 0.3 lowpass 2600 tremolo 23 70 gain -6
clip demon_pain_2 -22 synth 0.70 sawtooth 280-150 synth 0.70 pinknoise mix fade q 0.01 0.70 0.4 lowpass 2200 tremolo 19 70 gain -6
clip demon_die_1 -22 synth 1.80 sawtooth 150-38 synth 1.80 brownnoise mix fade q 0.02 1.8 1.2 lowpass 1200 tremolo 11 80 gain -4
clip demon_die_2 -22 synth 2.10 sawtooth 130-32 synth 2.10 pinknoise mix fade q 0.02 2.1 1.4 lowpass 1000 tremolo 8 80 gain -4
clip demon_hit_1 -22 synth 0.30 whitenoise fade q 0.005 0.30 0.22 highpass 600 lowpass 4000 gain -6
clip demon_hit_2 -22 synth 0.35 whitenoise synth 0.35 brownnoise mix fade q 0.005 0.35 0.28 highpass 400 lowpass 3200 gain -5
clip demon_roar_2 -18 synth 1.70 sawtooth 95-55 synth 1.70 brownnoise mix fade q 0.08 1.7 0.8 lowpass 1000 tremolo 6 75 gain -3
# The storm: a near crack that rolls away, and a far low grumble.
clip thunder_near -16 synth 4.2 brownnoise synth 4.2 whitenoise mix fade q 0.005 4.2 3.6 lowpass 400 tremolo 2.2 60 gain 2
clip thunder_far -22 synth 5.0 brownnoise fade h 0.6 5.0 3.8 lowpass 160 tremolo 1.3 70 gain 1
# Horror: the rattle of loose things (a looping clatter) and the scares' own sounds.
clip rattle_loop -28 synth 2.00 whitenoise synth 2.00 square mix 90 bandpass 1800 900 tremolo 23 95 tremolo 3.1 70 gain -16
clip scare_scrape -22 synth 0.80 sawtooth 95-70 synth 0.80 brownnoise mix fade q 0.02 0.8 0.3 lowpass 1400 tremolo 31 70 gain -6
clip scare_crash -16 synth 0.90 whitenoise synth 0.90 brownnoise mix fade q 0.001 0.9 0.8 lowpass 3000 tremolo 17 85 gain -3
clip scare_burst -16 synth 1.00 whitenoise synth 1.00 sine mix 48 fade q 0.001 1.0 0.9 lowpass 4500 gain 0

# Ambience, the layers a room is made of, each a loop for a source of its own (modulations
# run whole cycles, so the loops have no seam): wind at the windows, rain on the roof, a
# distant clock, and the house settling (a creak now and then over silence).
clip ambience_wind -30 synth 12 pinknoise bandpass 420 300 tremolo 0.25 60 tremolo 0.0833 40 highpass 120
clip ambience_rain -30 synth 10 whitenoise synth 10 pinknoise mix highpass 900 lowpass 6000 tremolo 7 15
layer clock_tick synth 0.025 square 2600 synth 0.025 whitenoise mix fade q 0.001 0.025 0.02 bandpass 2400 800 pad 0 0.975
layer clock_tock synth 0.030 square 1900 synth 0.030 whitenoise mix fade q 0.001 0.030 0.025 bandpass 1800 700 pad 1.0 0.97
mixed ambience_clock -36 clock_tick clock_tock -- reverb 30 50 40
layer settle_1 synth 0.7 sawtooth 70-110 synth 0.7 brownnoise mix tremolo 29 85 fade q 0.05 0.7 0.3 bandpass 600 400 pad 2.0 17.3
layer settle_2 synth 0.5 sawtooth 130-95 synth 0.5 brownnoise mix tremolo 37 85 fade q 0.04 0.5 0.25 bandpass 700 450 pad 9.5 10
layer settle_3 synth 0.9 sawtooth 85-60 synth 0.9 brownnoise mix tremolo 23 80 fade q 0.06 0.9 0.4 bandpass 500 350 pad 15 4.1
mixed ambience_settling -34 settle_1 settle_2 settle_3 -- reverb 40 50 60
# Boards that creak under the player, a landing after a fall, and thunder rolling away after
# the near crack.
clip floor_creak_1 -26 synth 0.45 sawtooth 95-150 synth 0.45 brownnoise mix tremolo 41 90 fade q 0.02 0.45 0.25 bandpass 800 500
clip floor_creak_2 -26 synth 0.60 sawtooth 160-110 synth 0.60 brownnoise mix tremolo 33 90 fade q 0.03 0.60 0.3 bandpass 700 450
clip floor_creak_3 -26 synth 0.35 sawtooth 120-180 synth 0.35 brownnoise mix tremolo 52 85 fade q 0.02 0.35 0.2 bandpass 900 500
clip landing -20 synth 0.40 brownnoise synth 0.40 sine mix 48-35 fade q 0.002 0.40 0.34 lowpass 350
clip thunder_roll -22 synth 9 brownnoise lowpass 140 tremolo 0.45 70 tremolo 1.7 30 fade h 1.2 9 6
# Whispers from nowhere: espeak-ng's whisper, slowed, lowered and smeared by a room.
whisper whisper_1 "come closer" pitch -300 reverb 70 50 90 highpass 250
whisper whisper_2 "it is here" pitch -400 tremolo 5 40 reverb 80 50 100 highpass 250
whisper whisper_3 "behind you" pitch -250 reverse reverb 60 reverse highpass 300
# A heartbeat at 60 beats a minute (pitch speeds it up as a demon nears), and the scares'
# stingers: a dissonant shriek, and a swell that breaks on a low boom.
layer heart_lub synth 0.11 sine 62-38 fade q 0.004 0.11 0.09 pad 0 0.89
layer heart_dub synth 0.09 sine 55-34 fade q 0.004 0.09 0.07 pad 0.27 0.64
mixed heartbeat -22 heart_lub heart_dub -- lowpass 180
clip shock_1 -16 synth 2.0 sawtooth 622-760 synth 2.0 sawtooth mix 659-698 synth 2.0 whitenoise mix fade p 0.01 2.0 1.4 highpass 300 lowpass 6000 tremolo 11 40 reverb 50
layer swell synth 1.2 whitenoise lowpass 3000 fade p 1.2 1.2 0
layer boom synth 1.8 sine 42-28 synth 1.8 brownnoise mix fade q 0.002 1.8 1.5 lowpass 200 pad 1.2 0
mixed shock_2 -16 swell boom -- reverb 40
# Music: a slow drone bed for exploring (30 s, every partial whole cycles), and the chase
# layer that comes in over it while a demon hunts (8 s at 120 beats a minute).
layer drone_low synth 30 sine 55 synth 30 sine mix 55.2 tremolo 0.1 40
layer drone_mid synth 30 sawtooth 82.4 lowpass 400 tremolo 0.13333 70
layer drone_air synth 30 pinknoise bandpass 1200 900 tremolo 0.2 80
mixed music_drone -30 drone_low drone_mid drone_air -- reverb 80 50 100
layer chase_drum synth 0.5 sine 70-38 synth 0.5 brownnoise mix fade q 0.003 0.5 0.4 lowpass 300 repeat 15
layer chase_pulse synth 8 sawtooth 110 synth 8 sawtooth mix 116.5 tremolo 8 90 lowpass 900
layer chase_screech synth 8 sawtooth 880 synth 8 sawtooth mix 932.5 tremolo 0.5 90 highpass 600 lowpass 3000
mixed music_chase -24 chase_drum chase_pulse chase_screech
