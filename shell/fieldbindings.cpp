#include "fieldbindings.h"

#include "application.h"
#include "cachedquery.h"
#include "picturebox.h"

#include <QEvent>
#include <QPlainTextEdit>

namespace {

// The field's value in the current row; nothing when there is no row or
// no such field (the dataset closed or not yet opened).
QVariant CurrentValue(const TCachedQuery *dataSet, const QString &field)
{
    if (!dataSet || !dataSet->Active() || dataSet->RecNo() < 0 || dataSet->FieldIndex(field) < 0)
        return QVariant();
    return dataSet->FieldByName(field);
}

QString AsText(const QVariant &value)
{
    // Text large objects arrive as UTF-8 bytes.
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
}

} // namespace

TMemoBinding::TMemoBinding(QPlainTextEdit *memo, TCachedQuery *dataSet, const QString &field)
    : QObject(memo), m_memo(memo), m_field(field)
{
    m_link.SetHandler([this](const TDataChange &change) { Follow(change); });
    m_link.SetDataSet(dataSet);
    memo->installEventFilter(this);
    connect(memo, &QPlainTextEdit::textChanged, this, Guarded([this] {
                if (!m_loading)
                    m_modified = true;
            }));
    Load();
}

void TMemoBinding::Load()
{
    if (!m_memo)
        return;
    const QString text = AsText(CurrentValue(m_link.DataSet(), m_field));
    if (m_memo->toPlainText() != text) {
        m_loading = true;
        m_memo->setPlainText(text);
        m_loading = false;
    }
    m_modified = false;
}

void TMemoBinding::UpdateField()
{
    TCachedQuery *dataSet = m_link.DataSet();
    if (!m_memo || !m_modified || !dataSet || !dataSet->Active())
        return;
    const QString text = m_memo->toPlainText();
    if (dataSet->State() == TDataSetState::Browse) {
        if (text == AsText(CurrentValue(dataSet, m_field))) {
            m_modified = false;
            return;
        }
        dataSet->Edit(); // may bring a new row, which reloads the memo
    }
    m_modified = false;
    if (text != AsText(dataSet->FieldByName(m_field)))
        dataSet->SetFieldValue(m_field, text);
    else
        Load();
}

void TMemoBinding::Follow(const TDataChange &change)
{
    switch (change.kind) {
    case TDataChange::UpdateRecord:
        UpdateField();
        return;
    case TDataChange::ValuesChanged:
        // A value set while the user is typing here waits for what he types.
        if (!m_modified)
            Load();
        return;
    case TDataChange::StateChanged:
        // Posted or cancelled: the memo shows the row as it now stands.
        if (m_link.DataSet() && m_link.DataSet()->State() == TDataSetState::Browse)
            Load();
        return;
    case TDataChange::RowAboutToBeInserted:
    case TDataChange::RowAboutToBeRemoved:
        return;
    case TDataChange::Reset:
    case TDataChange::RowMoved:
    case TDataChange::RowsInserted:
    case TDataChange::RowsRemoved:
        Load();
        return;
    }
}

bool TMemoBinding::eventFilter(QObject *watched, QEvent *event)
{
    // A memo being destroyed loses the focus too; by then it is no longer a
    // memo and its text is not the user's to keep.
    if (event->type() == QEvent::FocusOut && qobject_cast<QPlainTextEdit *>(watched)
        && watched == static_cast<QObject *>(m_memo.get()))
        Guard([this] { UpdateField(); });
    return QObject::eventFilter(watched, event);
}

TPictureBinding::TPictureBinding(TPictureBox *picture, TCachedQuery *dataSet, const QString &field)
    : QObject(picture), m_picture(picture), m_field(field)
{
    m_link.SetHandler([this](const TDataChange &change) {
        if (change.kind != TDataChange::UpdateRecord && change.kind != TDataChange::RowAboutToBeInserted
            && change.kind != TDataChange::RowAboutToBeRemoved)
            Load();
    });
    m_link.SetDataSet(dataSet);
    Load();
}

void TPictureBinding::Load()
{
    if (!m_picture)
        return;
    const QVariant value = CurrentValue(m_link.DataSet(), m_field);
    const QByteArray bytes = value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
    // Most changes touch other fields: the picture is decoded only when its
    // bytes change.
    if (m_loaded && bytes == m_bytes)
        return;
    m_bytes = bytes;
    m_loaded = true;
    m_picture->SetImageData(bytes);
}
