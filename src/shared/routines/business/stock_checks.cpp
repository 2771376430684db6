/*
 * Decides whether a stock change, a fiscal printer lookup or an FCI number is acceptable. The
 * stock check goes from the cheapest answer to the dearest: the CFOP, then the product's row, then
 * the balance, and only on a shortage the quantity that dismantling could yield. It answers
 * through its output parameter, while the other two functions return a bool.
 */
#include "shared/routines/business/stock_checks.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;

void VerificaSaldoEstoque(int idIdentificador, Currency qtdNova, const QVariant &qtdAnterior,
                          const QString &cfop, tVerifica_Saldo &resposta)
{
    // Clearing the answer first means that an early return without a product leaves Result false
    // and no quantity from a previous call.
    resposta = tVerifica_Saldo{};
    platform::db::Connection &conexao = ConexaoOuPrincipal(nullptr);
    if (!cfop.isEmpty() && TipoBaixaEstoqueCFOP(cfop, conexao) == QLatin1String("N")) {
        resposta.Result = true;
        return;
    }

    Currency atual;
    QString descricao;
    {
        platform::db::TransactionOptions opcoes;
        opcoes.readOnly = true;
        Transaction leitura(conexao, opcoes);
        Query query(
            conexao,
            QStringLiteral("select TEP.QTD_ATUAL, TBE.DESCRICAO from TB_EST_PRODUTO TEP "
                           "join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = TEP.ID_IDENTIFICADOR "
                           "join TB_ESTOQUE TBE on TBE.ID_ESTOQUE = EID.ID_ESTOQUE "
                           "where TEP.ID_IDENTIFICADOR = :ID_IDENTIFICADOR"),
            &leitura);
        query.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(idIdentificador);
        query.open();
        if (query.eof()) {
            MostraMensagem(QStringLiteral("Produto não encontrado no cadastro de estoque."),
                           MessageKind::Information);
            return;
        }
        atual = query.field(QStringLiteral("QTD_ATUAL")).asCurrency();
        descricao = query.field(QStringLiteral("DESCRICAO")).asString().trimmed().toUpper();
    }
    // These descriptions pass whatever the balance is; the text was trimmed and upper-cased above
    // to match them.
    if (descricao == QLatin1String("COMPLEMENTO DE ICMS") ||
        descricao == QStringLiteral("DIFERENCIAL DE ALÍQUOTA")) {
        resposta.Result = true;
        return;
    }

    Currency anterior;
    // Text that does not convert counts as zero, and so does an invalid or null variant.
    if (qtdAnterior.typeId() == QMetaType::QString)
        anterior = platform::StrToCurrDef(qtdAnterior.toString().trimmed(), Currency());
    else if (qtdAnterior.isValid() && !qtdAnterior.isNull())
        anterior = Currency::fromDouble(qtdAnterior.toDouble());
    // The line's old quantity is given back before the new one is taken. With 5 in stock and a
    // line going from 3 to 7 the balance is 1 and passes; going to 10 it is -2, and dismantling
    // must yield at least 2.
    const Currency saldo = atual + anterior - qtdNova;
    if (saldo >= Currency()) {
        resposta.Result = true;
        return;
    }
    const TQtd_Desmontar desmontar = tFuncoesComposicao::Qtd_Desmontar_Percentual(idIdentificador);
    if (saldo + desmontar.Qtde >= Currency())
        resposta.Result = true;
    else
        resposta.Qtd_Desmontar = desmontar;
}

bool ExisteImpressoraFiscalAtiva()
{
    const auto query = NovaQuery();
    // The && keeps eof() from being asked of a query that did not open.
    return AbreConsulta(*query, QStringLiteral("select IFS.ID_IFS from TB_IFS IFS where IFS.ATIVO = 'S'")) &&
           !query->eof();
}

bool ValidaFCI(const QString &fci, bool mostra)
{
    bool valido = fci.size() == 36;
    for (int i = 0; valido && i < fci.size(); ++i) {
        const QChar c = fci.at(i);
        // Indexes count from zero, so 8 is the ninth character. The loop ends at the first bad
        // character because its condition includes valido.
        const bool hifenObrigatorio = i == 8 || i == 13 || i == 18 || i == 23;
        valido = c == QLatin1Char('-') ||
                 (!hifenObrigatorio && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                        (c >= QLatin1Char('A') && c <= QLatin1Char('F'))));
    }
    if (!valido && mostra)
        MostraMensagem(
            QStringLiteral("Ficha de Conteúdo de Importação inválida.\r\rExemplo de formato válido: "
                           "335905D3-83B2-4DD6-9EA9-6CEF3DF894FA"),
            MessageKind::Warning);
    return valido;
}

} // namespace tavil::shared
