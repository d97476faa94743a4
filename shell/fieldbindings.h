#pragma once

#include "datalink.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QPlainTextEdit;
class TPictureBox;

// A memo bound both ways to a text field of a cached dataset. The memo
// shows the field of the current row and follows every change of it: a
// move to another row, a cancel, a reopening, a value set by the program.
// What the user types is written into the field when the memo loses the
// focus, and in any case before the row is posted; a row being browsed
// enters edit first. Leaving is seen through an event filter, so any memo
// will do, TkvMemo included.
class TMemoBinding : public QObject
{
public:
    TMemoBinding(QPlainTextEdit *memo, TCachedQuery *dataSet, const QString &field);

    // Writes what the memo holds into the field now, if the user changed it.
    void UpdateField();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Follow(const TDataChange &change);
    void Load();

    QPointer<QPlainTextEdit> m_memo;
    TDataLink m_link;
    QString m_field;
    bool m_loading = false;
    bool m_modified = false; // typed since the field was last shown or written
};

// A picture bound one way to a binary field of a cached dataset: it shows
// the picture the current row holds, the value being edited included, and
// follows every change of it; it never writes back.
class TPictureBinding : public QObject
{
public:
    TPictureBinding(TPictureBox *picture, TCachedQuery *dataSet, const QString &field);

private:
    void Load();

    QPointer<TPictureBox> m_picture;
    TDataLink m_link;
    QString m_field;
    QByteArray m_bytes; // what the picture shows
    bool m_loaded = false;
};
