/*
 * Shows the program's message boxes through one function, Ask. Ask hands the kind and text to the
 * installed responder when there is one; otherwise it builds a modal QMessageBox over the active
 * window. The kind picks the caption and icon, and only Confirmation gets two buttons. The four
 * public wrappers and the edition notice all go through Ask.
 */
#include "dialogs.h"

#include "application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageResponder &Responder()
{
    // A function-local static, so it exists before any caller and starts empty, which means the
    // real boxes are shown.
    static MessageResponder responder;
    return responder;
}

MessageAnswer Ask(MessageKind kind, const QString &text)
{
    // An empty std::function tests false, so the real boxes come back after
    // SetMessageResponder(nullptr).
    if (Responder())
        return Responder()(kind, text);

    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    switch (kind) {
    case MessageKind::Plain:
        box.setWindowTitle(QString::fromUtf8(ApplicationTitle));
        break;
    case MessageKind::Information:
        box.setWindowTitle(QStringLiteral("Informação"));
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Error:
        box.setWindowTitle(QStringLiteral("Erro"));
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Confirmation:
        box.setWindowTitle(QStringLiteral("Confirmação"));
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (kind == MessageKind::Confirmation) {
        QPushButton *yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        // Closing the box without pressing Sim leaves clickedButton different from yes, so this
        // counts as No.
        return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    // Every wrapper except MessageConfirm ignores this answer.
    return MessageAnswer::Ok;
}

} // namespace

void ShowMessage(const QString &text) { Ask(MessageKind::Plain, text); }
void MessageInformation(const QString &text) { Ask(MessageKind::Information, text); }
void MessageError(const QString &text) { Ask(MessageKind::Error, text); }
bool MessageConfirm(const QString &text) { return Ask(MessageKind::Confirmation, text) == MessageAnswer::Yes; }

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

const QString EditionNoticeText = QStringLiteral(
    "Essa função está disponível apenas para a versão completa.\r"
    "Para obter a atualização, entre em contato conosco pelo site www.pravik.com.br.");

void Atualizacao() { MessageInformation(EditionNoticeText); }
