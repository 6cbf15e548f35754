// The region language: worked examples, numbers, every error, random texts against a pixel model.
#include "regions/region_expression.h"

#include <gtest/gtest.h>

#include <random>

#include "pixel_model.h"
#include "regions/region_errors.h"
#include "../support/error_text.h"

namespace {

// A window without frame whose client area is 40 x 20.
TRegionEnvironment Window40x20() {
  TRegionEnvironment env;
  // The values belong, in order, to the letters W, H, X, C, R, B and Y, as the Numbers test shows
  // with a set in which they can be told apart.
  env.Geometry = TRegionGeometry{40, 20, 0, 0, 40, 20, -19};
  return env;
}

// A missing result is reported as a failure, but an empty region is returned so that the calling
// test can go on.
TRegion Eval(const std::string& text, const TRegionEnvironment& env = Window40x20()) {
  std::optional<TRegion> r = EvaluateRegionText(text, env);
  EXPECT_TRUE(r.has_value()) << text;
  return r ? *r : TRegion();
}

std::string ErrorOf(const std::string& text) {
  return ErrorText<ECannotTranslate>([&] { EvaluateRegionText(text, Window40x20()); });
}

// The second example uses X, exclusive or, and is modelled as a difference: the two agree because
// the inner rectangle lies wholly inside the outer one.
TEST(RegionExpression, WorkedExamples) {
  EXPECT_TRUE(SamePixels(Eval("R0,0,W,H"), PixelSet::Rect(0, 0, 40, 20)));
  EXPECT_TRUE(SamePixels(Eval("R0,0,W,H\r\nX\r\nR10,10,30,15"),
                         PixelSet::Rect(0, 0, 40, 20).Combine(PixelSet::Rect(10, 10, 30, 15), TCombineMode::Diff)));
  EXPECT_EQ(Eval("E0,0,W,H\r\nA\r\nR0,0,W/2,H"), Eval("E0,0,W,H") & TRegion::Rectangle(0, 0, 20, 20));
  EXPECT_EQ(Eval("U0,0,W,H,10,10"), TRegion::RoundRect(0, 0, 40, 20, 10, 10));
  // The corners are (0, 0), (40, 0) and (20, 20). At height 15 the triangle spans about x = 15 to
  // 25, so 20 is inside and 5 is not.
  const TRegion triangle = Eval("L0,0,W,0,W/2,H");
  EXPECT_TRUE(triangle.Contains(20, 15));
  EXPECT_FALSE(triangle.Contains(5, 15));
  // A block is one shape of the level around it: the difference takes it away as a whole.
  EXPECT_TRUE(SamePixels(Eval("R0,0,40,20\r\nD\r\n{\r\nR0,0,20,20\r\nX\r\nR5,5,10,10\r\n}"),
                         PixelSet::Rect(20, 0, 40, 20).Combine(PixelSet::Rect(5, 5, 10, 10), TCombineMode::Or)));
}

// Two results must be kept apart: no value, when the text has no shape at all, and an empty
// region, when shapes were combined and nothing was left.
TEST(RegionExpression, EdgeCases) {
  EXPECT_FALSE(EvaluateRegionText("", Window40x20()).has_value()) << "empty text: no region";
  EXPECT_EQ(Eval("X\r\nR1,1,3,3"), TRegion::Rectangle(1, 1, 3, 3)) << "the first shape ignores the operation";
  const std::optional<TRegion> empty = EvaluateRegionText("R0,0,10,10\r\nA\r\nR20,20,30,30", Window40x20());
  ASSERT_TRUE(empty.has_value()) << "an empty region is still a region";
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_EQ(Eval("r0,0,w,h\r\nx\r\nr1,1,2,2"), Eval("R0,0,W,H\r\nX\r\nR1,1,2,2"));
  EXPECT_EQ(Eval("R0,0,10,10\r\n{\r\nR20,0,30,10"), TRegion::Rectangle(0, 0, 10, 10)) << "an open block adds nothing";
  EXPECT_EQ(Eval("R0,0,10,10\r\n"), TRegion::Rectangle(0, 0, 10, 10)) << "a final line break";
  // What follows an operation letter on its line is ignored.
  EXPECT_EQ(Eval("R0,0,10,10\r\nOjunk\r\nR10,0,20,10"), TRegion::Rectangle(0, 0, 20, 10));
  // Lines end at CR LF, so the last parameter here is "10", a line feed and "R5". A number stops
  // at the first character that does not fit, which leaves 10.
  EXPECT_EQ(Eval("R0,0,10,10\nR5"), TRegion::Rectangle(0, 0, 10, 10)) << "a lone LF stays inside its line";
  EXPECT_FALSE(EvaluateRegionText("{\r\n}", Window40x20()).has_value()) << "an empty block is no shape";
}

TEST(RegionExpression, Numbers) {
  // Client origin, frame sizes and caption value all differ, so a letter that reads the wrong
  // field gives a wrong number.
  const TRegionGeometry g{200, 100, 3, 4, 203, 104, -15};
  // Division cuts towards zero, so -7/2 is -3. Large numbers wrap at 32 bits: 4294967297 is 2^32 +
  // 1 and gives 1. In -(2-5)*-1 the bracket is -3, its negation 3, and the product -3.
  struct Case {
    const char* piece;
    int value;
  } const cases[] = {
      {"12", 12},        {"12ab", 12},     {"10)", 10},        {"2+3*4", 14},       {"(2+3)*4", 20},
      {"7/2", 3},        {"-7/2", -3},     {"--5", 5},         {"10-2-3", 5},       {"W-X", 197},
      {"H+C", 104},      {"R", 203},       {"B", 104},         {"Y", -15},          {"w/2", 100},
      {"4294967297", 1}, {"-(2-5)*-1", -3},
  };
  for (const Case& c : cases) EXPECT_EQ(EvaluateRegionNumber(c.piece, g), c.value) << c.piece;
  EXPECT_THROW(EvaluateRegionNumber("1/0", g), EDivByZero);
}

TEST(RegionExpression, EveryErrorWithItsLine) {
  // Lines and positions count from 1, and a position is relative to its own parameter: in
  // R1,2+*,3,4 the fault is the third character of "2+*". A parenthesis missing at the end is
  // reported one past the last character, so "(1+2" gives position 5. Fourteen blocks may be open
  // at once; the fifteenth is refused.
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  } const cases[] = {
      {"unknown command", "R0,0,1,1\r\nQ", "Unknown command in line 2"},
      {"close without open", "}", "'}' without '{' in line 1"},
      {"fifteenth open block",
       "{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{\r\n{", "Too many brackets in line 15"},
      {"rectangle with two commas", "R1,2,3", "Invalid number of parameters in line 1"},
      {"ellipse with four commas", "E1,2,3,4,5", "Invalid number of parameters in line 1"},
      {"rounded rectangle with four commas", "U1,2,3,4,5", "Invalid number of parameters in line 1"},
      {"polygon with four commas", "L0,0,1,1,2", "Invalid number of parameters in line 1"},
      {"polygon with even commas", "W0,0,1,1,2,2,3", "Invalid number of parameters in line 1"},
      {"blank before a parameter", "R 1,2,3,4", "Syntax error in position 1 in line 1"},
      {"empty parameter", "R1,,3,4", "Syntax error in position 1 in line 1"},
      {"bad factor later in a piece", "R1,2+*,3,4", "Syntax error in position 3 in line 1"},
      {"missing parenthesis", "R(1+2,0,1,1", "')' expected in position 5 in line 1"},
      {"external too short", "TRB", "Syntax error in line 1"},
      {"external without y", "TRB1", "Invalid number of parameters in line 1"},
      {"external without name comma", "TRB1,2", "Invalid number of parameters in line 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.name;
  // Each parenthesis nests the expression one level deeper. 256 of them are accepted and the 257th
  // is refused, before nesting can use up the stack.
  const std::string deep = "R" + std::string(5000, '(') + "1,0,1,1";
  EXPECT_EQ(ErrorOf(deep), "Expression nested too deeply in position 257 in line 1") << "refused, not a crash";
  std::string tall = "R0,0,1,1\r\nL";
  // Builds 600 points that jump between y = -32768 and 32767 while x grows by 1, so each edge runs
  // through the full height.
  for (int i = 0; i < 600; ++i) tall += std::to_string(i) + (i % 2 ? ",32767," : ",-32768,");
  // Drops the last comma, as it would announce an empty parameter and raise another error first.
  tall.pop_back();
  EXPECT_EQ(ErrorOf(tall), "Region too complex in line 2") << "work is bounded before it is spent";
}

TEST(RegionExpression, ExternalRegionsAlignByTheirBox) {
  TRegionEnvironment env = Window40x20();
  std::vector<std::string> reports;
  TExternalLookupResult pict;
  pict.Found = true;
  pict.Region = TRegion::Rectangle(2, 3, 6, 5);  // box 4 x 2 at (2, 3)
  // Names reach the lookup in capitals however the text spells them, so a lookup has to compare
  // with the upper-case form.
  env.Lookup = [&](const std::string& name) { return name == "PICTREG" ? pict : TExternalLookupResult{}; };
  env.Report = [&](const std::string& m) { reports.push_back(m); };
  // The box is 4 x 2. Right and bottom at (40, 20) give 36 .. 40 by 18 .. 20; centred on (10, 10)
  // it starts at 10 - 2 = 8 and 10 - 1 = 9; left and bottom at (5, 5) give 5 .. 9 by 3 .. 5.
  struct Case {
    const char* text;
    TRect box;
  } const cases[] = {
      {"TRBR,B,PictReg", Rect(36, 18, 40, 20)}, {"TLT0,0,pictreg", Rect(0, 0, 4, 2)},
      {"TCC10,10,PICTREG", Rect(8, 9, 12, 11)}, {"TLB5,5,PictReg", Rect(5, 3, 9, 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.text, env).BoundingBox(), c.box) << c.text;
  // A fixed size aligns by the whole picture (from 0), not by the pixels' box.
  pict.FixedWidth = 10;
  pict.FixedHeight = 8;
  // The 10 x 8 picture starts at (40 - 10, 20 - 8) = (30, 12), and its pixels lie 2 and 3 further
  // in, at (32, 15).
  EXPECT_EQ(Eval("TRBR,B,PictReg", env).BoundingBox(), Rect(32, 15, 36, 17));
  EXPECT_TRUE(reports.empty());

  // An unknown name is reported and skipped, not thrown: the shapes before and after it still
  // join.
  EXPECT_EQ(Eval("R0,0,1,1\r\nTRBR,B,Other\r\nR1,0,2,1", env), TRegion::Rectangle(0, 0, 2, 1));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "External region OTHER not found");

  // Q is no alignment letter, and that is an error of the text even though the name is known.
  EXPECT_EQ(ErrorText<ECannotTranslate>([&] { EvaluateRegionText("TQB0,0,PictReg", env); }),
            "Syntax error in line 1");
}

// Random texts of rectangles, operations and blocks against the pixel model.
TEST(RegionExpression, RandomTextsMatchPixelModel) {
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(11);
  const char ops[] = {'O', 'A', 'X', 'D'};
  const TCombineMode modes[] = {TCombineMode::Or, TCombineMode::And, TCombineMode::Xor, TCombineMode::Diff};
  for (int round = 0; round < 120; ++round) {
    // One level per open block. The accumulator has no value until the first shape, which tells an
    // empty block from an empty region.
    struct Level {
      std::optional<PixelSet> acc;
      TCombineMode op = TCombineMode::Or;
    };
    std::vector<Level> levels(1);
    auto add = [&](const PixelSet& shape) {
      Level& l = levels.back();
      // The first shape is taken as it is, whatever the operation. The operation is not reset
      // afterwards, so it holds for further shapes until another one is named.
      l.acc = l.acc ? l.acc->Combine(shape, l.op) : shape;
    };
    std::string text;
    const int lines = 1 + static_cast<int>(random() % 14);
    for (int i = 0; i < lines; ++i) {
      if (i) text += "\r\n";
      const int kind = static_cast<int>(random() % 10);
      if (kind < 5) {
        int v[4];
        // Coordinates stay in 0 .. 47, inside the model's grid.
        for (int& c : v) c = static_cast<int>(random() % 48);
        text += "R" + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," +
                std::to_string(v[3]);
        add(PixelSet::Rect(v[0], v[1], v[2], v[3]));
      } else if (kind < 8) {
        const int k = static_cast<int>(random() % 4);
        text += ops[k];
        // Several operations may follow each other; the last one counts.
        levels.back().op = modes[k];
      } else if (kind == 8 && levels.size() < 14) {
        // The limit keeps the text below the number of open blocks at which the language gives an
        // error.
        text += "{";
        levels.emplace_back();
      } else if (levels.size() > 1) {
        text += "}";
        // A closed block joins the outer level as a single shape, using the operation that level
        // had before the block. A block without shapes adds nothing.
        std::optional<PixelSet> block = levels.back().acc;
        levels.pop_back();
        if (block) add(*block);
      } else {
        // Reached when no block is open, so that no closing bracket is written without its
        // partner.
        text += "O";
        levels.back().op = TCombineMode::Or;
      }
    }
    const std::optional<TRegion> region = EvaluateRegionText(text, Window40x20());
    // Compares the outermost level alone: blocks still open at the end of the text are dropped.
    ASSERT_EQ(region.has_value(), levels[0].acc.has_value()) << text;
    if (region) { ASSERT_TRUE(SamePixels(*region, *levels[0].acc)) << text; }
  }
}

}  // namespace
