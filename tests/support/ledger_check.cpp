#include "support/ledger_check.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "support/account_balances.h"

namespace tavil::test {

using platform::Currency;
using platform::db::Query;

namespace {

constexpr int kLinhas = 40;

QString texto(const platform::db::Field &f)
{
    return f.isNull() ? QStringLiteral("null") : f.asString().trimmed();
}

} // namespace

QStringList ConfereLivros(platform::db::Connection &conexao)
{
    QStringList r;
    // One posting may span two dates (a document dated by the station's clock, its settlement by the
    // server's), so the ledger balances as a whole; when it does not, each day's sums and the latest rows
    // show where.
    Query total(conexao,
                QStringLiteral("select coalesce(sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)), 0) "
                               "from TB_MOVDIARIO"));
    total.open();
    const Currency diferenca = total.field(0).asCurrency();
    total.close();
    if (!diferenca.isZero()) {
        r << QStringLiteral("livro diário: débitos menos créditos %1").arg(diferenca.toPlainString());
        Query dias(conexao, QStringLiteral(
                                "select DT_MOVTO, sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, 0)), "
                                "sum(iif(TIP_MOVTO = 'D', 0, VLR_MOVTO)) from TB_MOVDIARIO group by DT_MOVTO "
                                "having sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)) <> 0 order by 1"));
        for (dias.open(); !dias.eof(); dias.next())
            r << QStringLiteral("  dia %1: débitos %2, créditos %3")
                     .arg(dias.field(0).isNull() ? QStringLiteral("(sem data)")
                                                 : dias.field(0).asDate().toString(Qt::ISODate),
                          dias.field(1).asCurrency().toPlainString(),
                          dias.field(2).asCurrency().toPlainString());
        Query q(conexao,
                QStringLiteral("select first %1 ID_MOVTO, DT_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, "
                               "HISTORICO from TB_MOVDIARIO order by ID_MOVTO desc")
                    .arg(QString::number(kLinhas)));
        QStringList linhas;
        for (q.open(); !q.eof(); q.next())
            linhas.prepend(QStringLiteral("    mov %1 %2: conta %3 %4 %5 \"%6\"")
                               .arg(texto(q.field(0)), texto(q.field(1)), texto(q.field(2)),
                                    texto(q.field(3)), q.field(4).asCurrency().toPlainString(),
                                    texto(q.field(5))));
        r << linhas;
    }
    for (const QString &banco : FotografaSaldos(conexao).divergencias())
        r << QStringLiteral("banco, ") + banco;
    return r;
}

void ReportaLivros(const platform::db::ConnectionParams &banco, const char *origem)
{
    QStringList achados;
    try {
        platform::db::Connection conexao(banco);
        conexao.open();
        achados = ConfereLivros(conexao);
    } catch (const platform::db::DbError &e) {
        // a binary whose test removed or broke its database has no books left to read
        std::fprintf(stderr, "%s: books not read: %s\n", origem, e.message().toUtf8().constData());
        return;
    }
    if (achados.isEmpty())
        return;
    ADD_FAILURE() << origem << ": the books do not balance when the binary ends:\n"
                  << achados.join(QLatin1Char('\n')).toStdString();
}

} // namespace tavil::test
