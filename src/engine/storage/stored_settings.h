// Small values kept between runs, by key, in one file of the persistent data folder. Changes live
// in memory until Save, which replaces the file atomically: through the writer of the save files once
// one is plugged in, so that waiting for the disk takes no frame, and in order with the saves.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace purlwick {

class StoredSettings {
 public:
  // A key holds a text or an integer. Reading it as the other kind gives the fallback.
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);

  // Writes the file if anything changed. A failure is logged, and the next Save tries again.
  static void Save();
  // Whether the file could not be read for now (ReadFailure::OutOfReach): the run plays from the fallbacks
  // and what it changes, and Save writes nothing, so that the file is all there once it reads again.
  static bool IsOutOfReach();

  // Forgets unsaved changes, as the end of the process would. Moving the persistent data folder
  // does the same.
  static void Reload();

  // Puts files on the disk off the calling thread, each replaced whole, in the order it is given them.
  class Writer {
   public:
    virtual ~Writer() = default;
    // False when it takes no more writes this run; Save then writes the file itself.
    virtual bool Write(std::filesystem::path file, std::string contents) = 0;
    // Returns once every file handed over is on the disk, or has failed.
    virtual void WaitForWrites() = 0;
  };
  // Where Save sends the file from now on; null to write it on the calling thread again. The file is
  // read only once what was handed over is on the disk.
  static void WriteThrough(Writer* writer);
  // Writes on the calling thread again, unless another writer has been given since.
  static void StopWritingThrough(const Writer& writer);
  // Until a writer is given, Save leaves the file for it rather than writing it on the calling thread: for
  // a start-up that gives one moments later. The writer is handed a save left so at once.
  static void AwaitWriter();
  // The writer's word that a file it was handed was not written: logged, and the next Save tries again.
  // Failures in a row are logged once.
  static void WriteFailed(const std::filesystem::path& file, std::string_view why);
  // The writer's word that a file it was handed is on the disk: the next failure is logged again.
  static void Written(const std::filesystem::path& file);
};

}  // namespace purlwick
