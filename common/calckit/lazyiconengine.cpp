// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/lazyiconengine.h"

#include "common/calckit/pngimage.h"

#include <QPixmap>

namespace calc {

// Forwards painting, pixmap and size queries to one QIcon held in m_icon. Each of them goes
// through loaded(), so whichever comes first reads the files and later ones reuse the result;
// isNull() and key() never cause a read.
LazyIconEngine::LazyIconEngine(const QStringList &files) : m_files(files) { }

const QIcon &LazyIconEngine::loaded()
{
    // What marks the load as done is that the optional holds a value, not that the icon has
    // images: files that yield no pixmap leave a null icon and are not read again at each paint.
    if (!m_icon) {
        m_icon.emplace();
        for (const QString &file : std::as_const(m_files))
            m_icon->addPixmap(QPixmap::fromImage(ReadPngImage(file)));
    }
    return *m_icon;
}

void LazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                           QIcon::State state)
{
    loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap LazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().pixmap(size, mode, state);
}

QPixmap LazyIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                     qreal scale)
{
    return loaded().pixmap(size, scale, mode, state);
}

QSize LazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return loaded().actualSize(size, mode, state);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return loaded().availableSizes(mode, state);
}

bool LazyIconEngine::isNull()
{
    // Asked as soon as the icon is set on a window: answered without reading the files.
    return m_icon ? m_icon->isNull() : m_files.isEmpty();
}

QString LazyIconEngine::key() const
{
    return QStringLiteral("calc::LazyIconEngine");
}

QIconEngine *LazyIconEngine::clone() const
{
    // The copy includes m_icon, so a clone made after loading reads nothing, while one made
    // earlier loads for itself.
    return new LazyIconEngine(*this);
}

} // namespace calc
