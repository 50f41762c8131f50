/*
 * Checks that sound files decode into clips with the right channels, rate and length, and that
 * those clips are heard at the right pitch and strength. The files are either written by the test
 * into its temporary folder or read from SOUND_TEST_CLIPS. Clips that load are played through a
 * source and the captured output is measured; files that must not load are checked by the reason
 * given in the error text. Damage that still leaves a playable clip is looked for as a warning in
 * the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/sound/ClipDecoder.h"
#include "engine/scene/LogSink.h"
#include "sound/SoundKit.h"

using namespace Platform;
using namespace SoundTests;

namespace {

// The listener is set up in the constructor, so it is there before a test plays its first clip.
class Clips : public SoundTest {
 protected:
  Clips() { Listener(); }

  // Plays a clip once and returns what was heard of it.
  Heard Hear(const AssetRef<AudioClip>& clip, int frames = 6) {
    auto& source = Source("Player");
    source.PlayOneShot(clip);
    Heard heard = Listen(frames);
    // A clip may outlast the frames listened to; stopping it keeps its tail out of the next
    // measurement when a test calls this in a loop.
    source.Stop();
    return heard;
  }
  // Returns the loader's reason for refusing a file. It uses EXPECT because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  std::string Refusal(const std::filesystem::path& file) {
    std::string error;
    EXPECT_FALSE(Engine::LoadAudioClip(file, error));
    return error;
  }
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // file is loaded.
  void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
  }
};

struct Encoding {
  WavEncoding encoding;
  int channels;
  int rate;
};

TEST_F(Clips, EveryWavEncodingDecodesAndSoundsAtItsPitch) {
  // Each sample format appears in mono and in stereo, at varying rates. The expected pitch stays
  // at 420 Hz, so a mistaken rate is audible: a 22050 Hz file played as 44100 Hz would sound at
  // 840.
  for (Encoding e : {Encoding{WavEncoding::Pcm8, 1, 44100}, Encoding{WavEncoding::Pcm16, 1, 22050},
                     Encoding{WavEncoding::Float32, 1, 44100}, Encoding{WavEncoding::Pcm8, 2, 22050},
                     Encoding{WavEncoding::Pcm16, 2, 44100}, Encoding{WavEncoding::Float32, 2, 48000}}) {
    SCOPED_TRACE(::testing::Message() << "encoding " << int(e.encoding) << ", " << e.channels << " channels, "
                                      << e.rate << " Hz");
    auto clip = Clip("tone.wav", {.seconds = 0.5f, .channels = e.channels, .rate = e.rate, .encoding = e.encoding});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, e.channels);
    EXPECT_EQ(clip->frequency, e.rate);
    // Length counts frames, not samples: half a second at 22050 Hz is 11025 frames in mono or
    // stereo. Counting stereo samples as frames would give 1 s.
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-4f);
    Heard heard = Hear(clip);
    EXPECT_NEAR(heard.Frequency(), 420, 10);
    EXPECT_GT(heard.ToneAmplitude(420), 0.2f);
  }
}

TEST_F(Clips, OggVorbisDecodesAndSoundsAtItsPitch) {
  for (int channels : {1, 2}) {
    std::string error;
    auto clip = Engine::LoadAudioClip(Concat(SOUND_TEST_CLIPS, "/tone420_", channels, ".ogg"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, channels);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    // Listens four times as long as the default of 6 frames, and allows half the pitch error of
    // the WAV tests.
    Heard heard = Hear(clip, 24);
    EXPECT_NEAR(heard.Frequency(), 420, 5) << channels << " channels";
  }
}

// Files sox wrote in the encodings recorders and converters commonly produce.
TEST_F(Clips, RecordedWavEncodingsDecodeOrAreRefusedByName) {
  struct Case {
    const char* file;
    const char* refusal;  // nullptr: it decodes and sounds at 420 Hz
    int rate = 44100;
  };
  for (const Case& c : {Case{"pcm24.wav", nullptr}, Case{"pcm32.wav", nullptr}, Case{"float64.wav", nullptr},
                        Case{"alaw.wav", nullptr}, Case{"mulaw.wav", nullptr},
                        Case{"ima.wav", "IMA ADPCM is not supported"},
                        Case{"msadpcm.wav", "Microsoft ADPCM is not supported"},
                        Case{"gsm.wav", "GSM 6.10 is not supported"}}) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto clip = Engine::LoadAudioClip(Concat(SOUND_TEST_CLIPS, "/", c.file), error);
    // A refused encoding must yield no clip and be named in the error; there is nothing to play,
    // so the loop moves on.
    if (c.refusal) {
      EXPECT_FALSE(clip);
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frequency, c.rate);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
    Heard heard = Hear(clip);
    EXPECT_NEAR(heard.Frequency(), 420, 10);
    EXPECT_GT(heard.ToneAmplitude(420), 0.2f);
  }
}

TEST_F(Clips, ChainedOggPlaysWholeAndACutOffOneSaysItEndsEarly) {
  std::string error;
  auto chained = Engine::LoadAudioClip(Concat(SOUND_TEST_CLIPS, "/chained.ogg"), error);
  ASSERT_TRUE(chained) << error;
  // Reading just the first stream of the chain would give 0.5 s instead of 0.75.
  EXPECT_NEAR(chained->Length(), 0.75f, 0.01f);  // 0.5 s at 420 Hz, then 0.25 s at 660 Hz

  size_t cursor = 0;
  // The result is dropped: this call moves the cursor past earlier entries, so the later one
  // returns what loading cut.ogg logged.
  Engine::LogSink::Since(cursor);
  auto cut = Engine::LoadAudioClip(Concat(SOUND_TEST_CLIPS, "/cut.ogg"), error);
  ASSERT_TRUE(cut) << error;
  // A cut stream is a warning, not a refusal. The wide bounds show that a good part was kept and
  // that the missing end was not counted, without fixing where the cut falls.
  EXPECT_GT(cut->Length(), 1.0f);  // what came before the cut of the 4 s tone plays
  EXPECT_LT(cut->Length(), 3.5f);
  auto warnings = Engine::LogSink::Since(cursor);
  // Must stop the test on a mismatch, because the next line indexes the first entry.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].message.find("cut.ogg: the Ogg stream ends early"), std::string::npos) << warnings[0].message;

  // Unlike the cut file, a chain whose streams differ in format is refused outright, and the error
  // says which stream is at fault.
  EXPECT_FALSE(Engine::LoadAudioClip(Concat(SOUND_TEST_CLIPS, "/mixed_chain.ogg"), error));
  EXPECT_NE(error.find("stream 2 of the chained file"), std::string::npos) << error;
  EXPECT_NE(error.find("a clip has one format"), std::string::npos) << error;
}

TEST_F(Clips, StereoClipKeepsItsChannelsApart) {
  // A stereo file whose left channel is a tone and whose right is silent.
  Tone tone{.seconds = 0.5f, .channels = 2};
  WriteWav(dir.path() / "both.wav", tone);
  std::string error;
  auto clip = Engine::LoadAudioClip(dir.path() / "both.wav", error);
  ASSERT_TRUE(clip) << error;
  auto data = std::make_shared<AudioClip::Data>(*clip->data);
  // Samples are interleaved left, right, left, right, so the odd indexes are the right channel.
  // WriteWav put the tone in both, and this silences one in a copy of the decoded data that then
  // replaces the clip's own.
  for (size_t i = 1; i < data->samples.size(); i += 2) data->samples[i] = 0;
  clip->data = data;
  Heard heard = Hear(clip);
  float right = 0;
  for (float v : heard.right) right = std::max(right, std::fabs(v));
  EXPECT_GT(heard.ToneAmplitude(420), 0.4f);
  // Mixing the channels down to mono would carry the left tone over to this side and fail here.
  EXPECT_LT(right, 1e-3f);
}

TEST_F(Clips, BadFilesAreRefusedWithTheReason) {
  WriteWav(dir.path() / "good.wav", {.seconds = 0.1f});
  std::ifstream in(dir.path() / "good.wav", std::ios::binary);
  std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The cut keeps the 44 header bytes and 56 bytes of samples, while the header still claims the
  // full 8820: 0.1 s at 44100 Hz is 4410 samples of two bytes.
  std::string threeChannels = good, wideSamples = good, truncated = good.substr(0, 100);
  // In the WAV header, byte 22 is the low byte of the channel count and byte 34 that of the bits
  // per sample, so each change spoils one field and leaves the rest valid.
  threeChannels[22] = 3;
  wideSamples[34] = 12;
  struct Case {
    std::string name, bytes, reason;
  };
  // The content decides, not the extension: empty.ogg is neither format, while broken.ogg has the
  // "OggS" mark and fails later, as a Vorbis stream. headless.wav joins the first 12 bytes to
  // those from 36 on, which drops the 24-byte fmt chunk.
  for (const Case& c : {Case{"noise.wav", "this is not a sound", "neither a WAV nor an Ogg Vorbis file"},
                        Case{"empty.ogg", "", "neither a WAV nor an Ogg Vorbis file"},
                        Case{"broken.ogg", "OggS and then nothing", "not a valid Ogg Vorbis stream"},
                        Case{"short.wav", truncated, "data chunk at byte 36 claims 8820 bytes"},
                        Case{"three.wav", threeChannels, "3 channels"},
                        Case{"odd.wav", wideSamples, "12-bit PCM samples are not supported"},
                        Case{"headless.wav", good.substr(0, 12) + good.substr(36), "comes before any fmt chunk"}}) {
    WriteBytes(c.name, c.bytes);
    std::string error = Refusal(dir.path() / c.name);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
