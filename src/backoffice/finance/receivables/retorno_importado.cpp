/*
 * Remembers which return files were imported, recognising a file by the digest of its content
 * rather than by its name. The lookup comes before an import, and the record it finds feeds the
 * question put to the user. Registration runs in the caller's transaction, so the record stands or
 * falls with whatever else that transaction writes.
 */
#include "backoffice/finance/receivables/retorno_importado.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::contas {

using platform::db::Query;

std::optional<TRegistroRetorno> RetornoJaImportado(platform::db::Connection &conexao, const QString &resumo)
{
    // The left join keeps the record when its employee has no matching row; an inner join would
    // make such a file look never imported.
    Query q(conexao,
            QStringLiteral("select R.NOME_ARQUIVO, F.NOME, R.DT_HR_IMPORTACAO from TB_RETORNO_IMPORTADO R "
                           "left join TB_FUNCIONARIO F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO "
                           "where R.RESUMO_SHA256 = :R"));
    q.param(QStringLiteral("R")).setString(resumo);
    q.open();
    if (q.eof())
        return std::nullopt;
    return TRegistroRetorno{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                            q.field(2).asDateTime()};
}

void RegistraRetornoImportado(platform::db::Transaction &t, const TRetornoImportado &a, int idFuncionario)
{
    // Selecting from the one-row rdb$database lets the insert carry a condition: it adds one row,
    // or none when the digest is already there. A repeated import therefore keeps the first date,
    // name and employee, and those are what the question shows.
    Query q(t.connection(),
            QStringLiteral(
                "insert into TB_RETORNO_IMPORTADO (ID_RETORNO, NOME_ARQUIVO, TAMANHO, RESUMO_SHA256, BANCO, "
                "DT_ARQUIVO, ID_FUNCIONARIO, DT_HR_IMPORTACAO) select next value for "
                "GEN_TB_RETORNO_IMPORTADO_ID, :N, :T, :R, :B, :D, :F, current_timestamp from rdb$database "
                "where not exists (select 1 from TB_RETORNO_IMPORTADO where RESUMO_SHA256 = :R)"),
            &t);
    q.param(QStringLiteral("N")).setString(a.nome.left(255));
    q.param(QStringLiteral("T")).setInteger(a.tamanho);
    q.param(QStringLiteral("R")).setString(a.resumo);
    q.param(QStringLiteral("B")).setString(a.banco);
    q.param(QStringLiteral("D")).setDate(a.data);
    q.param(QStringLiteral("F")).setInteger(idFuncionario);
    q.execute();
}

QString PerguntaRetornoImportado(const TRegistroRetorno &r)
{
    // One arg call fills all four places in a single pass, so a "%1" inside a file name stays as
    // it is; chained calls could replace it. The employee part brings its own leading blank, so
    // without a name the text runs "às 14:05 (" with no gap left over.
    return QStringLiteral("Este arquivo de retorno já foi importado em %1 às %2%3 (%4).\r\rDeseja importar "
                          "novamente? Os títulos já recebidos serão recusados.")
        .arg(r.quando.date().toString(QStringLiteral("dd/MM/yyyy")),
             r.quando.time().toString(QStringLiteral("hh:mm")),
             r.funcionario.isEmpty() ? QString() : QStringLiteral(" por ") + r.funcionario, r.nome);
}

} // namespace tavil::backoffice::contas
