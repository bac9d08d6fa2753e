#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// At most one pitch per text: the printer has one character width at a time.
enum class Pitch { Default, Expanded, P10, P12, P15, P17, P20 };
enum class MatrixColor { Black, Blue, Red };

struct MatrixStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Pitch pitch = Pitch::Default;
    MatrixColor color = MatrixColor::Black;

    bool operator==(const MatrixStyle&) const = default;
};

// Settings of one printout: page size in lines and columns, line spacing, the pitch
// the column grid is counted in, and the texts of its preview.
struct MatrixSetup {
    int lines = 66;
    int columns = 80;
    int linesPerInch = 6;
    int pitch = 12; // characters per inch of the column grid
    QString previewCaption;
    QString title;

    // The printouts of the program.
    static MatrixSetup impressaoOS();          // 89 x 96, 8 lpi: OS intake and OS copy
    static MatrixSetup orcamentoRecibo();      // 33 x 96, 6 lpi: estimates and OS receipt
    static MatrixSetup conferenciaCaixa();     // 66 x 96, 6 lpi
    static MatrixSetup reciboAvulso();         // 33 x 80, 6 lpi
    static MatrixSetup boletoBancario();       // 24 x 80, 6 lpi
};

struct MatrixItem {
    enum class Kind { Text, DoubleRule, Box };
    Kind kind = Kind::Text;
    int line = 1;       // text and rule: its line; box: top line
    int column = 1;     // first column actually used (after centring or right alignment)
    QString text;
    MatrixStyle style;
    int lastLine = 0;   // box: bottom line
    int lastColumn = 0; // rule: last column; box: right column
};

struct MatrixPage {
    QList<MatrixItem> items; // in the order they were placed: later ones win where they overlap
};

// Width in grid columns of a text in a style (pitch 17 takes fewer columns than 12).
double matrixTextWidth(int length, Pitch pitch, int gridPitch);
int pitchCpi(Pitch pitch, int gridPitch); // characters per inch; expanded is half the grid's
// How many characters of a pitch fit in that many grid columns.
int matrixCharsIn(int columns, Pitch pitch, int gridPitch);
// The text broken between words into lines of at most `width` characters; a single word
// longer than a line is the only thing ever cut.
QStringList matrixWrap(const QString& text, int width);

// The built printout: what tests read and every output draws.
class MatrixDocument {
public:
    MatrixSetup setup;
    QList<MatrixPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Page (1-based) as `lines` strings of exactly `columns` characters: one character per
    // column whatever its pitch, rules as '=', boxes as '+', '=' and '|'; what runs past
    // the edge is cut.
    QStringList pageLines(int page) const;
    // `length` characters from (line, column) of that page's text.
    QString textAt(int page, int line, int column, int length) const;
    // The text placed last that starts at (line, column); nullptr when none.
    const MatrixItem* textItemAt(int page, int line, int column) const;
    // Every page's lines without trailing blanks, pages separated by a form feed.
    QString plainText() const;
};

} // namespace reports
