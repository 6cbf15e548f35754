#pragma once
// The laid-out document as text, for layout tests and `htmlshot --dump`: one line per block,
// text section, text line, picture, form control and rule, indented two spaces per depth, with
// its kind, its box in document coordinates (x y width height) and, for a text line, its text
// (UTF-8; a picture shows as [img], a form control as [control], a forced break as [br]).
#include <string>

class TSectionList;

std::string DumpLayout(TSectionList& document);
