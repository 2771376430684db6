#include "shared/routines/finance/average_cost.h"

#include <optional>

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::Currency;
using platform::RoundingMode;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// The weighted average of the stock row and the goods coming in; none when it cannot be computed.
std::optional<Currency> mediaPonderada(Transaction &t, int idIdentificador, Currency custoUnitario,
                                       Currency quantidadeAdicionada)
{
    Query q(t.connection(),
            QStringLiteral("select QTD_ATUAL, PRC_MEDIO from TB_EST_PRODUTO where ID_IDENTIFICADOR = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    if (q.eof())
        return std::nullopt;
    const Currency quantidade = q.field(0).asCurrency();
    const Currency medio = q.field(1).asCurrency();
    return MediaPonderadaCusto(quantidade, medio > Currency() ? medio : custoUnitario,
                               quantidadeAdicionada.multiplied(custoUnitario, RoundingMode::HalfAwayFromZero),
                               quantidadeAdicionada);
}

} // namespace

std::optional<Currency> MediaPonderadaCusto(Currency quantidade, Currency custoAtual, Currency valorEntrada,
                                            Currency quantidadeEntrada, int casas)
{
    const Currency total = quantidade + quantidadeEntrada;
    if (total.isZero())
        return std::nullopt;
    const Currency valor = quantidade.multiplied(custoAtual, RoundingMode::HalfAwayFromZero) + valorEntrada;
    Currency medio = valor.divided(total, RoundingMode::HalfAwayFromZero);
    if (casas < 4)
        medio = medio.rounded(casas, RoundingMode::HalfAwayFromZero);
    return medio < Currency() ? Currency() : medio;
}

bool GravaCustoMedio(Transaction &transacao, int idIdentificador, Currency medio, Currency quantidadeSaida,
                     const QDate &ultimaCompra, const AutorCustoMedio *autor)
{
    if (medio > kCustoMedioMaximo) {
        RegistraAuditoria(transacao.connection(),
                          QStringLiteral("Tentativa de gravação do preço médio (") +
                              platform::CurrToStr(medio) + QStringLiteral(") acima do valor máximo."),
                          autor ? autor->build : VersaoBuildAtual(), kAuditoriaErro,
                          autor ? qint16(autor->idFuncionario) : CodigoFuncionarioLogado, true);
        return false;
    }
    QString sql = QStringLiteral("update TB_EST_PRODUTO set ");
    if (!quantidadeSaida.isZero())
        sql += QStringLiteral("QTD_ATUAL = coalesce(QTD_ATUAL, 0) - :QTD_SAIDA, ");
    if (ultimaCompra.isValid())
        sql += QStringLiteral("ULT_COMPRA = :ULT_COMPRA, ");
    sql += QStringLiteral("PRC_MEDIO = :PRC_MEDIO where ID_IDENTIFICADOR = :ID");
    Query q(transacao.connection(), sql, &transacao);
    if (!quantidadeSaida.isZero())
        q.param(QStringLiteral("QTD_SAIDA")).setCurrency(quantidadeSaida);
    if (ultimaCompra.isValid())
        q.param(QStringLiteral("ULT_COMPRA")).setDate(ultimaCompra);
    q.param(QStringLiteral("PRC_MEDIO")).setCurrency(medio);
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    ExecSQLComRetentativa(q, 500, 60);
    return true;
}

Currency RecalculaCustoMedio(Transaction &transacao, int idIdentificador, Currency custoInicial)
{
    if (idIdentificador <= 0)
        return Currency();
    Query q(transacao.connection(),
            QStringLiteral("select * from SP_RECALCULA_CUSTO_MEDIO(:PRC_MEDIO_INICIAL,:ID_IDENTIFICADOR)"),
            &transacao);
    q.param(QStringLiteral("PRC_MEDIO_INICIAL")).setCurrency(custoInicial);
    q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
    q.open();
    if (q.eof())
        return Currency();
    const Currency resultado = q.field(QStringLiteral("PRC_MEDIO_FINAL")).asCurrency();
    return resultado > Currency() ? resultado : Currency();
}

void AtualizaEstoqueCustoMedio(Transaction &transacao, int idIdentificador, bool recalcula,
                               Currency quantidadeSaida, Currency custoUnitario,
                               Currency quantidadeAdicionada)
{
    // An average that cannot be computed (no stock row, a total quantity of 0) is stored as 0.
    const Currency medio =
        recalcula ? RecalculaCustoMedio(transacao, idIdentificador, Currency())
                  : mediaPonderada(transacao, idIdentificador, custoUnitario, quantidadeAdicionada)
                        .value_or(Currency());
    GravaCustoMedio(transacao, idIdentificador, medio, quantidadeSaida);
}

Currency AtualizaCustoComposicao(Transaction &transacao, int idComposicao, int idIdentificador,
                                 Currency custo, bool custoDasLinhas)
{
    Connection &conexao = transacao.connection();
    Currency resultado = custo > Currency() ? custo : Currency();
    if (custo.isZero()) {
        Query q(conexao,
                custoDasLinhas
                    ? QStringLiteral("select CI.QTD_ITEM, CI.PRC_CUSTO_UNITARIO from TB_EST_COMP_ITEM CI "
                                     "where CI.ID_COMPOSICAO = :ID")
                    : QStringLiteral(
                          "select CI.QTD_ITEM, E.PRC_CUSTO from TB_EST_COMP_ITEM CI "
                          "left join TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = CI.ID_IDENTIFICADOR "
                          "left join TB_ESTOQUE E on E.ID_ESTOQUE = I.ID_ESTOQUE "
                          "where CI.ID_COMPOSICAO = :ID"),
                &transacao);
        q.param(QStringLiteral("ID")).setInteger(idComposicao);
        for (q.open(); !q.eof(); q.next())
            resultado +=
                q.field(0).asCurrency().multiplied(q.field(1).asCurrency(), RoundingMode::HalfAwayFromZero);
    }
    TransacaoFinanceira unidade(conexao, &transacao, QStringLiteral("SP_CUSTO_COMP"));
    try {
        Query q(conexao,
                QStringLiteral(
                    "update TB_ESTOQUE set PRC_CUSTO = :PRC_CUSTO where ID_ESTOQUE in (select "
                    "ID_ESTOQUE from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = :ID_IDENTIFICADOR)"),
                &transacao);
        q.param(QStringLiteral("PRC_CUSTO")).setCurrency(resultado);
        q.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
        ExecSQLComRetentativa(q, 500, 60);
        unidade.confirma();
    } catch (const DbError &) {
        // The cost is answered all the same; the update was undone.
    }
    return resultado;
}

} // namespace tavil::shared
