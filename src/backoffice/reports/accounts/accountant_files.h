#pragma once

#include <array>
#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The accountant's spreadsheets of "Relatório Movimento (Contabilidade)" without widgets: the receipts of the
// period per receiving account, the bank deposits and the deposits without identification.
namespace tavil::backoffice {

// The card rates of the receipts (percent): per brand credit in one payment, up to 6 and up to 12 instalments.
struct TTaxasCartaoMovimento
{
    std::array<platform::Currency, 3> visa{}, mastercard{}, american{}, elo{}, hipercard{};
    platform::Currency diners;
};

struct TTaxaCartaoRecebimento
{
    platform::Currency valor; // the fee of the receipt
    QString taxa;             // the rate applied ("1,69"); empty when none applied
};
// A recorded fee is kept; a credit-card receipt (payment form 3) without one takes its brand's rate by the
// acquirer (2 Visa, 3 Mastercard, 10 American Express, 18 Elo, 19 Hipercard: one payment, up to 6 or up to 12
// instalments, each only when above 0; 12 Diners whatever the instalments) over the original value.
TTaxaCartaoRecebimento TaxaCartaoRecebimento(platform::Currency vlrCartao, int idFmaNfce, int idPortador,
                                            int numParcelas, platform::Currency vlrCtarec,
                                            const TTaxasCartaoMovimento &taxas);

struct TArquivosMovimento
{
    QStringList bancos;   // "CONTA BANCO" of each receipts file written
    QStringList arquivos; // the file names written, receipts first, then deposits and unidentified deposits
    QString pasta;
    QString depositos, naoIdentificados; // the names of the two last files
    bool completo = false;               // every file written
};

// Writes into `pasta` one spreadsheet per receiving account of the period's receipts ("Contas Recebidas - " +
// month + " " + year + " (CONTA BANCO).xlsx"), then "Lançamento Saída Bancos - <month> <year>.xlsx" and
// "Lançamentos Não Identificados - <month> <year>.xlsx" (every date bound; characters a file name cannot hold
// are replaced by "-"). Stops at the first file that cannot be written.
TArquivosMovimento GeraArquivosMovimento(platform::db::Connection &conexao, const QDate &inicial,
                                         const QDate &final, const TTaxasCartaoMovimento &taxas,
                                         const QString &pasta);

// The message that lists what was written.
QString MensagemArquivosMovimento(const TArquivosMovimento &arquivos);

// The receipts of the period (TV_MOVIMENTO_CONTAS) with the columns of the spreadsheet: DT_BAIXA, VLR_CTAREC,
// VLR_ACRES, VLR_JURO, VLR_DESC, DES_CARTAO, TOTAL (received − fee), CPF_CNPJ, NF_NUMERO (none when a service
// invoice is there), NF_NUMERO_SERVICO, HISTORICO, DESC_PORTADOR, NSU_CARTAO, TX, BANCO, CONTA.
std::shared_ptr<platform::report::TableReportData>
CarregaRecebimentosMovimento(platform::db::Connection &conexao, const QDate &inicial, const QDate &final,
                             const TTaxasCartaoMovimento &taxas);

// "Contas Pagas": the payments of the period (TV_REL_CTAPAGAS) with DT_BAIXA, NUMERO_NOTA (the purchase
// invoice's number, else the document), HISTORICO, CNPJ, FORNECEDOR, ID_CTA_PAGTO (the bank account's number,
// else the chart id), CONTA_PAGTO, VLR_ORIGINAL, VLR_DESC, VLR_ACRE, VLR_PAGTO, ID_CTA_ORIGEM, CONTA_ORIGEM.
std::shared_ptr<platform::report::TableReportData> CarregaContasPagasMovimento(platform::db::Connection &conexao,
                                                                               const QDate &inicial,
                                                                               const QDate &final);
// The landscape report "Relatório de Contas Pagas ([Empresa])" with the sums of the four amounts.
void MontaRelContasPagas(platform::report::Report &relatorio);
void ConfiguraRelContasPagas(platform::report::Report &relatorio,
                             const std::shared_ptr<platform::report::TableReportData> &pagas,
                             const QString &empresa);
// The company as the paid accounts name it: "NOME - CNPJ" (both trimmed) and the trade name as stored;
// both empty without a company.
struct TEmpresaContasPagas
{
    QString empresa, fantasia;
};
TEmpresaContasPagas EmpresaContasPagas(platform::db::Connection &conexao);
// "Contas Pagas <fantasia> - <month> <year>.xlsx" (a name a file can hold).
QString NomeArquivoContasPagas(const QString &fantasia, const QDate &inicial);
// Writes the report's table as a spreadsheet; false when it cannot be written.
bool ExportaContasPagas(const std::shared_ptr<platform::report::TableReportData> &pagas, const QString &arquivo);

} // namespace tavil::backoffice
