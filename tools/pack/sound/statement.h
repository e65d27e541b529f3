// The lines of a sound source: `word word name=value: token token`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "source.h"

namespace purlwick::pack {

struct Statement {
  Place place;
  std::string text;
  std::vector<std::string> words;
  std::map<std::string, std::string> options;
  std::vector<std::string> tokens;

  [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(place, problem); }
  double Number(const std::string& text, double low, double high) const;

  // An option is taken once, so that those left over are the ones nobody knows.
  std::optional<std::string> Take(const std::string& name);
  void Take(const std::string& name, double& value, double low, double high);
  void RefuseOtherOptions() const;
};

// A word that starts with # begins a comment, and an indented line continues the one above.
std::vector<Statement> ReadStatements(const SourceFile& file);

}  // namespace purlwick::pack
