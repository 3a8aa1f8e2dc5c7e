// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/calckit/shownotice.h"

#include "common/calccore/notice.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace calc {

namespace {

// A message box that fits the available area of its screen: a text too tall for it scrolls
// in its place, and the buttons stay on the screen.
class FittedMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    // The message box sets its own fixed size as it is shown, and again at a change of style,
    // font or screen, from the size its text wants: a fitted box is cut down again each time,
    // before it is painted.
    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (m_fitted.isValid()) {
            // It also turns the text's wrapping off to measure it.
            m_text->setWordWrap(true);
            if (minimumSize() != m_fitted || maximumSize() != m_fitted)
                setFixedSize(m_fitted);
        }
        return handled;
    }

    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        const QScreen *where = screen();
        if (!where)
            return;
        // The title bar and frame a window manager adds, as it added them to the parent.
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QMargins frame = owner
            ? QMargins(owner->geometry().left() - owner->frameGeometry().left(),
                       owner->geometry().top() - owner->frameGeometry().top(),
                       owner->frameGeometry().right() - owner->geometry().right(),
                       owner->frameGeometry().bottom() - owner->geometry().bottom())
            : QMargins();
        const QRect room = where->availableGeometry().marginsRemoved(frame);
        if (height() <= room.height())
            return;
        auto *text = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        auto *grid = qobject_cast<QGridLayout *>(layout());
        const int index = grid && text ? grid->indexOf(text) : -1;
        if (index < 0)
            return; // a message box built otherwise than Qt 6's: left as it is
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        grid->removeWidget(text);
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("NoticeText"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        m_text = text;
        text->setWordWrap(true);
        // As wide as the area, as high as its lines at that width.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        text->setSizePolicy(policy);
        scroll->setWidget(text);
        grid->addWidget(scroll, row, column, rows, columns);
        m_fitted = QSize(std::min(width(), room.width()), room.height());
        setFixedSize(m_fitted);
        grid->activate();
        // Placed again, over the parent as before, now at its new size.
        QRect place(QPoint(), size());
        place.moveCenter(owner ? owner->geometry().center() : room.center());
        place.moveLeft(std::clamp(place.left(), room.left(), room.right() - place.width() + 1));
        place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - place.height() + 1));
        move(place.topLeft() - QPoint(frame.left(), frame.top()));
    }

private:
    QSize m_fitted;
    QLabel *m_text = nullptr;
};

} // namespace

void ShowNotice(const Notice &notice, QWidget *parent)
{
    FittedMessageBox box(parent);
    // Read left to right in every locale, as the windows are; the buttons keep the user's
    // language.
    box.setLayoutDirection(Qt::LeftToRight);
    box.setWindowTitle(notice.title);
    box.setText(notice.text);
    box.setTextFormat(Qt::PlainText);
    switch (notice.kind) {
    case NoticeKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case NoticeKind::OkCancel:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case NoticeKind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace calc
