/*
 * Gathers voices from their lines into the caller's map, which may already hold some. A voice is
 * built either by one bank line or by recipe lines that each add a layer. Options are removed as
 * they are taken, so those of the layer and the reverb must be read before the leftovers are
 * refused.
 */
#include "sound/score.h"
#include "sound/statement.h"

namespace purlwick::pack {
namespace {

Layer ReadLayer(Statement& line) {
  static const std::map<std::string, Layer::Wave> kWaves = {{"sine", Layer::Wave::Sine},
                                                            {"triangle", Layer::Wave::Triangle},
                                                            {"saw", Layer::Wave::Saw},
                                                            {"noise", Layer::Wave::Noise}};
  const auto wave = kWaves.find(line.words[1]);
  if (wave == kWaves.end()) line.Fail("there is no wave \"" + line.words[1] + '"');
  Layer layer{.wave = wave->second};
  line.Take("ratio", layer.ratio, 0.1, 40);
  line.Take("gain", layer.gain, 0, 100);
  // The lower limits of attack, release and bend_time stay above zero because PlayLayer divides by
  // them. A decay cannot be given as 0 either; leaving it out is what makes a held note.
  line.Take("attack", layer.attack, 0.0005, 5);
  line.Take("decay", layer.decay, 0.001, 5);
  line.Take("release", layer.release, 0.002, 5);
  line.Take("bend", layer.bend, -48, 48);
  line.Take("bend_time", layer.bend_time, 0.001, 5);
  line.Take("vibrato", layer.vibrato, 0, 12);
  line.Take("tremolo", layer.tremolo, 0, 1);
  line.Take("rate", layer.rate, 0, 200);
  line.Take("q", layer.q, 0.3, 50);
  line.Take("vowel", layer.vowel, 200, 8000);
  return layer;
}

}  // namespace

void ReadVoices(const SourceFile& file, Voices& voices) {
  for (Statement& line : ReadStatements(file)) {
    if (line.words.size() != 2 || !line.tokens.empty()) line.Fail("expected a name, a kind and options");
    Voice& voice = voices[line.words[0]];
    const bool from_bank = line.words[1] == "bank";
    // A bank voice accepts no second line, not even another bank line.
    if (voice.program || (from_bank && !voice.layers.empty())) line.Fail("only a recipe can have layers");
    if (from_bank) {
      double program = 0;
      line.Take("program", program, 0, 127);
      voice.program = static_cast<int>(program);
    } else {
      voice.layers.push_back(ReadLayer(line));
    }
    // Reverb belongs to the whole voice, so the last line that gives it wins.
    line.Take("reverb", voice.reverb, 0, 1);
    line.RefuseOtherOptions();
    voice.text += line.text;
  }
}

}  // namespace purlwick::pack
