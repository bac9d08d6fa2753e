#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstddef>
#include <memory>
#include <vector>

namespace db {

// A large result kept in a few big blocks: the column names once, every cell in 16 bytes and
// the characters of every text in the same blocks. A result of 200,000 clients is then a
// handful of allocations instead of millions of small ones that glibc hands back to the
// system and the next search faults in again page by page. A value is rebuilt when asked for.
class Table {
public:
    QStringList columns;

    Table();
    ~Table();
    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    qsizetype rowCount() const { return columns.isEmpty() ? 0 : m_count / columns.size(); }
    bool isEmpty() const { return m_count == 0; }
    // Invalid outside the result.
    QVariant value(qsizetype row, qsizetype column) const;
    QVariantList row(qsizetype row) const;

    // Room for that many rows, when known beforehand.
    void reserve(qsizetype rows);
    // The next cell, row by row in column order.
    void append(const QVariant& v);

private:
    struct Cell;
    class Memory;
    void grow(qsizetype cells);

    std::unique_ptr<Memory> m_memory; // the cells and the characters of the texts
    Cell* m_cells = nullptr;
    qsizetype m_count = 0;
    qsizetype m_capacity = 0;
    QVariantList m_aside; // values of types a cell does not hold (rare in listings)
};

} // namespace db
