#pragma once
// Hit tests on the pictures of a painted document: a picture under the point wins over text. Its
// link comes from its client-side map (the area under the point), else from the link it sits in
// (with "?x,y" added for a server-side map, ISMAP).
#include <optional>
#include <string>

#include "html/layout/layout_types.h"

class TFontObj;
class TImageObj;
class TSectionList;

enum class TImageHit { None, NoLink, Link };

// The picture under (x, y), document coordinates as for GetURL; with Link, url and title are
// filled (title: the area's, else the picture's title or alt text), and linkRun, when given,
// receives the font run of a link the picture sits in.
TImageHit GetImageURL(TSectionList& document, int x, int y, TUrlTarget& url, std::string& title,
                      TFontObj** linkRun = nullptr);

// The picture under (x, y) and the point's place inside it (from its top left, link border left
// out).
struct TImageAtPoint {
  TImageObj* Image;
  int X, Y;
};
std::optional<TImageAtPoint> ImageAt(TSectionList& document, int x, int y);
