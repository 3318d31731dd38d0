#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmora::SoundSynth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A sine from `start` seconds on whose frequency glides from `from` to `to`
// over `length`, under an envelope of a short attack and an exponential
// decay with time constant `decay`.
struct Tone {
  float start;
  float length;
  float from;
  float to;
  float gain;
  float decay;
  float attack = 0.004f;
};

// A little noise, the click of a tap, shaped by a fast decay.
struct Click {
  float gain = 0.0f;
  float decay = 1.0f;
};

// A bell struck at `start`, ringing to the end of the sound.
struct Bell {
  float start;
  float frequency;
  float gain;
};

// What one sound is made of.
struct Recipe {
  float seconds;
  std::vector<Tone> tones;
  Click click;
  std::vector<Bell> bells;
};

const Recipe& RecipeFor(Sound sound) {
  // A soft tick: a short high blip over a breath of noise.
  static const Recipe paint{0.045f, {{0.0f, 0.045f, 1500.0f, 1300.0f, 0.22f, 0.012f, 0.002f}}, {0.06f, 0.004f}, {}};
  // A dull, falling "bonk".
  static const Recipe wrong{0.13f,
                            {{0.0f, 0.13f, 240.0f, 150.0f, 0.38f, 0.06f}, {0.0f, 0.13f, 480.0f, 300.0f, 0.10f, 0.04f}},
                            {},
                            {}};
  // Two notes going up a fifth.
  static const Recipe colourDone{
      kShortSoundSeconds,
      {{0.0f, 0.075f, 784.0f, 784.0f, 0.30f, 0.05f}, {0.06f, 0.09f, 1175.0f, 1175.0f, 0.30f, 0.06f}},
      {},
      {}};
  // A rising sweep with a little air.
  static const Recipe tool{0.14f, {{0.0f, 0.14f, 420.0f, 980.0f, 0.26f, 0.09f, 0.01f}}, {0.05f, 0.05f}, {}};
  // An arpeggio of bells, C E G C, ringing out.
  static const Recipe finish{
      kFinishSeconds, {}, {}, {{0.00f, 523.25f, 0.22f}, {0.13f, 659.25f, 0.20f}, {0.26f, 783.99f, 0.20f}, {0.42f, 1046.5f, 0.22f}}};
  switch (sound) {
    case Sound::Paint: return paint;
    case Sound::Wrong: return wrong;
    case Sound::ColourDone: return colourDone;
    case Sound::Tool: return tool;
    case Sound::Finish: return finish;
  }
  return paint;
}

void Add(std::vector<float>& out, int rate, const Tone& tone) {
  const auto first = static_cast<std::size_t>(std::lround(tone.start * static_cast<float>(rate)));
  const auto count = static_cast<std::size_t>(std::lround(tone.length * static_cast<float>(rate)));
  float phase = 0.0f;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float f = tone.from + (tone.to - tone.from) * (t / tone.length);
    phase += kTwoPi * f / static_cast<float>(rate);
    const float envelope = std::min(1.0f, t / tone.attack) * std::exp(-t / tone.decay);
    // Fades to nothing at the end, so no tone stops with a click.
    const float tail = std::min(1.0f, (tone.length - t) / 0.006f);
    out[first + i] += tone.gain * envelope * tail * std::sin(phase);
  }
}

void Add(std::vector<float>& out, int rate, const Click& click) {
  if (click.gain == 0.0f) return;
  uint32_t seed = 0x9e3779b9u;
  float previous = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    previous = previous * 0.6f + white * 0.4f;  // softened towards the low end
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    out[i] += click.gain * std::exp(-t / click.decay) * previous;
  }
}

// The partials of a struck bar, each fading at its own rate.
void Add(std::vector<float>& out, int rate, const Bell& bell) {
  struct Partial {
    float ratio;
    float share;
    float decay;
  };
  static constexpr Partial kPartials[] = {{1.0f, 1.0f, 0.55f}, {2.0f, 0.35f, 0.3f}, {3.01f, 0.15f, 0.16f}};
  const float length = std::max(0.0f, static_cast<float>(out.size()) / static_cast<float>(rate) - bell.start);
  for (const Partial& p : kPartials) {
    const float f = bell.frequency * p.ratio;
    Add(out, rate, Tone{bell.start, length, f, f, bell.gain * p.share, p.decay});
  }
}

}  // namespace

std::vector<float> Make(Sound sound, int sampleRate) {
  const int rate = std::max(sampleRate, 8000);
  const Recipe& recipe = RecipeFor(sound);
  std::vector<float> out(static_cast<std::size_t>(std::lround(recipe.seconds * static_cast<float>(rate))), 0.0f);
  for (const Tone& tone : recipe.tones) Add(out, rate, tone);
  Add(out, rate, recipe.click);
  for (const Bell& bell : recipe.bells) Add(out, rate, bell);
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
  return out;
}

}  // namespace velmora::SoundSynth
