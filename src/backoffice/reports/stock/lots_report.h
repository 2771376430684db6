#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The lots that still hold stock ("Relatórios de Lotes em Estoque"): every lot above zero, or those whose
// validity falls in a period, optionally grouped by product; a lot whose validity is before today prints red.
namespace tavil::backoffice {

// ID_IDENTIFICADOR, DESCRICAO, NUM_LOTE, DT_VALIDAD, QTD_ATUAL; the period bound; by product and validity
// when grouped, else by validity.
std::shared_ptr<platform::report::TableReportData> CarregaLotesEstoque(platform::db::Connection &conexao,
                                                                       bool todos, const QDate &inicial,
                                                                       const QDate &final, bool agrupar);
// The plain list or the list per product (dataset frxDBDLotes); `hoje` decides which rows print red.
void MontaRelLotesEstoque(platform::report::Report &relatorio, bool agrupar, const QDate &hoje,
                          const QString &mascaraQuant);

// --- lots out ("Relatório de Lotes - Saídas")

struct TOpcoesLotesSaida
{
    QList<int> ids;           // the products the stock browse lists
    bool porValidade = false; // "Data de validade "; otherwise "Data de saída"
    QDate inicial, final;
    bool gerencial = false; // "Considerar Pré Venda Gerencial"
};
struct TLotesSaida
{
    // frxDBDSLotes: ID_IDENTIFICADOR, ID_LOTE, NOME, NF_NUMERO, NUM_LOTE, PROD_SERV, ADICIONAL1, ADICIONAL2,
    // SERIE, MODELO ("ECF" and no series for coupons), QTD_ATUAL, DT_VALIDAD, QTIDADE, DT_SAIDA; per product
    std::shared_ptr<platform::report::TableReportData> linhas;
    bool tipoNormal = false; // a document other than a managerial one was listed
    int lotes = 0;           // statements per kind (at most 1,500 ids each)
};
// The lots that left in fiscal-printer coupons and in sale documents (not cancelled or voided; "GR" only when
// asked), by exit date or by the lot's validity (bound).
TLotesSaida CarregaLotesSaida(platform::db::Connection &conexao, const TOpcoesLotesSaida &o);
// The lots that came in purchase invoices (not cancelled or voided) by entry date or by the lot's validity,
// in the same rows (NOME the supplier, QTIDADE the quantity in, DT_SAIDA the entry date).
TLotesSaida CarregaLotesEntrada(platform::db::Connection &conexao, const TOpcoesLotesSaida &o);
// A group per product with its stock and additional fields (named by AD_ESTOQUE1/2 as `adicional1/2`); the
// validity red before `hoje`, blue on it. `entrada`: "Relatório de Lotes - Entradas" with "Fornecedor" and
// "Qtd entrada"; otherwise "Relatório de Lotes - Saídas" with "Cliente" and "Qtd saída".
void MontaRelLotesSaida(platform::report::Report &relatorio, const QDate &hoje, const QString &adicional1,
                        const QString &adicional2, const QString &mascaraQuant, bool entrada = false);

} // namespace tavil::backoffice
