#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failed statement. Carries the server's own message so the one error display
// can show it as the server said it.
class Error : public std::runtime_error {
public:
    Error(const QString& message, const QString& nativeCode = {}, const QString& sql = {});

    QString message() const { return m_message; }
    QString nativeCode() const { return m_nativeCode; }
    QString sql() const { return m_sql; }

    bool isRetryable() const;       // deadlock or lock-wait timeout
    bool isConnectionLost() const;  // server gone away / lost / refused

private:
    QString m_message;
    QString m_nativeCode;
    QString m_sql;
};

} // namespace db
