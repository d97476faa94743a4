#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The bracketed expressions of printed texts:
//   [dataset."FIELD"]                     the field in the current row
//   [Page#]                               the current page number
//   [Int(SUM(<dataset."FIELD">,Band))]    whole part of a sum over the rows
//                                          printed by a band
// Text outside brackets prints as it is.

struct TSumRef
{
    QString DataSet;
    QString Field;
    QString Band;
    bool operator==(const TSumRef &) const = default;
};

// What an expression can ask of the report being prepared.
class TExpressionContext
{
public:
    virtual ~TExpressionContext() = default;
    // Raises an error for an unknown dataset or field.
    virtual QVariant FieldValue(const QString &dataSet, const QString &field) const = 0;
    virtual int PageNumber() const = 0;
    virtual double Sum(const TSumRef &sum) const = 0;
};

// Evaluates one expression (without its brackets). Raises Exception on a
// syntax error and on nesting deeper than 100 levels (the latter also from
// ExpandText and FindSums).
QVariant EvaluateExpression(const QString &expression, const TExpressionContext &context);

// The text with every bracketed expression replaced by its printed value.
// A bracket that is not an expression of ours prints unchanged.
QString ExpandText(const QString &text, const TExpressionContext &context, const QString &dateFormat = QString());

// How a value prints: nothing for no value, numbers in the general decimal
// form with the comma, dates as dd/mm/yyyy unless a format is given.
QString ValueToText(const QVariant &value, const QString &dateFormat = QString());

// The sums a text asks for.
QList<TSumRef> FindSums(const QString &text);
