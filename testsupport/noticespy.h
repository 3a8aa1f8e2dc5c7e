// SPDX-FileCopyrightText: 2026 The Lampowe Kalkulatory developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace calc {
struct Notice;
}

class QTimer;

namespace calc::testing {

// What a test saw of one modal message box.
struct SeenNotice
{
    QString text;
    QString title;
    QStringList buttons; // the standard buttons' roles: "Ok", "Cancel"
    QStringList buttonTexts;
    bool informationIcon = false;
    bool anyIcon = false;
};

// Where the box differs from the notice it should show (text, title, the buttons and icon
// of its kind), the differences; empty when it shows exactly that notice.
QString Differences(const SeenNotice &seen, const Notice &notice);

// Watches for modal message boxes while a test drives a window. Each box is recorded,
// `whileOpen` runs with the box still on screen, then the box is closed with `answer`.
class NoticeSpy : public QObject
{
    Q_OBJECT
public:
    explicit NoticeSpy(QObject *parent = nullptr);

    enum class Answer { Ok, Cancel };
    void setAnswer(Answer answer) { m_answer = answer; }
    void setWhileOpen(std::function<void()> whileOpen) { m_whileOpen = std::move(whileOpen); }

    const QList<SeenNotice> &seen() const { return m_seen; }
    void clear() { m_seen.clear(); }

private:
    void poll();

    QTimer *m_timer;
    Answer m_answer = Answer::Ok;
    std::function<void()> m_whileOpen;
    QList<SeenNotice> m_seen;
};

} // namespace calc::testing
