/*
 * Turns two written scores into looping lists of tones. A Score holds the tempo, one chord per bar
 * and the melody of each bar; Arrangement creates an empty recipe as long as those bars, and each
 * Add function then walks the same score and appends one layer. The layers share nothing but the
 * recipe and the score, and none reads what another added. Start times and loop length all come
 * from the tempo, so a new bpm moves every layer together.
 */
#include "engine/audio/MusicRecipes.hpp"

#include <array>

namespace engine {
namespace {

// AddBass (beats 0 and 2) and AddArpeggio (eight eighths) are written for four beats, so another
// value here needs changes there too.
constexpr int BeatsPerBar = 4;

struct Chord {
    std::array<float, 3> notes; // MIDI, low to high
    // MIDI root, stored apart because its distance from the chord varies: the story's C has 48
    // under 60, while the puzzle's Am uses 45 for both.
    float bass;
};

struct Note {
    float beat; // from the start of its bar
    // Written length in beats; AddMelody holds the tone for 90% of it.
    float beats;
    float midi;
};

struct Score {
    float bpm;
    // The number of chords sets the loop length. A melody list beyond that number would start at
    // or after the end of the loop.
    std::vector<Chord> bars;
    std::vector<std::vector<Note>> melody; // one list per bar
};

float BeatSeconds(const Score& score)
{
    // At 72 bpm a beat lasts 0.833 s and a bar 3.33 s; at 104 bpm, 0.577 s and 2.31 s.
    return 60.0f / score.bpm;
}

float BarSeconds(const Score& score)
{
    return BeatsPerBar * BeatSeconds(score);
}

// The octave argument is added to MIDI notes, so it counts semitones: 12 raises the pad by one
// octave.
void AddPad(SynthRecipe& recipe, const Score& score, float octave, float gain)
{
    // Each chord is let go 0.1 s before its bar ends, and its 0.8 s release then overlaps the 0.4
    // s attack of the next, so the harmony changes without a hole.
    const float bar = BarSeconds(score);
    for (std::size_t i = 0; i < score.bars.size(); ++i) {
        const float pans[] = {-0.4f, 0.0f, 0.4f};
        for (std::size_t n = 0; n < 3; ++n)
            recipe.tones.push_back({.wave = Wave::Triangle,
                                    .start = bar * static_cast<float>(i),
                                    .hold = bar - 0.1f,
                                    .frequency = MidiToHz(score.bars[i].notes[n] + octave),
                                    .gain = gain,
                                    .pan = pans[n],
                                    .envelope = {0.4f, 1.0f, 0.7f, 0.8f}});
    }
}

// Root on beats one and three.
void AddBass(SynthRecipe& recipe, const Score& score, float beatsHeld, float gain)
{
    const float beat = BeatSeconds(score);
    // The inner b counts beats from 0. With roots two beats apart, beatsHeld below 2 separates
    // them: 1.6 holds for 1.33 s of every 1.67 s at 72 bpm.
    for (std::size_t i = 0; i < score.bars.size(); ++i)
        for (int b : {0, 2})
            recipe.tones.push_back({.start = BarSeconds(score) * static_cast<float>(i) + beat * static_cast<float>(b),
                                    .hold = beat * beatsHeld,
                                    .frequency = MidiToHz(score.bars[i].bass),
                                    .gain = gain,
                                    .overtones = 0.3f,
                                    .envelope = {0.01f, 0.6f, 0.5f, 0.2f}});
}

// Chord tones an octave up, on every eighth note.
void AddArpeggio(SynthRecipe& recipe, const Score& score, Wave wave, float hold, float gain)
{
    // Up and down the triad twice per bar, so C as 60, 64, 67 is played 72, 76, 79, 76 and again.
    // The loop below reads one entry per eighth note, so the table needs eight.
    static constexpr int Pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
    const float eighth = BeatSeconds(score) / 2.0f;
    for (std::size_t i = 0; i < score.bars.size(); ++i)
        for (int e = 0; e < 8; ++e)
            recipe.tones.push_back({.wave = wave,
                                    .start = BarSeconds(score) * static_cast<float>(i) + eighth * static_cast<float>(e),
                                    .hold = hold,
                                    .frequency = MidiToHz(score.bars[i].notes[Pattern[e]] + 12.0f),
                                    .gain = gain,
                                    .pan = e % 2 ? 0.3f : -0.3f,
                                    .overtones = 0.3f,
                                    .envelope = {0.005f, hold * 1.5f, 0.0f, 0.2f}});
}

void AddMelody(SynthRecipe& recipe, const Score& score, Tone voice)
{
    for (std::size_t i = 0; i < score.melody.size(); ++i)
        for (const Note& note : score.melody[i]) {
            // The voice is a template for the sound only; its start, hold and frequency are
            // overwritten for each note.
            Tone tone = voice;
            tone.start = BarSeconds(score) * static_cast<float>(i) + BeatSeconds(score) * note.beat;
            // Starting the release a little early sets off the next note: one beat at 72 bpm is
            // held for 0.75 s of its 0.833 s.
            tone.hold = BeatSeconds(score) * note.beats * 0.9f;
            tone.frequency = MidiToHz(note.midi);
            recipe.tones.push_back(tone);
        }
}

void AddOffBeatTicks(SynthRecipe& recipe, const Score& score, float gain)
{
    const float beat = BeatSeconds(score);
    const int beats = static_cast<int>(score.bars.size()) * BeatsPerBar;
    // Beats are counted through the whole piece, not per bar. The added half puts each tick
    // between two beats, so twelve bars get 48 ticks, the last at beat 47.5, inside the loop.
    for (int b = 0; b < beats; ++b)
        recipe.tones.push_back({.wave = Wave::Noise,
                                .start = beat * (static_cast<float>(b) + 0.5f),
                                .hold = 0.01f,
                                .frequency = 7000.0f,
                                .gain = gain,
                                .pan = 0.2f,
                                .envelope = {0.001f, 0.04f, 0.0f, 0.03f}});
}

SynthRecipe Arrangement(const Score& score)
{
    // Exactly the sum of the bars, so the repeat falls on a beat: eight bars at 72 bpm make 26.67
    // s.
    return {.tones = {}, .loopLength = BarSeconds(score) * static_cast<float>(score.bars.size())};
}

} // namespace

SynthRecipe StoryMusicRecipe()
{
    const Chord C{{60, 64, 67}, 48}, Am{{57, 60, 64}, 45}, F{{53, 57, 60}, 41}, G{{55, 59, 62}, 43};
    // Eight chords and eight melody lists, matched by position. The last bar rests on G with the
    // melody on 71, which leads back to the opening C.
    const Score score{72.0f,
                      {C, Am, F, G, Am, F, C, G},
                      {
                          {{0, 1.5f, 76}, {1.5f, 0.5f, 79}, {2, 1, 81}, {3, 1, 79}},
                          {{0, 2, 76}, {2, 1, 74}, {3, 1, 72}},
                          {{0, 1, 69}, {1, 1, 72}, {2, 1.5f, 74}, {3.5f, 0.5f, 72}},
                          {{0, 3, 74}},
                          {{0, 1.5f, 76}, {1.5f, 0.5f, 79}, {2, 1, 81}, {3, 1, 84}},
                          {{0, 2, 81}, {2, 1, 79}, {3, 1, 76}},
                          {{0, 1, 79}, {1, 1, 76}, {2, 1, 74}, {3, 1, 72}},
                          {{0, 2, 74}, {2, 2, 71}},
                      }};
    SynthRecipe recipe = Arrangement(score);
    recipe.reverb = 0.45f;
    // The pad stays at the written pitch, leaving the octave above it to the arpeggio.
    AddPad(recipe, score, 0.0f, 0.12f);
    AddBass(recipe, score, 1.6f, 0.35f);
    AddArpeggio(recipe, score, Wave::Sine, 0.25f, 0.08f);
    AddMelody(recipe, score, {.gain = 0.3f, .overtones = 0.35f, .vibrato = 0.15f, .envelope = {0.03f, 0.4f, 0.5f, 0.25f}});
    return recipe;
}

SynthRecipe PuzzleMusicRecipe()
{
    const Chord G{{55, 59, 62}, 43}, D{{50, 54, 57}, 38}, Em{{52, 55, 59}, 40}, C{{48, 52, 55}, 36}, Am{{45, 48, 52}, 45};
    // Shared by bars one and five, which both stand on G; a change here alters both.
    const std::vector<Note> opening{{0, 0.5f, 71}, {0.5f, 0.5f, 74}, {1, 1, 79}, {2, 0.5f, 74}, {2.5f, 0.5f, 71}, {3, 1, 74}};
    const Score score{104.0f,
                      {G, D, Em, C, G, D, C, D, Em, C, Am, D},
                      {
                          opening,
                          {{0, 0.5f, 69}, {0.5f, 0.5f, 74}, {1, 1, 81}, {2, 1, 74}, {3, 1, 69}},
                          {{0, 0.5f, 71}, {0.5f, 0.5f, 76}, {1, 1, 79}, {2, 1, 83}, {3, 1, 81}},
                          {{0, 1.5f, 79}, {1.5f, 0.5f, 76}, {2, 2, 74}},
                          opening,
                          {{0, 0.5f, 74}, {0.5f, 0.5f, 78}, {1, 1, 81}, {2, 1, 78}, {3, 1, 74}},
                          {{0, 0.5f, 76}, {0.5f, 0.5f, 79}, {1, 1, 84}, {2, 0.5f, 83}, {2.5f, 0.5f, 81}, {3, 1, 79}},
                          {{0, 2, 81}, {2, 1, 78}, {3, 1, 74}},
                          {{0, 1, 79}, {1, 1, 83}, {2, 1, 81}, {3, 1, 79}},
                          {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 76}},
                          {{0, 1, 72}, {1, 1, 76}, {2, 1, 81}, {3, 1, 79}},
                          {{0, 2, 78}, {2, 0.5f, 81}, {2.5f, 0.5f, 78}, {3, 1, 74}},
                      }};
    SynthRecipe recipe = Arrangement(score);
    recipe.reverb = 0.3f;
    // These chords are written lower than the story's, from 45 to 62, so the pad goes up an octave
    // and shares the arpeggio's range at half the story's gain.
    AddPad(recipe, score, 12.0f, 0.06f);
    // Held for 0.6 of a beat, about 0.35 s, the bass is short and leaves room between its notes,
    // unlike the story's long ones.
    AddBass(recipe, score, 0.6f, 0.35f);
    AddArpeggio(recipe, score, Wave::Triangle, 0.12f, 0.09f);
    AddOffBeatTicks(recipe, score, 0.05f);
    AddMelody(recipe, score, {.wave = Wave::Triangle, .gain = 0.3f, .overtones = 0.3f, .envelope = {0.01f, 0.35f, 0.35f, 0.15f}});
    return recipe;
}

} // namespace engine
