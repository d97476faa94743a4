#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's message boxes. Every window asks through these functions,
// so tests can answer a box without a modal loop.
enum class MessageKind { Plain, Information, Error, Confirmation };
enum class MessageAnswer { Ok, Yes, No };

// Plain box with OK (the application title as caption).
void ShowMessage(const QString &text);
// Information box with OK.
void MessageInformation(const QString &text);
// Error box with OK.
void MessageError(const QString &text);
// Confirmation box with Yes and No; true for Yes.
bool MessageConfirm(const QString &text);

// The edition notice: the answer of every button whose function this
// edition does not contain.
extern const QString EditionNoticeText;
void Atualizacao();

// Replaces the real boxes while set (tests). The responder gets the kind and
// the text and returns the button pressed. Pass nullptr to restore the boxes.
using MessageResponder = std::function<MessageAnswer(MessageKind, const QString &)>;
void SetMessageResponder(MessageResponder responder);
