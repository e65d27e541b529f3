// purlwick-pack: builds the content packages, and previews art and sound.
#include <CLI/CLI.hpp>
#include <iostream>

#include "art/preview.h"
#include "importers.h"
#include "pack.h"
#include "source.h"

namespace {

using namespace purlwick::pack;

// Returns the exit code. Errors go to the error stream, so standard output carries the summary by
// itself.
int RunPack(const PackOptions& options) {
  const PackResult result = Pack(options);
  for (const std::string& error : result.errors) std::cerr << error << '\n';
  std::cout << result.summary;
  return result.errors.empty() ? 0 : 1;
}

// Runs the sound importer alone, without the reference check of a full pack. Sounds that did
// import are written even when errors were reported, but the exit code is then 1.
int WriteSounds(const PackOptions& options, const std::filesystem::path& folder) {
  Build build(options.content, options.cache);
  ImportSounds(build);
  for (const auto& [address, sound] : build.Assets()) {
    // The address loses its folders and its ending, since the bytes are Ogg Vorbis whatever it
    // says: "Audio/tap.mp3" becomes "tap.ogg".
    WriteWhole(folder / std::filesystem::path(address).filename().replace_extension(".ogg"), sound.bytes);
  }
  for (const std::string& error : build.Errors()) std::cerr << error << '\n';
  std::cout << build.Assets().size() << " sounds in " << folder.string() << '\n';
  return build.Errors().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) try {
  // The link leads to the running program, so /b/bin/purlwick-pack gives /b and a cache in
  // /b/pack-cache, whatever the working directory. The default content folder, in contrast, is
  // relative to the working directory.
  const auto build_folder = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
  PackOptions pack{
      .content = "content", .cache = build_folder / "pack-cache", .app_version = PURLWICK_VERSION};
  PreviewOptions preview;

  CLI::App app("Builds Purlwick's content packages. With neither --out nor --publish it only checks.");
  app.add_option("--content", pack.content, "The content sources")->capture_default_str();
  app.add_option("--out", pack.output, "Write the game's built-in content here");
  app.add_option("--publish", pack.publish, "Add this version to the content server rooted here");
  app.add_option("--release", pack.release, "Use these settings in place of release.json");
  // The command line wins over the environment variable, which wins over the default.
  app.add_option("--cache", pack.cache, "Keep intermediate results here")->envname("PURLWICK_PACK_CACHE");
  app.add_option("--app-version", pack.app_version, "The game version the content is for")
      ->capture_default_str();

  CLI::App* preview_command = app.add_subcommand("preview", "Draw SVG files into a labelled contact sheet");
  preview_command->add_option("output", preview.output, "The PNG file to write")->required();
  preview_command->add_option("sources", preview.sources, "SVG files, sheets or folders")->required();
  preview_command->add_option("--match", preview.match, "Only sprites whose name contains this");
  preview_command->add_option("--size", preview.max_side, "Scale larger sprites down to this many pixels")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  std::filesystem::path sounds_folder;
  CLI::App* sounds_command = app.add_subcommand("sounds", "Write every sound as a file, to listen to");
  sounds_command->add_option("folder", sounds_folder, "Where to write them")->required();
  // Returns from main on a wrong option and also on --help. Parsing fills the variables bound
  // above, so the choices that depend on them must come after this line.
  CLI11_PARSE(app, argc, argv);

  if (*sounds_command) return WriteSounds(pack, sounds_folder);
  // Neither subcommand is required; without one the program packs.
  if (!*preview_command) return RunPack(pack);
  const int count = WritePreview(preview);
  std::cout << count << " sprites in " << preview.output.string() << '\n';
  return 0;
} catch (const ContentError& error) {
  std::cerr << error.what() << '\n';
  return 1;
} catch (const std::exception& error) {
  std::cerr << "purlwick-pack: " << error.what() << '\n';
  return 1;
}
