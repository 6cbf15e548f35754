#pragma once
// The region expression language: one command a line (CR LF separated), evaluated into one region.
//   R/E l,t,r,b   rectangle / inscribed ellipse      U l,t,r,b,w,h  rounded rectangle
//   L/W x1,y1,... polygon, alternate / winding fill  T hv x,y,name  a named external region aligned on (x, y)
//   O A X D       how the next shapes of this level combine: or, and, xor, difference
//   { }           open / close a block (at most 14 nested), whose result is one shape
// Numbers are integer expressions (+ - * / unary minus, parentheses) over the window geometry
// variables W H X C R B Y. Errors raise ECannotTranslate with " in line N" appended.
#include <functional>
#include <optional>
#include <string>

#include "platform/region.h"

// The owner window's geometry at evaluation time, in window coordinates.
struct TRegionGeometry {
  int W = 0;  // width of the whole window
  int H = 0;  // height of the whole window
  int X = 0;  // client area's left edge
  int C = 0;  // client area's top edge
  int R = 0;  // client area's right edge
  int B = 0;  // client area's bottom edge
  int Y = 0;  // caption bar's top edge
};

// What a "T" line asks of the named region. Found false: no such name.
struct TExternalLookupResult {
  bool Found = false;
  std::optional<TRegion> Region;
  int FixedWidth = -1;  // -1: not fixed
  int FixedHeight = -1;
};

struct TRegionEnvironment {
  TRegionGeometry Geometry;
  // Looks up an upper-cased name.
  std::function<TExternalLookupResult(const std::string& upperName)> Lookup;
  // Told "External region NAME not found"; evaluation goes on.
  std::function<void(const std::string& message)> Report;
};

// Evaluates a whole text. No region (nullopt) for an empty text or a text that makes no shape.
std::optional<TRegion> EvaluateRegionText(const std::string& text, const TRegionEnvironment& environment);

// Evaluates one integer expression piece (positions in messages count from 1 within the piece).
int EvaluateRegionNumber(const std::string& piece, const TRegionGeometry& geometry);
