// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QWidget;

namespace calc::testing {

// Every static caption and button caption of the window that does not show whole inside
// its box, in the window's own font, wrapped at word boundaries; one line per problem.
QStringList CaptionProblems(const QWidget *form);

} // namespace calc::testing
