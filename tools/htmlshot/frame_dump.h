#pragma once
// htmlshot --dump of a frame set: each frame's page as the picture draws it, laid out at the
// frame's size, under a line naming the frame: its number in the order the frame set lists
// frames, its NAME when it has one, and its page (or the source it could not show).
#include <string>

class TFrameViewer;

std::string DumpFrames(TFrameViewer& pane);
