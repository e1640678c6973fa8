// The board's small sounds: chips landing and popping, swaps kept or undone, the clock's tick.
#include <array>

#include "content/sound/EffectRecipes.h"

namespace chipfall::recipes {

// A chip settling into its cell: a few struck modes of a small wooden or plastic body, with the
// tick of contact on top.
void ChipHit(VoiceMixer& mix, int variant) {
    static constexpr std::array<Mode, 4> wood = {
        {{1, 1, 0.016f}, {2.61f, 0.45f, 0.008f}, {4.33f, 0.22f, 0.004f}, {6.8f, 0.1f, 0.002f}}};
    static constexpr std::array<Mode, 4> plastic = {
        {{1, 1, 0.012f}, {1.93f, 0.55f, 0.007f}, {3.1f, 0.3f, 0.004f}, {5.2f, 0.15f, 0.0025f}}};
    struct Hit {
        float hz;
        const std::array<Mode, 4>* modes;
        float click;
        float pan;
    };
    static constexpr std::array<Hit, 3> hits = {
        {{620, &wood, 3500, -0.1f}, {540, &wood, 3000, 0.1f}, {760, &plastic, 4200, 0}}};
    const Hit& hit = hits[static_cast<size_t>(variant)];
    Modes(mix, 0, 1, hit.pan, hit.hz, *hit.modes, 0.08f);
    Noise(mix, 0, 0.5f, hit.pan,
          {.filter = NoiseHit::Filter::BandPass,
           .cutoff = hit.click,
           .q = 1,
           .attack = 0.0003f,
           .decay = 0.0025f},
          11 + static_cast<uint32_t>(variant));
}

// A chip bursting: two or three bubbles, each a sine gliding up, after a tiny pop of noise.
void ChipCrush(VoiceMixer& mix, int variant) {
    struct Bubble {
        double at;
        float fromHz, toHz, sweep, decay, gain, pan;
    };
    static constexpr std::array<std::array<Bubble, 3>, 3> bubbles = {{
        {{{0, 480, 1100, 0.05f, 0.045f, 1, -0.1f}, {0.05, 700, 1500, 0.04f, 0.035f, 0.6f, 0.15f}, {}}},
        {{{0, 420, 950, 0.05f, 0.04f, 1, 0},
          {0.04, 600, 1300, 0.045f, 0.035f, 0.7f, -0.2f},
          {0.085, 820, 1750, 0.04f, 0.03f, 0.5f, 0.2f}}},
        {{{0, 560, 1400, 0.035f, 0.04f, 1, 0.05f}, {0.035, 900, 2000, 0.03f, 0.03f, 0.55f, -0.15f}, {}}},
    }};
    for (const Bubble& bubble : bubbles[static_cast<size_t>(variant)]) {
        if (bubble.gain == 0) continue;
        const ChirpTone tone{.fromHz = bubble.fromHz,
                             .toHz = bubble.toHz,
                             .sweep = bubble.sweep,
                             .attack = 0.003f,
                             .decay = bubble.decay};
        mix.Add(bubble.at, tone.Audible(), bubble.gain, bubble.pan,
                [&](std::span<float> out) { RenderChirp(out, tone); });
    }
    const uint32_t seed = 21 + static_cast<uint32_t>(variant);
    Noise(mix, 0, 0.25f, 0,
          {.filter = NoiseHit::Filter::HighPass, .cutoff = 3000, .q = 0.7f, .decay = 0.004f}, seed);
    Noise(mix, 0.01, 0.08f, 0.3f,
          {.filter = NoiseHit::Filter::BandPass, .cutoff = 6500, .q = 1.5f, .attack = 0.004f, .decay = 0.03f},
          seed + 100);
}

// A swap that makes a match: a quick rising pair (or triplet) of bright FM chimes, each with a
// fainter inharmonic glint an octave up.
void SwapSuccess(VoiceMixer& mix, int variant) {
    struct Chime {
        double at;
        float note;
    };
    static constexpr std::array<std::array<Chime, 3>, 3> chimes = {{
        {{{0, 88}, {0.06, 95}, {-1, 0}}},
        {{{0, 86}, {0.05, 91}, {-1, 0}}},
        {{{0, 84}, {0.045, 88}, {0.09, 91}}},
    }};
    const BellTone body{.ratio = 2, .index = 2.0f, .indexDecay = 0.05f, .decay = 0.055f, .attack = 0.001f};
    const BellTone glint{.ratio = 3.5f, .index = 1.0f, .indexDecay = 0.03f, .decay = 0.03f, .attack = 0.001f};
    float pan = -0.25f;
    for (const Chime& chime : chimes[static_cast<size_t>(variant)]) {
        if (chime.at < 0) continue;
        const float hz = MidiToHz(chime.note);
        mix.Add(chime.at, body.Audible(), 1, pan, [&](std::span<float> out) { RenderBell(out, hz, body); });
        mix.Add(chime.at, glint.Audible(), 0.25f, -pan,
                [&](std::span<float> out) { RenderBell(out, 2 * hz, glint); });
        pan = -pan;
    }
}

// A swap undone: two soft low thuds, the second quieter and lower, with a knock of body so a
// phone's small speaker still carries them.
void SwapFailed(VoiceMixer& mix, int variant) {
    static constexpr std::array<float, 3> spacing = {0.13f, 0.15f, 0.11f};
    static constexpr std::array<float, 3> pitch = {1.0f, 0.88f, 1.12f};
    const float scale = pitch[static_cast<size_t>(variant)];
    static constexpr std::array<Mode, 2> knock = {{{1, 1, 0.025f}, {1.55f, 0.5f, 0.015f}}};
    for (int thud = 0; thud < 2; ++thud) {
        const double at = thud * spacing[static_cast<size_t>(variant)];
        const float fall = thud == 0 ? 1.0f : 0.86f;
        const float gain = thud == 0 ? 1.0f : 0.7f;
        const KickTone tone{.startHz = 150 * scale * fall,
                            .endHz = 75 * scale * fall,
                            .sweep = 0.04f,
                            .decay = 0.045f,
                            .click = 0.05f,
                            .drive = 1.2f};
        NoiseSource noise(31 + static_cast<uint32_t>(variant * 2 + thud));
        mix.Add(at, tone.Audible(), gain, 0, [&](std::span<float> out) { RenderKick(out, tone, noise); });
        Modes(mix, at, 0.35f * gain, 0, 210 * scale * fall, knock, 0.05f);
        Noise(mix, at, 0.4f * gain, 0,
              {.filter = NoiseHit::Filter::LowPass,
               .cutoff = 600,
               .q = 0.7f,
               .attack = 0.002f,
               .decay = 0.025f},
              41 + static_cast<uint32_t>(variant * 2 + thud));
    }
}

// The timer running low: a clock's tick (or tock), a small ringing click over a wooden body.
void TimeWarrning(VoiceMixer& mix, int variant) {
    static constexpr std::array<Mode, 2> tick = {{{1, 1, 0.006f}, {2.76f, 0.4f, 0.003f}}};
    static constexpr std::array<Mode, 1> body = {{{1, 1, 0.01f}}};
    const bool tock = variant == 1;
    Modes(mix, 0, 1, 0, tock ? 1500.0f : 2000.0f, tick, 0.02f);
    Modes(mix, 0, 0.3f, 0, tock ? 520.0f : 700.0f, body, 0.03f);
    Noise(mix, 0, 0.6f, 0,
          {.filter = NoiseHit::Filter::BandPass,
           .cutoff = tock ? 3200.0f : 4200.0f,
           .q = 5,
           .attack = 0.0003f,
           .decay = 0.004f},
          51 + static_cast<uint32_t>(variant));
}

}  // namespace chipfall::recipes
