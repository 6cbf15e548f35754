/*
 * Asks Qt for its plugin folder and returns it as UTF-8.
 */
#include "platform/toolkit_files.h"

#include <QLibraryInfo>

std::string ToolkitPluginFolder() { return QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString(); }
