// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/plot/pngplotentry.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>

class QLibrary;
class QLocale;

namespace lampowe {

struct PlotModel;

// Why a plot file cannot be made, without the file's name: the run names it.
class PlotFileError : public std::exception
{
public:
    explicit PlotFileError(QString reason) : m_reason(std::move(reason)) { }
    const QString &reason() const { return m_reason; }
    const char *what() const noexcept override { return "a plot file cannot be made"; }

private:
    QString m_reason;
};

// The file of --plot: SVG or PNG by its name's ending. The name must be new or a regular
// file's: a symbolic link, a FIFO, a device, a socket or a folder is refused when the run
// starts, before anything is computed, so that a plot never writes through a link or into
// something that is not a file. The plot is written into a new file beside it, which takes
// the name's place (rename) only once the whole plot is in it; an earlier file of that name
// keeps its permissions.
class PlotFile
{
public:
    // `name` is the path's bytes, as the system takes them. Throws PlotFileError for a name
    // that does not end in .svg or .png, a name that is not a regular file's, a file that
    // cannot be made, or a PNG writer that cannot be loaded.
    explicit PlotFile(const QByteArray &name);
    ~PlotFile();
    PlotFile(const PlotFile &) = delete;
    PlotFile &operator=(const PlotFile &) = delete;

    // The path as text, for messages.
    const QString &path() const { return m_path; }
    bool png() const { return m_writePng != nullptr; }
    // Lays the model out with ticks in `locale` and writes it; false with `error` set to the
    // reason when the file could not be written whole.
    bool write(const PlotModel &model, const QLocale &locale, QString *error);

    // The PNG writer's library, as this program finds it; empty when there is none.
    static QString pngLibraryPath();

private:
    void discard();

    QString m_path;
    QByteArray m_name;
    QByteArray m_temporary; // the file being written, beside the name
    int m_descriptor = -1;
    std::unique_ptr<QLibrary> m_library;
    WritePngPlotFunction m_writePng = nullptr;
};

} // namespace lampowe
