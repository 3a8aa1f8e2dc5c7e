// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
// Built, never run: it links every object of calccore with QtCore alone.
int main()
{
    return 0;
}
