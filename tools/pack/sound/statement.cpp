/*
 * Splits a source text into statements and hands out their options with their ranges checked.
 * ReadStatements sorts words into words, options and tokens; a reader then takes the options it
 * knows and calls RefuseOtherOptions last. Failures carry the place where the statement began.
 */
#include "sound/statement.h"

#include <charconv>
#include <sstream>

#include "base/strings.h"

namespace purlwick::pack {

double Statement::Number(const std::string& number, double low, double high) const {
  double value = 0;
  const char* end = number.data() + number.size();
  const auto result = std::from_chars(number.data(), end, value);
  // The whole text must be a number, so "5x" fails. The negated comparison also refuses NaN, which
  // from_chars can read.
  if (result.ec != std::errc() || result.ptr != end || !(value >= low && value <= high)) {
    std::ostringstream problem;
    problem << '"' << number << "\" is not a number from " << low << " to " << high;
    Fail(problem.str());
  }
  return value;
}

std::optional<std::string> Statement::Take(const std::string& name) {
  const auto option = options.extract(name);
  return option ? std::optional(option.mapped()) : std::nullopt;
}

void Statement::Take(const std::string& name, double& value, double low, double high) {
  // Without the option the value keeps its default, unchecked.
  if (const auto option = Take(name)) value = Number(*option, low, high);
}

void Statement::RefuseOtherOptions() const {
  if (!options.empty()) Fail("there is no option \"" + options.begin()->first + "\" here");
}

std::vector<Statement> ReadStatements(const SourceFile& file) {
  std::vector<Statement> statements;
  int number = 0;
  bool after_colon = false;
  for (const std::string& line : Split(file.Read(), '\n')) {
    ++number;
    bool continues = line.starts_with(' ') && !statements.empty();
    std::istringstream stream(line);
    // A blank or comment line starts nothing, so an indented line below it still continues the
    // earlier statement. The colon's effect also carries over, letting tokens run on.
    for (std::string word; stream >> word && !word.starts_with('#'); continues = true) {
      if (!continues) {
        statements.push_back({.place = file.At(number)});
        after_colon = false;
      }
      Statement& statement = statements.back();
      statement.text += word + ' ';
      if (after_colon) {
        statement.tokens.push_back(word);
        continue;
      }
      after_colon = word.ends_with(':');
      if (after_colon) word.pop_back();
      // The first word is never an option, so a statement has at least one word. A repeated option
      // keeps its last value.
      if (const auto equals = word.find('='); equals != std::string::npos && continues) {
        statement.options[word.substr(0, equals)] = word.substr(equals + 1);
      } else {
        statement.words.push_back(word);
      }
    }
  }
  return statements;
}

}  // namespace purlwick::pack
