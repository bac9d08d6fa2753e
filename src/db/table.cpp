#include "table.h"

#include <QDate>

#include <cstdlib>
#include <cstring>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace db {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kFirstBlock = std::size_t(256) << 10;
constexpr std::size_t kLargestBlock = std::size_t(8) << 20;
constexpr qsizetype kSegmentShift = 14; // cells per segment: 16,384 (256 KiB)
constexpr qsizetype kSegmentCells = qsizetype(1) << kSegmentShift;
constexpr qint32 kNull = -1;
constexpr qint32 kAside = -2;
constexpr qint32 kScalar = -3;
} // namespace

// What one cell holds: a text (where its characters are and how many), a number or date in
// place, a null of its type, or the place of a value kept aside.
struct Table::Cell {
    union {
        qint64 i;
        double d;
        const QChar* text;
    };
    qint32 size; // a text's length, or kNull / kAside / kScalar
    qint32 type; // QMetaType id
};

// Bump allocation from blocks that grow to 8 MiB. Large blocks are advised for transparent huge
// pages: a 100 MB result then costs some fifty page faults, not twenty-five thousand.
class Table::Blocks {
public:
    ~Blocks()
    {
        for (void* b : m_blocks)
            std::free(b);
    }

    void* take(std::size_t bytes)
    {
        bytes = (bytes + 15) & ~std::size_t(15);
        if (bytes > m_left) {
            if (bytes > m_nextSize / 2) // a very long text gets a block of its own
                return newBlock(bytes);
            m_free = static_cast<char*>(newBlock(m_nextSize));
            m_left = m_nextSize;
            m_nextSize = std::min(m_nextSize * 2, kLargestBlock);
        }
        void* p = m_free;
        m_free += bytes;
        m_left -= bytes;
        return p;
    }

private:
    void* newBlock(std::size_t bytes)
    {
        void* p = nullptr;
        if (bytes >= kHugePage) {
            bytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
            p = std::aligned_alloc(kHugePage, bytes);
#ifdef MADV_HUGEPAGE
            if (p)
                madvise(p, bytes, MADV_HUGEPAGE); // a hint: without it the block still works
#endif
        } else {
            p = std::malloc(bytes);
        }
        if (!p)
            throw std::bad_alloc();
        m_blocks.push_back(p);
        return p;
    }

    std::vector<void*> m_blocks;
    char* m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextSize = kFirstBlock;
};

Table::Table() : m_blocks(std::make_unique<Blocks>()) {}
Table::~Table() = default;
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;

Table::Cell& Table::next()
{
    if ((m_count & (kSegmentCells - 1)) == 0 && (m_count >> kSegmentShift) == qsizetype(m_segments.size()))
        m_segments.push_back(static_cast<Cell*>(m_blocks->take(sizeof(Cell) * kSegmentCells)));
    Cell& c = m_segments[std::size_t(m_count >> kSegmentShift)][m_count & (kSegmentCells - 1)];
    ++m_count;
    return c;
}

const Table::Cell& Table::at(qsizetype i) const
{
    return m_segments[std::size_t(i >> kSegmentShift)][i & (kSegmentCells - 1)];
}

void Table::append(const QVariant& v)
{
    Cell& c = next();
    c.type = v.typeId();
    c.i = 0;
    if (!v.isValid()) {
        c.size = kAside;
        c.i = m_aside.size();
        m_aside.append(v);
        return;
    }
    if (v.isNull()) {
        c.size = kNull;
        return;
    }
    c.size = kScalar;
    switch (c.type) {
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.size() > std::numeric_limits<qint32>::max())
            break;
        c.size = qint32(s.size());
        if (s.isEmpty()) {
            c.text = nullptr;
        } else {
            auto* dest = static_cast<QChar*>(m_blocks->take(sizeof(QChar) * std::size_t(s.size())));
            std::memcpy(static_cast<void*>(dest), s.constData(), sizeof(QChar) * std::size_t(s.size()));
            c.text = dest;
        }
        return;
    }
    case QMetaType::Int:
        c.i = *static_cast<const int*>(v.constData());
        return;
    case QMetaType::UInt:
        c.i = *static_cast<const uint*>(v.constData());
        return;
    case QMetaType::LongLong:
        c.i = *static_cast<const qlonglong*>(v.constData());
        return;
    case QMetaType::ULongLong:
        c.i = qint64(*static_cast<const qulonglong*>(v.constData())); // bits kept, read back unsigned
        return;
    case QMetaType::Double:
        c.d = *static_cast<const double*>(v.constData());
        return;
    case QMetaType::QDate:
        c.i = static_cast<const QDate*>(v.constData())->toJulianDay();
        return;
    default:
        break;
    }
    c.size = kAside;
    c.i = m_aside.size();
    m_aside.append(v);
}

QVariant Table::value(qsizetype row, qsizetype column) const
{
    const qsizetype n = columns.size();
    if (row < 0 || column < 0 || column >= n || row >= rowCount())
        return {};
    const Cell& c = at(row * n + column);
    if (c.size == kAside)
        return m_aside.at(qsizetype(c.i));
    if (c.size == kNull)
        return QVariant(QMetaType(c.type));
    switch (c.type) {
    case QMetaType::QString:
        return c.text ? QString(c.text, c.size) : QStringLiteral(""); // empty, not null
    case QMetaType::Int:
        return QVariant(int(c.i));
    case QMetaType::UInt:
        return QVariant(uint(c.i));
    case QMetaType::LongLong:
        return QVariant(qlonglong(c.i));
    case QMetaType::ULongLong:
        return QVariant(qulonglong(c.i));
    case QMetaType::Double:
        return QVariant(c.d);
    case QMetaType::QDate:
        return QVariant(QDate::fromJulianDay(c.i));
    default:
        return {};
    }
}

QVariantList Table::row(qsizetype r) const
{
    QVariantList out;
    out.reserve(columns.size());
    for (qsizetype c = 0; c < columns.size(); ++c)
        out.append(value(r, c));
    return out;
}

} // namespace db
