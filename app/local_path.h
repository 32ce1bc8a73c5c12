// SPDX-License-Identifier: GPL-3.0-or-later
// Names as the model takes them: the bytes the system uses for a path
// (UTF-8 on our systems), and back.
#pragma once

#include <QFile>
#include <QString>
#include <filesystem>
#include <string>
#include <system_error>

inline std::string LocalPath(const QString& name) { return QFile::encodeName(name).toStdString(); }
// For display only: bytes that are no valid name in the system's encoding
// do not come back from it.
inline QString FromLocal(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// A name made absolute when it is taken, so nothing that happens later to
// the current folder can send a save elsewhere. The bytes are kept as given.
inline std::string AbsoluteLocal(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  return error ? path : absolute.string();
}
