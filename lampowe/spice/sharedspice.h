// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

// The few types of ngspice's sharedspice interface that lampowe uses, declared here so that
// building needs no ngspice at all; their layout is the one of ngspice 26 and later. The
// loader and the tests' stand-in library both take them from here, so that the two agree.
namespace lampowe::sharedspice {

struct NgComplex
{
    // cppcheck-suppress unusedStructMember ; there for the layout
    double real;
    // cppcheck-suppress unusedStructMember ; there for the layout
    double imag;
};

struct VectorInfo
{
    // cppcheck-suppress unusedStructMember ; there for the layout
    char *name;
    // cppcheck-suppress unusedStructMember ; there for the layout
    int type;
    // cppcheck-suppress unusedStructMember ; there for the layout
    short flags;
    double *realData;
    NgComplex *complexData;
    // cppcheck-suppress unusedStructMember ; there for the layout
    int length;
};

using SendChar = int(char *, int, void *);
using SendStat = int(char *, int, void *);
using ControlledExit = int(int, bool, bool, int, void *);
using Init = int(SendChar *, SendStat *, ControlledExit *, void *, void *, void *, void *);

} // namespace lampowe::sharedspice
