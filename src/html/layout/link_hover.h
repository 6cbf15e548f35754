#pragma once
// The over-link look: while the page has hover rules (LinksActive), every run of the link under
// the mouse is drawn with its hover font; the link that had the look loses it.
class TFontObj;
class TSectionList;

// Gives the link of run (nullptr: none) the hover look; true when any run changed its look.
bool SetHoverLink(TSectionList& document, TFontObj* run);
// Ends the hover look of any link (the mouse left the page); true when any run changed.
bool CancelActives(TSectionList& document);
