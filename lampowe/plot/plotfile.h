// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include "lampowe/plot/pngplotentry.h"

#include <QString>

#include <exception>
#include <memory>

class QLibrary;
class QLocale;
class QSaveFile;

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

// The file of --plot: SVG or PNG by its name's ending. The file is made when the run starts,
// so that a name that cannot be written stops the run before anything is printed, and it
// takes the place of an earlier file of that name only once the whole plot is written.
class PlotFile
{
public:
    // Throws PlotFileError for a name that does not end in .svg or .png, a file that cannot be
    // made, or a PNG writer that cannot be loaded.
    explicit PlotFile(const QString &path);
    ~PlotFile();

    const QString &path() const { return m_path; }
    bool png() const { return m_writePng != nullptr; }
    // Lays the model out with ticks in `locale` and writes it; false with `error` set to the
    // reason when the file could not be written whole.
    bool write(const PlotModel &model, const QLocale &locale, QString *error);

    // The PNG writer's library, as this program finds it; empty when there is none.
    static QString pngLibraryPath();

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QLibrary> m_library;
    WritePngPlotFunction m_writePng = nullptr;
};

} // namespace lampowe
