#pragma once
// htmlshot --pane DISC N [PAGE] [-o OUT.png]: a page as pane N of a disc's start menu shows it,
// at the pane's size with its frame and scroll bars. The menu is built from DISC/init.str as
// the launcher builds it (without a display); PAGE is a path in DISC as a load action names it,
// by default the pane's start page. The picture is the pane alone (default pane-N.png).
#include <ostream>
#include <string>
#include <vector>

// args is htmlshot's whole command line; returns its exit code.
int RunPaneShot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
