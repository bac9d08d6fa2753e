#include "error.h"

#include <QStringList>

namespace db {

Error::Error(const QString& message, const QString& nativeCode, const QString& sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode), m_sql(sql)
{
}

bool Error::isRetryable() const
{
    return m_nativeCode == QLatin1String("1213") || m_nativeCode == QLatin1String("1205");
}

bool Error::isConnectionLost() const
{
    static const QStringList lost{QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2006"),
                                  QStringLiteral("2013"), QStringLiteral("2055")};
    return lost.contains(m_nativeCode);
}

} // namespace db
