#pragma once

#include <functional>

class TCachedQuery;

// What changed in a cached dataset, as the controls and list models bound
// to it are told. Rows are visible rows, counted from 0.
struct TDataChange
{
    enum Kind {
        Reset,         // opened, closed, reordered, refiltered or the log cancelled: read everything again
        RowMoved,      // another row is current (Row)
        ValuesChanged, // values of row Row changed (posted, cancelled, set while editing, read back)
        RowAboutToBeInserted, // a new row is about to appear at Row
        RowsInserted,         // row Row is new
        RowAboutToBeRemoved,  // row Row is about to go
        RowsRemoved,          // the row that stood at Row is gone
        StateChanged,  // editing began or ended
        UpdateRecord,  // about to post: controls write what they hold into the current row now
    };
    Kind kind = Reset;
    int Row = -1;
};

// Ties a listener to a dataset. The dataset tells every link of every
// change; a link lets go of its dataset when either is destroyed, so
// controls and datasets may die in any order.
class TDataLink
{
public:
    using Handler = std::function<void(const TDataChange &)>;

    explicit TDataLink(Handler handler = Handler()) : m_handler(std::move(handler)) {}
    ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    void SetDataSet(TCachedQuery *dataSet);
    TCachedQuery *DataSet() const { return m_dataSet; }

private:
    friend class TCachedQuery;
    TCachedQuery *m_dataSet = nullptr;
    Handler m_handler;
};
