#pragma once
// Rendering modes. A page is drawn with the engine's own default values unless its DOCTYPE puts
// browsers in standards mode; then the browsers' default values apply. Only default values
// differ between the modes (this table); layout rules are the same in both. The mode is chosen
// once per document, from the DOCTYPE before the first element.
#include <array>
#include <string_view>

#include "platform/colors.h"

enum class RenderingMode : uint8_t { Classic, Standards };

// How the ex unit is measured.
enum class ExUnit : uint8_t { HalfEm, FontXHeight };

// The default values that differ between the modes.
struct TRenderingDefaults {
  TColor PageBackground;   // clNone: the viewer's own background
  TColor TextColor;        // clNone: the viewer's own text colour
  int BodyMargin;          // pixels on every side; negative: the viewer's own margins
  int BlockSpace;          // vertical space of paragraphs and lists (ParagraphSpace or ParagraphSpaceEm)
  int DefinitionListSpace; // vertical space of DL
  int QuoteSpaceBottom;    // BLOCKQUOTE's bottom margin (its top one is BlockSpace)
  int ThinBorder, MediumBorder, ThickBorder;  // border-width keywords, and an unset width (medium)
  bool BorderColorIsTextColor;  // an unset border colour is the element's colour (else black)
  int FloatPictureSpace;   // HSPACE of a floated picture without one
  ExUnit Ex;
  // font-size keywords xx-small .. xx-large times the default size; none: the engine's own scale
  const std::array<double, 7>* FontSizeKeywords;
  // Top and bottom margins of H1 .. H6 in em of the heading; none: the engine's 19 pixels
  const std::array<const char*, 6>* HeadingSpace;
};

const TRenderingDefaults& RenderingDefaultsOf(RenderingMode mode);

// The mode a page's text asks for: Standards for an HTML 4.01 Strict DOCTYPE, HTML 4.01
// Transitional or Frameset with a system identifier, any XHTML DOCTYPE and "<!DOCTYPE html>";
// Classic for every other page (no DOCTYPE, older or unknown ones).
RenderingMode RenderingModeOfPage(std::string_view text);

// The name `htmlshot --dump` prints.
const char* RenderingModeName(RenderingMode mode);
