#pragma once
#include "engine/AlignedBuffer.h"
#include "engine/LcgLanes.h"
#include "engine/RealFft.h"
#include "engine/StftControls.h"

#include <cstdint>
#include <limits>

namespace murkwisp::engine {

// The short-time spectral processor behind Murkwisp's sound. Every hop it
// windows the last 4096 input samples of one channel, reshapes each bin
// (held and decaying magnitudes, pitch remapping, phase smearing, resonant
// noise) and overlap-adds the result into that channel's output ring.
//
// One engine serves both channels: channel 1's hop starts from the per-bin
// state and random sequence that channel 0's hop left. That coupling is part
// of the sound and must stay.
//
// The bins are worked four at a time with SSE2, with the engine's own sine,
// cosine, arctangent and exponential and an FFT that has Kiss FFT's bits:
// every decision (hold or release, which bins a shift reads, the random
// draws) is exactly the straightforward loop's, and the values differ from
// it only by the last bits of the transcendental functions. The same code
// runs in every build, with no C library in the hot loop, so every build
// gives the same output.
//
// The control values (StftControls) are written by the block processor
// before every block.
class StftEngine : public StftControls
{
public:
  static constexpr int kNumBins = kFftSize / 2 + 1;
  static constexpr int kHopSize = kFftSize / 8; // the hop the overlap-add gain is made for

  StftEngine();
  StftEngine(const StftEngine&) = delete;
  StftEngine& operator=(const StftEngine&) = delete;

  // False when the FFT or a buffer could not be allocated.
  bool IsValid() const noexcept { return mValid; }

  // Processes one frame. Both rings hold kFftSize samples; `position` is the
  // ring index of the newest input sample. The kFftSize / 8 output samples
  // from `position` on are then complete (the next hop comes after they are
  // read), and none of them lies below the normal float range. Audio thread,
  // allocation-free.
  void ProcessHop(const double* inRing, double* outRing, int position) noexcept;

  // Back to silence: frames, bins and per-bin state cleared. The window,
  // control values and the generator state survive.
  void Reset() noexcept;

  // One step of the engine's linear congruential generator: a value in [0, 1].
  float NextRandom() noexcept;

  uint32_t rngState = 12345;

  // Read-only views for tests and meters.
  const float* Window() const noexcept { return window.get(); }
  const float* HeldMagnitude() const noexcept { return held.get(); }
  const float* Phase() const noexcept { return phase.get(); }
  const float* PreviousMagnitude() const noexcept { return previousMagnitude.get(); }

private:
  // Bins are worked in groups of four from bin 0; arrays are padded to a
  // whole group past bin N/2.
  static constexpr int kStride = kNumBins + 3;
  // Bins 1 .. N/2 - 1 are reshaped: the groups cover 0 .. N/2 - 1 and bin 0
  // is put back afterwards.
  static constexpr int kGroupedBins = kFftSize / 2;
  static constexpr int kMaxDraws = 5; // random draws per bin: smear 1, whisper 3 or 4

  void WindowFrame(const double* inRing, int position) noexcept;
  void OverlapAdd(double* outRing, int position) noexcept;
  void ProcessBins() noexcept;
  void UpdateHold(bool keepPrevious) noexcept;
  void ShapeBins() noexcept;
  void RefreshResonanceTable() noexcept;
  void RefreshSourceTable() noexcept;

  bool mValid = false;
  RealFft fft{kFftSize};
  AlignedBuffer<float> inputFrame;
  AlignedBuffer<float> outputFrame;
  AlignedBuffer<float> binRe;
  AlignedBuffer<float> binIm;
  AlignedBuffer<float> window;
  // Per-bin state kept from hop to hop. `held` and `phase` have a second
  // half of kStride values: the previous hop's, for shifts that read bins
  // above the one being made.
  AlignedBuffer<float> held;
  AlignedBuffer<float> phase;
  AlignedBuffer<float> previousMagnitude;
  AlignedBuffer<float> magnitude; // this hop's, for the smear and the noise

  // Values that depend only on the bin, the resonance or the pitch ratio.
  AlignedBuffer<float> binX;                                      // k / (N/2 + 1)
  AlignedBuffer<float> fennowBumps;                               // the three formant bumps of "Fennows"
  AlignedBuffer<float> resonanceGain;                             // g for `tableResonance`
  float tableResonance = std::numeric_limits<float>::quiet_NaN(); // NaN: nothing cached yet
  // The remap of bin k reads (1 - f) * v[i0] + f * v[i1], with i0 and i1
  // indices into `held` and `phase` (second half for the previous hop's
  // values); bins that read nothing point at the empty bin N/2 with f = 0.
  AlignedBuffer<int32_t> sourceLow;
  AlignedBuffer<int32_t> sourceHigh;
  AlignedBuffer<float> sourceFraction;
  float tableRatio = std::numeric_limits<float>::quiet_NaN();
  bool readsPrevious = false; // some bin reads a bin above it
  bool identityShift = false; // every bin reads itself

  // Lane starts for every number of draws per bin, and the whole hop's jump.
  LcgLanePlan drawPlans[kMaxDraws + 1][kMaxDraws];
  LcgJump hopJump[kMaxDraws + 1];
};

} // namespace murkwisp::engine
