#pragma once
// The likeness of form controls painted on a canvas, for documents without window controls
// (htmlshot): fields, buttons, check boxes, radio buttons, lists and drop-down lists.
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/geometry.h"

class TCanvas;
class TSectionList;

namespace form_look {

// A sunken white field with one line of text per entry from its top (cut at the right edge and
// the bottom); the row of selected, when not negative, is highlighted.
void Field(TCanvas& canvas, const TSectionList& document, const TRect& box, const TFont& font,
           const std::vector<std::u16string>& lines, int selected = -1);
// A raised button face with its caption centred.
void Button(TCanvas& canvas, const TSectionList& document, const TRect& box, const TFont& font,
            const std::u16string& caption);
void CheckBox(TCanvas& canvas, const TSectionList& document, const TRect& box, bool checked);
void RadioButton(TCanvas& canvas, const TRect& box, bool checked);
// A field with the chosen text and a drop-down arrow button at its right.
void DropDown(TCanvas& canvas, const TSectionList& document, const TRect& box, const TFont& font,
              const std::u16string& text);
// A vertical scroll bar's trough at the right of box; returns the box left of it.
TRect ScrollTrough(TCanvas& canvas, const TRect& box, int width);

}  // namespace form_look
