// Scores and recipes become sound files. Whatever a name ends in, its bytes are Ogg Vorbis: the game
// goes by the bytes, and MP3 pads both ends of a sound, which delays an effect and breaks a loop.
#include <algorithm>
#include <iterator>

#include "importers.h"
#include "sound/instruments.h"
#include "sound/mixdown.h"

namespace purlwick::pack {

void ImportSounds(Build& build) {
  const std::vector<SourceFile> files = build.Files("sounds");
  const auto holds_voices = [](const SourceFile& file) { return file.name.ends_with(".voices"); };
  Voices voices;
  std::vector<Score> scores;
  try {
    for (const SourceFile& file : files) {
      if (holds_voices(file)) ReadVoices(file, voices);
    }
    for (const SourceFile& file : files) {
      if (holds_voices(file)) continue;
      if (!file.name.ends_with(".score")) throw ContentError(file.At(), "expected a .score or .voices file");
      std::ranges::move(ReadScores(file, voices), std::back_inserter(scores));
    }
  } catch (const ContentError& error) {
    return build.Report(error);
  }

  // Longest first, so that no core is left to do a piece of music alone at the end.
  std::ranges::sort(scores, std::greater(), &Score::length);
  const std::string tools = std::string(CodeFingerprint("sound")) + BankVersion();
  build.ForEach(scores, [&](const Score& score) {
    std::string bytes = build.Cached(tools + score.text, [&] { return EncodeVorbis(MixDown(score)); });
    build.Add({"Audio/" + score.name, std::move(bytes), score.place});
  });
}

}  // namespace purlwick::pack
