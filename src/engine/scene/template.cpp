/*
 * Turns a JSON document into a template's detached node tree. Overlay first folds includes, child
 * changes and "set" entries into one plain document, which the template keeps so that others can
 * include it. BuildNode then makes nodes and components from it, and the components' fields are
 * read last, when links between nodes can be resolved. A TemplateReader carries the state of one
 * build, so Decode makes a new one each time.
 */
#include "engine/scene/template.h"

#include <cctype>

#include "base/format.h"
#include "base/strings.h"
#include "engine/scene/component_types.h"

namespace purlwick {
namespace {

struct NamedAnchor {
  std::string_view name;
  Vec2 min;
  Vec2 max;
};

constexpr NamedAnchor kAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},       {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},        {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},          {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},       {"stretch", {0, 0}, {1, 1}},
    {"stretch-top", {0, 1}, {1, 1}},        {"stretch-bottom", {0, 0}, {1, 0}},
    {"stretch-left", {0, 0}, {0, 1}},       {"stretch-right", {1, 0}, {1, 1}},
    {"stretch-x", {0, 0.5f}, {1, 0.5f}},    {"stretch-y", {0.5f, 0}, {0.5f, 1}},
};

// A name, one point, or [minX, minY, maxX, maxY].
NamedAnchor ReadAnchor(const Json& json) {
  if (json.IsString()) {
    const auto* anchor = std::ranges::find(kAnchors, json.AsString(), &NamedAnchor::name);
    if (anchor == std::end(kAnchors)) throw JsonError(Format("\"{0}\" is no anchor", json.AsString()));
    return *anchor;
  }
  // A single point serves as both corners, so the node does not stretch.
  if (json.Size() != 4) return {{}, FromJson<Vec2>(json), FromJson<Vec2>(json)};
  // [0, 0.5, 1, 0.5] is the same as "stretch-x".
  const auto [left, bottom, right, top] = FromJson<std::array<float, 4>>(json);
  return {{}, {left, bottom}, {right, top}};
}

// The capital is what tells a component such as "Image" from a placement member such as
// "position".
bool IsComponentName(std::string_view member) { return !member.empty() && std::isupper(member[0]); }

Json* FindChild(Json& node, std::string_view name) {
  Json* children = node.Find("children");
  if (!children) return nullptr;
  // The first match wins. The result points into the array, so it must not be kept while children
  // are appended.
  for (Json& child : children->Items()) {
    if (child["name"] == Json(name)) return &child;
  }
  return nullptr;
}

// By path, or else by name at any depth.
Json* FindDescendant(Json& node, std::string_view path) {
  Json* found = &node;
  for (const std::string& step : Split(path, '/')) found = found ? FindChild(*found, step) : nullptr;
  if (found || !node.Find("children")) return found;
  // The whole path is tried again from each child, depth first, so "Popup/Title" also matches
  // where Popup lies deeper.
  for (Json& child : node.Find("children")->Items()) {
    if ((found = FindDescendant(child, path))) break;
  }
  return found;
}

// Runs one step of reading a node, and says which node it was if that fails.
void Within(std::string_view name, auto step) {
  try {
    step();
  } catch (JsonError& error) {
    // Caught by reference and rethrown, so each enclosing Within works on the same error.
    error.Within(name);
    throw;
  }
}

}  // namespace

class TemplateReader : public AssetReader {
 public:
  using AssetReader::AssetReader;

  void Build(Template& result, const Json& json, std::string_view defaultName) {
    result.source_ = Json::Object();
    Overlay(result.source_, json);
    // Asks the authored document, not the merged one: a template that includes another without
    // naming itself gets the default name, not the included one's.
    if (!json.Find("name")) result.source_.Set("name", defaultName);
    result.root_ = BuildNode(result.source_);
    root_ = result.root_.get();
    // Only now, when every node that a field may link to exists.
    for (const Pending& pending : pending_) {
      // Relative links in the fields start from this node, so it must be set before they are read.
      node_ = &pending.component->GetNode();
      Within(node_->Path() + "." + pending.type->name,
             [&] { pending.type->read(pending.fields, *pending.component, *this); });
    }
  }

  Node& Resolve(std::string_view path) const {
    Node* node = path.starts_with('/') ? root_->Find(path.substr(1)) : node_->Find(path);
    // The fallback for bare names. It comes second, so a direct child wins over a deeper node of
    // the same name.
    if (!node) node = node_->FindDeep(path);
    if (!node) throw JsonError(Format("no node \"{0}\"", path));
    return *node;
  }

 private:
  struct Pending {
    const ComponentType* type;
    Component* component;
    Json fields;
  };

  // Lays an authored node over what is there so far, which an include replaces.
  void Overlay(Json& node, const Json& over) {
    if (over.Find("include")) {
      std::shared_ptr<Template> included;
      ReadMember(over, "include", included);
      // Comes before the loop below, so the members written beside "include" win over the included
      // ones.
      if (included) node = included->source_;
    }
    for (const auto& [member, value] : over.Members()) {
      if (member == "include" || member == "set" || member == "children") continue;
      // Null takes an inherited member away, a whole component included.
      if (value.IsNull()) {
        node.Erase(member);
      } else if (Json* old = node.Find(member)) {
        old->Merge(value);
      } else {
        node.Set(member, value);
      }
    }
    // Done before "set", whose paths can therefore name children added here.
    if (const Json* children = over.Find("children")) OverlayChildren(node, *children);
    if (const Json* changes = over.Find("set")) {
      for (const auto& [path, change] : changes->Members()) {
        Json* target = FindDescendant(node, path);
        if (!target) throw JsonError(Format("\"set\" names no node \"{0}\"", path));
        // The change is overlaid like any node, so it may hold nulls, children, an include or a
        // "set" of its own.
        Within(path, [&] { Overlay(*target, change); });
      }
    }
  }

  // A child with the name of an included one changes it; any other is added.
  void OverlayChildren(Json& node, const Json& children) {
    // Kept apart until the end, so that two new children of the same name both stay instead of the
    // second changing the first.
    Json added = Json::Array();
    for (const Json& child : children.Items()) {
      const std::string name = child["name"].IsString() ? child["name"].AsString() : "";
      Json* existing = FindChild(node, name);
      // A new child is laid over an empty object, which expands its own include too.
      Within(name, [&] { Overlay(existing ? *existing : added.Append(Json::Object()), child); });
    }
    Json& all = node.Find("children") ? *node.Find("children") : node.Set("children", Json::Array());
    for (Json& child : added.Items()) all.Append(std::move(child));
  }

  std::unique_ptr<Node> BuildNode(const Json& json) {
    std::unique_ptr<Node> node = Node::CreateDetached("");
    ReadMember(json, "name", node->name_);
    Within(node->name_, [&] {
      ReadPlacement(json, *node);
      for (const auto& [member, value] : json.Members()) {
        if (IsComponentName(member)) AddComponent(*node, member, value);
      }
      for (size_t i = 0; i < json["children"].Size(); ++i) {
        const Json& child = json["children"][i];
        // Lets an including template drop an inherited child. Others are built complete and then
        // adopted, which gives them their real size: with margins of 10 all round, a child is -20
        // wide while detached and 80 in a parent 100 wide.
        if (child["remove"] != Json(true)) node->Adopt(BuildNode(child));
      }
    });
    return node;
  }

  void ReadPlacement(const Json& json, Node& node) {
    std::vector<std::string_view> known{"name", "active", "layer", "position", "rotation", "scale",
                                        "size", "anchor", "pivot", "margins",  "children", "remove"};
    for (const JsonMember& member : json.Members()) {
      // Any capitalised name passes here; AddComponent refuses the unregistered ones.
      if (IsComponentName(member.name)) known.push_back(member.name);
    }
    CheckMembers(json, known);

    ReadMember(json, "active", node.active_);
    ReadMember(json, "layer", node.layer_);
    // Stored directly, without the setters' updates; the UpdateRect at the end makes up for that.
    // "size" is the size delta, so under stretched anchors it adds to the span.
    ReadMember(json, "position", node.anchored_position_);
    ReadMember(json, "rotation", node.rotation_);
    ReadMember(json, "scale", node.scale_);
    ReadMember(json, "size", node.size_delta_);
    // Read before the margins, which depend on it. Anchor names work here as well: "top-left" is
    // (0, 1).
    if (const Json* pivot = json.Find("pivot")) node.pivot_ = ReadAnchor(*pivot).min;
    if (const Json* anchor = json.Find("anchor")) {
      const NamedAnchor anchors = ReadAnchor(*anchor);
      node.SetAnchors(anchors.min, anchors.max);
    }
    if (std::array<float, 4> margins{}; ReadMember(json, "margins", margins)) {
      const auto [left, top, right, bottom] = margins;
      // Margins alone mean filling the parent. They replace "position" and "size", since
      // SetOffsets writes both.
      if (!json.Find("anchor")) node.SetAnchors({0, 0}, {1, 1});
      node.SetOffsets({left, bottom}, {-right, -top});
    }
    node.UpdateRect();
  }

  void AddComponent(Node& node, const std::string& name, Json fields) {
    const ComponentType* type = ComponentType::Find(name);
    if (!type) throw JsonError(Format("\"{0}\" is no registered component", name));
    Component& component = node.Attach(type->kind->create(), *type->kind);
    bool enabled = true;
    // "enabled" belongs to every component, not to a type's fields, so it is handled here and
    // erased before the rest is queued.
    ReadMember(fields, "enabled", enabled);
    component.SetEnabled(enabled);
    fields.Erase("enabled");
    pending_.push_back({type, &component, std::move(fields)});
  }

  std::vector<Pending> pending_;
  Node* root_ = nullptr;
  Node* node_ = nullptr;
};

std::shared_ptr<Template> Template::Decode(const AssetData& data) {
  auto result = std::make_shared<Template>();
  result->address = data.address;
  TemplateReader(data.source).Build(*result, data.Document(), result->Name());
  return result;
}

Node* ReadNodeLink(const Json& json, JsonReader& reader) {
  // Only a TemplateReader has nodes to search, so other readers are refused even a null link.
  const auto* templateReader = dynamic_cast<TemplateReader*>(&reader);
  if (!templateReader) throw JsonError("only a template can link to a node");
  return json.IsNull() ? nullptr : &templateReader->Resolve(json.AsString());
}

Node& Instantiate(const Node& original, Node* parent) { return Cloner::Clone(original, parent); }

}  // namespace purlwick
