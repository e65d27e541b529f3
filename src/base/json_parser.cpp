// The only file that includes the JSON library, whose header is slow to compile.
#include <nlohmann/json.hpp>

#include "base/json.h"

namespace purlwick {
namespace {

// Documents are walked and destroyed recursively, so their depth is bounded here.
constexpr size_t kDeepestNesting = 128;

class Builder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Json root;
  std::string error;

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(int64_t value) override { return Add(value); }
  bool number_unsigned(uint64_t value) override {
    return std::in_range<int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) override { return Add(value); }
  bool string(std::string& value) override { return Add(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool key(std::string& name) override {
    key_ = std::move(name);
    return true;
  }
  bool start_object(size_t) override { return Open(Json::Object()); }
  bool start_array(size_t) override { return Open(Json::Array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::json::exception& cause) override {
    error = cause.what();
    error.erase(0, error.find("] ") + 2);
    return false;
  }

 private:
  Json& Place(Json value) {
    if (open_.empty()) return root = std::move(value);
    Json& parent = *open_.back();
    if (parent.IsArray()) return parent.Append(std::move(value));
    parent.Members().push_back({std::move(key_), std::move(value)});
    return parent.Members().back().value;
  }
  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json container) {
    open_.push_back(&Place(std::move(container)));
    if (open_.size() > kDeepestNesting) error = "nested too deeply";
    return error.empty();
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  std::vector<Json*> open_;
  std::string key_;
};

bool Build(std::string_view text, Builder& builder) {
  return nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                                   /*ignore_comments=*/true);
}

}  // namespace

Json Json::Parse(std::string_view text) {
  Builder builder;
  if (!Build(text, builder)) throw JsonError(builder.error);
  return std::move(builder.root);
}

std::optional<Json> Json::TryParse(std::string_view text) {
  Builder builder;
  if (!Build(text, builder)) return std::nullopt;
  return std::move(builder.root);
}

}  // namespace purlwick
