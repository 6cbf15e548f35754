#pragma once
// Notices the toolkit prints on standard error about the session rather than about anything the
// user or the author can change: they are dropped, every other message passes through.
// "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ..." appears on every run outside a
// desktop session (a virtual X server, a build machine, a root shell) and concerns a folder
// this program never uses.
// Installed once, before the application object starts the toolkit.
void QuietSessionNotices();
