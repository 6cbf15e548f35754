#include "platform/region.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/codepages.h"
#include "platform/errors.h"
#include "platform/qt_bridge.h"

// Regions are the toolkit's y-x banded rectangle sets. Shapes that are rasterised row by row
// (ellipses, rounded rectangles, polygons, text) are clipped to RegionWorld first, so the number
// of rows is bounded whatever the coordinates; rectangles and offsets are clamped to it.

struct TRegion::Data {
  QRegion r;
};

namespace {

// Total rows x edges a polygon may cost; past it the shape is refused rather than built.
constexpr int64_t kPolygonWorkLimit = int64_t{1} << 24;

const QRegion& World() {
  static const QRegion world(ToQRect(RegionWorld));
  return world;
}

int64_t ClampToWorldX(int64_t v) { return std::clamp<int64_t>(v, RegionWorld.Left, RegionWorld.Right); }
int64_t ClampToWorldY(int64_t v) { return std::clamp<int64_t>(v, RegionWorld.Top, RegionWorld.Bottom); }

// The rectangle with its corners ordered, clamped to the world.
TRect Normalised(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return TRect{static_cast<int>(ClampToWorldX(left)), static_cast<int>(ClampToWorldY(top)),
               static_cast<int>(ClampToWorldX(right)), static_cast<int>(ClampToWorldY(bottom))};
}

// One-pixel-high runs of a row-by-row rasterisation: [x0, x1) on row y, clipped to the world.
void AddRun(std::vector<TRect>& runs, double x0, double x1, int y) {
  // Pixels whose centre x + 0.5 lies in [x0, x1].
  const double first = std::ceil(x0 - 0.5);
  const double last = std::floor(x1 - 0.5);
  if (last < first) return;
  const int64_t l = static_cast<int64_t>(std::max<double>(first, RegionWorld.Left));
  const int64_t r = static_cast<int64_t>(std::min<double>(last + 1, RegionWorld.Right));
  if (r > l) runs.push_back(TRect{static_cast<int>(l), y, static_cast<int>(r), y + 1});
}

// Sutherland-Hodgman clipping against one side of a box. Clipping a closed path against a convex
// box keeps the winding number of every point inside the box, so both fill rules still hold.
template <typename Inside, typename Cross>
std::vector<QPointF> ClipSide(const std::vector<QPointF>& in, Inside inside, Cross cross) {
  std::vector<QPointF> out;
  if (in.empty()) return out;
  out.reserve(in.size() + 4);
  QPointF prev = in.back();
  bool prevIn = inside(prev);
  for (const QPointF& p : in) {
    const bool pIn = inside(p);
    if (pIn != prevIn) out.push_back(cross(prev, p));
    if (pIn) out.push_back(p);
    prev = p;
    prevIn = pIn;
  }
  return out;
}

std::vector<QPointF> ClipToBox(std::vector<QPointF> pts, double l, double t, double r, double b) {
  auto atX = [](double x) {
    return [x](const QPointF& a, const QPointF& c) {
      const double f = (x - a.x()) / (c.x() - a.x());
      return QPointF(x, a.y() + f * (c.y() - a.y()));
    };
  };
  auto atY = [](double y) {
    return [y](const QPointF& a, const QPointF& c) {
      const double f = (y - a.y()) / (c.y() - a.y());
      return QPointF(a.x() + f * (c.x() - a.x()), y);
    };
  };
  pts = ClipSide(pts, [l](const QPointF& p) { return p.x() >= l; }, atX(l));
  pts = ClipSide(pts, [r](const QPointF& p) { return p.x() <= r; }, atX(r));
  pts = ClipSide(pts, [t](const QPointF& p) { return p.y() >= t; }, atY(t));
  pts = ClipSide(pts, [b](const QPointF& p) { return p.y() <= b; }, atY(b));
  return pts;
}

// A polygon edge that is not horizontal, from its upper end to its lower one; Direction is +1 for
// an edge drawn downwards, -1 upwards (the winding number's step).
struct PolygonEdge {
  double Top, Bottom, XAtTop, XPerRow;
  int Direction;
};

// Scan conversion: each pixel row samples the outline at its centre y + 0.5. An edge crosses the
// rows whose centre lies in [Top, Bottom), so a vertex shared by two edges is counted once; a pixel
// is inside when its centre x + 0.5 lies in a filled span [x0, x1). The runs come out row by row,
// left to right and merged, which is the banded order regions are made from in one step. The cost
// is rows x active edges, which the caller bounds.
std::vector<TRect> ScanPolygon(std::vector<PolygonEdge>& edges, int64_t firstRow, int64_t endRow, TFillMode mode) {
  std::sort(edges.begin(), edges.end(), [](const PolygonEdge& a, const PolygonEdge& b) { return a.Top < b.Top; });
  std::vector<TRect> runs;
  std::vector<const PolygonEdge*> active;
  std::vector<std::pair<double, int>> crossings;
  size_t next = 0;
  for (int64_t y = firstRow; y < endRow; ++y) {
    const double centre = double(y) + 0.5;
    while (next < edges.size() && edges[next].Top <= centre) active.push_back(&edges[next++]);
    std::erase_if(active, [centre](const PolygonEdge* e) { return e->Bottom <= centre; });
    crossings.clear();
    for (const PolygonEdge* e : active) {
      if (e->Top <= centre) crossings.emplace_back(e->XAtTop + (centre - e->Top) * e->XPerRow, e->Direction);
    }
    std::sort(crossings.begin(), crossings.end());
    const size_t rowStart = runs.size();
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += mode == TFillMode::Winding ? crossings[i].second : 1;
      const bool filled = mode == TFillMode::Winding ? winding != 0 : (winding & 1) != 0;
      if (!filled) continue;
      const int64_t left = std::max<int64_t>(static_cast<int64_t>(std::ceil(crossings[i].first - 0.5)), RegionWorld.Left);
      const int64_t right = std::min<int64_t>(static_cast<int64_t>(std::ceil(crossings[i + 1].first - 0.5)), RegionWorld.Right);
      if (right <= left) continue;
      const int row = static_cast<int>(y);
      if (runs.size() > rowStart && runs.back().Right >= left) {
        runs.back().Right = std::max(runs.back().Right, static_cast<int>(right));
      } else {
        runs.push_back(TRect{static_cast<int>(left), row, static_cast<int>(right), row + 1});
      }
    }
  }
  return runs;
}


// Rectangles in y-x banded order with maximal runs: what the toolkit can take as they are.
bool IsBanded(const TRect* rects, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const TRect& c = rects[i];
    if (c.IsEmpty()) return false;
    if (i == 0) continue;
    const TRect& p = rects[i - 1];
    const bool sameBand = c.Top == p.Top && c.Bottom == p.Bottom && c.Left > p.Right;
    if (!sameBand && c.Top < p.Bottom) return false;
  }
  return true;
}

// Banded rectangles in one pass, linear in their number: a band that continues the one above it
// with the same runs grows that band downwards, so that the result is the toolkit's canonical
// form (the form a union would give, and the one region comparison expects).
std::vector<QRect> CoalescedBands(const TRect* rects, size_t count) {
  std::vector<TRect> out;
  out.reserve(count);
  size_t previous = 0, previousSize = 0;  // the last band written: its start in out, its runs
  for (size_t begin = 0; begin < count;) {
    size_t end = begin + 1;
    while (end < count && rects[end].Top == rects[begin].Top) ++end;
    const size_t size = end - begin;
    bool continues = size == previousSize && out[previous].Bottom == rects[begin].Top;
    for (size_t k = 0; k < size && continues; ++k)
      continues = out[previous + k].Left == rects[begin + k].Left && out[previous + k].Right == rects[begin + k].Right;
    if (continues) {
      for (size_t k = 0; k < size; ++k) out[previous + k].Bottom = rects[begin + k].Bottom;
    } else {
      previous = out.size();
      previousSize = size;
      out.insert(out.end(), rects + begin, rects + end);
    }
    begin = end;
  }
  std::vector<QRect> q;
  q.reserve(out.size());
  for (const TRect& r : out) q.push_back(ToQRect(r));
  return q;
}

QRegion UniteRange(const TRect* rects, size_t count) {
  if (count == 0) return QRegion();
  if (count == 1) {
    const TRect r = Normalised(rects[0].Left, rects[0].Top, rects[0].Right, rects[0].Bottom);
    return r.IsEmpty() ? QRegion() : QRegion(ToQRect(r));
  }
  const size_t half = count / 2;
  return UniteRange(rects, half).united(UniteRange(rects + half, count - half));
}

}  // namespace

TRegion::TRegion() : FData(std::make_unique<Data>()) {}
TRegion::~TRegion() = default;
TRegion::TRegion(const TRegion& other) : FData(std::make_unique<Data>(*other.FData)) {}
TRegion::TRegion(TRegion&& other) noexcept : FData(std::move(other.FData)) {
  other.FData = std::make_unique<Data>();
}
TRegion& TRegion::operator=(const TRegion& other) {
  if (this != &other) FData->r = other.FData->r;
  return *this;
}
TRegion& TRegion::operator=(TRegion&& other) noexcept {
  std::swap(FData, other.FData);
  return *this;
}

TRegion TRegion::Rectangle(int left, int top, int right, int bottom) {
  TRegion region;
  const TRect r = Normalised(left, top, right, bottom);
  if (!r.IsEmpty()) region.FData->r = QRegion(ToQRect(r));
  return region;
}

TRegion TRegion::Ellipse(int left, int top, int right, int bottom) {
  return RoundedShape(left, top, right, bottom, int64_t{right} - left, int64_t{bottom} - top);
}

TRegion TRegion::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  return RoundedShape(left, top, right, bottom, cornerWidth, cornerHeight);
}

// Row by row: the rectangle less what the corner ellipses (cornerWidth x cornerHeight) leave out.
TRegion TRegion::RoundedShape(int64_t l, int64_t t, int64_t r, int64_t b, int64_t cornerWidth, int64_t cornerHeight) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const double w = std::min<double>(double(std::abs(cornerWidth)), double(r - l));
  const double h = std::min<double>(double(std::abs(cornerHeight)), double(b - t));
  if (w < 1 || h < 1) {
    TRegion region;
    const TRect box = Normalised(l, t, r, b);
    if (!box.IsEmpty()) region.FData->r = QRegion(ToQRect(box));
    return region;
  }
  const double rx = w / 2, ry = h / 2;
  // Centres of the corner ellipses: the left pair at l + rx, the right pair at r - rx.
  const double leftX = double(l) + rx, rightX = double(r) - rx;
  const double topY = double(t) + ry, bottomY = double(b) - ry;
  std::vector<TRect> runs;
  const int64_t y0 = ClampToWorldY(t), y1 = ClampToWorldY(b);
  runs.reserve(static_cast<size_t>(y1 - y0));
  for (int64_t y = y0; y < y1; ++y) {
    const double py = double(y) + 0.5;
    double dy = 0;
    if (py < topY) dy = (topY - py) / ry;
    else if (py > bottomY) dy = (py - bottomY) / ry;
    if (dy > 1) continue;
    const double half = rx * std::sqrt(1 - dy * dy);
    AddRun(runs, leftX - half, rightX + half, static_cast<int>(y));
  }
  return FromRects(runs.data(), runs.size());
}

TRegion TRegion::Polygon(const std::vector<TPoint>& points, TFillMode mode) {
  if (points.size() < 3) return TRegion();
  std::vector<QPointF> pts;
  pts.reserve(points.size());
  for (const TPoint& p : points) pts.emplace_back(p.X, p.Y);
  // One pixel beyond the world on every side, so the world's own edge pixels come out right.
  pts = ClipToBox(std::move(pts), RegionWorld.Left - 1, RegionWorld.Top - 1, RegionWorld.Right + 1,
                  RegionWorld.Bottom + 1);
  if (pts.size() < 3) return TRegion();
  std::vector<PolygonEdge> edges;
  edges.reserve(pts.size());
  double top = pts[0].y(), bottom = pts[0].y();
  for (size_t i = 0; i < pts.size(); ++i) {
    const QPointF a = pts[i], b = pts[(i + 1) % pts.size()];
    top = std::min(top, a.y());
    bottom = std::max(bottom, a.y());
    if (a.y() == b.y()) continue;  // horizontal edges cross no row centre
    const bool down = a.y() < b.y();
    const QPointF& upper = down ? a : b;
    const QPointF& lower = down ? b : a;
    edges.push_back(PolygonEdge{upper.y(), lower.y(), upper.x(), (lower.x() - upper.x()) / (lower.y() - upper.y()),
                                down ? 1 : -1});
  }
  // Rows whose centre lies in [top, bottom), within the world.
  const int64_t firstRow = std::max<int64_t>(static_cast<int64_t>(std::ceil(top - 0.5)), RegionWorld.Top);
  const int64_t endRow = std::min<int64_t>(static_cast<int64_t>(std::ceil(bottom - 0.5)), RegionWorld.Bottom);
  if (endRow <= firstRow || edges.empty()) return TRegion();
  if ((endRow - firstRow) * static_cast<int64_t>(edges.size()) > kPolygonWorkLimit) {
    throw ERegionTooComplex("Region too complex");
  }
  std::vector<TRect> runs = ScanPolygon(edges, firstRow, endRow, mode);
  return FromRects(runs.data(), runs.size());
}

TRegion TRegion::FromRects(const TRect* rects, size_t count) {
  TRegion region;
  if (count == 0) return region;
  bool inWorld = true;
  for (size_t i = 0; i < count && inWorld; ++i) {
    const TRect& r = rects[i];
    inWorld = r.Left >= RegionWorld.Left && r.Top >= RegionWorld.Top && r.Right <= RegionWorld.Right &&
              r.Bottom <= RegionWorld.Bottom;
  }
  if (inWorld && IsBanded(rects, count) && count <= static_cast<size_t>(INT32_MAX)) {
    const std::vector<QRect> bands = CoalescedBands(rects, count);
    region.FData->r.setRects(bands.data(), static_cast<int>(bands.size()));
  } else {
    region.FData->r = UniteRange(rects, count);
  }
  return region;
}

TRegion TRegion::FromText(const std::u16string& text, const TFont& font, int weight, int angleTenths, bool opaque) {
  QFont f = ToQFont(font);
  if (weight >= 0) f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
  const QFontMetrics metrics(f);
  const QString s = ToQString(text);
  QPainterPath path;
  path.addText(0, metrics.ascent(), f, s);
  QTransform turn;
  turn.rotate(-(angleTenths % 3600) / 10.0);
  // Drawn paths fill by alternate filling: each closed outline flips the pixels it encloses.
  TRegion region;
  for (const QPolygonF& polygon : turn.map(path).toSubpathPolygons()) {
    std::vector<TPoint> points;
    points.reserve(static_cast<size_t>(polygon.size()));
    for (const QPointF& p : polygon) points.push_back(TPoint{static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))});
    region.Combine(Polygon(points, TFillMode::Alternate), TCombineMode::Xor);
  }
  if (opaque && !s.isEmpty()) {
    const QPolygonF cell = turn.map(QPolygonF(QRectF(0, 0, metrics.horizontalAdvance(s), metrics.height())));
    std::vector<TPoint> points;
    for (const QPointF& p : cell) points.push_back(TPoint{static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))});
    region.Combine(Polygon(points, TFillMode::Alternate), TCombineMode::Or);
  }
  return region;
}

void TRegion::Combine(const TRegion& other, TCombineMode mode) {
  QRegion& r = FData->r;
  const QRegion& o = other.FData->r;
  switch (mode) {
    case TCombineMode::Or: r = r.united(o); break;
    case TCombineMode::And: r = r.intersected(o); break;
    case TCombineMode::Xor: r = r.xored(o); break;
    case TCombineMode::Diff: r = r.subtracted(o); break;
    case TCombineMode::Copy: r = o; break;
  }
}

void TRegion::Offset(int dx, int dy) {
  // Beyond the world's span every pixel leaves the world; clamping keeps the arithmetic in range.
  constexpr int kSpan = 1 << 17;
  QRegion& r = FData->r;
  if (r.isEmpty()) return;
  r.translate(std::clamp(dx, -kSpan, kSpan), std::clamp(dy, -kSpan, kSpan));
  if (!ToQRect(RegionWorld).contains(r.boundingRect())) r = r.intersected(World());
}

bool TRegion::IsEmpty() const { return FData->r.isEmpty(); }

TRect TRegion::BoundingBox() const {
  if (FData->r.isEmpty()) return TRect{};
  const QRect b = FData->r.boundingRect();
  return Bounds(b.x(), b.y(), b.width(), b.height());
}

bool TRegion::Contains(int x, int y) const { return FData->r.contains(QPoint(x, y)); }

std::vector<TRect> TRegion::Rects() const {
  std::vector<TRect> out;
  out.reserve(static_cast<size_t>(FData->r.rectCount()));
  for (const QRect& q : FData->r) out.push_back(Bounds(q.x(), q.y(), q.width(), q.height()));
  return out;
}

size_t TRegion::RectCount() const { return static_cast<size_t>(FData->r.rectCount()); }

bool TRegion::operator==(const TRegion& other) const {
  // The same pixels may be held in differently merged bands.
  return FData->r.xored(other.FData->r).isEmpty();
}

TRegion operator|(const TRegion& a, const TRegion& b) {
  TRegion r(a);
  r.Combine(b, TCombineMode::Or);
  return r;
}
TRegion operator&(const TRegion& a, const TRegion& b) {
  TRegion r(a);
  r.Combine(b, TCombineMode::And);
  return r;
}
TRegion operator^(const TRegion& a, const TRegion& b) {
  TRegion r(a);
  r.Combine(b, TCombineMode::Xor);
  return r;
}
TRegion operator-(const TRegion& a, const TRegion& b) {
  TRegion r(a);
  r.Combine(b, TCombineMode::Diff);
  return r;
}
