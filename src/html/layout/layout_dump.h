#pragma once
// The laid-out document as text, for layout tests and `htmlshot --dump`: one line per block,
// text section, text line, picture, form control and rule, indented two spaces per depth, with
// its kind, its box in document coordinates where the painter draws it (`at (x,y) size WxH`)
// and, for a text line, the baseline its text is drawn at (`baseline B`) and its text (UTF-8; a
// picture shows as [img], a form control as [control], a forced break as [br]). For example:
//   block p. at (10,19) size 380x54
//     text at (10,19) size 380x54
//       line at (110,19) size 263x18 baseline 34 "Text beside the left float continues past its"
#include <string>

class TSectionList;

std::string DumpLayout(TSectionList& document);
