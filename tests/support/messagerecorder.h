#pragma once

#include "dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

// Answers the program's message boxes while it lives, and keeps what they
// said. Confirmations take the queued answers in order (No when the queue is
// empty); other boxes answer OK.
class MessageRecorder
{
public:
    struct Message
    {
        MessageKind kind;
        QString text;
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void QueueAnswer(MessageAnswer answer) { m_answers.enqueue(answer); }
    // Called while a box is "shown", before it returns (e.g. to look at the
    // screen behind it).
    void OnMessage(std::function<void(const Message &)> callback) { m_callback = std::move(callback); }

    const QList<Message> &Messages() const { return m_messages; }
    QStringList Texts() const;
    void Clear() { m_messages.clear(); }

private:
    QList<Message> m_messages;
    QQueue<MessageAnswer> m_answers;
    std::function<void(const Message &)> m_callback;
};
