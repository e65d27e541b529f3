// The localisation preview: one button per language, and every term in the chosen one. Choosing a language
// switches the game's language live; leaving the page switches it back.
#include "base/debug_utility.h"
#include "debug/debug_canvas_view.h"
#include "debug/localization_preview_data.h"
#include "debug/pages/debug_pages.h"
#include "engine/scene/node.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DebugLocalizationPreviewPage";
// Stands in a row where the chosen language has no translation for the key.
constexpr char kMissing[] = "[MISSING TRANSLATION]";

// The sizes are those of a 1080-wide canvas, read at half that on a phone.
constexpr float kTitleSize = 34;
constexpr float kLanguageSize = 28;
constexpr float kKeySize = 24;
constexpr float kValueSize = 32;

// Stretches a node along its parent's top edge. Offsets count upwards, so top is negative below
// the edge, and horizontal_size_delta is added to the parent's width. A left of 10 with a delta of
// -20 leaves 10 free on both sides.
void SetTopRect(Node& node, float left, float top, float horizontal_size_delta, float height) {
  node.SetAnchors({0, 1}, {1, 1});
  node.SetPivot({0.5f, 1});
  node.SetOffsets({left, top - height}, {left + horizontal_size_delta, top});
}

// Rich text is off so that tags inside a term show as written, and the label takes no raycasts, so
// a press on a button's caption reaches the button. Callers change wrapping and fitting afterwards
// on the label returned.
Label& CreateText(const std::string& name, Node& parent, const std::string& value, float size,
                  TextAlign align) {
  Node& node = parent.CreateChild(name);
  Label& label = node.AddComponent<Label>();
  label.font = Font::Body;
  label.fontSize = size;
  label.align = align;
  label.verticalAlign = TextVerticalAlign::Top;
  label.wrap = true;
  label.bestFit = false;
  label.richText = false;
  label.color = Color{1, 1, 1, 1};
  label.raycastTarget = false;
  label.SetText(value);
  return label;
}

// A clipped area that scrolls one way; answers its content.
Node& CreateScrollArea(const std::string& name, Node& parent, bool horizontal) {
  Node& area = parent.CreateChild(name);
  Image& shade = area.AddComponent<Image>();
  shade.color = Color{0, 0, 0, 0.25f};
  area.AddComponent<RectMask>();
  Node& content = area.CreateChild("Content");
  ScrollView& scroll = area.AddComponent<ScrollView>();
  scroll.horizontal = horizontal;
  scroll.vertical = !horizontal;
  scroll.movement = ScrollMovement::Clamped;
  // The area is its own viewport and the content is its child, which is why CreatePanel places the
  // area through the content's Parent().
  scroll.viewport = &area;
  scroll.content = &content;
  LineLayoutGroup* layout = nullptr;
  // The content is pinned to the edge where scrolling starts and stretched across the other axis.
  // Its size along the scroll axis starts at 0 and is left to the fitter below.
  if (horizontal) {
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetOffsets({0, 0}, {0, 0});
    layout = &content.AddComponent<HorizontalLayoutGroup>();
  } else {
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    layout = &content.AddComponent<VerticalLayoutGroup>();
    layout->expandWidth = true;
  }
  layout->padding = {8, 6, 8, 6};
  layout->spacing = 6;
  layout->alignment = horizontal ? Alignment::Left : Alignment::Top;
  // The group sets its children's sizes, so the LayoutElement on each button and row decides how
  // large it becomes.
  layout->controlWidth = true;
  layout->controlHeight = true;
  // Only the scroll axis is fitted to the children; fitting the other one too would work against
  // the stretched anchors.
  ContentSizeFitter& fitter = content.AddComponent<ContentSizeFitter>();
  (horizontal ? fitter.horizontal : fitter.vertical) = FitMode::Preferred;
  return content;
}

}  // namespace

// Both early returns come before the original language is stored, so ClearExtraItems then has no
// language to restore.
void DebugUILogic::DebugLocalizationPreviewPage::CreateExtraItemsBeforeMethods(DebugUICanvasView& view) {
  m_View = &view;
  const std::optional<DebugLanguageSource> source = DebugLanguageSource::Game();
  if (!source) return DebugUtility::LogWarning(kTag, "未找到多语言源，无法生成预览。");
  const std::vector<DebugLocalizationLanguage> languages =
      DebugLocalizationPreviewData::GetEnabledLanguages(&*source);
  if (languages.empty()) return DebugUtility::LogWarning(kTag, "多语言源中没有可用语言。");
  m_Languages.clear();
  for (const DebugLocalizationLanguage& language : languages) m_Languages.push_back(language.Code);
  // This must be read before SelectLanguage runs below, as that call changes the live language and
  // the way back would be lost.
  m_OriginalLanguageCode = Localization::CurrentLanguage();
  view.SetMethodContentLogListMode(true);
  view.SetMethodContentLayoutHeight(PanelHeight);
  CreatePanel();
  // Without a content node CreatePanel builds nothing and this pointer stays null; the buttons are
  // then skipped.
  if (m_LanguageContent) {
    // The buttons hold the page weakly, so a click that comes after the page is gone does nothing.
    // The pointer is of the base type, hence the cast back before the call.
    const std::weak_ptr<DebugPageBase> weak = weak_from_this();
    for (const DebugLocalizationLanguage& language : languages) {
      // The node is named by the language code, and SelectLanguage finds the button to highlight
      // by that name.
      Node& node = m_LanguageContent->CreateChild(language.Code);
      Image& image = node.AddComponent<Image>();
      image.color = Color{0.2f, 0.27f, 0.38f, 1};
      Button& button = node.AddComponent<Button>();
      button.onClick.Connect(&button, [weak, code = language.Code] {
        if (const auto self =
                std::static_pointer_cast<DebugUILogic::DebugLocalizationPreviewPage>(weak.lock()))
          self->SelectLanguage(code);
      });
      LayoutElement& element = node.AddComponent<LayoutElement>();
      // With the minimum equal to the preferred size, buttons are not squeezed when there are
      // many; the strip grows and scrolls. Five of them take 5 * 210 + 4 * 6 = 1074 before
      // padding.
      element.preferredSize = {210, 96};
      element.minSize = {210, 96};
      Label& label = CreateText("Text", node, language.Label, kLanguageSize, TextAlign::Center);
      label.verticalAlign = TextVerticalAlign::Middle;
      label.bestFit = true;
      label.minFontSize = 18;
      label.GetNode().SetAnchors({0, 0}, {1, 1});
      label.GetNode().SetOffsets({8, 4}, {-8, -4});
    }
  }
  const std::string& current = Localization::CurrentLanguage();
  // A current language that is not among the enabled ones falls back to the first. front() is
  // valid because an empty list has already returned above.
  SelectLanguage(std::ranges::find(m_Languages, current) != m_Languages.end() ? current
                                                                              : m_Languages.front());
}

// Stacks the title, the language strip and the list of terms inside one root, so that destroying
// the root removes them all.
void DebugUILogic::DebugLocalizationPreviewPage::CreatePanel() {
  Node* content = m_View ? m_View->GetMethodContentTransform() : nullptr;
  if (!content) return;
  Node& root = content->CreateChild("LocalizationPreview");
  root.SetAnchors({0, 1}, {1, 1});
  root.SetPivot({0.5f, 1});
  root.SetAnchoredPosition({0, 0});
  root.SetSizeDelta({0, PanelHeight});
  m_Root = &root;
  Label& title =
      CreateText("Title", root, "Localization Preview - Select Language", kTitleSize, TextAlign::Left);
  title.wrap = false;
  title.bestFit = true;
  title.minFontSize = 20;
  // The title ends 44 below its top and the strip starts at 60, so the two stay apart while
  // PanelPadding is at most 16.
  SetTopRect(title.GetNode(), PanelPadding, -PanelPadding, -2 * PanelPadding, 44);
  m_LanguageContent = &CreateScrollArea("LanguageScroll", root, true);
  SetTopRect(*m_LanguageContent->Parent(), PanelPadding, -60, -2 * PanelPadding, LanguageScrollHeight);
  m_TextContent = &CreateScrollArea("TextScroll", root, false);
  Node& text_area = *m_TextContent->Parent();
  text_area.SetAnchors({0, 0}, {1, 1});
  text_area.SetPivot({0.5f, 0.5f});
  // The list begins below the strip's start at 60, its height and a gap of 8; a strip 100 high
  // would put it 168 down. It fills what is left of the panel.
  text_area.SetOffsets({PanelPadding, PanelPadding}, {-PanelPadding, -(60 + LanguageScrollHeight + 8)});
}

void DebugUILogic::DebugLocalizationPreviewPage::SelectLanguage(const std::string& language_code) {
  if (language_code.empty()) return;
  // Stored before the rows are built, since CreateRow looks up its translation by this member.
  m_SelectedLanguageCode = language_code;
  Localization::SetLanguage(language_code);
  // The old rows go first; otherwise the new language's rows would be added below them.
  ClearRows();
  const std::optional<DebugLanguageSource> source = DebugLanguageSource::Game();
  if (source) {
    for (const std::string& key : source->Keys) {
      if (!key.empty()) CreateRow(key, *source);
    }
  }
  // Every button is recoloured, not just the chosen one, which also removes the highlight from the
  // previous choice.
  if (m_LanguageContent) {
    for (Node& button : m_LanguageContent->Children()) {
      if (Image* image = button.GetComponent<Image>()) {
        image->color =
            button.Name() == language_code ? Color{0.36f, 0.52f, 0.82f, 1} : Color{0.2f, 0.27f, 0.38f, 1};
      }
    }
  }
}

void DebugUILogic::DebugLocalizationPreviewPage::ClearRows() {
  for (const Ref<Node>& row : m_Rows) {
    if (row) row->Destroy();
  }
  // Emptied along with the nodes, so the next call does not destroy the same rows again.
  m_Rows.clear();
}

void DebugUILogic::DebugLocalizationPreviewPage::CreateRow(const std::string& key,
                                                           const DebugLanguageSource& source) {
  if (!m_TextContent) return;
  Node& row = m_TextContent->CreateChild("Row_" + key);
  Image& background = row.AddComponent<Image>();
  background.color = Color{0.08f, 0.1f, 0.14f, 0.95f};
  background.raycastTarget = false;
  Label& key_text = CreateText("Key", row, key, kKeySize, TextAlign::Left);
  key_text.color = Color{0.6f, 0.75f, 1, 1};
  key_text.wrap = false;
  key_text.bestFit = true;
  key_text.minFontSize = 16;
  std::string translation;
  // Only the returned flag chooses between the term and the marker; on failure the text in
  // translation is not used.
  const bool found =
      DebugLocalizationPreviewData::TryGetRawTranslation(&source, key, m_SelectedLanguageCode, translation);
  Label& value = CreateText("Value", row, found ? translation : kMissing, kValueSize, TextAlign::Left);
  if (!found) value.color = Color{1, 0.35f, 0.35f, 1};
  // The row has not been laid out yet, so the wrapped height is measured at a fixed width. That
  // width has to match the space between the row's margins, or long terms would wrap to a
  // different number of lines than the row allows for.
  const float height = value.PreferredSize(PreviewTextWidth).y;
  // Takes a top measured downwards as a negative number and leaves 12 on each side. The key runs
  // from -8 to -38 and the value starts at -42, a gap of 4.
  const auto place = [](Node& node, float top, float height) {
    node.SetAnchors({0, 1}, {1, 1});
    node.SetPivot({0.5f, 1});
    node.SetOffsets({12, top - height}, {-12, top});
  };
  place(key_text.GetNode(), -8, 30);
  place(value.GetNode(), -42, height);
  // The 50 is the 42 above the value and 8 below it. A value 38 high gives a row of 88, while one
  // 15 high would give 65 and is raised to 70.
  const float row_height = std::max(height + 50, 70.f);
  LayoutElement& element = row.AddComponent<LayoutElement>();
  element.preferredSize = {-1, row_height};
  element.minSize = {-1, row_height};
  // Remembered so that ClearRows can remove it at the next choice of language or on leaving.
  m_Rows.push_back(&row);
}

void DebugUILogic::DebugLocalizationPreviewPage::ClearExtraItems() {
  ClearRows();
  if (m_Root) m_Root->Destroy();
  // The saved code is empty if the page never got as far as storing it, and an unchanged language
  // is not set again. This has to come before the code is cleared below.
  if (!m_OriginalLanguageCode.empty() && Localization::CurrentLanguage() != m_OriginalLanguageCode) {
    Localization::SetLanguage(m_OriginalLanguageCode);
  }
  if (m_View) m_View->SetMethodContentLogListMode(false);
  // Resetting everything drops the pointers to nodes destroyed with the root, and a second call
  // then finds no rows, root, language or view to act on.
  m_Languages.clear();
  m_SelectedLanguageCode.clear();
  m_OriginalLanguageCode.clear();
  m_View = {};
  m_Root = {};
  m_LanguageContent = {};
  m_TextContent = {};
}

}  // namespace purlwick
