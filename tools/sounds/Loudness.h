// Loudness as EBU R 128 measures it (ITU-R BS.1770): K-weighted mean square over blocks of
// 400 ms, gated at -70 LUFS and then 10 LU under the ungated mean. Clips shorter than one
// block are measured as one block of their own length.
#pragma once

#include <span>

namespace Loudness {

// The integrated loudness in LUFS of interleaved samples; -inf for silence.
double Integrated(std::span<const float> samples, int channels, int sampleRate);
// The largest magnitude of any sample.
float Peak(std::span<const float> samples);

}  // namespace Loudness
