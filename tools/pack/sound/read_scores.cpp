/*
 * Turns the statements of a score source into scores whose notes are timed in seconds. ReadScores
 * starts a ScoreReader at each line that opens with a role and feeds it the lines that follow, so
 * step length, phrases and chords last for one sound only. Order matters within a sound: a phrase
 * must stand above its use, and chords above the parts, because parts repeat over the chords and
 * take keys from them.
 */
#include <algorithm>
#include <cmath>
#include <random>

#include "base/strings.h"
#include "sound/harmony.h"
#include "sound/score.h"
#include "sound/statement.h"

namespace purlwick::pack {
namespace {

constexpr Role kRoles[] = {
    {"music", -21, true},   {"loop", -21, true},     {"touch", -20, false},
    {"effect", -16, false}, {"fanfare", -13, false},
};
constexpr double kLongestSeconds = 300;

// Reads the statements of one sound. Time is counted in steps, one to a token.
class ScoreReader {
 public:
  // RoleOf must have accepted the heading beforehand, since its result is dereferenced here.
  ScoreReader(Statement& heading, const Voices& voices) : voices_(voices) {
    if (heading.words.size() != 2) heading.Fail("expected a role and a file name");
    score_ = {
        .name = heading.words[1], .place = heading.place, .role = *RoleOf(heading), .text = heading.text};
    double tempo = 0;
    heading.Take("step", step_, 0.005, 5);
    heading.Take("tempo", tempo, 20, 400);
    heading.Take("bar", bar_, 1, 64);
    heading.Take("swing", swing_, 0, 0.5);
    heading.RefuseOtherOptions();
    // A tempo overrides the step, which becomes half a beat: tempo 120 gives 30 / 120 = 0.25 s.
    if (tempo > 0) step_ = 30 / tempo;
  }

  static const Role* RoleOf(const Statement& line) {
    const auto role = std::ranges::find(kRoles, line.words[0], &Role::name);
    return role == std::end(kRoles) ? nullptr : role;
  }

  void Read(Statement& line) {
    if (line.words.size() != 1 || line.tokens.empty())
      line.Fail("expected a voice, options, \":\" and notes");
    score_.text += line.text;
    if (line.words[0].starts_with('$')) {
      // Expanded when it is defined, so a phrase may use those above it, and redefining one of
      // them later does not alter it.
      phrases_[line.words[0]] = Expand(line);
    } else if (line.words[0] == "chords") {
      ReadChords(line);
    } else {
      ReadPart(line);
    }
    // Must follow the branches above, which take the options they know; a phrase takes none, so it
    // can have none.
    line.RefuseOtherOptions();
    if (score_.length > kLongestSeconds) line.Fail("the sound is too long");
  }

  const Score& Result() const { return score_; }

 private:
  struct Span {
    int first;
    int end;
  };
  struct Manner {
    int lowest = 48;
    double shift = 0;
    double hold = 0.95;
    double fade = 1;
    double strum = 0;
    double at = 0;
  };

  // Drops a fraction, so a bar of 7.5 has 7 steps. The range checked in the constructor keeps it
  // at 1 or more, and other methods divide by it.
  int StepsPerBar() const { return static_cast<int>(bar_); }

  // Swing delays every second step.
  double TimeOf(int step) const { return (step + (step % 2) * swing_) * step_; }

  std::vector<std::string> Expand(const Statement& line) const {
    std::vector<std::string> tokens;
    for (const std::string& token : line.tokens) {
      if (!token.starts_with('$')) {
        tokens.push_back(token);
        continue;
      }
      const auto phrase = phrases_.find(token);
      if (phrase == phrases_.end()) line.Fail("there is no phrase " + token);
      tokens.insert(tokens.end(), phrase->second.begin(), phrase->second.end());
    }
    return tokens;
  }

  // A token is a bar, which chords joined by commas share evenly.
  void ReadChords(const Statement& line) {
    if (!score_.parts.empty()) line.Fail("the chords come before the parts");
    for (const std::string& bar : Expand(line)) {
      const std::vector<std::string> names = Split(bar, ',');
      for (int step = 0; step < StepsPerBar(); ++step) {
        // With 8 steps and two names, steps 0 to 3 give index 0 and steps 4 to 7 give 1. Three
        // names get 3, 3 and 2 steps.
        const auto chord = Chord::Named(names[step * names.size() / StepsPerBar()]);
        if (!chord) line.Fail('"' + bar + "\" is not a chord");
        chords_.push_back(*chord);
      }
    }
    score_.length = static_cast<double>(chords_.size()) * step_;
  }

  std::vector<std::string> StepsOf(const Statement& line) const {
    std::vector<std::string> steps;
    int bar_lines = 0;
    for (const std::string& token : Expand(line)) {
      // A bar line takes no time and is dropped once checked. With 8 steps to a bar, a second bar
      // line after 15 steps fails as bar 2.
      if (token != "|") {
        steps.push_back(token);
      } else if (++bar_lines; steps.size() % StepsPerBar() != 0) {
        line.Fail("bar " + std::to_string(bar_lines) + " is not " + std::to_string(StepsPerBar()) + " steps");
      }
    }
    if (steps.empty()) line.Fail("the part has no notes");
    return steps;
  }

  // Where there are chords, a part repeats to fill its bars.
  std::vector<Span> SpansOf(Statement& line, int steps) const {
    // The bars option is not taken here, so without chords it is refused later as unknown.
    if (chords_.empty()) return {{0, steps}};
    const int bars = static_cast<int>(chords_.size()) / StepsPerBar();
    std::vector<Span> spans;
    for (const std::string& range : Split(line.Take("bars").value_or("1-" + std::to_string(bars)), ',')) {
      const std::vector<std::string> ends = Split(range, '-');
      // A single number is both ends of its range. With 8 steps to a bar, "3-4" becomes steps 16
      // up to but not including 32. Using the first bar as the lower limit of the last refuses a
      // reversed range.
      const int first = static_cast<int>(line.Number(ends.front(), 1, bars));
      const int last = static_cast<int>(line.Number(ends.back(), first, bars));
      const Span span{(first - 1) * StepsPerBar(), last * StepsPerBar()};
      if ((span.end - span.first) % steps != 0) line.Fail("the notes do not fill bars " + range + " evenly");
      spans.push_back(span);
    }
    return spans;
  }

  // Absolute names are tried first, so a name that KeyNamed accepts is never read as a tone of the
  // chord. Letters count from a = 0, while digits are passed on as degrees.
  int Key(const Statement& line, const std::string& name, int step, int lowest) const {
    if (const auto key = KeyNamed(name)) return *key;
    if (name.size() == 1 && !chords_.empty()) {
      if (name[0] >= 'a' && name[0] <= 'h') return chords_[step].Tone(name[0] - 'a', lowest);
      if (name.find_first_of("1358") == 0) return chords_[step].Degree(name[0] - '0', lowest);
    }
    line.Fail('"' + name + "\" is not a note");
  }

  void AddNotes(const Statement& line, std::string token, Span span, const Manner& manner, double strength,
                Part& part) {
    const double accent = token.ends_with('!') ? 1.2 : token.ends_with('?') ? 0.75 : 1;
    if (accent != 1) token.pop_back();
    double start = manner.at + TimeOf(span.first);
    // A plus sign separates notes that start together, or one strum apart; within each, ">"
    // separates the keys of one slide. So "a+c>d" makes two notes, the second sliding from c to d.
    for (const std::string& slide : Split(token, '+')) {
      // The length runs between swung times: with swing 0.2, a one-step note on an even step spans
      // 1.2 steps and on an odd one 0.8, before hold scales it.
      Note note{.start = start,
                .length = (TimeOf(span.end) - TimeOf(span.first)) * manner.hold,
                .velocity = 0.62 * accent * strength};
      // Sounds without chords keep exact times and strengths. With them a note comes up to 8 ms
      // late, and its velocity is scaled by between 0.94 and 1.06.
      if (!chords_.empty()) {
        // A player is never quite on the grid, nor equally strong twice.
        note.start += 0.008 * Chance();
        note.velocity *= 0.94 + 0.12 * Chance();
      }
      for (const std::string& name : Split(slide, '>')) {
        // The chord is the one at the note's first step, even if the note is held into the next
        // chord. The shift comes after the key is chosen, so it can move a note below the lowest
        // key.
        note.keys.push_back(Key(line, name, span.first, manner.lowest) + std::lround(manner.shift));
      }
      if (note.keys.size() > 1 && part.voice->program) line.Fail("only a recipe can slide");
      part.notes.push_back(std::move(note));
      start += manner.strum;
    }
  }

  void ReadPart(Statement& line) {
    const auto voice = voices_.find(line.words[0]);
    if (voice == voices_.end()) line.Fail("there is no voice \"" + line.words[0] + '"');
    score_.text += voice->second.text;
    Part part{.place = line.place, .voice = &voice->second};
    Manner manner;
    line.Take("level", part.level, -60, 0);
    line.Take("pan", part.pan, -1, 1);
    line.Take("shift", manner.shift, -36, 36);
    line.Take("hold", manner.hold, 0.05, 16);
    line.Take("fade", manner.fade, 0.05, 2);
    line.Take("strum", manner.strum, 0, 1);
    line.Take("at", manner.at, 0, 30);
    // The name may itself be a chord tone, in which case the first chord decides.
    if (const auto from = line.Take("from")) manner.lowest = Key(line, *from, 0, 0);

    const std::vector<std::string> steps = StepsOf(line);
    for (const auto [first, end] : SpansOf(line, static_cast<int>(steps.size()))) {
      const auto token_at = [&](int step) { return steps[(step - first) % steps.size()]; };
      for (int step = first, next = first; step < end; step = next) {
        // Each "-" lengthens the token before it, so "a - . b" is a note of two steps, a rest and
        // a note of one. The search wraps round with the repeats but stops at the end of the span.
        for (++next; next < end && token_at(next) == "-";) ++next;
        if (token_at(step) == ".") continue;
        // The fade starts afresh in each span and nears its target only towards the end: fade 0.5
        // over 16 steps gives 0.75 at the ninth.
        const double strength = std::lerp(1, manner.fade, static_cast<double>(step - first) / (end - first));
        AddNotes(line, token_at(step), {step, next}, manner, strength, part);
      }
      score_.length = std::max(score_.length, end * step_);
    }
    score_.parts.push_back(std::move(part));
  }

  double Chance() { return static_cast<double>(random_()) / std::minstd_rand::max(); }

  const Voices& voices_;
  Score score_;
  double step_ = 0.05;
  double bar_ = 8;
  double swing_ = 0;
  std::map<std::string, std::vector<std::string>> phrases_;
  std::vector<Chord> chords_;  // one for each step
  // Default seeding, with one generator to a sound, gives the same variations on each run,
  // whatever other sounds the file has.
  std::minstd_rand random_;
};

}  // namespace

std::vector<Score> ReadScores(const SourceFile& file, const Voices& voices) {
  std::vector<Score> scores;
  std::optional<ScoreReader> reader;
  for (Statement& line : ReadStatements(file)) {
    // Only the first word decides, so a voice that shares its name with a role cannot be played:
    // its line would start a new sound.
    if (ScoreReader::RoleOf(line)) {
      // The result is copied out before emplace destroys the old reader. The last sound has no
      // heading after it and is collected below the loop.
      if (reader) scores.push_back(reader->Result());
      reader.emplace(line, voices);
    } else if (reader) {
      reader->Read(line);
    } else {
      line.Fail("a sound starts with its role and its file name");
    }
  }
  if (reader) scores.push_back(reader->Result());
  return scores;
}

}  // namespace purlwick::pack
