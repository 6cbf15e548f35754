#pragma once
// Where the toolkit under the platform layer keeps its files on this machine, for tools that
// carry the launcher to other machines.
#include <string>

// The folder of the toolkit's plugins (platform integrations and the like), native.
std::string ToolkitPluginFolder();
