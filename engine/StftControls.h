#pragma once
#include <algorithm>
#include <cstdint>

namespace murkwisp::engine {

// The values that shape the spectral engine's sound, and what follows from
// them alone: how long what the engine holds goes on sounding. Plain values,
// so that a copy made from the parameters on any thread answers as the
// engine itself would, without touching the engine the audio thread runs.
class StftControls
{
public:
  static constexpr int kFftSize = 4096; // the frame: the tail is counted in its hops

  // How long what the engine holds goes on sounding once its input is silent,
  // for these control values: the hops, counted from the first hop whose
  // frame is all silence, after which no hop adds more than `level` to an
  // output sample scaled by `outputScale`, for input that never went beyond
  // `inputPeak`. kEndless when it never ends: the "Sizzle" whisper makes
  // noise without input, and a hold at its ceiling freezes the spectrum.
  static constexpr int64_t kEndless = -1;
  int64_t QuietHops(double inputPeak, double outputScale, double level) const noexcept;

  float decay = 0.f;
  float blend = 0.f;
  float pitchRatio = 1.f;
  float pitchGain = 1.f;
  float freeze = 0.f;
  float smear = 0.f;
  float whisper = 0.f;
  int32_t whisperMode = 0; // 0 "Sizzle", 1 "Fennows"
  float resonance = 0.5f;

protected:
  static constexpr float kHoldCeiling = 0.9999f; // the most a held magnitude keeps per hop
  static constexpr float kWhisperFloor = 0.01f;  // whisper amounts up to this add no noise
  static constexpr float kWetGain = 1.5f;
  static constexpr float kFreezeLift = 0.2f; // the wet gain grows by this times Freeze
  // Overlap-add gain: Hann windows at a 1/8 hop sum to 4, the unnormalised
  // inverse adds N, and 1.5 / N brings the wet path back near unity.
  static constexpr float kOlaGain = 1.5f / static_cast<float>(kFftSize);

  // What a held magnitude keeps from one hop to the next.
  float Hold() const noexcept { return std::min(kHoldCeiling, (1.0f - decay) * freeze + decay); }
  bool WhisperOn() const noexcept { return whisper > kWhisperFloor; }
};

} // namespace murkwisp::engine
