#include "base/record.h"

#include "base/format.h"
#include "base/strings.h"

namespace purlwick {
namespace {

template <class T, size_t N>
std::array<T, N> ReadNumbers(const Json& json, JsonReader& reader) {
  std::array<T, N> numbers{};
  reader.Read(json, numbers);
  return numbers;
}

}  // namespace

bool JsonReader::ReadBool(const Json& json) const {
  if (!options.strictTypes) {
    if (json.IsNumber()) return json.AsDouble() != 0;
    if (json.IsString() && EqualsIgnoreCase(json.AsString(), "true")) return true;
    if (json.IsString() && EqualsIgnoreCase(json.AsString(), "false")) return false;
  }
  return json.AsBool();
}

int64_t JsonReader::ReadInteger(const Json& json, int64_t min, int64_t max) const {
  std::optional<int64_t> value;
  if (!options.strictTypes && json.IsString()) value = ParseInt64(json.AsString());
  if (!options.strictTypes && json.GetKind() == Json::Kind::Fraction) {
    const double number = json.AsDouble();
    if (number == std::floor(number) && std::abs(number) < 0x1p63) value = static_cast<int64_t>(number);
  }
  if (!value) value = json.AsInt64();
  if (*value < min || *value > max) throw JsonError(Format("{0} is out of range", *value));
  return *value;
}

double JsonReader::ReadDouble(const Json& json) const {
  if (!options.strictTypes && json.IsString()) {
    if (const auto value = ParseDouble(json.AsString())) return *value;
  }
  return json.AsDouble();
}

std::string JsonReader::ReadText(const Json& json) const {
  if (Skips(json)) return {};
  if (!options.strictTypes && (json.IsNumber() || json.IsBool())) return json.Dump();
  return json.AsString();
}

void JsonReader::CheckMembers(const Json& object, const std::vector<std::string_view>& names) const {
  for (const JsonMember& member : object.Members()) {
    if (options.rejectUnknown && std::ranges::find(names, member.name) == names.end()) {
      throw JsonError(Format("unknown member \"{0}\" (known: {1})", member.name, JoinText(names, ", ")));
    }
  }
  for (const std::string_view name : names) {
    if (options.requireAll && !object.Find(name)) {
      JsonError error("missing");
      error.Within(name);
      throw error;
    }
  }
}

void JsonReader::ReadNamed(const Json& json, std::string_view name, void* value, Erased read) {
  try {
    read(json, value, *this);
  } catch (JsonError& error) {
    error.Within(name);
    throw;
  }
}

void JsonReader::ReadIndexed(const Json& array, size_t index, void* value, Erased read) {
  ReadNamed(array[index], "[" + std::to_string(index) + "]", value, read);
}

void JsonCodec<std::string>::Read(const Json& json, std::string& value, JsonReader& reader) {
  value = reader.ReadText(json);
}
Json JsonCodec<std::string>::Write(const std::string& value) { return value; }

void JsonCodec<Json>::Read(const Json& json, Json& value, JsonReader&) { value = json; }
Json JsonCodec<Json>::Write(const Json& value) { return value; }

void JsonCodec<Int2>::Read(const Json& json, Int2& value, JsonReader& reader) {
  const auto [x, y] = ReadNumbers<int, 2>(json, reader);
  value = {x, y};
}
Json JsonCodec<Int2>::Write(const Int2& value) { return Json::Array({value.x, value.y}); }

void JsonCodec<Vec2>::Read(const Json& json, Vec2& value, JsonReader& reader) {
  if (json.IsNumber()) {
    value = {json.AsFloat(), json.AsFloat()};
    return;
  }
  const auto [x, y] = ReadNumbers<float, 2>(json, reader);
  value = {x, y};
}
Json JsonCodec<Vec2>::Write(const Vec2& value) { return Json::Array({value.x, value.y}); }

void JsonCodec<Rect>::Read(const Json& json, Rect& value, JsonReader& reader) {
  const auto [x, y, width, height] = ReadNumbers<float, 4>(json, reader);
  value = {x, y, width, height};
}
Json JsonCodec<Rect>::Write(const Rect& value) {
  return Json::Array({value.x, value.y, value.width, value.height});
}

void JsonCodec<Color>::Read(const Json& json, Color& value, JsonReader& reader) {
  if (json.IsString()) {
    const std::optional<Color> color = Color::Parse(json.AsString());
    if (!color) throw JsonError(Format("\"{0}\" is no colour", json.AsString()));
    value = *color;
  } else if (json.Size() == 3) {
    const auto [r, g, b] = ReadNumbers<float, 3>(json, reader);
    value = {r, g, b};
  } else {
    const auto [r, g, b, a] = ReadNumbers<float, 4>(json, reader);
    value = {r, g, b, a};
  }
}
Json JsonCodec<Color>::Write(const Color& value) { return value.ToString(); }

}  // namespace purlwick
