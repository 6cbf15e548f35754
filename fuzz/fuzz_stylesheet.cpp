// A style sheet as a linked sheet gives it, read into a document's style list, then a cascade
// over a few elements so that stored rules are also applied.
#include <cstddef>
#include <cstdint>
#include <string>

#include "html/reading/property_stack.h"
#include "html/reading/style_list.h"
#include "html/reading/style_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TStyleList styles;
  TDefaultStyle defaults;
  defaults.FontName = "Arial";
  styles.Initialize(defaults);
  char ch = '>';
  DoStyle(styles, ch, StringStyleReader(text), size % 2 ? "c:\\disc\\" : "http://host/css/");
  TPropStack stack;
  stack.StartDocument(styles);
  stack.PushNewProp(styles, "ul", "", "", "", "", nullptr);
  stack.PushNewProp(styles, "li", "note", "top", "", "", nullptr);
  TProperties& p = stack.PushNewProp(styles, "p", "x", "", "", "", nullptr);
  TVMarginArray vm;
  p.GetVMarginArray(vm);
  TMarginArray m;
  int autoCount;
  ConvMargArray(vm, 400, 300, 16, 8, p.GetBorderStyle(), autoCount, m);
  PositionRec pos;
  p.GetBackgroundPos(16, 8, pos);
  (void)p.GetLineHeight(16);
  stack.PushNewProp(styles, "a", "x", "", "link", "", nullptr);
  stack.PushNewProp(styles, "b", "", "", "", "", nullptr);
  stack.PopAProp(styles, "li");
  stack.PopAProp(styles, "ul");
  return 0;
}
