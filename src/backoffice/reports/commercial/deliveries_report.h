#pragma once

#include <memory>

#include <QDate>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The shipping desk's reports without widgets: the deliveries report ("Relatório de Entregas": invoice by
// invoice what a carrier takes to whom and where, or one line per invoice grouped by date) and the load list
// ("Romaneio de Cargas": the quantity per product a carrier takes in a period, with the batches). Cancelled
// invoices never count, batch lines included.
namespace tavil::backoffice {

struct TTransportadora
{
    QString nome, fone; // empty for a carrier that no longer exists
};
TTransportadora LeTransportadora(platform::db::Connection &conexao, int idFornecedor);
// "- Fone: " and the phone, or empty without one.
QString TextoFoneTransportadora(const QString &fone);

struct TOpcoesEntregas
{
    int transportador = 0;
    int idNFVenda = 0;       // "Da NF:"
    bool porPeriodo = false; // "Por Período"
    QDate inicial, final;
    bool dataSaida = false; // "Considerar Data de Saída"
    bool sintetico = false; // "Sintético"
};

struct TDadosEntregas
{
    // frxDBDSEntregas (items with the customer's name, delivery address and phones), frxDBDSLotes (their
    // batches by ID_NFVITEM), frxDBDSSintetico (one row per invoice)
    std::shared_ptr<platform::report::TableReportData> entregas, lotes, sintetico;
    bool vazio(const TOpcoesEntregas &o) const;
};
TDadosEntregas CarregaEntregas(platform::db::Connection &conexao, const TOpcoesEntregas &o);

void MontaRelEntregas(platform::report::Report &relatorio);
void ConfiguraRelEntregas(platform::report::Report &relatorio, const TOpcoesEntregas &o,
                          const TTransportadora &t, const TDadosEntregas &d);

struct TDadosRomaneio
{
    // frxDBDSRomaneio (per product), frxDBDSLotes (its batches by ID_IDENTIFICADOR)
    std::shared_ptr<platform::report::TableReportData> romaneio, lotes;
};
TDadosRomaneio CarregaRomaneio(platform::db::Connection &conexao, int transportador, const QDate &inicial,
                               const QDate &final);

void MontaRelRomaneio(platform::report::Report &relatorio);
void ConfiguraRelRomaneio(platform::report::Report &relatorio, const TTransportadora &t,
                          const TDadosRomaneio &d);

} // namespace tavil::backoffice
