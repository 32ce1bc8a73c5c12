// SPDX-License-Identifier: GPL-3.0-or-later
// The licence both programs state in --version and Help > About.
#pragma once

namespace fuzelon {

inline constexpr const char* LicenceName = "GPL-3.0-or-later";
// The lines after "PROGRAM VERSION" in --version, as GNU programs give them.
inline constexpr const char* LicenceNotice =
    "Copyright (C) 2026-2027 Fuzelon Editor developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace fuzelon
