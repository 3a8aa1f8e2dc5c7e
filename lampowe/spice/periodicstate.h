// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

namespace lampowe {

// The periodic state of a circuit by Newton's method: the zero of a residual r(x) with as many
// components as unknowns, typically P(x) − x for the map P over one period of the source and
// whatever else pins the state (a wanted mean). The unknowns are dimensionless, each divided by
// its scale by the caller, so that one step length and one finite difference suit them all.
// Each Newton step is as long as a backtracking line search on |r| finds good, so the state is
// found directly however slowly the circuit itself settles and however high its Q.
struct PeriodicSearch
{
    // r(x) into `r` (sized as x); false when it could not be computed there (the simulator
    // failed, or x lies outside what the circuit allows).
    std::function<bool(const std::vector<double> &x, std::vector<double> &r)> residual;
    // The longest part of the Newton step `step` from `x` worth trying, in (0, 1]; empty: 1.
    std::function<double(const std::vector<double> &x, const std::vector<double> &step)> longest;
    // The finite difference of the Jacobian: not much smaller than the noise of the residual
    // (a simulator's step control moves it by about 1e-6 and less).
    double difference = 1e-4;
    int iterations = 16;
    int lineSearchTries = 8;
    double converged = 1e-10; // |r| that ends the search at once
    double noise = 1e-7;      // |r| accepted when no step makes it smaller any more
    // A step taken shorter than this ends the search as found: where the residual is flat near
    // its zero (Newton then converges only linearly), the state is as close as that.
    double shortStep = 1e-12;
    // Whether a Jacobian is kept from step to step while its steps still make |r| smaller (and
    // computed again only when one fails): where it hardly changes, as between a run and the
    // same at finer steps, that saves most of the residuals.
    bool keepJacobian = false;
    // Where the Jacobian is kept, when given: one there of the right size is the first used
    // (with keepJacobian), and the last one computed is left there.
    std::vector<std::vector<double>> *jacobian = nullptr;
};

// From `x`, which ends at the best state found: true when |r| fell below `converged`, or below
// `noise` where no step helped any more (or the step became vanishingly short); false when the
// residual failed at the start or in the Jacobian, or the search ended above `noise`.
bool FindPeriodicState(const PeriodicSearch &search, std::vector<double> &x);

} // namespace lampowe
