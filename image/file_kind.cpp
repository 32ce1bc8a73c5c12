// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/file_kind.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace fuzelon {

namespace {

// Classifies paths by extension and builds file-dialog filter strings, both by scanning FileTypes
// in table order. Lookups run from ExtensionOf through TypeOfName to KindOfName; filters gather
// the rows of the wanted kinds and give each type name one entry. Nothing here opens a file.
bool OfKinds(const FileType& type, std::initializer_list<FileKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), type.kind) != kinds.end();
}

// "*.jpg *.jpeg": the patterns of every type of that name.
std::string Patterns(const char* filterName) {
  std::string patterns;
  for (const FileType& t : FileTypes)
    if (std::strcmp(t.filterName, filterName) == 0) patterns += (patterns.empty() ? "*" : " *") + std::string(t.extension);
  return patterns;
}

}  // namespace

std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "a.b/c" has its dot at 1 and its slash at
  // 3, so it yields "".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot);
  // tolower is undefined for most negative values, which a plain char can hold, hence the unsigned
  // cast.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

const FileType* TypeOfName(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  for (const FileType& t : FileTypes)
    if (extension == t.extension) return &t;
  return nullptr;
}

FileKind KindOfName(const std::string& path) {
  const FileType* type = TypeOfName(path);
  return type ? type->kind : FileKind::Other;
}

std::string FilterEntry(const char* filterName) { return std::string(filterName) + " (" + Patterns(filterName) + ")"; }

std::string DialogFilter(std::initializer_list<FileKind> kinds, const char* allName, bool allFiles) {
  std::string all, entries;
  int names = 0;
  const char* last = "";
  for (const FileType& t : FileTypes) {
    if (!OfKinds(t, kinds)) continue;
    all += (all.empty() ? "*" : " *") + std::string(t.extension);
    // Only the previous name is compared, so rows sharing a name must stay adjacent in FileTypes.
    if (std::strcmp(t.filterName, last) == 0) continue;
    last = t.filterName;
    entries += ";;" + FilterEntry(t.filterName);
    ++names;
  }
  // With one type name the leading ";;" is cut off: Tape gives "Tape files (*.tap *.tzx)".
  std::string filter = names > 1 ? std::string(allName) + " (" + all + ")" + entries : entries.substr(2);
  if (allFiles) filter += ";;All files (*)";
  return filter;
}

}  // namespace fuzelon
