// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line words of one command: its operands, the options that take a
// value (--name VALUE or --name=VALUE) and the flags.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fuzelon::tool {

// Wrong usage: exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A refused or failed operation: exit code 1.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Args {
  std::vector<std::string> operands;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;

  bool Flag(const std::string& name) const { return flags.count(name) != 0; }
  const std::string* Value(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
  }
};

// Everything after "--" is an operand. An unknown option, or a value option
// without its value, is a usage error.
Args ParseArgs(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
               const std::set<std::string>& flagOptions);

// A whole decimal number in lo..hi, else a usage error naming `what`.
int ParseNumber(const std::string& text, int lo, int hi, const std::string& what);

}  // namespace fuzelon::tool
