// The default sheet a document starts from: built once for each set of defaults and shared, yet
// each document's own. What a page's style sheet or BODY colours change reaches neither another
// document with the same defaults nor the next one set up.
#include <gtest/gtest.h>

#include <string>

#include "html/reading/style_list.h"

namespace {

using P = PropIndices;

TEST(DefaultSheet, APageChangesOnlyItsOwnDocumentsRules) {
  TDefaultStyle defaults;
  defaults.PointSize = 14;
  TStyleList changed, other;
  changed.Initialize(defaults);
  other.Initialize(defaults);
  const TPropValue pColor = (*other.Find("p"))[P::Color];
  const TPropValue fontSize = (*other.DefProp())[P::FontSize];
  const TPropValue linkColor = (*other.Find("::link"))[P::Color];

  changed.AddModifyProp("p", "color", "red");
  changed.AddModifyProp("default", "font-size", "30pt");
  changed.ModifyLinkColor("link", clGreen);
  EXPECT_NE((*changed.Find("p"))[P::Color], pColor);
  EXPECT_NE((*changed.DefProp())[P::FontSize], fontSize);
  EXPECT_NE((*changed.Find("::link"))[P::Color], linkColor);

  TStyleList next;
  next.Initialize(defaults);
  for (const TStyleList* unchanged : {&other, &next}) {
    EXPECT_EQ((*unchanged->Find("p"))[P::Color], pColor);
    EXPECT_EQ((*unchanged->DefProp())[P::FontSize], fontSize);
    EXPECT_EQ((*unchanged->Find("::link"))[P::Color], linkColor);
    EXPECT_DOUBLE_EQ(unchanged->FontScale().DefaultPointSize, 14);
    EXPECT_DOUBLE_EQ(unchanged->FontScale().FontConv[7], 42);
  }
}

}  // namespace

