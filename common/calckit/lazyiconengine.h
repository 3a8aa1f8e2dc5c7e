// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStringList>

#include <optional>

namespace calc {

// An icon made of image files that are read only when the icon is first asked for a size or
// an image, so that a window's icon costs nothing before the window is painted. From then on
// it answers as an icon with QIcon::addFile for each file would.
class LazyIconEngine : public QIconEngine
{
public:
    explicit LazyIconEngine(const QStringList &files);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    const QIcon &loaded();

    QStringList m_files;
    std::optional<QIcon> m_icon;
};

} // namespace calc
