// SPDX-License-Identifier: GPL-3.0-or-later
// A session on a snapshot as a load leaves it: the model tests' start.
#pragma once

#include <memory>

#include "actions/actions.h"
#include "actions/session.h"
#include "resources/builtin_image.h"

namespace fuzelon::test {

inline std::unique_ptr<Session> SessionOn(const Snapshot& image) {
  auto s = std::make_unique<Session>();
  (void)actions::Start(*s, BuiltInImage());
  AcceptSnapshot(s->Doc.Game, image);
  s->Doc.Reset("loaded.sna");
  return s;
}

}  // namespace fuzelon::test
