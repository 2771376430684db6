#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Contas à Receber / Pagar por Plano de Contas" without widgets: the receivables or payables a
// browse lists, grouped by the chart account of their movements, with their complements.
namespace tavil::backoffice {

struct TContaPlano
{
    int id = 0;
    QString conta, descricao;
};

// A row of the receivables or payables browse.
struct TLinhaBrowseConta
{
    int id = 0;
    QString tipoConta;     // TIP_CTAPAG (payables)
    QString invReferencia; // INV_REFERENCIA (receivables)
    QString documento, historico;
    QDate emissao, vencto;
    int idPessoa = 0; // ID_CLIENTE / ID_FORNEC
    QString nome;
    platform::Currency valor, recebido; // VLR_CTAREC / VLR_CTAPAG, VLR_RECEBIDO / VLR_PAGTO
    QString tipoBaixa;                  // TIP_RECBTO / TIP_PAGTO
};

// A listed record with its complement merged in.
struct TContaPorPlano
{
    TLinhaBrowseConta linha;
    TContaPlano plano;
    QString documentoCmpl, historicoCmpl;
    QDate emissaoCmpl, venctoCmpl;
    platform::Currency valorCmpl, recebidoCmpl, recebidoTotal;
    bool temComplemento = false;
};

struct TResultadoPorPlano
{
    std::vector<TContaPorPlano> contas;          // ordered by account, emission date and document
    std::vector<TLinhaBrowseConta> complementos; // every complement of a ticked account
    std::vector<TContaPlano> semMovimento;       // ticked accounts without a listed record
};

// "code - description" of an account, as the account sections print it.
QString TextoContaPlano(const TContaPlano &conta);
// An amount of a browse row as currency (the list may carry it as currency, number or text).
platform::Currency MoedaLinhaBrowse(const QVariant &valor);

// The account of a browse row's movements (by its id); none when it has none.
using ContaDaLinha = std::function<std::optional<TContaPlano>(int id)>;

// Receivables: a row whose INV_REFERENCIA has exactly 18 characters is a complement; its amount received
// adds to the first listed record of the same document (every complement adds; the complement fields keep
// the last). A receipt of type "B" counts 0. Rows whose account is missing, 0 or not ticked are left out.
TResultadoPorPlano AgrupaReceberPorPlano(const std::vector<TLinhaBrowseConta> &linhas,
                                         const std::vector<TContaPlano> &marcadas, const ContaDaLinha &conta);
// Payables: type "F" never listed; a row whose history contains "(Complemento)" is a complement when exactly
// two rows of the list carry its document; a payment of type "B" counts 0.
TResultadoPorPlano AgrupaPagarPorPlano(const std::vector<TLinhaBrowseConta> &linhas,
                                       const std::vector<TContaPlano> &marcadas, const ContaDaLinha &conta);

// The browse's rows (maps of their columns) as rows of the rules above.
std::vector<TLinhaBrowseConta> LinhasBrowseReceber(const QList<QVariantMap> &linhas);
std::vector<TLinhaBrowseConta> LinhasBrowsePagar(const QList<QVariantMap> &linhas);

// SP_RETORNA_CTAPLAG / SP_RETORNA_PCTAPLAG by description: the accounts the check list offers.
std::vector<TContaPlano> ContasUsadas(platform::db::Connection &conexao, bool pagar);
// SP_RETORNA_CTAPLA / SP_RETORNA_PCTAPLA over the connection (one prepared query run per row).
ContaDaLinha ContaDasMovimentacoes(platform::db::Connection &conexao, bool pagar);

// The report: frxDBDSContasRec / frxDBDSContasPag, frxDBDSContasCompl (receivables), the totals per account
// (frxDBDSTotaisPlano) and frxDBDSPlanoContasImprime (the ticked accounts without rows); `Filtro` the
// browse's filter text.
void MontaRelContasPorPlano(platform::report::Report &relatorio, bool pagar);
// The receivables' emission and due dates (lines and complements) in the spreadsheet's month-first order
// ("mm/dd/yyyy") when `planilha`, else day first ("dd/mm/yyyy").
void FormatoDatasContasReceberPorPlano(platform::report::Report &relatorio, bool planilha);
void ConfiguraRelContasPorPlano(platform::report::Report &relatorio, const TResultadoPorPlano &resultado,
                                bool pagar, const QString &filtro);

} // namespace tavil::backoffice
