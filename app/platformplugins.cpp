/*
 * Lists the platforms Qt has plugins for by collecting the candidate folders, reading each file's
 * metadata, keeping the keys of those that implement the platform interface, and returning them
 * sorted without duplicates.
 */
#include "app/platformplugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <algorithm>

namespace {

// What a platform plugin's metadata names the interface it implements, up
// to its version.
const QString kPlatformInterface =
    QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

}  // namespace

std::vector<std::string> installedPlatformPlugins() {
    QStringList folders;
    const QString ownFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!ownFolder.isEmpty()) {
        folders << ownFolder;
    }
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders << path + QStringLiteral("/platforms");
    }
    std::vector<std::string> names;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(dir.filePath(file)).metaData();
            // A file that is no Qt plugin yields empty metadata, so its IID reads as an empty
            // string and it is dropped here.
            if (!metaData.value(QStringLiteral("IID")).toString().startsWith(kPlatformInterface)) {
                continue;
            }
            const QJsonArray keys = metaData.value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            // One plugin may serve several platform names, each a key of its own.
            for (const auto& key : keys) {
                names.push_back(key.toString().toLower().toStdString());
            }
        }
    }
    // unique removes only neighbouring duplicates, so the sort must come first; a platform found
    // in two folders is then listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
