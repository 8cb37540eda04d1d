/*
 * Describes the game's sound effects as plain data; no samples are made here. Small builders turn
 * a start, a pitch and a hold into one tone with a fixed character, the effect functions place
 * such tones in time, and EffectRecipes collects the results under their clip names. Variants of
 * one effect come from the same function with another pitch argument. No state is kept between
 * calls, and the one random source has a constant seed, so every call returns the same recipes.
 */
#include "engine/audio/EffectRecipes.hpp"

#include <algorithm>

namespace engine {
namespace {

// G major from G4: bright but not shrill even fifteen notes up.
float ScaleNote(int step)
{
    // Semitones above the root for the seven notes of a major scale.
    static constexpr int Degrees[] = {0, 2, 4, 5, 7, 9, 11};
    // Whole sevens of step raise the octave and the remainder picks the degree: step 9 gives 67 +
    // 12 + 4 = 83, and step 14, the highest used, gives 91. A negative step would index before the
    // table.
    return 67.0f + 12.0f * static_cast<float>(step / 7) + static_cast<float>(Degrees[step % 7]);
}

Tone Bell(float start, float midi, float hold, float gain = 1.0f, float pan = 0.0f)
{
    // Sustain is zero, so the note dies away by itself however long it is held. With a hold under
    // the 0.35 s decay, the release takes over while it still sounds.
    return {.wave = Wave::Sine,
            .start = start,
            .hold = hold,
            .frequency = MidiToHz(midi),
            .gain = gain,
            .pan = pan,
            .overtones = 0.6f,
            .envelope = {0.003f, 0.35f, 0.0f, 0.3f}};
}

Tone Pluck(float start, float midi, float hold, float gain = 1.0f, float pan = 0.0f)
{
    // The low sustain of 0.1 suits short notes. Callers that build chords or pads from this
    // replace the whole envelope.
    return {.wave = Wave::Triangle,
            .start = start,
            .hold = hold,
            .frequency = MidiToHz(midi),
            .gain = gain,
            .pan = pan,
            .overtones = 0.3f,
            .envelope = {0.004f, 0.25f, 0.1f, 0.15f}};
}

Tone Glide(Wave wave, float start, float hold, float from, float to, float gain = 1.0f)
{
    // The pitch arrives at its target just as the hold ends. Decay equals hold, so the level falls
    // over the same stretch as the pitch moves.
    return {.wave = wave,
            .start = start,
            .hold = hold,
            .frequency = from,
            .glideTo = to,
            .gain = gain,
            .envelope = {0.003f, hold, 0.3f, 0.05f}};
}

Tone Swish(float start, float hold, float from, float to, float gain = 1.0f, float pan = 0.0f)
{
    // The attack takes 40% of the hold, so the noise swells instead of striking: a hold of 0.35 s
    // rises for 0.14 s. The two frequencies move the centre of the noise band.
    return {.wave = Wave::Noise,
            .start = start,
            .hold = hold,
            .frequency = from,
            .glideTo = to,
            .gain = gain,
            .pan = pan,
            .envelope = {hold * 0.4f, hold, 0.8f, 0.12f}};
}

SynthRecipe LetterSelect(int step)
{
    const float note = ScaleNote(step);
    // The second bell is an octave higher, much quieter and half as long, which only brightens the
    // start of the note.
    return {.tones = {Bell(0.0f, note, 0.12f), Bell(0.0f, note + 12.0f, 0.06f, 0.15f)}, .reverb = 0.2f};
}

SynthRecipe Congratulation(float root)
{
    SynthRecipe recipe{.tones = {}, .reverb = 0.35f};
    // Root, major third, fifth and octave: a root of 72 plays 72, 76, 79, 84 while the pan moves
    // from -0.3 to 0.3.
    const float steps[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        recipe.tones.push_back(
            Bell(0.08f * static_cast<float>(i), root + steps[i], 0.15f, 0.8f, -0.3f + 0.2f * static_cast<float>(i)));
    for (float step : {0.0f, 4.0f, 7.0f}) {
        // The four bells start 0.08 s apart from 0, so 0.32 s is the next step of the same rhythm
        // and the chord lands in time.
        Tone chord = Pluck(0.32f, root + step, 0.6f, 0.45f);
        chord.vibrato = 0.12f;
        chord.envelope = {0.05f, 0.5f, 0.5f, 0.5f};
        recipe.tones.push_back(chord);
    }
    return recipe;
}

SynthRecipe ClickButton(float from)
{
    // A sine dropping one octave in 35 ms gives the body, 1400 to 700 Hz for the first variant; 8
    // ms of noise on top gives the tick.
    return {
        .tones =
            {Glide(Wave::Sine, 0.0f, 0.035f, from, from * 0.5f),
             {.wave = Wave::Noise, .hold = 0.008f, .frequency = 3000.0f, .gain = 0.4f, .envelope = {0.001f, 0.01f, 0.0f, 0.01f}}},
        .reverb = 0.05f};
}

SynthRecipe Coin(float shift)
{
    Tone first = Bell(0.0f, 83.0f + shift, 0.06f, 0.7f);
    // Bell's own release of 0.3 s would blur the two notes. With 0.03 s the first ends at 0.09 s,
    // just after the second starts at 0.07 s.
    first.envelope.release = 0.03f;
    Tone second = Bell(0.07f, 88.0f + shift, 0.25f);
    second.overtones = 0.9f;
    return {.tones = {first, second}, .reverb = 0.15f};
}

SynthRecipe CorrectInput(float root)
{
    return {.tones = {Bell(0.0f, root, 0.08f, 0.8f, -0.2f), Bell(0.07f, root + 4.0f, 0.08f, 0.8f),
                      Bell(0.14f, root + 7.0f, 0.25f, 1.0f, 0.2f)},
            .reverb = 0.2f};
}

SynthRecipe WrongInput(float from)
{
    // Both glides fall, and the second begins below where the first ended: from 300 Hz they run
    // 300 to 225, then 216 to 150. It starts 0.01 s before the first hold ends, so no gap is
    // heard.
    Tone first = Glide(Wave::Triangle, 0.0f, 0.16f, from, from * 0.75f);
    Tone second = Glide(Wave::Triangle, 0.15f, 0.22f, from * 0.72f, from * 0.5f);
    first.envelope = second.envelope = {0.01f, 0.2f, 0.6f, 0.08f};
    return {.tones = {first, second}, .reverb = 0.1f};
}

SynthRecipe ExtraInput()
{
    SynthRecipe recipe{.tones = {Swish(0.0f, 0.25f, 1500.0f, 4000.0f, 0.35f)}, .reverb = 0.25f};
    const float notes[] = {88, 91, 93, 96};
    for (int i = 0; i < 4; ++i)
        recipe.tones.push_back(Bell(0.045f * static_cast<float>(i), notes[i], 0.08f, 0.6f, i % 2 ? 0.3f : -0.3f));
    return recipe;
}

SynthRecipe ItemSelect()
{
    Tone pop = Glide(Wave::Sine, 0.0f, 0.05f, 420.0f, 760.0f);
    pop.envelope = {0.002f, 0.06f, 0.2f, 0.04f};
    return {.tones = {pop, Pluck(0.03f, 79.0f, 0.05f, 0.4f)}, .reverb = 0.1f};
}

SynthRecipe Shuffle()
{
    SynthRecipe recipe{
        .tones = {Swish(0.0f, 0.35f, 350.0f, 2800.0f, 1.0f, -0.5f), Swish(0.08f, 0.3f, 400.0f, 3200.0f, 0.8f, 0.5f)},
        .reverb = 0.1f};
    // Six short ticks, 0.06 s apart and alternating sides, run from 0 to 0.3 s and so stay within
    // the two swishes.
    for (int i = 0; i < 6; ++i)
        recipe.tones.push_back({.wave = Wave::Noise,
                                .start = 0.06f * static_cast<float>(i),
                                .hold = 0.006f,
                                .frequency = 4000.0f,
                                .gain = 0.5f,
                                .pan = i % 2 ? 0.4f : -0.4f,
                                .envelope = {0.001f, 0.02f, 0.0f, 0.02f}});
    return recipe;
}

SynthRecipe SetItemSprite01()
{
    SynthRecipe recipe{.tones = {}, .reverb = 0.35f};
    const float notes[] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
    for (int i = 0; i < 10; ++i)
        recipe.tones.push_back(Bell(0.05f * static_cast<float>(i), notes[i], 0.06f, 0.5f, i % 2 ? 0.5f : -0.5f));
    for (float note : {72.0f, 76.0f, 79.0f}) {
        // The slow attack keeps the pad beneath the bells. It is held until 0.5 s, past the start
        // of the last bell at 0.45 s.
        Tone pad = Pluck(0.0f, note, 0.5f, 0.3f);
        pad.envelope = {0.15f, 0.4f, 0.6f, 0.4f};
        recipe.tones.push_back(pad);
    }
    return recipe;
}

SynthRecipe SetItemSprite02()
{
    SynthRecipe recipe{.tones = {Pluck(0.0f, 79.0f, 0.08f, 0.8f), Swish(0.1f, 0.2f, 2000.0f, 5000.0f, 0.25f)}, .reverb = 0.3f};
    for (float note : {84.0f, 88.0f, 91.0f}) {
        Tone chord = Pluck(0.14f, note, 0.45f, 0.5f);
        chord.envelope = {0.005f, 0.5f, 0.4f, 0.35f};
        recipe.tones.push_back(chord);
        // Each chord note is doubled by a quiet bell at the same moment: the bell adds the strike,
        // the pluck carries the length.
        recipe.tones.push_back(Bell(0.14f, note, 0.2f, 0.3f));
    }
    return recipe;
}

SynthRecipe ClickHint()
{
    // The first bell enters at 0.15 s, before the glide reaches its top at 0.2 s, so the rise runs
    // into the bells.
    Tone rise = Glide(Wave::Sine, 0.0f, 0.2f, 700.0f, 2100.0f, 0.5f);
    rise.envelope = {0.02f, 0.2f, 0.7f, 0.05f};
    return {.tones = {rise, Bell(0.15f, 93.0f, 0.1f, 0.8f, -0.2f), Bell(0.22f, 100.0f, 0.2f, 0.7f, 0.2f)}, .reverb = 0.3f};
}

// Many small claps of a crowd, thickest in the middle, under a soft wash.
SynthRecipe Applaud()
{
    constexpr float Length = 2.4f;
    SynthRecipe recipe{.tones = {Swish(0.0f, Length - 0.5f, 1400.0f, 1200.0f, 0.12f)}, .reverb = 0.2f};
    // Swish would derive an attack of 0.76 s from this long hold; the wash should be up within 0.3
    // s and then stay level.
    recipe.tones[0].envelope = {0.3f, 1.0f, 1.0f, 0.6f};
    SynthRandom random(13);
    for (int i = 0; i < 150; ++i) {
        const float start = random.Between(0.0f, Length);
        // Starts are spread evenly, so the swell comes from loudness, not from the number of
        // claps. The factor climbs over the first 0.3 s and falls over the last 0.8 s: 0.5 at 0.15
        // s, 1 from 0.3 to 1.6 s, 0.5 again at 2.0 s.
        const float crowd = std::min({1.0f, start / 0.3f, (Length - start) / 0.8f});
        // Braced initialisers run in order, so each clap draws start, frequency, gain, pan. Adding
        // or moving a draw changes the claps that follow.
        recipe.tones.push_back({.wave = Wave::Noise,
                                .start = start,
                                .hold = 0.006f,
                                .frequency = random.Between(900.0f, 2200.0f),
                                .gain = crowd * random.Between(0.5f, 1.0f),
                                .pan = random.Between(-0.8f, 0.8f),
                                .envelope = {0.001f, 0.02f, 0.0f, 0.03f}});
    }
    return recipe;
}

SynthRecipe WinGamePlay()
{
    SynthRecipe recipe{
        .tones = {Pluck(0.0f, 67.0f, 0.08f), Pluck(0.1f, 72.0f, 0.08f), Pluck(0.2f, 76.0f, 0.08f), Bell(0.3f, 79.0f, 0.25f)},
        .reverb = 0.3f};
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        Tone chord = Pluck(0.6f, note, 0.7f, 0.45f);
        chord.vibrato = 0.1f;
        chord.envelope = {0.02f, 0.6f, 0.5f, 0.5f};
        recipe.tones.push_back(chord);
    }
    // A sine bass two octaves below the lowest chord note, starting and ending its hold with the
    // chord.
    recipe.tones.push_back(
        {.start = 0.6f, .hold = 0.7f, .frequency = MidiToHz(48.0f), .gain = 0.6f, .envelope = {0.01f, 0.5f, 0.5f, 0.4f}});
    return recipe;
}

SynthRecipe ShowEndPanel()
{
    SynthRecipe recipe{.tones = {Swish(0.0f, 0.3f, 300.0f, 2000.0f, 0.7f)}, .reverb = 0.3f};
    const float notes[] = {77, 81, 84, 88};
    // At only 0.03 s apart the bells sound as one strummed chord. The first comes at 0.25 s,
    // shortly before the swish starts its release.
    for (int i = 0; i < 4; ++i)
        recipe.tones.push_back(
            Bell(0.25f + 0.03f * static_cast<float>(i), notes[i], 0.3f, 0.5f, -0.3f + 0.2f * static_cast<float>(i)));
    return recipe;
}

} // namespace

std::vector<EffectRecipe> EffectRecipes()
{
    EffectRecipe letterSelect{"LetterSelect", {}};
    // The position in the list is what tells the pitches apart, so steps are pushed from low to
    // high: element 0 is note 67, element 14 is note 91.
    for (int step = 0; step < LetterSelectVariants; ++step) letterSelect.variants.push_back(LetterSelect(step));
    return {
        letterSelect,
        {"Congratulation", {Congratulation(72.0f), Congratulation(77.0f)}},
        {"ClickButton", {ClickButton(1400.0f), ClickButton(1250.0f)}},
        {"Coin", {Coin(0.0f), Coin(2.0f), Coin(-1.0f)}},
        {"CorrectInput", {CorrectInput(84.0f), CorrectInput(86.0f)}},
        {"WrongInput", {WrongInput(300.0f), WrongInput(270.0f)}},
        {"ExtraInput", {ExtraInput()}},
        {"ItemSelect", {ItemSelect()}},
        {"Shuffle", {Shuffle()}},
        {"SetItemSprite01", {SetItemSprite01()}},
        {"SetItemSprite02", {SetItemSprite02()}},
        {"ClickHint", {ClickHint()}},
        {"Applaud", {Applaud()}},
        {"WinGamePlay", {WinGamePlay()}},
        {"ShowEndPanel", {ShowEndPanel()}},
    };
}

} // namespace engine
