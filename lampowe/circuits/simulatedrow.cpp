// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "lampowe/circuits/simulatedrow.h"

#include <QDataStream>
#include <QIODevice>
#include <QList>

namespace lampowe {

namespace {

// Packs a design's request and its simulated row into byte arrays with QDataStream and unpacks
// them again. The fields go out without names or tags, so each reader must take them in the order
// and with the types its writer used; a field added to one side has to be added at the same place
// on the other. Vectors travel as QList, which the stream can write directly.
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

QByteArray EncodeRequest(const std::vector<double> &inputs, const QStringList &cells)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QList<double>(inputs.begin(), inputs.end()) << cells;
    return bytes;
}

std::vector<double> DecodeRequest(const QByteArray &bytes, QStringList &cells)
{
    QDataStream in(bytes);
    QList<double> values;
    in >> values >> cells;
    return {values.begin(), values.end()};
}

QByteArray EncodeRow(const SimulatedRow &row)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QList<double>(row.values.begin(), row.values.end()) << row.warnings << row.failures
        << row.notes;
    // A fixed-width count, since size_t differs between platforms; DecodeRow reads the same type.
    out << quint32(row.traces.size());
    for (const Trace &trace : row.traces)
        WriteTrace(out, trace);
    return bytes;
}

std::optional<SimulatedRow> DecodeRow(const QByteArray &bytes)
{
    QDataStream in(bytes);
    SimulatedRow row;
    QList<double> values;
    in >> values >> row.warnings >> row.failures >> row.notes;
    row.values.assign(values.begin(), values.end());
    quint32 traces = 0;
    in >> traces;
    // A reply is no longer than the worker made it: a count beyond what it holds is no row.
    for (quint32 i = 0; i < traces && in.status() == QDataStream::Ok; ++i)
        ReadTrace(in, row.traces.emplace_back());
    // Truncated bytes fail the status check and surplus bytes the atEnd check.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return row;
}

} // namespace lampowe
