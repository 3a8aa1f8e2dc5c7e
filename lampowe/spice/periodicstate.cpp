// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/spice/periodicstate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lampowe {

namespace {

using Vector = std::vector<double>;
using Matrix = std::vector<Vector>;

double Norm(const Vector &r)
{
    double sum = 0;
    for (const double x : r)
        sum += x * x;
    return std::sqrt(sum);
}

// Solves a·x = b by Gaussian elimination with partial pivoting; false when a is singular.
bool Solve(Matrix a, Vector b, Vector &x)
{
    const size_t n = b.size();
    x.assign(n, 0);
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t row = col + 1; row < n; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        if (!(std::abs(a[pivot][col]) > 1e-300))
            return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (size_t row = col + 1; row < n; ++row) {
            const double factor = a[row][col] / a[col][col];
            for (size_t k = col; k < n; ++k)
                a[row][k] -= factor * a[col][k];
            b[row] -= factor * b[col];
        }
    }
    for (size_t row = n; row-- > 0;) {
        double sum = b[row];
        for (size_t k = row + 1; k < n; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return std::ranges::all_of(x, [](double v) { return std::isfinite(v); });
}

bool Residual(const PeriodicSearch &search, const Vector &x, Vector &r)
{
    r.assign(x.size(), 0);
    return search.residual(x, r) && r.size() == x.size()
        && std::ranges::all_of(r, [](double v) { return std::isfinite(v); });
}

// The Jacobian at x by forward differences from r = r(x); false when a residual failed.
bool Jacobian(const PeriodicSearch &search, const Vector &x, const Vector &r, Matrix &jacobian)
{
    const size_t n = x.size();
    jacobian.assign(n, Vector(n, 0));
    for (size_t j = 0; j < n; ++j) {
        Vector moved = x;
        moved[j] += search.difference;
        Vector rj;
        if (!Residual(search, moved, rj))
            return false;
        for (size_t i = 0; i < n; ++i)
            jacobian[i][j] = (rj[i] - r[i]) / search.difference;
    }
    return true;
}

// Backtracking along `step` from x on |r|²/2, whose slope along a Newton step is −|r|², each
// try shortened to the minimum of the parabola through the last, between a tenth and a half
// of it. True, with x, r and lambda moved, when a try made |r| smaller.
bool LineSearch(const PeriodicSearch &search, const Vector &step, Vector &x, Vector &r,
                double &lambda)
{
    const double norm = Norm(r);
    for (int tries = 0; tries < search.lineSearchTries; ++tries) {
        Vector next = x;
        for (size_t j = 0; j < x.size(); ++j)
            next[j] += lambda * step[j];
        Vector rn;
        const bool ran = Residual(search, next, rn);
        if (ran && Norm(rn) < (1 - 1e-4 * lambda) * norm) {
            x = std::move(next);
            r = std::move(rn);
            return true;
        }
        double shorter = 0.5 * lambda;
        if (ran) {
            const double f0 = norm * norm / 2;
            const double f1 = Norm(rn) * Norm(rn) / 2;
            const double curvature = (f1 - f0 + 2 * f0 * lambda) / (lambda * lambda);
            if (curvature > 0)
                shorter = std::clamp(f0 / curvature, 0.1 * lambda, 0.5 * lambda);
        }
        lambda = shorter;
    }
    return false;
}

} // namespace

bool FindPeriodicState(const PeriodicSearch &search, Vector &x)
{
    Vector r;
    if (x.empty() || !Residual(search, x, r))
        return false;
    Matrix own;
    Matrix &jacobian = search.jacobian ? *search.jacobian : own;
    const auto sized = [&] {
        return jacobian.size() == x.size() && std::ranges::all_of(jacobian, [&](const Vector &row) {
                   return row.size() == x.size();
               });
    };
    for (int iteration = 0; iteration < search.iterations; ++iteration) {
        const double norm = Norm(r);
        if (norm < search.converged)
            return true;
        bool fresh = false;
        if (!search.keepJacobian || !sized()) {
            if (!Jacobian(search, x, r, jacobian))
                return false;
            fresh = true;
        }
        for (;;) {
            Vector minus(r.size());
            for (size_t i = 0; i < r.size(); ++i)
                minus[i] = -r[i];
            Vector step;
            const bool solved = Solve(jacobian, minus, step);
            if (solved) {
                double lambda =
                    search.longest ? std::clamp(search.longest(x, step), 0.0, 1.0) : 1.0;
                if (lambda > 0 && LineSearch(search, step, x, r, lambda)) {
                    if (Norm(step) * lambda < search.shortStep)
                        return true;
                    break;
                }
            }
            if (fresh)
                // At the noise of the residual no step helps any more; the caller's check
                // decides.
                return solved && norm < search.noise;
            // A kept Jacobian that no longer leads: computed again here.
            if (!Jacobian(search, x, r, jacobian))
                return false;
            fresh = true;
        }
    }
    return Norm(r) < search.noise;
}

} // namespace lampowe
