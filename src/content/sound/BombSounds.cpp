// Bombs going off (thump, zap, shimmer) and bombs being made (rising sparkles, richer for the
// rarer bombs).
#include <array>
#include <vector>

#include "content/sound/EffectRecipes.h"

namespace chipfall::recipes {

namespace {

// One partial of a shimmer: a sine gliding up by `rise` with a fast tremolo, swelling in and
// dying away.
void RenderShimmer(std::span<float> out, float hz, float rise, float sweep, float tremoloHz, float attack,
                   float decay) {
    // Both oscillators, the glide and the decay keep their state outside the block loop, so each
    // block continues where the last one stopped. Once `sweep` has passed, the pitch holds at `hz
    // * rise`.
    Phase phase, tremolo;
    Glide pitch(hz, hz * rise, sweep);
    ExpDecay levelFall(1, decay);
    const float tremoloStep = Increment(tremoloHz);
    std::array<float, synthBlock> phases, steps, levels, wobble;
    // Blocks are capped at synthBlock because the scratch arrays and ExpDecay's table of powers
    // hold no more than that; the last block may be shorter.
    for (size_t start = 0; start < out.size(); start += synthBlock) {
        const size_t count = std::min(synthBlock, out.size() - start);
        for (size_t i = 0; i < count; ++i) steps[i] = Increment(pitch.Next());
        phase.Fill(steps.data(), phases.data(), count);
        tremolo.Fill(tremoloStep, wobble.data(), count);
        levelFall.Fill(levels.data(), count);
        float* o = out.data() + start;
        // The tremolo moves the level between 0.2 and 1, so a partial flickers but never drops out
        // between beats.
        for (size_t i = 0; i < count; ++i)
            o[i] = levels[i] * (0.6f + 0.4f * SinCycle(wobble[i])) * SinCycle(phases[i]);
    }
    // At least one frame keeps a zero attack from dividing by zero, and the buffer's size keeps a
    // long attack inside it. The decay is already running under this ramp: with attack 0.06 and
    // decay 0.12 the level at the ramp's end is e^-0.5, about 0.61, not 1.
    const size_t attackFrames = std::min(out.size(), std::max<size_t>(1, SecondsToFrames(attack)));
    for (size_t n = 0; n < attackFrames; ++n)
        out[n] *= static_cast<float>(n) / static_cast<float>(attackFrames);
}

// A run of glassy notes rising one after the other. Each gets an octave chime when `doubled`, and
// a slightly detuned twin on the other side when `wide`.
struct Sparkle {
    // MIDI note numbers, played in the order given.
    std::vector<float> notes;
    // Seconds from the start of one note to the start of the next; tails overlap when it is
    // shorter than a note's ring.
    double spacing;
    bool doubled;
    bool wide;
};

void PlaySparkle(VoiceMixer& mix, const Sparkle& sparkle) {
    const BellTone glass{.ratio = 3.5f, .index = 1.2f, .indexDecay = 0.04f, .decay = 0.05f, .attack = 0.001f};
    const BellTone chime{.ratio = 2, .index = 1.5f, .indexDecay = 0.03f, .decay = 0.04f, .attack = 0.001f};
    for (size_t i = 0; i < sparkle.notes.size(); ++i) {
        const double at = static_cast<double>(i) * sparkle.spacing;
        const float hz = MidiToHz(sparkle.notes[i]);
        // Spreads the run from left towards right. Four notes land at -0.4, -0.2, 0 and 0.2:
        // dividing by the size, not by the last index, stops it short of 0.4 and lets a single
        // note work.
        const float pan = (static_cast<float>(i) / static_cast<float>(sparkle.notes.size()) - 0.5f) * 0.8f;
        BellTone tone = glass;
        // The last note rings slightly longer to close the run; `tone` is a copy so that the
        // others keep the shared decay.
        if (i + 1 == sparkle.notes.size()) tone.decay = 0.06f;
        mix.Add(at, tone.Audible(), 1, pan, [&](std::span<float> out) { RenderBell(out, hz, tone); });
        if (sparkle.doubled) {
            mix.Add(at, chime.Audible(), 0.35f, -pan,
                    [&](std::span<float> out) { RenderBell(out, 2 * hz, chime); });
        }
        if (sparkle.wide) {
            // A factor of 1.004 is about 7 cents, so against a 1000 Hz note the twin's 1004 Hz
            // beats about four times a second, heard as width rather than as a second pitch.
            const float twin = hz * 1.004f;
            // The twin's pan is the mirror of the note's, shifted 0.3 to the left. Over six notes
            // it goes from 0.1 to about -0.57 while the note itself goes from -0.4 to about 0.27.
            mix.Add(at + 0.006, tone.Audible(), 0.7f, -pan - 0.3f,
                    [&](std::span<float> out) { RenderBell(out, twin, tone); });
        }
    }
}

}  // namespace

// A simple bomb: a punchy falling thump, a burst of noise whose brightness closes quickly, a
// crack at the front and a little rubble after it.
void BombCrush(VoiceMixer& mix, int variant) {
    static constexpr std::array<KickTone, 3> thumps = {{
        {.startHz = 170, .endHz = 42, .sweep = 0.12f, .decay = 0.11f, .click = 0.6f, .drive = 2.5f},
        {.startHz = 150, .endHz = 38, .sweep = 0.14f, .decay = 0.12f, .click = 0.7f, .drive = 2.8f},
        {.startHz = 190, .endHz = 48, .sweep = 0.10f, .decay = 0.10f, .click = 0.5f, .drive = 2.2f},
    }};
    // Each variant uses ten seeds in a row: the thump, two sides, the crack, the scatter and five
    // bits of rubble. Variant 0 takes 61 to 70, so a sixth bit would reuse variant 1's first seed.
    const uint32_t seed = 61 + 10 * static_cast<uint32_t>(variant);
    NoiseSource thumpNoise(seed);
    // `variant` indexes the table unchecked, so it must be 0, 1 or 2, as in the other recipes
    // here.
    const KickTone& thump = thumps[static_cast<size_t>(variant)];
    mix.Add(0, thump.Audible(), 1, 0, [&](std::span<float> out) { RenderKick(out, thump, thumpNoise); });
    const float decay = 0.085f + 0.01f * static_cast<float>(variant % 2);
    // The sides need different seeds: the same noise on both would merge into one burst in the
    // middle instead of sounding wide.
    for (int side = 0; side < 2; ++side) {
        Noise(mix, 0, 0.7f, side == 0 ? -0.5f : 0.5f,
              {.filter = NoiseHit::Filter::LowPass,
               .cutoff = 7000,
               .cutoffEnd = 250,
               .q = 0.8f,
               .attack = 0.002f,
               .decay = decay},
              seed + 1 + static_cast<uint32_t>(side));
    }
    Noise(mix, 0, 0.45f, 0,
          {.filter = NoiseHit::Filter::HighPass, .cutoff = 2500, .q = 0.7f, .decay = 0.008f}, seed + 3);
    // The rubble's times, tones, levels and places come from a fixed seed, so a variant comes out
    // the same on every render. Adding or reordering draws changes all the bits after them.
    NoiseSource scatter(seed + 4);
    for (int bit = 0; bit < 5; ++bit) {
        const double at = scatter.Uniform(0.03f, 0.3f);
        // Braced initialisers are evaluated left to right, so the cutoff is drawn before the decay
        // with any compiler.
        const NoiseHit hit{.filter = NoiseHit::Filter::BandPass,
                           .cutoff = scatter.Uniform(1500, 4000),
                           .q = 2,
                           .attack = 0.0005f,
                           .decay = scatter.Uniform(0.006f, 0.012f)};
        // Drawn one statement at a time: the order of a call's arguments is the compiler's choice.
        const float gain = scatter.Uniform(0.08f, 0.18f);
        const float pan = scatter.Uniform(-0.7f, 0.7f);
        Noise(mix, at, gain, pan, hit, seed + 5 + static_cast<uint32_t>(bit));
    }
    // The echo works on the finished mix, so it has to stay last; a voice added after it would be
    // dry.
    AddEcho(mix.Output(),
            {.delaySeconds = 0.045f, .feedback = 0.25f, .crossFeed = 0.5f, .damping = 2500, .wet = 0.2f},
            false);
}

// A cross bomb: an electric zap falling through the octaves, and a whoosh for each arm of the
// cross, one sweeping on the left and one, a moment later, on the right.
void CrossBombCrush(VoiceMixer& mix, int variant) {
    static constexpr std::array<ChirpTone, 3> zaps = {{
        {.wave = ChirpTone::Wave::Square,
         .fromHz = 2200,
         .toHz = 180,
         .sweep = 0.16f,
         .attack = 0.001f,
         .decay = 0.09f},
        {.wave = ChirpTone::Wave::Square,
         .fromHz = 1800,
         .toHz = 140,
         .sweep = 0.2f,
         .attack = 0.001f,
         .decay = 0.1f},
        {.wave = ChirpTone::Wave::Square,
         .fromHz = 1500,
         .toHz = 120,
         .sweep = 0.12f,
         .attack = 0.001f,
         .decay = 0.08f},
    }};
    ChirpTone zap = zaps[static_cast<size_t>(variant)];
    Chirp(mix, 0, 0.45f, 0, zap);
    // Copied before variant 1 retunes `zap` below, so the sine stays an octave under the table's
    // sweep: 900 to 70 Hz for that variant.
    ChirpTone under = zap;
    under.wave = ChirpTone::Wave::Sine;
    under.fromHz *= 0.5f;
    under.toHz *= 0.5f;
    Chirp(mix, 0, 0.5f, 0, under);
    if (variant == 1) {
        zap.fromHz = 2600;
        zap.toHz = 300;
        zap.sweep = 0.12f;
        Chirp(mix, 0.06, 0.3f, 0.2f, zap);
    }
    const uint32_t seed = 91 + 10 * static_cast<uint32_t>(variant);
    for (int arm = 0; arm < 2; ++arm) {
        // The left arm starts at once, the right one 0.04, 0.05 or 0.06 seconds later depending on
        // the variant.
        const double at = arm * (0.04 + 0.01 * variant);
        Noise(mix, at, 0.8f, arm == 0 ? -0.7f : 0.7f,
              {.filter = NoiseHit::Filter::BandPass,
               .cutoff = arm == 0 ? 500.0f : 700.0f,
               .cutoffEnd = arm == 0 ? 5000.0f : 6000.0f,
               .q = 2.5f,
               .attack = 0.12f,
               .decay = 0.1f},
              seed + static_cast<uint32_t>(arm));
    }
}

// A colour bomb: the chord of the bomb's colour shimmering upwards, partial after partial, over a
// sparkle of high noise and a soft low swell.
void ColorBombCrush(VoiceMixer& mix, int variant) {
    struct Shimmer {
        std::array<float, 6> chord;
        float rise;
        float sweep;
    };
    // Major chords on C, A and F, each spread over two octaves. All partials glide by the same
    // ratio, so the chord stays in tune while it climbs: 1.5 is a fifth, 2 an octave, 1.33 about a
    // fourth.
    static constexpr std::array<Shimmer, 3> shimmers = {{
        {{84, 88, 91, 96, 100, 103}, 1.5f, 0.45f},
        {{81, 85, 88, 93, 97, 100}, 2.0f, 0.5f},
        {{77, 81, 84, 89, 93, 96}, 1.33f, 0.4f},
    }};
    const Shimmer& shimmer = shimmers[static_cast<size_t>(variant)];
    for (size_t i = 0; i < shimmer.chord.size(); ++i) {
        const float k = static_cast<float>(i);
        const float hz = MidiToHz(shimmer.chord[i]);
        // Partials alternate sides and move outwards as they get higher: -0.2, 0.3, -0.4 and so on
        // up to 0.7.
        const float pan = (i % 2 == 0 ? -1.0f : 1.0f) * (0.2f + 0.1f * k);
        const double at = 0.01 * static_cast<double>(i);
        // The length is seven decay times, after which e^-7 leaves under a thousandth, plus 0.1
        // seconds to spare. The 0.12 here must follow the decay passed to RenderShimmer, or tails
        // get cut. Tremolo rates differ per partial so that they don't pulse together.
        mix.Add(at, 0.1 + 7 * 0.12, 1 / (1 + 0.3f * k), pan, [&](std::span<float> out) {
            RenderShimmer(out, hz, shimmer.rise, shimmer.sweep, 14 + 1.7f * k, 0.06f + 0.015f * k, 0.12f);
        });
    }
    const uint32_t seed = 121 + 10 * static_cast<uint32_t>(variant);
    for (int side = 0; side < 2; ++side) {
        Noise(mix, 0.02 * side, 0.35f, side == 0 ? -0.6f : 0.6f,
              {.filter = NoiseHit::Filter::BandPass,
               .cutoff = 3000,
               .cutoffEnd = 10000,
               .q = 3,
               .attack = 0.1f,
               .decay = 0.1f},
              seed + static_cast<uint32_t>(side));
    }
    Chirp(mix, 0, 0.5f, 0, {.fromHz = 220, .toHz = 110, .sweep = 0.3f, .attack = 0.01f, .decay = 0.12f});
    AddEcho(mix.Output(),
            {.delaySeconds = 0.08f, .feedback = 0.3f, .crossFeed = 0.6f, .damping = 5000, .wet = 0.25f},
            false);
}

// The plainest of the three runs: a major triad in single notes, the last starting at 0.1 seconds,
// under a faint hiss.
void CreateBomb(VoiceMixer& mix, int variant) {
    // Vectors that own heap memory can't be constexpr, so the table is a static built on the first
    // call.
    static const std::array<std::vector<float>, 3> runs = {{{84, 88, 91}, {86, 90, 93}, {81, 85, 88}}};
    PlaySparkle(mix, {runs[static_cast<size_t>(variant)], 0.05, false, false});
    Noise(mix, 0, 0.12f, 0,
          {.filter = NoiseHit::Filter::HighPass, .cutoff = 6000, .q = 0.7f, .attack = 0.02f, .decay = 0.06f},
          151 + static_cast<uint32_t>(variant));
}

// The triad gains its upper octave as a fourth note, and each note an octave chime; the closer
// spacing starts the last one at 0.135 seconds.
void CreateCrossBomb(VoiceMixer& mix, int variant) {
    static const std::array<std::vector<float>, 3> runs = {
        {{84, 88, 91, 96}, {86, 90, 93, 98}, {81, 85, 88, 93}}};
    PlaySparkle(mix, {runs[static_cast<size_t>(variant)], 0.045, true, false});
    Noise(mix, 0, 0.15f, 0,
          {.filter = NoiseHit::Filter::BandPass,
           .cutoff = 4000,
           .cutoffEnd = 9000,
           .q = 1.5f,
           .attack = 0.04f,
           .decay = 0.08f},
          161 + static_cast<uint32_t>(variant));
}

// Six notes of a major pentatonic scale up to the octave, each played as three bells, the last
// starting at 0.2 seconds.
void CreateColorBomb(VoiceMixer& mix, int variant) {
    static const std::array<std::vector<float>, 3> runs = {
        {{84, 86, 88, 91, 93, 96}, {86, 88, 90, 93, 95, 98}, {81, 83, 85, 88, 90, 93}}};
    PlaySparkle(mix, {runs[static_cast<size_t>(variant)], 0.04, true, true});
    // The noise swells for 0.15 seconds while its band opens from 2500 to 11000 Hz, so it
    // brightens along with the rising run.
    for (int side = 0; side < 2; ++side) {
        Noise(mix, 0.03 * side, 0.2f, side == 0 ? -0.5f : 0.5f,
              {.filter = NoiseHit::Filter::BandPass,
               .cutoff = 2500,
               .cutoffEnd = 11000,
               .q = 2.5f,
               .attack = 0.15f,
               .decay = 0.1f},
              171 + 10 * static_cast<uint32_t>(variant) + static_cast<uint32_t>(side));
    }
    AddEcho(mix.Output(),
            {.delaySeconds = 0.07f, .feedback = 0.3f, .crossFeed = 0.7f, .damping = 6000, .wet = 0.25f},
            false);
}

}  // namespace chipfall::recipes
