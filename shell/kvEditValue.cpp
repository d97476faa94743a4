#include "kvEditValue.h"

#include "activecontrol.h"
#include "application.h"
#include "errors.h"
#include "numberformat.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <cmath>
#include <optional>

namespace {

// An optional minus sign and decimal digits, in the signed 64-bit range.
std::optional<qint64> ReadWholeNumber(const QString &text)
{
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start)
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

// N in units of the last decimal place, with at least one digit before the
// comma. A negative number keeps its sign in front of the zeros (-0,05).
QString LayOut(qint64 n, int decimals)
{
    QString digits = QString::number(n);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    digits = digits.rightJustified(decimals + 1, QLatin1Char('0'));
    QString result = digits;
    if (decimals > 0)
        result = digits.left(digits.size() - decimals) + QLatin1Char(',') + digits.right(decimals);
    if (negative)
        result.prepend(QLatin1Char('-'));
    // A field without decimals holds a 32-bit whole number.
    if (decimals == 0)
        StrToInt(result);
    return result;
}

bool IsEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Digits, the full stop and Backspace are the only characters that get in.
bool IsAcceptedCharacter(const QString &text)
{
    if (text.size() != 1)
        return text.isEmpty();
    const QChar c = text.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QChar(8);
}

} // namespace

TkvEditValue::TkvEditValue(QWidget *parent) : QLineEdit(parent)
{
    setText(QStringLiteral("0"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TkvEditValue::SetDecimalPlaces(int decimals)
{
    m_decimalPlaces = qMax(0, decimals);
    setText(FormataValor());
}

QString TkvEditValue::FormataValor() const
{
    QString digits = text();
    digits.remove(QLatin1Char(','));
    digits.remove(QLatin1Char('.'));
    return LayOut(ReadWholeNumber(digits).value_or(0), m_decimalPlaces);
}

double TkvEditValue::GetValue() const
{
    QString laidOut = FormataValor();
    laidOut.replace(QLatin1Char(','), QLatin1Char('.'));
    return QLocale::c().toDouble(laidOut);
}

void TkvEditValue::SetValue(double v)
{
    const double scaled = v * std::pow(10.0, m_decimalPlaces);
    // Beyond the 64-bit range (or not a number) there is nothing to show.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9223372036854775808.0)
        throw Exception(QStringLiteral("Invalid floating point operation"));
    setText(LayOut(static_cast<qint64>(std::nearbyint(scaled)), m_decimalPlaces));
}

void TkvEditValue::keyPressEvent(QKeyEvent *event)
{
    Guard([&] { KeyDown(event); });
}

void TkvEditValue::KeyDown(QKeyEvent *event)
{
    if (IsEnter(event)) {
        // On plain windows the field itself moves on; a kv window has
        // already turned Enter into Tab before the field sees it.
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (IsAcceptedCharacter(event->text())) {
        QLineEdit::keyPressEvent(event);
    } else {
        // The character is dropped but the key stays, so Delete, the caret
        // keys and the editing shortcuts keep working.
        QKeyEvent keyOnly(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                          event->isAutoRepeat(), event->count(), event->device());
        QLineEdit::keyPressEvent(&keyOnly);
        event->setAccepted(keyOnly.isAccepted());
    }
    LayOutTyped();
}

// Accented letters composed with dead keys arrive here, not as keys: they
// are typed characters all the same, so the same filter and layout apply.
void TkvEditValue::inputMethodEvent(QInputMethodEvent *event)
{
    Guard([&] {
        QString typed;
        for (const QChar c : event->commitString())
            if (IsAcceptedCharacter(QString(c)))
                typed += c;
        // No composing preview either: nothing but digits is shown.
        QInputMethodEvent filtered;
        filtered.setCommitString(typed);
        QLineEdit::inputMethodEvent(&filtered);
        event->accept();
        if (!event->commitString().isEmpty())
            LayOutTyped();
    });
}

void TkvEditValue::LayOutTyped()
{
    // On a number out of range the text keeps the new character and the
    // caret stays after it; the error goes to the default error handler.
    setText(FormataValor());
    deselect();
    setCursorPosition(int(text().size()));
}

void TkvEditValue::focusInEvent(QFocusEvent *event)
{
    Guard([&] {
        QLineEdit::focusInEvent(event);
        // The first digit typed replaces the whole number.
        const bool entered = EnterKvControl(this, event);
        if (entered)
            selectAll();
        m_enteredByClick = entered && event->reason() == Qt::MouseFocusReason;
    });
}

void TkvEditValue::mousePressEvent(QMouseEvent *event)
{
    Guard([&] {
        QLineEdit::mousePressEvent(event);
        // The click that enters the field selects the number as Tab does;
        // a later click places the caret.
        if (m_enteredByClick)
            selectAll();
    });
}

void TkvEditValue::mouseReleaseEvent(QMouseEvent *event)
{
    Guard([&] {
        QLineEdit::mouseReleaseEvent(event);
        if (m_enteredByClick)
            selectAll();
        m_enteredByClick = false;
    });
}

void TkvEditValue::focusOutEvent(QFocusEvent *event)
{
    // Leaving neither reformats nor validates: the window's exit handler
    // reads Value as it stands.
    Guard([&] {
        QLineEdit::focusOutEvent(event);
        LeaveKvControl(this, event);
    });
}
