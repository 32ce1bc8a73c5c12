// SPDX-License-Identifier: GPL-3.0-or-later
// The window's questions about mods: Export Mod's title, author and
// description (remembered for the document), and what a mod about to be
// applied is, what it changes and which of its parts fit.
#pragma once

#include <QString>
#include <optional>

#include "app/dialogs.h"
#include "document/document.h"
#include "mods/mod_parts.h"

class QWidget;

// The details of the mod Export Mod writes, asked with what was given for
// this document before (else `title`, from the file's name). `window` keeps
// them until another document is loaded.
std::optional<Dialogs::ModDetails> AskModDetails(QWidget& window, Dialogs& dialogs, const fuzelon::Document& doc,
                                                 const QString& title);

// Before a dropped or opened mod is applied to `game`: its title, author,
// description and changes by part, and OK to apply the whole; when only some
// parts fit, why the others do not and whether to apply those that fit.
// The parts to apply, nullopt when the user said no. A mod that no part of
// fits is not asked about: all its parts, for the action's refusal.
std::optional<fuzelon::PartSet> AskToApplyMod(Dialogs& dialogs, const fuzelon::Mod& mod, const QString& file,
                                              const fuzelon::Snapshot& game);
