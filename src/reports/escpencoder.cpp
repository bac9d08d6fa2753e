/*
 * Turns a MatrixDocument into ESC/P byte streams for a character printer, one stream per page.
 * pages() puts a setup head before the first page only. For each page it groups items into runs
 * per line, with rules and boxes drawn as characters. It then encodes each line with space padding
 * or absolute moves and style switches, drops trailing empty lines and ends the page with a form
 * feed. encode() joins the pages, and transliterate() reduces all text to ASCII.
 */
#include "escpencoder.h"

#include <QtMath>
#include <algorithm>
#include <optional>

namespace reports {

namespace {

constexpr char ESC = 27;

QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

QByteArray pitchCode(Pitch pitch, int gridPitch)
{
    // Default and Expanded take the grid's own pitch: 10, 15, 17 and 20 map directly and any other
    // grid pitch falls to P12. Expanded is widened afterwards in styleCodes.
    if (pitch == Pitch::Default || pitch == Pitch::Expanded)
        pitch = gridPitch == 10 ? Pitch::P10 : gridPitch == 15 ? Pitch::P15 : gridPitch == 17 ? Pitch::P17
              : gridPitch == 20 ? Pitch::P20 : Pitch::P12;
    switch (pitch) {
    case Pitch::P10: return bytes({18, 27, 80});
    case Pitch::P15: return bytes({18, 27, 103});
    case Pitch::P17: return bytes({27, 80, 27, 15});
    case Pitch::P20: return bytes({27, 77, 27, 15});
    default: return bytes({18, 27, 77});
    }
}

// Back to plain text at 10 cpi: cancels condensed, double width, italic, bold and underline.
const QByteArray kReset = bytes({27, 80, 18, 20, 27, 53, 27, 70, 27, 45, 48});

QByteArray styleCodes(const MatrixStyle& s, int gridPitch)
{
    // Each switch starts from kReset, so no attribute from the previous run carries over.
    QByteArray b = kReset + pitchCode(s.pitch, gridPitch);
    if (s.bold)
        b += bytes({27, 69});
    if (s.italic)
        b += bytes({27, 52});
    if (s.underline)
        b += bytes({27, 45, 49});
    if (s.pitch == Pitch::Expanded)
        b += bytes({27, 14});
    return b;
}

struct Run {
    int column;
    QString text;
    MatrixStyle style;
};

// Rules and boxes go out as characters, like the page's plain text.
QList<QList<Run>> runsByLine(const MatrixDocument& doc, const MatrixPage& page)
{
    // One run list per line of the setup. add drops items above or below the page, items starting
    // past the last column and empty texts.
    QList<QList<Run>> lines(doc.setup.lines);
    auto add = [&](int line, int column, const QString& text, const MatrixStyle& style) {
        if (line >= 1 && line <= doc.setup.lines && column <= doc.setup.columns && !text.isEmpty())
            lines[line - 1].append({column, text, style});
    };
    for (const MatrixItem& it : page.items) {
        const MatrixStyle plain;
        const int width = it.lastColumn - it.column + 1;
        switch (it.kind) {
        case MatrixItem::Kind::Text:
            add(it.line, it.column, it.text, it.style);
            break;
        case MatrixItem::Kind::DoubleRule:
            add(it.line, it.column, QString(width, u'='), plain);
            break;
        case MatrixItem::Kind::Box: {
            // A width of 5 gives "+===+", and a width of 1 gives just "+".
            const QString edge = u'+' + QString(qMax(0, width - 2), u'=') + (width > 1 ? QStringLiteral("+") : QString());
            add(it.line, it.column, edge, plain);
            // Side bars go only on the lines strictly between the top and bottom edges.
            for (int l = it.line + 1; l < it.lastLine; ++l) {
                add(l, it.column, QStringLiteral("|"), plain);
                add(l, it.lastColumn, QStringLiteral("|"), plain);
            }
            add(it.lastLine, it.column, edge, plain);
            break;
        }
        }
    }
    for (auto& runs : lines)
        std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.column < b.column; });
    return lines;
}

QByteArray encodeLine(const QList<Run>& runs, const MatrixSetup& setup)
{
    QByteArray out;
    // A double, because a run in another pitch advances by fractions of a grid column.
    double cursor = 0; // grid columns from the left margin
    std::optional<MatrixStyle> current;
    for (const Run& run : runs) {
        const int target = run.column - 1;
        if (cursor != target) {
            // Moving right from a whole column pads with spaces printed in the default style, so
            // they take the grid pitch and no underline. Moving left, or from a fractional
            // position, uses an absolute move instead.
            if (cursor < target && cursor == qFloor(cursor)) {
                if (current != MatrixStyle{}) {
                    out += styleCodes(MatrixStyle{}, setup.pitch);
                    current = MatrixStyle{};
                }
                out += QByteArray(int(target - cursor), ' ');
            } else {
                // Absolute position in 1/60 inch.
                const int n = qRound(target * 60.0 / setup.pitch);
                // The position goes low byte first: a target of 30 at pitch 12 gives 150, sent as
                // 150 and 0.
                out += bytes({ESC, '$', n % 256, n / 256});
            }
            cursor = target;
        }
        if (current != run.style) {
            out += styleCodes(run.style, setup.pitch);
            current = run.style;
        }
        const double perChar = matrixTextWidth(1, run.style.pitch, setup.pitch);
        // Text is cut at the right edge. With 80 columns, the cursor at 75 and one grid column per
        // character, 5 characters fit. The 1e-9 keeps floor from losing a character to rounding.
        const int fits = qFloor((setup.columns - cursor) / perChar + 1e-9);
        const QString text = run.text.left(qMax(0, fits));
        out += EscPEncoder::transliterate(text);
        cursor += text.size() * perChar;
    }
    return out;
}

} // namespace

QByteArray EscPEncoder::transliterate(const QString& text)
{
    QByteArray out;
    // Form D splits an accented letter into its base and a nonspacing mark, and the mark is
    // dropped, so "São" becomes "Sao". Control characters print as spaces, and any other non-ASCII
    // character or DEL prints as '?'.
    for (QChar c : text.normalized(QString::NormalizationForm_D)) {
        const char16_t u = c.unicode();
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (u == u'º' || u == u'°')
            out += 'o';
        else if (u == u'ª')
            out += 'a';
        else if (u < 32)
            out += ' ';
        else if (u < 127)
            out += char(u);
        else
            out += '?';
    }
    return out;
}

QList<QByteArray> EscPEncoder::pages(const MatrixDocument& document)
{
    const MatrixSetup& s = document.setup;
    QByteArray head = bytes({27, 64});
    // Line rates of 8 and 6 have their own codes. Other rates send 216 divided by the rate, so 4
    // gives 54, and qMax avoids a division by zero.
    if (s.linesPerInch == 8)
        head += bytes({27, 48});
    else if (s.linesPerInch == 6)
        head += bytes({27, 50});
    else
        head += bytes({27, 51, 216 / qMax(1, s.linesPerInch)});
    // The page length in lines is held to 1..127.
    head += bytes({27, 67, qBound(1, s.lines, 127)});

    QList<QByteArray> result;
    for (const MatrixPage& page : document.pages) {
        QList<QByteArray> lines;
        for (const QList<Run>& runs : runsByLine(document, page))
            lines << encodeLine(runs, s);
        // Trailing blank lines are dropped, so the form feed follows the last printed line.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // The head goes only into the first page's bytes.
        QByteArray b = result.isEmpty() ? head : QByteArray();
        for (const QByteArray& line : lines)
            b += line + "\r\n";
        b += '\f';
        result << b;
    }
    return result;
}

QByteArray EscPEncoder::encode(const MatrixDocument& document)
{
    QByteArray all;
    for (const QByteArray& page : pages(document))
        all += page;
    return all;
}

} // namespace reports
