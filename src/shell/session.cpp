#include "session.h"

namespace shell {

Session& Session::instance()
{
    static Session s;
    return s;
}

bool Session::permite(const QString& coluna) const
{
    // Column names are case-insensitive in the database; the row keeps the
    // server's spelling, so look the key up without regard to case.
    for (auto it = QueryLogin.cbegin(); it != QueryLogin.cend(); ++it)
        if (it.key().compare(coluna, Qt::CaseInsensitive) == 0)
            return it.value().toString() == QLatin1String("S");
    return false;
}

} // namespace shell
