#include "table.h"

#include <QDate>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace db {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kFirstTextBlock = std::size_t(16) << 10;
constexpr std::size_t kLargestTextBlock = std::size_t(8) << 20;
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

// The table's memory. Blocks of half a megabyte and more are whole huge pages, aligned and
// advised for transparent huge pages: a 100 MB result then costs some fifty page faults, not twenty-five thousand. Texts
// are laid one after another in blocks that grow to 8 MiB.
class Table::Memory {
public:
    Memory() = default;
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;
    ~Memory()
    {
        for (const Block& b : m_blocks)
            release(b);
    }

    void* block(std::size_t bytes)
    {
        m_blocks.reserve(m_blocks.size() + 1);
        const Block b = acquire(bytes);
        m_blocks.push_back(b);
        return b.p;
    }

    void drop(void* p)
    {
        const auto it = std::find_if(m_blocks.begin(), m_blocks.end(), [p](const Block& b) { return b.p == p; });
        if (it == m_blocks.end())
            return;
        release(*it);
        m_blocks.erase(it);
    }

    QChar* text(std::size_t chars)
    {
        const std::size_t bytes = sizeof(QChar) * chars;
        if (bytes > m_left) {
            if (bytes > m_nextSize / 2) // a very long text gets a block of its own
                return static_cast<QChar*>(block(bytes));
            m_free = static_cast<char*>(block(m_nextSize));
            m_left = m_nextSize;
            m_nextSize = std::min(m_nextSize * 2, kLargestTextBlock);
        }
        auto* p = reinterpret_cast<QChar*>(m_free);
        m_free += bytes;
        m_left -= bytes;
        return p;
    }

private:
    struct Block {
        void* p;
        bool huge;
    };

    static Block acquire(std::size_t bytes)
    {
        // from half a megabyte on, a block is rounded up to whole huge pages: faulting its
        // pages in one by one costs more than the room left over
        if (bytes < kHugePage / 4)
            return {::operator new(bytes), false};
        bytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        void* p = ::operator new(bytes, std::align_val_t(kHugePage));
#ifdef MADV_HUGEPAGE
        madvise(p, bytes, MADV_HUGEPAGE); // a hint: without it the block still works
#endif
        return {p, true};
    }

    static void release(const Block& b)
    {
        if (b.huge)
            ::operator delete(b.p, std::align_val_t(kHugePage));
        else
            ::operator delete(b.p);
    }

    std::vector<Block> m_blocks;
    char* m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextSize = kFirstTextBlock;
};

Table::Table() : m_memory(std::make_unique<Memory>()) {}
Table::~Table() = default;
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;

void Table::reserve(qsizetype rows)
{
    if (rows > 0 && !columns.isEmpty() && rows * columns.size() > m_capacity)
        grow(rows * columns.size());
}

void Table::grow(qsizetype cells)
{
    auto* bigger = static_cast<Cell*>(m_memory->block(sizeof(Cell) * std::size_t(cells)));
    if (m_count > 0)
        std::memcpy(static_cast<void*>(bigger), m_cells, sizeof(Cell) * std::size_t(m_count));
    if (m_cells)
        m_memory->drop(m_cells);
    m_cells = bigger;
    m_capacity = cells;
}

void Table::append(const QVariant& v)
{
    if (m_count == m_capacity)
        grow(std::max<qsizetype>(64, m_capacity * 2));
    Cell& c = m_cells[m_count++];
    c.type = v.typeId();
    c.i = 0;
    if (v.isNull() && v.isValid()) {
        c.size = kNull;
        return;
    }
    c.size = kScalar;
    switch (v.isValid() ? c.type : QMetaType::UnknownType) {
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.size() > std::numeric_limits<qint32>::max())
            break;
        c.size = qint32(s.size());
        c.text = nullptr;
        if (!s.isEmpty()) {
            QChar* dest = m_memory->text(std::size_t(s.size()));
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
    const Cell& c = m_cells[row * n + column];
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
