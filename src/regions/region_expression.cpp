/*
 * Turns a region text into a region, one line at a time. EvaluateRegionText upper-cases the text,
 * cuts it at CR LF and hands each line to an Evaluator, where the first character selects a shape,
 * an operation or a block bracket. Numeric parameters go through NumberParser, which computes them
 * from the form's geometry. The Evaluator carries the stack of block levels and the work spent
 * from line to line, so the order of lines matters. Language errors get their line number added on
 * the way out.
 */
#include "regions/region_expression.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/ascii.h"
#include "regions/region_errors.h"

// Evaluation keeps one accumulator per block level. The first shape of a level becomes its
// accumulator whatever the level's operation; later shapes combine with the operation in force.
// A block's accumulator joins the enclosing level as one shape when the block closes.

namespace {

// Includes the outermost level, so at most 14 blocks can be open at once.
constexpr int kMaxLevel = 15;
// Work one evaluation may spend, counted in rows scanned for shapes and rectangles visited when
// combining; past it the text is refused ("Region too complex"). Real window outlines and drag
// areas stay far below it, even with a full-screen picture.
constexpr int64_t kWorkLimit = int64_t{1} << 25;
// Parentheses and minus signs nest at most this deep inside one number.
constexpr int kMaxNesting = 256;

// 32-bit signed arithmetic that wraps like the machine's instead of overflowing.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Recursive descent over one upper-case parameter, with a method for each precedence: 2+3*4 gives
// 14, and 10-4-3 gives 3 because equal operators group from the left. Text and geometry are held
// by reference and must outlive the parser.
class NumberParser {
 public:
  NumberParser(const std::string& piece, const TRegionGeometry& geometry) : FText(piece), FGeometry(geometry) {}

  int32_t Parse() { return Expression(); }

 private:
  // The zero character past the end matches no operator, digit or variable, so it ends the loops,
  // and an empty parameter is a syntax error in position 1.
  char Peek() const { return FPos < FText.size() ? FText[FPos] : '\0'; }
  std::string Position() const { return std::to_string(FPos + 1); }

  int32_t Expression() {
    int32_t value = Term();
    for (char c = Peek(); c == '+' || c == '-'; c = Peek()) {
      ++FPos;
      const int32_t right = Term();
      // Widened to 64 bits first, since signed 32-bit overflow is undefined: 2147483647+1 wraps to
      // -2147483648.
      value = Wrap(c == '+' ? int64_t{value} + right : int64_t{value} - right);
    }
    return value;
  }

  int32_t Term() {
    int32_t value = Factor();
    for (char c = Peek(); c == '*' || c == '/'; c = Peek()) {
      ++FPos;
      const int32_t right = Factor();
      if (c == '*') {
        value = Wrap(int64_t{value} * right);
      } else {
        if (right == 0) throw EDivByZero("Division by zero");
        // INT32_MIN / -1 does not fit 32 bits, so the wrapped value is given directly. Other
        // quotients drop the fraction: -7/2 gives -3.
        value = (value == INT32_MIN && right == -1) ? INT32_MIN : value / right;
      }
    }
    return value;
  }

  int32_t Factor() {
    // Parentheses and minus signs both recurse through here, so this one check bounds the stack a
    // long parameter can use.
    if (++FDepth > kMaxNesting) throw ECannotTranslate("Expression nested too deeply in position " + Position());
    const int32_t value = FactorBody();
    --FDepth;
    return value;
  }

  int32_t FactorBody() {
    const char c = Peek();
    if (c == '(') {
      ++FPos;
      const int32_t value = Expression();
      if (Peek() != ')') throw ECannotTranslate("')' expected in position " + Position());
      ++FPos;
      return value;
    }
    if (c == '-') {
      ++FPos;
      // The minus takes a single factor, so -2*3 is (-2)*3 and 4*-2 is accepted.
      return Wrap(-int64_t{Factor()});
    }
    if (ascii::IsDigit(c)) {
      // Unsigned, so that too many digits wrap instead of overflowing: 4294967295 reads as -1.
      uint32_t value = 0;
      while (ascii::IsDigit(Peek())) value = value * 10 + static_cast<uint32_t>(FText[FPos++] - '0');
      return static_cast<int32_t>(value);
    }
    switch (c) {
      case 'W': ++FPos; return FGeometry.W;
      case 'H': ++FPos; return FGeometry.H;
      case 'X': ++FPos; return FGeometry.X;
      case 'C': ++FPos; return FGeometry.C;
      case 'R': ++FPos; return FGeometry.R;
      case 'B': ++FPos; return FGeometry.B;
      case 'Y': ++FPos; return FGeometry.Y;
      default: throw ECannotTranslate("Syntax error in position " + Position());
    }
  }

  const std::string& FText;
  const TRegionGeometry& FGeometry;
  size_t FPos = 0;
  int FDepth = 0;
};

// Empty pieces are kept and there is at least one piece, so the count is the number of separators
// plus one: 1,,2 gives three pieces.
std::vector<std::string> SplitAt(const std::string& s, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(separator, start);
    if (at == std::string::npos) {
      pieces.push_back(s.substr(start));
      return pieces;
    }
    pieces.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// One object serves one text, because levels and spent work are not reset. The environment is held
// by reference and must outlive it.
class Evaluator {
 public:
  explicit Evaluator(const TRegionEnvironment& environment) : FEnv(environment) {}

  void Line(const std::string& line) {
    if (line.empty()) return;  // e.g. after a final line break
    const std::string params = line.substr(1);
    switch (line[0]) {
      case 'R': {
        const auto n = Numbers(params, 4);
        Add(TRegion::Rectangle(n[0], n[1], n[2], n[3]));
        break;
      }
      case 'E': {
        const auto n = Numbers(params, 4);
        // Charged before the shape is built, so a text over the limit is refused without doing
        // that work.
        Charge(Rows(n[1], n[3]));
        Add(TRegion::Ellipse(n[0], n[1], n[2], n[3]));
        break;
      }
      case 'U': {
        const auto n = Numbers(params, 6);
        Charge(Rows(n[1], n[3]));
        Add(TRegion::RoundRect(n[0], n[1], n[2], n[3], n[4], n[5]));
        break;
      }
      case 'L':
      case 'W': {
        const auto pieces = SplitAt(params, ',');
        const size_t commas = pieces.size() - 1;
        // Coordinate pairs leave an odd number of commas and three points need 5, so 4 and 6
        // commas are refused.
        if (commas < 5 || commas % 2 == 0) throw ECannotTranslate("Invalid number of parameters");
        std::vector<TPoint> points;
        points.reserve(pieces.size() / 2);
        for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
          points.push_back(TPoint{Number(pieces[i]), Number(pieces[i + 1])});
        }
        int top = points[0].Y, bottom = points[0].Y;
        for (const TPoint& p : points) top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
        Charge(Rows(top, bottom) * static_cast<int64_t>(points.size()));
        Add(TRegion::Polygon(points, line[0] == 'L' ? TFillMode::Alternate : TFillMode::Winding));
        break;
      }
      case 'T': External(params); break;
      // An operation stays in force on its level until another replaces it; drawing a shape does
      // not reset it.
      case 'O': Level().Op = TCombineMode::Or; break;
      case 'A': Level().Op = TCombineMode::And; break;
      case 'X': Level().Op = TCombineMode::Xor; break;
      case 'D': Level().Op = TCombineMode::Diff; break;
      case '{':
        if (FLevel == kMaxLevel - 1) throw ECannotTranslate("Too many brackets");
        // The block starts with Or and no shape, while the enclosing level keeps its own operation
        // for the moment the block closes.
        FLevels[++FLevel] = LevelState{};
        break;
      case '}': {
        if (FLevel == 0) throw ECannotTranslate("'}' without '{'");
        // Taken out before the level is left, so that Add combines it with the enclosing
        // operation: after D, a block of two united rectangles is subtracted as a whole. A block
        // without shapes adds nothing.
        std::optional<TRegion> block = std::move(FLevels[FLevel].Acc);
        FLevels[FLevel--] = LevelState{};
        if (block) Add(std::move(*block));
        break;
      }
      default: throw ECannotTranslate("Unknown command");
    }
  }

  std::optional<TRegion> Result() { return std::move(FLevels[0].Acc); }

 private:
  // Acc holds a value once First is false, which is why Add may use it unchecked.
  struct LevelState {
    std::optional<TRegion> Acc;
    TCombineMode Op = TCombineMode::Or;
    bool First = true;
  };
  LevelState& Level() { return FLevels[FLevel]; }

  int Number(const std::string& piece) { return NumberParser(piece, FEnv.Geometry).Parse(); }

  std::vector<int> Numbers(const std::string& params, size_t count) {
    const auto pieces = SplitAt(params, ',');
    if (pieces.size() != count) throw ECannotTranslate("Invalid number of parameters");
    std::vector<int> values;
    values.reserve(count);
    for (const std::string& p : pieces) values.push_back(Number(p));
    return values;
  }

  // Rows of [a, b) that lie in the region space.
  static int64_t Rows(int a, int b) {
    // The ends may come in either order, and clamping keeps huge coordinates from being charged
    // for rows outside the space. The added 1 makes even a flat shape cost something: 10 and 4
    // count as 7.
    const int64_t top = std::clamp<int64_t>(std::min(a, b), RegionWorld.Top, RegionWorld.Bottom);
    const int64_t bottom = std::clamp<int64_t>(std::max(a, b), RegionWorld.Top, RegionWorld.Bottom);
    return bottom - top + 1;
  }

  void Charge(int64_t work) {
    FWork += work;
    // The total grows over all lines and levels and is never given back; exactly 33554432 still
    // passes.
    if (FWork > kWorkLimit) throw ECannotTranslate("Region too complex");
  }

  void Add(TRegion shape) {
    LevelState& level = Level();
    if (level.First) {
      level.Acc = std::move(shape);
      level.First = false;
    } else {
      // The accumulator is charged again at each combination, so many small shapes added to a
      // large one count by its size too: 1000 rectangles and 1 cost 1001.
      Charge(static_cast<int64_t>(level.Acc->RectCount() + shape.RectCount()));
      level.Acc->Combine(shape, level.Op);
    }
  }

  // Expects two alignment letters, then x, y and a name, as in LT10,20,PIC. Only the first two
  // commas separate, so later ones belong to the name.
  void External(const std::string& params) {
    if (params.size() < 3) throw ECannotTranslate("Syntax error");
    const char h = params[0];
    const char v = params[1];
    const std::string rest = params.substr(2);
    const size_t xEnd = rest.find(',');
    if (xEnd == std::string::npos) throw ECannotTranslate("Invalid number of parameters");
    const size_t yEnd = rest.find(',', xEnd + 1);
    if (yEnd == std::string::npos) throw ECannotTranslate("Invalid number of parameters");
    const int64_t x = Number(rest.substr(0, xEnd));
    const int64_t y = Number(rest.substr(xEnd + 1, yEnd - xEnd - 1));
    const std::string name = rest.substr(yEnd + 1);

    TExternalLookupResult found;
    if (FEnv.Lookup) found = FEnv.Lookup(name);
    if (!found.Found) {
      // An unknown name is reported, not thrown, and evaluation goes on with the next line.
      if (FEnv.Report) FEnv.Report("External region " + name + " not found");
      return;
    }
    if (!found.Region) return;
    TRect box = found.Region->BoundingBox();
    // A fixed size aligns by the full extent from 0 instead of the region's own box: with a box
    // from 30 to 50 and a fixed width of 100, R at x 200 moves by 100, not 150.
    if (found.FixedWidth >= 0) box.Left = 0, box.Right = found.FixedWidth;
    if (found.FixedHeight >= 0) box.Top = 0, box.Bottom = found.FixedHeight;
    int64_t dx = 0, dy = 0;
    switch (h) {
      case 'L': dx = x - box.Left; break;
      // Added in 64 bits so that the sum cannot overflow; edges 10 and 30 have their middle at 20,
      // so x 100 moves by 80.
      case 'C': dx = x - (int64_t{box.Left} + box.Right) / 2; break;
      case 'R': dx = x - box.Right; break;
      default: throw ECannotTranslate("Syntax error");
    }
    switch (v) {
      case 'T': dy = y - box.Top; break;
      case 'C': dy = y - (int64_t{box.Top} + box.Bottom) / 2; break;
      case 'B': dy = y - box.Bottom; break;
      default: throw ECannotTranslate("Syntax error");
    }
    // Moves this far take every pixel out of the region space; Offset clamps them.
    auto clampMove = [](int64_t d) { return static_cast<int>(std::clamp<int64_t>(d, INT32_MIN / 2, INT32_MAX / 2)); };
    found.Region->Offset(clampMove(dx), clampMove(dy));
    Add(std::move(*found.Region));
  }

  const TRegionEnvironment& FEnv;
  std::array<LevelState, kMaxLevel> FLevels;
  int FLevel = 0;
  int64_t FWork = 0;
};

}  // namespace

int EvaluateRegionNumber(const std::string& piece, const TRegionGeometry& geometry) {
  return NumberParser(ascii::ToUpper(piece), geometry).Parse();
}

std::optional<TRegion> EvaluateRegionText(const std::string& text, const TRegionEnvironment& environment) {
  if (text.empty()) return std::nullopt;
  // Makes commands, variables and names ignore case, and means that Lookup receives names in
  // capitals.
  const std::string upper = ascii::ToUpper(text);
  Evaluator evaluator(environment);
  size_t start = 0;
  int lineNumber = 0;
  for (;;) {
    ++lineNumber;
    const size_t end = upper.find("\r\n", start);
    const std::string line = upper.substr(start, end == std::string::npos ? std::string::npos : end - start);
    try {
      evaluator.Line(line);
    } catch (const ECannotTranslate& e) {
      throw ECannotTranslate(std::string(e.what()) + " in line " + std::to_string(lineNumber));
    } catch (const ERegionTooComplex& e) {
      // Converted, so that a caller sees the same error type as for a fault in the text.
      throw ECannotTranslate(std::string(e.what()) + " in line " + std::to_string(lineNumber));
    }
    if (end == std::string::npos) break;
    start = end + 2;
  }
  // Has no value when no line added a shape, for example in a text of operations alone.
  return evaluator.Result();
}
