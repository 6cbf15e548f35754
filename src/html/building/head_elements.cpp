/*
 * Turns the attributes of BASE, BGSOUND, META and SCRIPT tags into head fields, a returned record
 * or viewer events. Events may be null: the head is still filled and a script's content is still
 * read past. ReadScriptElement alone moves the scanner.
 */
#include "html/building/head_elements.h"

#include "html/building/document_events.h"
#include "html/reading/attributes.h"
#include "html/reading/scanner.h"
#include "html/reading/wide_strings.h"
#include "platform/codepages.h"

namespace {

std::string TextOf(const TAttributeList& attributes, Symb sym) {
  const TAttribute* a = attributes.Find(sym);
  return a ? a->Text : std::string();
}

}  // namespace

void ReadBaseElement(const TAttributeList& attributes, TPageHead& head, TDocumentEvents* events) {
  if (const TAttribute* href = attributes.Find(HrefSy)) {
    head.Base = href->Text;
    if (events) events->OnBase(head.Base);
  }
  if (const TAttribute* target = attributes.Find(TargetSy)) head.BaseTarget = target->Text;
}

void ReadBgSoundElement(const TAttributeList& attributes, TDocumentEvents* events) {
  const TAttribute* src = attributes.Find(SrcSy);
  if (!src || !events) return;
  const TAttribute* loop = attributes.Find(LoopSy);
  events->OnSoundRequest(src->Text, loop ? loop->Value : 1);
}

TMetaElement ReadMetaElement(const TAttributeList& attributes) {
  TMetaElement meta;
  // Left unset when the attribute is absent, which TextOf could not tell from an empty one; the
  // frame reader relies on the difference.
  if (const TAttribute* equiv = attributes.Find(HttpEqSy)) meta.HttpEquiv = equiv->Text;
  meta.Name = TextOf(attributes, NameSy);
  meta.Content = TextOf(attributes, ContentSy);
  meta.CharSet = TextOf(attributes, CharSetSy);
  return meta;
}

void ReadScriptElement(THtmlScanner& scanner, TDocumentEvents* events) {
  // Copied before ReadScriptContent moves the scanner on from this tag.
  const std::string name = TextOf(scanner.TagAttributes, NameSy);
  const std::string language = TextOf(scanner.TagAttributes, LanguageSy);
  const std::string script =
      scanner.ReadScriptContent(events ? THtmlScanner::ScriptHandling::Keep : THtmlScanner::ScriptHandling::Drop);
  if (events) events->OnScript(name, language, script);
}

void TPageHead::SetTitle(const std::u16string& text) {
  // Characters the system code page lacks can be lost here; the UTF-8 copy keeps them.
  Title = WideStringToMultibyte(CP_ACP, text);
  TitleText = Utf16ToUtf8(text);
}
