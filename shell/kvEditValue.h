#pragma once

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

// Numeric entry field with a fixed number of decimals shown after a decimal
// comma. Digits enter from the right like a pocket calculator: each digit
// joins the right end and the comma stays DecimalPlaces digits from it.
//
// The text is the field's real state. Value reads the digits of the text as
// one whole number of units of the last decimal place (the text rule of
// FormataValor), so "35" in a two-decimal field reads 0.35 and "35,00" in a
// field without decimals reads 3500. Text set from outside stays as it came
// until the next key in the field or the next write of Value or
// DecimalPlaces.
//
// In a layout file DecimalPlaces is set by name; a design text must be
// marked not translatable (notr="true"), so that it is set before
// DecimalPlaces and laid out by it: translatable texts are set after every
// other property and would stay as they came.
class TkvEditValue : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int DecimalPlaces READ GetDecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(double Value READ GetValue WRITE SetValue DESIGNABLE false STORED false)

public:
    explicit TkvEditValue(QWidget *parent = nullptr);

    int GetDecimalPlaces() const { return m_decimalPlaces; }
    // Stores the count (a negative one counts as 0) and lays the current
    // text out again with it.
    void SetDecimalPlaces(int decimals);

    // The number the current text stands for; never changes the text.
    double GetValue() const;
    // Shows v rounded to DecimalPlaces decimals (halves to even).
    void SetValue(double v);

    // The current text laid out by the text rule; the text is not changed.
    // With DecimalPlaces 0 a number beyond the 32-bit range raises
    // EConvertError "'digits' is not a valid integer value".
    QString FormataValor() const;

signals:
    // The focus came from or went to another field (see EnterKvControl in
    // activecontrol.h).
    void entered();
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void KeyDown(QKeyEvent *event);
    void LayOutTyped();

    int m_decimalPlaces = 0;
    // Entered with a click: the click would put the caret where it landed,
    // and the digits typed next would go into the middle of the number.
    bool m_enteredByClick = false;
};
