// Names as the model takes them: the bytes the system uses for a path
// (UTF-8 on our systems), and back.
#pragma once

#include <QFile>
#include <QString>
#include <string>

inline std::string LocalPath(const QString& name) { return QFile::encodeName(name).toStdString(); }
inline QString FromLocal(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
