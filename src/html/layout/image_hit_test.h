#pragma once
// Hit tests on the pictures of a painted document: a picture under the point wins over text. Its
// link comes from its client-side map (the area under the point), else from the link it sits in
// (with "?x,y" added for a server-side map, ISMAP).
#include <string>

#include "html/layout/layout_types.h"

class TSectionList;

enum class TImageHit { None, NoLink, Link };

// The picture under (x, y), document coordinates as for GetURL; with Link, url and title are
// filled (title: the area's, else the picture's title or alt text).
TImageHit GetImageURL(TSectionList& document, int x, int y, TUrlTarget& url, std::string& title);
