// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#include "common/shownotice.h"

#include "common/notice.h"

#include <QMessageBox>

namespace calc {

// Blocks until the box is closed, so notices shown in a row appear one after another. The button
// that closed it is not reported to the caller.
void ShowNotice(const Notice &notice, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(notice.title);
    box.setText(notice.text);
    // The default format guesses, and would render a text that looks like HTML as markup.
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
    box.exec();
}

} // namespace calc
