#include "backoffice/browse/report_statement.h"

#include <QRegularExpression>

#include "platform/db/db_error.h"

namespace tavil::backoffice {

QString ComandoRelatorioPermitido(const QString &sql)
{
    // the text with comments and quoted parts blanked out, so that only the statement's own words remain
    QString limpo = sql;
    int fimComando = -1;
    for (int i = 0; i < limpo.size(); ++i) {
        const QChar c = limpo[i];
        const QChar prox = i + 1 < limpo.size() ? limpo[i + 1] : QChar();
        if (c == QLatin1Char('-') && prox == QLatin1Char('-')) {
            while (i < limpo.size() && limpo[i] != QLatin1Char('\n'))
                limpo[i++] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            const int f = limpo.indexOf(QLatin1String("*/"), i + 2);
            if (f < 0)
                return {};
            for (; i < f + 2; ++i)
                limpo[i] = QLatin1Char(' ');
            --i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int f = i + 1;
            while (true) {
                f = limpo.indexOf(c, f);
                if (f < 0)
                    return {};
                if (f + 1 < limpo.size() && limpo[f + 1] == c) {
                    f += 2;
                    continue;
                }
                break;
            }
            for (int k = i + 1; k < f; ++k)
                limpo[k] = QLatin1Char('x');
            i = f;
        } else if (c == QLatin1Char(';')) {
            if (fimComando >= 0)
                return {};
            fimComando = i;
        } else if (fimComando >= 0 && !c.isSpace()) {
            return {}; // a second statement
        }
    }
    static const QRegularExpression inicio(QStringLiteral("^\\s*(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!inicio.match(limpo).hasMatch())
        return {};
    return (fimComando >= 0 ? sql.left(fimComando) : sql).trimmed();
}

QString ComandoRelatorioPermitidoOuErro(const QString &sql)
{
    const QString s = ComandoRelatorioPermitido(sql);
    if (s.isEmpty())
        throw platform::db::DbError(
            QStringLiteral("Comando do relatório não permitido: use uma única consulta (SELECT)."));
    return s;
}

} // namespace tavil::backoffice
