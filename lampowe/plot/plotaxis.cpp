// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/plot/plotaxis.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace lampowe {

namespace {

// 1, 2 or 5 times a power of ten, near `raw`.
double NiceStep(double raw)
{
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    if (mantissa < 1.5)
        return power;
    if (mantissa < 3.5)
        return 2 * power;
    if (mantissa < 7.5)
        return 5 * power;
    return 10 * power;
}

bool AllFinite(std::initializer_list<double> values)
{
    return std::ranges::all_of(values, [](double v) { return std::isfinite(v); });
}

} // namespace

PlotAxis::PlotAxis(double low, double high, PlotScale scale, bool padded)
{
    const bool log = scale == PlotScale::Log || (scale == PlotScale::Auto && high / low > 100);
    if (log && low > 0)
        logarithmic(low, high, padded);
    else
        linear(low, high, padded);
}

void PlotAxis::linear(double low, double high, bool padded)
{
    m_log = false;
    if (low == high) {
        const double half = low == 0 ? 1 : std::abs(low) / 10;
        low -= half;
        high += half;
    }
    const double step = NiceStep((high - low) / 5);
    double from = low;
    double to = high;
    if (padded && AllFinite({step})) {
        from = std::floor(low / step) * step;
        to = std::ceil(high / step) * step;
    }
    // The ticks are whole multiples of the step, so that 0 is exactly 0.
    const double first = std::ceil(from / step - 1e-9);
    const double last = std::floor(to / step + 1e-9);
    // Beyond 1e15 steps from zero a double no longer counts them one by one.
    constexpr double Countable = 1e15;
    if (!AllFinite({low, high, step, from, to, to - from}) || !(to > from)
        || !(std::abs(first) < Countable && std::abs(last) < Countable && last - first < 100)) {
        // A span too narrow for its values, or values near the largest double: the axis from
        // end to end, ticked at its ends.
        m_min = m_from = low;
        m_max = m_to = high > low ? high : std::nextafter(low, HUGE_VAL);
        m_ticks = {m_min, m_max};
        return;
    }
    m_min = m_from = from;
    m_max = m_to = to;
    m_step = step;
    for (int i = 0; first + i <= last; ++i)
        m_ticks.append((first + i) * step + 0.0);
}

void PlotAxis::logarithmic(double low, double high, bool padded)
{
    m_log = true;
    double from = std::log10(low);
    double to = std::log10(high);
    if (padded) {
        from = std::floor(from);
        to = std::ceil(to);
    }
    if (!(to > from)) {
        from -= 0.5;
        to += 0.5;
    }
    m_from = from;
    m_to = to;
    m_min = padded ? std::pow(10.0, from) : (low == high ? std::pow(10.0, from) : low);
    m_max = padded ? std::pow(10.0, to) : (low == high ? std::pow(10.0, to) : high);

    const double decades = to - from;
    const auto inRange = [this](double v) {
        const double at = std::log10(v);
        return at >= m_from - 1e-9 && at <= m_to + 1e-9;
    };
    const auto tick = [&](std::initializer_list<int> mantissas, int everyDecades) {
        QList<double> ticks;
        for (double e = std::floor(from); e <= std::ceil(to); e += everyDecades)
            for (int m : mantissas)
                if (const double v = m * std::pow(10.0, e); inRange(v))
                    ticks.append(v);
        return ticks;
    };
    if (decades > 3) {
        m_ticks = tick({1}, int(std::ceil(decades / 8)));
    } else {
        m_ticks = tick({1, 2, 5}, 1);
        if (decades < 1 && m_ticks.size() < 3)
            m_ticks = tick({1, 2, 3, 4, 5, 6, 7, 8, 9}, 1);
    }
    if (m_ticks.size() < 2)
        m_ticks = {m_min, m_max};

    // Both ends labelled, so that the axis says where it starts and stops; a tick too close to
    // an end for both labels gives way to it.
    const auto near = [this](double a, double b) {
        return std::abs(std::log10(a) - std::log10(b)) < 0.06 * (m_to - m_from);
    };
    for (const double end : {m_min, m_max}) {
        m_ticks.removeIf([&](double t) { return t != end && near(t, end); });
        if (!m_ticks.contains(end))
            m_ticks.append(end);
    }
    std::sort(m_ticks.begin(), m_ticks.end());

    const bool dense = decades <= 6;
    for (double e = std::floor(from); e <= std::ceil(to); ++e)
        for (int m = 1; m <= (dense ? 9 : 1); ++m)
            if (const double v = m * std::pow(10.0, e); inRange(v) && !m_ticks.contains(v))
                m_minorTicks.append(v);
}

double PlotAxis::fraction(double value) const
{
    const double at = m_log ? std::log10(value) : value;
    return (at - m_from) / (m_to - m_from);
}

QString PlotAxis::label(double tick, const QLocale &locale) const
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const double magnitude = std::max(std::abs(m_min), std::abs(m_max));
    // The place of the smallest digit that tells two ticks apart.
    const double unit = m_log ? std::abs(tick) : m_step;
    if (!(unit > 0))
        return plain.toString(tick, 'g', 15).toUpper();
    // The end of a logarithmic axis is where the values stop, seldom a round number: three
    // significant digits.
    if (m_log && (tick == m_min || tick == m_max) && tick >= 1e-6 && tick < 1e7) {
        const int decimals = std::max(0, 2 - int(std::floor(std::log10(tick) + 1e-9)));
        QString text = plain.toString(tick, 'f', decimals);
        const QString point = plain.decimalPoint();
        if (decimals > 0) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(point))
                text.chop(point.size());
        }
        return text;
    }
    const int lastDigit = int(std::floor(std::log10(unit) + 1e-9));
    if (magnitude < 1e7 && lastDigit >= -6 && (tick == 0 || std::abs(tick) >= 1e-6))
        return plain.toString(tick, 'f', std::max(0, -lastDigit));
    const int exponent = tick == 0 ? 0 : int(std::floor(std::log10(std::abs(tick)) + 1e-9));
    return plain.toString(tick, 'E', std::clamp(exponent - lastDigit, 0, 14));
}

} // namespace lampowe
