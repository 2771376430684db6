/*
 * Builds one select over TB_PIX_BANCO whose filter depends on the list received, binds the
 * parameters that filter names and copies the rows into records. The cleaned list `filtro` decides
 * both the SQL text and the bindings, so the two must change together.
 */
#include "shared/routines/finance/chaves_pix.h"

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::shared {

std::vector<TChavePixConta> ChavesPixParaEscolha(const QStringList &contasBancarias, int idConta)
{
    QStringList filtro;
    for (const QString &conta : contasBancarias)
        if (!conta.trimmed().isEmpty())
            filtro << conta.trimmed();
    QString sql =
        QStringLiteral("select ID_BANK_ACCOUNT, CHAVE_PIX, DESC_BANCO_PIX, ID_BANCO_PIX from TB_PIX_BANCO ");
    // The test is on the cleaned list: a list holding nothing but blanks falls back to `idConta`,
    // as an empty one does.
    if (!filtro.isEmpty()) {
        // Two ids give "in (:C0, :C1)"; the binding loop below repeats this numbering.
        QStringList marcadores;
        for (int i = 0; i < filtro.size(); ++i)
            marcadores << QStringLiteral(":C%1").arg(i);
        sql += QStringLiteral("where ID_BANK_ACCOUNT in (") + marcadores.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    } else {
        sql +=
            QStringLiteral("where ID_CONTA = :ID_CONTA and ID_BANK_ACCOUNT is not null and INTEGRADO = 'S'");
    }
    platform::db::Query q(ConexaoOuPrincipal(nullptr), sql + QStringLiteral(" order by ID_BANCO_PIX"),
                          TransacaoLeitura);
    if (filtro.isEmpty())
        q.param(QStringLiteral("ID_CONTA")).setInteger(idConta);
    for (int i = 0; i < filtro.size(); ++i)
        q.param(QStringLiteral("C%1").arg(i)).setString(filtro[i]);
    std::vector<TChavePixConta> chaves;
    for (q.open(); !q.eof(); q.next())
        chaves.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                          q.field(3).isNull() ? 0 : int(q.field(3).asInteger())});
    return chaves;
}

} // namespace tavil::shared
