// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace calc {

// What a failed system call's errno means, in Polish and in lower case, to follow a colon in
// a message: the C library's own Polish text for the errors that reading and writing files
// meet, the errno's name ("ENOSPC") for any other.
QString SystemErrorText(int error);

} // namespace calc
