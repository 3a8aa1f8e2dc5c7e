// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "testsupport/noticespy.h"

#include "common/calccore/notice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace calc::testing {

// The button lists are compared in order, so the expected one is written alphabetically, the way
// poll() sorts what it saw.
QString Differences(const SeenNotice &seen, const Notice &notice)
{
    const QStringList buttons = notice.kind == NoticeKind::OkCancel
        ? QStringList{QStringLiteral("Cancel"), QStringLiteral("Ok")}
        : QStringList{QStringLiteral("Ok")};
    const bool information = notice.kind == NoticeKind::Information;
    QStringList out;
    if (seen.text != notice.text)
        out << QStringLiteral("text \"%1\"").arg(seen.text);
    if (seen.title != notice.title)
        out << QStringLiteral("title \"%1\"").arg(seen.title);
    if (seen.buttons != buttons)
        out << QStringLiteral("buttons %1").arg(seen.buttons.join(u','));
    // An information notice needs both flags set and the other kinds need both clear, so a warning
    // icon counts as a difference for every kind.
    if (seen.informationIcon != information || seen.anyIcon != information)
        out << QStringLiteral("icon");
    return out.join(QStringLiteral("; "));
}

// The timer keeps firing inside the event loop of a modal box, which is how the box is reached
// while the test's own call is still blocked.
NoticeSpy::NoticeSpy(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(5);
    connect(m_timer, &QTimer::timeout, this, &NoticeSpy::poll);
    m_timer->start();
}

void NoticeSpy::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Stopped while the box is handled: `whileOpen` may run an event loop, and another poll would
    // record the same box twice.
    m_timer->stop();

    SeenNotice notice{box->text(),
                      box->windowTitle(),
                      {},
                      {},
                      box->icon() == QMessageBox::Information,
                      box->icon() != QMessageBox::NoIcon};
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons) {
        notice.buttonTexts << button->text().remove(u'&');
        // Taken from the standard button, so the role does not depend on the language of the
        // caption.
        switch (box->standardButton(button)) {
        case QMessageBox::Ok:
            notice.buttons << QStringLiteral("Ok");
            break;
        case QMessageBox::Cancel:
            notice.buttons << QStringLiteral("Cancel");
            break;
        default:
            notice.buttons << QStringLiteral("Other");
            break;
        }
    }
    // The order of the buttons differs between platforms; sorting makes the lists comparable.
    notice.buttons.sort();
    notice.buttonTexts.sort();
    // Recorded before the callback runs, so the callback already finds this box in seen().
    m_seen.append(notice);
    if (m_whileOpen)
        m_whileOpen();

    QAbstractButton *close =
        box->button(m_answer == Answer::Cancel ? QMessageBox::Cancel : QMessageBox::Ok);
    // With the answer Cancel, a box that has only Ok is closed by Ok.
    if (!close)
        close = box->button(QMessageBox::Ok);
    close->click();
    // Watching resumes for the next box.
    m_timer->start();
}

} // namespace calc::testing
