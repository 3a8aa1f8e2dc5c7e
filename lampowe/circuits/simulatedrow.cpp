// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulatedrow.h"

#include <QDataStream>
#include <QIODevice>
#include <QList>

#include <array>

namespace lampowe {

namespace {

constexpr std::array FilterCurves{&FilterTraces::c1Full,       &FilterTraces::outFull,
                                  &FilterTraces::c1Half,       &FilterTraces::outHalf,
                                  &FilterTraces::switchOnFull, &FilterTraces::switchOnHalf};

void WriteTrace(QDataStream &out, const Trace &trace)
{
    out << trace.symbol << QList<double>(trace.x.begin(), trace.x.end())
        << QList<double>(trace.y.begin(), trace.y.end());
}

void ReadTrace(QDataStream &in, Trace &trace)
{
    QList<double> x;
    QList<double> y;
    in >> trace.symbol >> x >> y;
    trace.x.assign(x.begin(), x.end());
    trace.y.assign(y.begin(), y.end());
}

} // namespace

QByteArray EncodeInputs(const std::vector<double> &inputs)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QList<double>(inputs.begin(), inputs.end());
    return bytes;
}

std::vector<double> DecodeInputs(const QByteArray &bytes)
{
    QDataStream in(bytes);
    QList<double> values;
    in >> values;
    return {values.begin(), values.end()};
}

QByteArray EncodeRow(const SimulatedRow &row)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QList<double>(row.values.begin(), row.values.end()) << row.warnings << row.failures;
    out << row.filterTraces.has_value();
    if (row.filterTraces)
        for (const auto curve : FilterCurves)
            WriteTrace(out, *row.filterTraces.*curve);
    out << row.amplifierTraces.has_value();
    if (row.amplifierTraces)
        WriteTrace(out, row.amplifierTraces->relativeGain);
    return bytes;
}

std::optional<SimulatedRow> DecodeRow(const QByteArray &bytes)
{
    QDataStream in(bytes);
    SimulatedRow row;
    QList<double> values;
    in >> values >> row.warnings >> row.failures;
    row.values.assign(values.begin(), values.end());
    bool traced = false;
    in >> traced;
    if (traced) {
        row.filterTraces.emplace();
        for (const auto curve : FilterCurves)
            ReadTrace(in, *row.filterTraces.*curve);
    }
    in >> traced;
    if (traced) {
        row.amplifierTraces.emplace();
        ReadTrace(in, row.amplifierTraces->relativeGain);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return row;
}

} // namespace lampowe
