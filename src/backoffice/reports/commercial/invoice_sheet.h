#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The sale invoice sheet without widgets: one recorded sale invoice as an internal document, in a full layout
// whose sections the user picks (Page1) or in a summary shaped like a DANFE marked "NÃO É DOCUMENTO FISCAL"
// (Page2). Its statements, the loading of its datasets and its bands.
namespace tavil::backoffice {

// The sections of the full layout, in the order of the form's check list.
QStringList SecoesFichaNFVenda();

// The invoice statement (parameter PMIDNFVENDA): an invoice not yet numbered shows its internal id as number;
// with its NF-e key, the cancellation reason and the ICMS sharing totals of its items.
QString SQLNotaFiscalFicha();
// The items (parameter PMIDNFVENDA): one row per item when `resumo`, else one row per item and serial or
// batch (an item without either keeps its one row).
QString SQLItensFicha(bool resumo);

// "Frete p/ Conta:" by the invoice's freight kind and the NF-e layout version in use.
QString TextoFretePorConta(const QVariant &tipoFrete, const QString &versaoNFe);
// The complementary data with the ICMS sharing lines appended when one of the three is above 0.
QString IncluiPartilhaICMS(const QString &descCmpl, double remetente, double destino, double fcp);

struct TDadosFichaNFVenda
{
    std::shared_ptr<platform::report::TableReportData> nota; // one row (none for an unknown id)
    std::shared_ptr<platform::report::TableReportData> cliente;
    std::shared_ptr<platform::report::TableReportData> itens;   // one row per item, OBSERVACAO filled
    std::shared_ptr<platform::report::TableReportData> seriais; // ID_NFVITEM, SERIAL, NUM_LOTE, QTIDADE, DT_VALIDAD
    std::shared_ptr<platform::report::TableReportData> transportadora;
    std::shared_ptr<platform::report::TableReportData> fatura;
    std::shared_ptr<platform::report::TableReportData> complemento; // DESC_CMPL, with the sharing lines
};

// Reads the invoice `id` and its rows (every value bound).
TDadosFichaNFVenda CarregaFichaNFVenda(platform::db::Connection &conexao, int id, bool itemResumo);

struct TOpcoesFichaNFVenda
{
    QList<bool> secoes{true, true, true, true, true, true}; // SecoesFichaNFVenda() ticked
    bool itemResumo = false;
    bool resumida = false; // the summary layout (Page2) instead of the full one
    bool simples = false;  // the issuer is of the Simples Nacional (ICMS shown as 0)
    bool sn = false;       // tb_emitente.SIMPLES is "S": the tax situation is titled "CSOSN"
    bool tabelaPreco = false;
    QString fretePorConta;
};

// Builds both layouts into a report made by the report base (Page1 with its header) and publishes the
// datasets; only the chosen layout's page stays visible.
void MontaRelatorioFichaNFVenda(platform::report::Report &relatorio, const TDadosFichaNFVenda &dados,
                                const TOpcoesFichaNFVenda &opcoes);

} // namespace tavil::backoffice
