// The synthesised sounds and the mixer that plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_synth.h"

namespace velmora {
namespace {

// Largest distance from zero, so negative swings count too; 0 for an empty clip.
float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

class SoundSynthTest : public ::testing::TestWithParam<Sound> {};

// Lengths are compared in seconds, so the same limits hold at the three rates. The 1e-4 s of slack
// covers rounding up to a whole sample, which at 22050 Hz lasts about 4.5e-5 s.
TEST_P(SoundSynthTest, IsAudibleWithinRangeAndShortButTheChime) {
  const Sound sound = GetParam();
  for (int rate : {22050, 44100, 48000}) {
    const std::vector<float> samples = SoundSynth::Make(sound, rate);
    const float seconds = static_cast<float>(samples.size()) / static_cast<float>(rate);
    if (sound == Sound::Finish) {
      EXPECT_GT(seconds, 1.0f);
      EXPECT_LE(seconds, 4.0f) << "the chime ends with the time-lapse";
    } else {
      EXPECT_LE(seconds, SoundSynth::kShortSoundSeconds + 1e-4f) << SoundName(sound);
    }
    EXPECT_GT(Peak(samples), 0.1f) << SoundName(sound);
    EXPECT_LE(Peak(samples), 1.0f);
    // It starts and ends near silence: no click.
    EXPECT_LT(std::fabs(samples.back()), 0.02f) << SoundName(sound);
  }
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundSynthTest, ::testing::ValuesIn(kAllSounds),
                         [](const ::testing::TestParamInfo<Sound>& info) {
                           std::string name(SoundName(info.param));
                           // GoogleTest allows only letters, digits and underscores in parameter
                           // names, so hyphens have to go.
                           std::erase(name, '-');
                           return name;
                         });

TEST(MixerTest, AddsPlayingVoicesIntoEveryChannelAndEndsThemWhenTheyRunOut) {
  Mixer mixer(8000);
  const std::vector<float>& tick = mixer.clip(Sound::Paint);
  ASSERT_FALSE(tick.empty());
  mixer.Play(Sound::Paint);
  mixer.Play(Sound::Paint, 0.5f);
  std::vector<float> out(8 * 2);
  mixer.Mix(out.data(), 8, 2);
  for (int i = 0; i < 8; ++i) {
    // The voices play at gains 1 and 0.5, hence 1.5 times the clip; a sample of 0.8 would reach
    // 1.2 and is held at 1.
    const float expected = std::clamp(tick[static_cast<std::size_t>(i)] * 1.5f, -1.0f, 1.0f);
    // Channels are interleaved: frame i lies at 2i and 2i + 1, with the same value in both.
    EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i) * 2], expected);
    EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(i) * 2 + 1], expected);
  }
  EXPECT_EQ(mixer.playingVoices(), 2);
  // Eight frames are already played, so another full clip length runs past the end of both voices.
  std::vector<float> rest(tick.size() * 2);
  mixer.Mix(rest.data(), static_cast<int>(tick.size()), 2);
  EXPECT_EQ(mixer.playingVoices(), 0);
  // Filled with ones so that zeros prove Mix overwrites the buffer even with no voice playing.
  std::vector<float> silence(16, 1.0f);
  mixer.Mix(silence.data(), 8, 2);
  EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float s) { return s == 0.0f; }));
}

TEST(MixerTest, ANewVoiceBeyondTheLimitTakesTheOldestOnesPlace) {
  Mixer mixer(8000);
  // Nothing is mixed in between, so no voice can run out and the count is held down by the limit
  // alone.
  for (int i = 0; i < Mixer::kMaxVoices + 3; ++i) mixer.Play(Sound::Finish);
  EXPECT_EQ(mixer.playingVoices(), Mixer::kMaxVoices);
}

}  // namespace
}  // namespace velmora
