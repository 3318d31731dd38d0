#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmora::SoundSynth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A buffer of `seconds` of silence.
std::vector<float> Silence(float seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))), 0.0f);
}

// Adds a sine from `start` seconds on whose frequency glides from f0 to f1
// over `length`, under an envelope of a short attack and an exponential
// decay with time constant `decay`.
void AddTone(std::vector<float>& out, int rate, float start, float length, float f0, float f1, float gain,
             float decay, float attack = 0.004f) {
  const auto first = static_cast<std::size_t>(std::lround(start * static_cast<float>(rate)));
  const auto count = static_cast<std::size_t>(std::lround(length * static_cast<float>(rate)));
  float phase = 0.0f;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float f = f0 + (f1 - f0) * (t / length);
    phase += kTwoPi * f / static_cast<float>(rate);
    const float envelope = std::min(1.0f, t / attack) * std::exp(-t / decay);
    // Fades to nothing at the end, so no tone stops with a click.
    const float tail = std::min(1.0f, (length - t) / 0.006f);
    out[first + i] += gain * envelope * tail * std::sin(phase);
  }
}

// Adds a little noise, the click of a tap, shaped by a fast decay.
void AddClick(std::vector<float>& out, int rate, float gain, float decay) {
  uint32_t seed = 0x9e3779b9u;
  float previous = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    previous = previous * 0.6f + white * 0.4f;  // softened towards the low end
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    out[i] += gain * std::exp(-t / decay) * previous;
  }
}

// A bell: partials of a struck bar, each fading at its own rate.
void AddBell(std::vector<float>& out, int rate, float start, float frequency, float gain) {
  const float length = std::max(0.0f, static_cast<float>(out.size()) / static_cast<float>(rate) - start);
  AddTone(out, rate, start, length, frequency, frequency, gain, 0.55f);
  AddTone(out, rate, start, length, frequency * 2.0f, frequency * 2.0f, gain * 0.35f, 0.3f);
  AddTone(out, rate, start, length, frequency * 3.01f, frequency * 3.01f, gain * 0.15f, 0.16f);
}

}  // namespace

std::vector<float> Make(Sound sound, int sampleRate) {
  const int rate = std::max(sampleRate, 8000);
  std::vector<float> out;
  switch (sound) {
    case Sound::Paint:
      // A soft tick: a short high blip over a breath of noise.
      out = Silence(0.045f, rate);
      AddTone(out, rate, 0.0f, 0.045f, 1500.0f, 1300.0f, 0.22f, 0.012f, 0.002f);
      AddClick(out, rate, 0.06f, 0.004f);
      break;
    case Sound::Wrong:
      // A dull, falling "bonk".
      out = Silence(0.13f, rate);
      AddTone(out, rate, 0.0f, 0.13f, 240.0f, 150.0f, 0.38f, 0.06f);
      AddTone(out, rate, 0.0f, 0.13f, 480.0f, 300.0f, 0.10f, 0.04f);
      break;
    case Sound::ColourDone:
      // Two notes going up a fifth.
      out = Silence(kShortSoundSeconds, rate);
      AddTone(out, rate, 0.0f, 0.075f, 784.0f, 784.0f, 0.30f, 0.05f);
      AddTone(out, rate, 0.06f, 0.09f, 1175.0f, 1175.0f, 0.30f, 0.06f);
      break;
    case Sound::Tool:
      // A rising sweep with a little air.
      out = Silence(0.14f, rate);
      AddTone(out, rate, 0.0f, 0.14f, 420.0f, 980.0f, 0.26f, 0.09f, 0.01f);
      AddClick(out, rate, 0.05f, 0.05f);
      break;
    case Sound::Finish:
      // An arpeggio of bells, C E G C, ringing out.
      out = Silence(kFinishSeconds, rate);
      AddBell(out, rate, 0.00f, 523.25f, 0.22f);
      AddBell(out, rate, 0.13f, 659.25f, 0.20f);
      AddBell(out, rate, 0.26f, 783.99f, 0.20f);
      AddBell(out, rate, 0.42f, 1046.5f, 0.22f);
      break;
  }
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
  return out;
}

}  // namespace velmora::SoundSynth
