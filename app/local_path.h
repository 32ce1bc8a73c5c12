// SPDX-License-Identifier: GPL-3.0-or-later
// Names as the model takes them: the bytes the system uses for a path
// (UTF-8 on our systems), and back.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
// Windows: the model takes UTF-8 (Qt's own encodeName would give the ANSI
// code page), and one separator, the system's, so a name has one spelling in
// Recent and in messages.
inline std::string LocalPath(const QString& name) { return QDir::toNativeSeparators(name).toStdString(); }
inline QString FromLocal(const std::string& path) { return QString::fromStdString(path); }
#else
inline std::string LocalPath(const QString& name) { return QFile::encodeName(name).toStdString(); }
// For display only: bytes that are no valid name in the system's encoding
// do not come back from it.
inline QString FromLocal(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
#endif

// A name made absolute when it is taken, so nothing that happens later to
// the current folder can send a save elsewhere. The bytes are kept as given.
inline std::string AbsoluteLocal(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
#ifdef _WIN32
  // A std::string path is in the ANSI code page there; the UTF-8 one is
  // kept, with the system's separator throughout.
  std::filesystem::path absolute = std::filesystem::absolute(
      std::filesystem::path(std::u8string(path.begin(), path.end())), error);
  if (error) return path;
  const std::u8string utf8 = absolute.make_preferred().u8string();
  return std::string(utf8.begin(), utf8.end());
#else
  const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
  return error ? path : absolute.string();
#endif
}

// The local file an address names, as the model takes it; empty for any other
// address. POSIX: the system's bytes, which the address carries
// percent-encoded whatever their encoding. Windows: its path() is "/C:/...".
inline std::string LocalFileOf(const QUrl& url) {
  if (!url.isLocalFile()) return {};
#ifdef _WIN32
  return LocalPath(url.toLocalFile());
#else
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
#endif
}
