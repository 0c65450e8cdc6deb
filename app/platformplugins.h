#pragma once

#include <string>
#include <vector>

// The names of the platforms that Qt finds plugins for, in lower case, read
// from the plugins' metadata where Qt looks for them (QT_QPA_PLATFORM_PLUGIN_PATH,
// the platforms folder of each library path: QT_PLUGIN_PATH and Qt's own),
// without loading any. Qt may be asked before QCoreApplication exists.
std::vector<std::string> installedPlatformPlugins();
