#pragma once
#include "db/database.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <cstdint>
#include <functional>

namespace bench {

struct ShopSizes {
    qint64 clients = 200000;
    qint64 products = 20000;
    qint64 employees = 50;
    qint64 orders = 500000;
    qint64 payables = 50000;
    int years = 10;
};

struct GenerateOptions {
    ShopSizes sizes;
    std::uint64_t seed = 20240611;
    // The last day of the shop's history; the same seed and day give the same shop.
    QDate endDate = QDate::currentDate();
    // Where the load files are written (removed afterwards); empty: a temporary folder.
    QString workDir;
    // LOAD DATA LOCAL INFILE when the server and client allow it, else bound multi-row INSERTs.
    bool loadData = true;
    std::function<void(const QString&)> progress;
};

struct GenerateReport {
    QMap<QString, qint64> rows; // table -> rows loaded
    QString method;             // "LOAD DATA LOCAL INFILE" or "INSERT"
    double writeSeconds = 0;
    double loadSeconds = 0;
};

// The login the generated shop holds for the login scenario (password in plain
// text, as a legacy row; the first login re-hashes it).
inline const QString kBenchLogin = QStringLiteral("BANCADA");
inline const QString kBenchPassword = QStringLiteral("bench1");

// Fills the shop tables of an existing schema. The tables it fills are emptied
// first; the first rows of the schema (profiles, accounts, parameters) stay.
GenerateReport generateShop(const GenerateOptions& options, const QString& conn = db::Database::kMain);

} // namespace bench
