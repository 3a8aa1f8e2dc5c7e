#include "testsupport/noticespy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace calc::testing {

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
    m_timer->stop();

    SeenNotice notice{box->text(), box->windowTitle(), {}, {}, box->icon() == QMessageBox::Information,
                      box->icon() != QMessageBox::NoIcon};
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons) {
        notice.buttonTexts << button->text().remove(u'&');
        switch (box->standardButton(button)) {
        case QMessageBox::Ok: notice.buttons << QStringLiteral("Ok"); break;
        case QMessageBox::Cancel: notice.buttons << QStringLiteral("Cancel"); break;
        default: notice.buttons << QStringLiteral("Other"); break;
        }
    }
    notice.buttons.sort();
    notice.buttonTexts.sort();
    m_seen.append(notice);
    if (m_whileOpen)
        m_whileOpen();

    QAbstractButton *close = box->button(m_answer == Answer::Cancel ? QMessageBox::Cancel : QMessageBox::Ok);
    if (!close)
        close = box->button(QMessageBox::Ok);
    close->click();
    m_timer->start();
}

} // namespace calc::testing
