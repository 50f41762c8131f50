#!/usr/bin/env bash
# Synthesises every sound of the game with sox into OUT_DIR (16-bit mono WAV, 44.1 kHz).
# Sounds are made, not recorded, so the repository holds no audio files.
set -euo pipefail
out="$1"
mkdir -p "$out"
rate=(-r 44100 -c 1 -b 16)

make() {  # make NAME sox-effects...
  local name="$1"; shift
  sox -V1 -n "${rate[@]}" "$out/$name.wav.tmp.wav" "$@"
  mv "$out/$name.wav.tmp.wav" "$out/$name.wav"
}

# Footsteps: a short dull thud of filtered noise on a low knock.
make footstep       synth 0.14 brownnoise synth 0.14 sine mix 70 fade q 0.004 0.14 0.11 lowpass 500 gain -4
make jump           synth 0.30 brownnoise synth 0.30 sine mix 55-40 fade q 0.01 0.30 0.2 lowpass 300 gain -2
make breathing      synth 1.60 pinknoise fade h 0.5 1.6 0.8 lowpass 900 highpass 200 tremolo 0.9 80 gain -12
make stamina_breathing synth 2.40 pinknoise fade h 0.3 2.4 0.9 lowpass 1100 highpass 250 tremolo 1.6 90 gain -9
# Doors and furniture: creaks are slow sweeps with a rasp, knocks are short bursts.
make door_open_1    synth 1.10 sawtooth 180-260 synth 1.10 brownnoise mix fade q 0.05 1.1 0.4 lowpass 1500 tremolo 14 60 gain -14
make door_open_2    synth 1.30 sawtooth 150-210 synth 1.30 brownnoise mix fade q 0.05 1.3 0.5 lowpass 1300 tremolo 11 60 gain -14
make door_close_1   synth 0.35 brownnoise synth 0.35 sine mix 60 fade q 0.002 0.35 0.3 lowpass 700 gain -2
make door_close_2   synth 0.40 brownnoise synth 0.40 sine mix 52 fade q 0.002 0.40 0.35 lowpass 600 gain -2
make door_try       synth 0.25 square 40 synth 0.25 brownnoise mix fade q 0.005 0.25 0.2 lowpass 900 tremolo 22 90 gain -8
make door_unlock    synth 0.18 square 1800 synth 0.18 whitenoise mix fade q 0.001 0.18 0.16 highpass 900 gain -16
make item_grab      synth 0.20 sine 500-900 fade q 0.005 0.2 0.15 gain -10
make item_close     synth 0.25 pinknoise fade q 0.01 0.25 0.2 bandpass 2500 1000 gain -10
make note_reading   synth 0.45 pinknoise fade h 0.05 0.45 0.3 bandpass 3000 1500 tremolo 9 70 gain -10
make flashlight     synth 0.06 square 2400 fade q 0.001 0.06 0.05 highpass 1200 gain -14
# The ultraviolet burst: a mains buzz that loops without a seam (whole cycles in one second).
make uv_hum         synth 1.00 sawtooth 117 synth 1.00 sine mix 234 lowpass 1400 tremolo 41 35 gain -16
make treasure_open  synth 1.20 sawtooth 120-90 synth 1.20 brownnoise mix fade q 0.05 1.2 0.5 lowpass 1000 tremolo 7 50 gain -12
make cabinet_open   synth 0.80 sawtooth 210-280 synth 0.80 brownnoise mix fade q 0.03 0.8 0.3 lowpass 1600 tremolo 16 50 gain -14
make drawer_open    synth 0.60 brownnoise fade q 0.02 0.6 0.2 lowpass 1200 tremolo 25 60 gain -6
make padlock_try    synth 0.15 square 900 synth 0.15 whitenoise mix fade q 0.001 0.15 0.12 bandpass 1500 600 gain -14
make hide           synth 0.70 pinknoise fade h 0.1 0.7 0.4 lowpass 700 gain -6
make wood_break_1   synth 0.45 whitenoise synth 0.45 brownnoise mix fade q 0.001 0.45 0.4 lowpass 2500 tremolo 30 80 gain -4
make wood_break_2   synth 0.55 whitenoise synth 0.55 brownnoise mix fade q 0.001 0.55 0.5 lowpass 2000 tremolo 24 80 gain -4
make baseball_hit   synth 0.20 brownnoise synth 0.20 sine mix 120 fade q 0.001 0.2 0.18 lowpass 1800 gain -1
make pistol_fire    synth 0.40 whitenoise synth 0.40 brownnoise mix fade q 0.001 0.4 0.38 lowpass 3500 gain 0
make pistol_empty   synth 0.05 square 3000 fade q 0.001 0.05 0.04 highpass 1500 gain -12
make reload         synth 0.35 square 700 synth 0.35 whitenoise mix fade q 0.002 0.35 0.3 bandpass 1800 900 tremolo 12 90 gain -12
make healing        synth 0.90 sine 440-880 fade h 0.1 0.9 0.5 tremolo 6 40 gain -14
make inventory_turn synth 0.12 sine 700 fade q 0.005 0.12 0.1 gain -14
make inventory_select synth 0.25 sine 600-1200 fade q 0.005 0.25 0.2 gain -12
make repair_done    synth 0.50 sine 660 synth 0.50 sine mix 990 fade q 0.01 0.5 0.4 gain -14
# Demons: growls are low detuned saws; stingers are dissonant swells.
make demon_attack_1 synth 0.90 sawtooth 65-45 synth 0.90 brownnoise mix fade q 0.02 0.9 0.5 lowpass 800 tremolo 18 60 gain -4
make demon_attack_2 synth 1.10 sawtooth 55-38 synth 1.10 brownnoise mix fade q 0.02 1.1 0.6 lowpass 700 tremolo 14 60 gain -4
make shock_1        synth 1.50 sine 311 synth 1.50 sine mix 330 fade h 0.02 1.5 1.0 tremolo 5 40 gain -6
make shock_2        synth 1.80 sawtooth 233 synth 1.80 sine mix 247 fade h 0.02 1.8 1.2 lowpass 2500 gain -8
make demon_roar     synth 1.40 sawtooth 80-50 synth 1.40 pinknoise mix fade q 0.05 1.4 0.7 lowpass 1200 tremolo 9 70 gain -3
make ambient_hum    synth 4.00 sine 55 synth 4.00 brownnoise mix lowpass 200 tremolo 0.3 30 gain -18
make thunder        synth 3.50 brownnoise fade q 0.05 3.5 3.0 lowpass 250 tremolo 3 50 gain 0
# A demon's voice: shrieks of pain, a long dying rattle, the swipe of a claw, a second roar.
make demon_pain_1   synth 0.55 sawtooth 340-190 synth 0.55 pinknoise mix fade q 0.01 0.55 0.3 lowpass 2600 tremolo 23 70 gain -6
make demon_pain_2   synth 0.70 sawtooth 280-150 synth 0.70 pinknoise mix fade q 0.01 0.70 0.4 lowpass 2200 tremolo 19 70 gain -6
make demon_die_1    synth 1.80 sawtooth 150-38 synth 1.80 brownnoise mix fade q 0.02 1.8 1.2 lowpass 1200 tremolo 11 80 gain -4
make demon_die_2    synth 2.10 sawtooth 130-32 synth 2.10 pinknoise mix fade q 0.02 2.1 1.4 lowpass 1000 tremolo 8 80 gain -4
make demon_hit_1    synth 0.30 whitenoise fade q 0.005 0.30 0.22 highpass 600 lowpass 4000 gain -6
make demon_hit_2    synth 0.35 whitenoise synth 0.35 brownnoise mix fade q 0.005 0.35 0.28 highpass 400 lowpass 3200 gain -5
make demon_roar_2   synth 1.70 sawtooth 95-55 synth 1.70 brownnoise mix fade q 0.08 1.7 0.8 lowpass 1000 tremolo 6 75 gain -3
# The storm: a near crack that rolls away, and a far low grumble.
make thunder_near   synth 4.2 brownnoise synth 4.2 whitenoise mix fade q 0.005 4.2 3.6 lowpass 400 tremolo 2.2 60 gain 2
make thunder_far    synth 5.0 brownnoise fade h 0.6 5.0 3.8 lowpass 160 tremolo 1.3 70 gain 1
# Horror: the rattle of loose things (a looping clatter) and the scares' own sounds.
make rattle_loop    synth 2.00 whitenoise synth 2.00 square mix 90 bandpass 1800 900 tremolo 23 95 tremolo 3.1 70 gain -16
make scare_scrape   synth 0.80 sawtooth 95-70 synth 0.80 brownnoise mix fade q 0.02 0.8 0.3 lowpass 1400 tremolo 31 70 gain -6
make scare_crash    synth 0.90 whitenoise synth 0.90 brownnoise mix fade q 0.001 0.9 0.8 lowpass 3000 tremolo 17 85 gain -3
make scare_burst    synth 1.00 whitenoise synth 1.00 sine mix 48 fade q 0.001 1.0 0.9 lowpass 4500 gain 0
