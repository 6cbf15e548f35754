// The text of a STYLE attribute, read into one property set and through its getters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "html/reading/properties.h"
#include "html/reading/style_parser.h"

// Parses the whole input as one property string into a fresh set, then runs the margin conversions
// and getters over whatever was stored. The results are thrown away, so what the run can show is a
// crash or an escaping exception.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TProperties set;
  ParsePropertyStr(text, set);
  TVMarginArray vm;
  set.GetVMarginArray(vm);
  TMarginArray m;
  int autoCount;
  bool topAuto, bottomAuto, percent;
  // This and the next three conversions share vm and m.
  ConvMargArray(vm, 400, 300, 16, 8, set.GetBorderStyle(), autoCount, m);
  ConvVertMargins(vm, 300, 16, 8, m, topAuto, bottomAuto);
  ConvMargArrayForCellPadding(vm, 16, 8, m);
  ConvInlineMargArray(vm, 400, 300, 16, 8, m);
  PositionRec pos;
  set.GetBackgroundPos(16, 8, pos);
  (void)set.GetLineHeight(16);
  (void)set.GetTextIndent(percent);
  (void)set.GetZIndex();
  std::string image;
  (void)set.GetBackgroundImage(image);
  (void)set.GetListStyleImage();
  return 0;
}
