#pragma once

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

// How an edit or memo turns the case of its text while it is typed.
namespace kv {
Q_NAMESPACE
enum TCharCase { ccUpper, ccLower, ccNone };
Q_ENUM_NS(TCharCase)
} // namespace kv
using kv::TCharCase;
using enum kv::TCharCase;

// The text converted by charCase (unchanged for ccNone).
QString ApplyCharCase(const QString &text, TCharCase charCase);

// Single-line edit of the data-entry windows. Entering it selects its text.
// After every key the whole text is converted by CharCase, the caret staying
// where it was; with NumberOnly only digits get in and the case is left
// alone. EnterAsTab is read by the window base only: on a kv window Enter
// then moves to the next field.
//
// In a layout file the properties are set by name; CharCase takes the
// value's name as a string ("ccUpper").
class TkvEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(kv::TCharCase CharCase READ GetCharCase WRITE SetCharCase)
    Q_PROPERTY(bool NumberOnly READ GetNumberOnly WRITE SetNumberOnly)
    Q_PROPERTY(bool EnterAsTab READ GetEnterAsTab WRITE SetEnterAsTab)

public:
    explicit TkvEdit(QWidget *parent = nullptr);

    // Setting a property converts nothing already typed.
    TCharCase GetCharCase() const { return m_charCase; }
    void SetCharCase(TCharCase charCase) { m_charCase = charCase; }
    bool GetNumberOnly() const { return m_numberOnly; }
    void SetNumberOnly(bool numberOnly) { m_numberOnly = numberOnly; }
    bool GetEnterAsTab() const { return m_enterAsTab; }
    void SetEnterAsTab(bool enterAsTab) { m_enterAsTab = enterAsTab; }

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

private:
    void KeyDown(QKeyEvent *event);
    void ConvertCase();

    TCharCase m_charCase = ccNone;
    bool m_numberOnly = false;
    bool m_enterAsTab = true;
};
