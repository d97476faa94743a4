/*
 * Installs a responder that records each message box, hands it to the optional callback, and then
 * answers it, for as long as the recorder lives. The destructor clears the responder, so boxes
 * shown after the recorder is gone are not answered by it.
 */
#include "messagerecorder.h"

MessageRecorder::MessageRecorder()
{
    SetMessageResponder([this](MessageKind kind, const QString &text) {
        const Message message{kind, text};
        m_messages << message;
        if (m_callback)
            m_callback(message);
        if (kind != MessageKind::Confirmation)
            return MessageAnswer::Ok;
        return m_answers.isEmpty() ? MessageAnswer::No : m_answers.dequeue();
    });
}

MessageRecorder::~MessageRecorder() { SetMessageResponder(nullptr); }

QStringList MessageRecorder::Texts() const
{
    QStringList texts;
    for (const Message &m : m_messages)
        texts << m.text;
    return texts;
}
