#include "engine/render/program_binaries.h"

#include <GLES3/gl3.h>

#include <charconv>
#include <chrono>
#include <system_error>
#include <utility>

#include "base/console.h"
#include "base/files.h"
#include "engine/packages/sha256.h"

namespace purlwick {
namespace {

constexpr std::string_view kHeading = "purlwick programs 1\n";
constexpr size_t kDigestLength = 64;
// More than the game's programs will ever take; a larger file is not ours.
constexpr size_t kLargestFile = 16 << 20;
// A launch links its programs in batches moments apart (the built-in ones in two, then the first screen's
// shaders tens of milliseconds later): the file is written once none has come for this long, so that one
// write holds them all, and at most this many batches are gathered so.
constexpr std::chrono::milliseconds kGathering{250};
constexpr int kMostGathered = 4;

std::string DriverString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  std::string value = text ? text : "";
  std::erase(value, '\n');
  return value;
}

// Reads a line ending in a newline from `at` on; nothing when there is none.
std::optional<std::string_view> Line(std::string_view contents, size_t& at) {
  const size_t end = contents.find('\n', at);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = contents.substr(at, end - at);
  at = end + 1;
  return line;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string ProgramBinaries::Encode(std::string_view driver, const Entries& entries) {
  std::string contents(kHeading);
  contents.append(driver).append("\n").append(std::to_string(entries.size())).append("\n");
  for (const auto& [digest, binary] : entries) {
    contents.append(digest)
        .append(" ")
        .append(std::to_string(binary.format))
        .append(" ")
        .append(std::to_string(binary.bytes.size()))
        .append("\n")
        .append(binary.bytes);
  }
  return contents.append(Sha256(contents)).append("\n");
}

std::optional<ProgramBinaries::Entries> ProgramBinaries::Decode(std::string_view contents,
                                                                std::string_view driver) {
  if (contents.size() < kHeading.size() + kDigestLength + 1 || !contents.starts_with(kHeading) ||
      contents.back() != '\n') {
    return std::nullopt;
  }
  const std::string_view body = contents.substr(0, contents.size() - kDigestLength - 1);
  if (Sha256(body) != contents.substr(body.size(), kDigestLength)) return std::nullopt;
  size_t at = kHeading.size();
  if (Line(body, at) != driver) return std::nullopt;
  const auto count_line = Line(body, at);
  const auto count = count_line ? Parse<size_t>(*count_line) : std::nullopt;
  if (!count) return std::nullopt;
  Entries entries;
  for (size_t i = 0; i < *count; ++i) {
    const auto line = Line(body, at);
    if (!line || line->size() < kDigestLength + 4 || (*line)[kDigestLength] != ' ') return std::nullopt;
    const std::string_view rest = line->substr(kDigestLength + 1);
    const size_t space = rest.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto format = Parse<std::uint32_t>(rest.substr(0, space));
    const auto size = Parse<size_t>(rest.substr(space + 1));
    if (!format || !size || *size > body.size() - at) return std::nullopt;
    entries[std::string(line->substr(0, kDigestLength))] = {*format, std::string(body.substr(at, *size))};
    at += *size;
  }
  if (at != body.size()) return std::nullopt;
  return entries;
}

std::string ProgramBinaries::CurrentDriver() {
  return DriverString(GL_VENDOR) + " | " + DriverString(GL_RENDERER) + " | " + DriverString(GL_VERSION);
}

void ProgramBinaries::ReadOnce() {
  if (std::exchange(read_, true)) return;
  // What a launch killed while writing the file left beside it would otherwise stay until the next write,
  // which a launch that compiles nothing never makes.
  if (!file_.empty()) RemoveLeftWrite(file_);
  driver_ = CurrentDriver();
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  // A driver that gives no binaries back has nothing to keep.
  if (formats <= 0) {
    file_.clear();
    return;
  }
  const std::optional<std::string> contents = ReadFile(file_, kLargestFile);
  if (!contents) return;
  if (auto entries = Decode(*contents, driver_)) {
    entries_ = std::move(*entries);
  } else {
    // Written again once the programs are compiled.
    changed_ = true;
  }
}

bool ProgramBinaries::Load(unsigned name, std::string_view sources) {
  const std::lock_guard hold(mutex_);
  ReadOnce();
  const auto found = entries_.find(Sha256(sources));
  if (found == entries_.end()) return false;
  const Binary& binary = found->second;
  glProgramBinary(name, binary.format, binary.bytes.data(), static_cast<GLsizei>(binary.bytes.size()));
  GLint linked = 0;
  glGetProgramiv(name, GL_LINK_STATUS, &linked);
  if (linked) return true;
  // The driver no longer takes it: compiled instead, and kept anew.
  entries_.erase(found);
  changed_ = true;
  return false;
}

void ProgramBinaries::Keep(unsigned name, std::string_view sources) {
  const std::lock_guard hold(mutex_);
  ReadOnce();
  if (file_.empty()) return;
  GLint length = 0;
  glGetProgramiv(name, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  Binary binary{0, std::string(static_cast<size_t>(length), '\0')};
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(name, length, &written, &format, binary.bytes.data());
  if (written <= 0) return;
  binary.bytes.resize(static_cast<size_t>(written));
  binary.format = format;
  entries_[Sha256(sources)] = std::move(binary);
  changed_ = true;
}

ProgramBinaries::~ProgramBinaries() {
  {
    const std::lock_guard hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void ProgramBinaries::Save() {
  const std::lock_guard hold(mutex_);
  if (!std::exchange(changed_, false) || file_.empty()) return;
  unwritten_ = more_ = true;
  if (!writer_.joinable()) writer_ = std::thread([this] { Write(); });
  wake_.notify_all();
}

void ProgramBinaries::Write() {
  std::unique_lock hold(mutex_);
  while (true) {
    wake_.wait(hold, [this] { return stopping_ || unwritten_; });
    if (!unwritten_) return;
    // Exit does not wait for more.
    for (int gathered = 0; gathered < kMostGathered && !stopping_; ++gathered) {
      more_ = false;
      if (!wake_.wait_for(hold, kGathering, [this] { return stopping_ || more_; })) break;
    }
    // Here rather than in Save, so that the loader and the frames do it for no batch, and only once.
    const std::string contents = Encode(driver_, entries_);
    unwritten_ = false;
    hold.unlock();
    try {
      WriteFileAtomically(file_, contents);
    } catch (const std::exception& error) {
      Console::Warning(std::string("Cannot keep the linked programs: ") + error.what());
    }
    hold.lock();
  }
}

}  // namespace purlwick
