/*
 * Measures and breaks report text in millimetres, using fonts sized in dots of the fixed report
 * resolution so that every output lays text out alike. ReportFont builds the QFont that every
 * measure uses, and TextWidth and LineHeight convert single metrics. BreakText splits text into
 * paragraphs, lays each out with QTextLayout, and turns its lines into TTextLine records stacked
 * from the top of the block.
 */
#include "textlayout.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>

QFont ReportFont(const TFontSpec &spec)
{
    QFont font(spec.Family);
    // Pixel sizes are the same on every device; hinting off keeps advances
    // proportional, so a line measured here fits wherever it is drawn.
    font.setPixelSize(qMax(1, qRound(spec.Size / 72.0 * ReportDpi)));
    font.setBold(spec.Bold);
    font.setItalic(spec.Italic);
    font.setUnderline(spec.Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double TextWidth(const QString &text, const TFontSpec &font)
{
    return DotsToMm(QFontMetricsF(ReportFont(font)).horizontalAdvance(text));
}

double LineHeight(const TFontSpec &font) { return DotsToMm(QFontMetricsF(ReportFont(font)).height()); }

QList<TTextLine> BreakText(const QString &text, const TFontSpec &spec, THAlign align, double left, double width,
                           bool wordWrap, double *height, bool *tooWide)
{
    static const QRegularExpression paragraphEnd(QStringLiteral("\r\n|\r|\n"));
    const QFont font = ReportFont(spec);
    const QFontMetricsF metrics(font);
    // Text runs between gaps of TextGapX on each side. A box narrower than both gaps gives a width
    // of zero rather than a negative one.
    const double inner = qMax(0.0, width - 2 * TextGapX);
    const double innerDots = MmToDots(inner);

    QList<TTextLine> lines;
    double y = 0;
    bool wide = false;
    // Paragraphs with where each starts in the text.
    QList<std::pair<QString, qsizetype>> paragraphs;
    qsizetype from = 0;
    // The alternation tries CR LF first, so that pair counts as one break. A text ending in a
    // break yields a final empty paragraph, which still takes a line.
    for (auto ends = paragraphEnd.globalMatch(text); ends.hasNext();) {
        const QRegularExpressionMatch end = ends.next();
        paragraphs.append({text.mid(from, end.capturedStart() - from), from});
        from = end.capturedEnd();
    }
    paragraphs.append({text.mid(from), from});
    for (const auto &[paragraph, paragraphStart] : paragraphs) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QList<QTextLine> made;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Without wrapping, the width is so large that each paragraph stays on one line.
            line.setLineWidth(wordWrap ? innerDots : 1e9);
            made << line;
        }
        layout.endLayout();
        if (made.isEmpty()) {
            // An empty paragraph still takes a line.
            TTextLine blank;
            blank.X = left + TextGapX;
            blank.Height = DotsToMm(metrics.height());
            blank.Start = paragraphStart;
            blank.Top = y;
            blank.Baseline = y + DotsToMm(metrics.ascent());
            y += blank.Height;
            lines << blank;
            continue;
        }
        for (int i = 0; i < made.size(); ++i) {
            const QTextLine &line = made[i];
            TTextLine out;
            out.Text = paragraph.mid(line.textStart(), line.textLength());
            // Blanks at a wrap point vanish; blanks the text ends with are
            // part of the layout (a right-aligned "PORÇÃO   ").
            if (i + 1 < made.size()) {
                qsizetype n = out.Text.size();
                while (n > 0 && out.Text.at(n - 1).isSpace())
                    --n;
                out.Text.truncate(n);
            }
            const double advance = DotsToMm(metrics.horizontalAdvance(out.Text));
            double x = left + TextGapX;
            // The center and right offsets use the trimmed advance. When the text is wider than
            // the box, the offset goes negative and the line starts left of the gap.
            if (align == THAlign::Center)
                x += (inner - advance) / 2;
            else if (align == THAlign::Right)
                x += inner - advance;
            // The 0.01 mm tolerance absorbs rounding in the dot-to-millimetre conversion.
            if (advance > inner + 0.01)
                wide = true;
            out.X = x;
            // Start is an offset into the whole text, not the paragraph, so a line maps back to
            // the caller's string.
            out.Start = paragraphStart + line.textStart();
            out.Length = out.Text.size();
            out.Height = DotsToMm(line.ascent() + line.descent());
            out.Top = y;
            out.Baseline = y + DotsToMm(line.ascent());
            y += out.Height;
            lines << out;
        }
    }
    if (height)
        *height = y;
    if (tooWide)
        *tooWide = wide;
    return lines;
}
