#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The NFC-e and CF-e SAT sales ("Relatório de vendas de NFCe/SAT") without widgets: the consumer sales of a
// period item by item, or by payment form, by ICMS rate, by access key, or the cancelled ones only; narrowed
// to one cash register and one responsible employee.
namespace tavil::backoffice {

enum class TModeloConsumidor { NFCe, SAT, NFCeSAT };
enum class TVisaoNFCeSat { Itens, FormasPagamento, Tributacao, ChaveAcesso, Cancelados };

// A cash register of the list: "Todos" (id -1) first, then the active registers, each shown by the last three
// digits of "000" + its id (register 1234 shows 234).
struct TCaixaPdv
{
    int id = -1;
    QString regime;
    QString caixa;
};
QList<TCaixaPdv> CaixasPdv(platform::db::Connection &conexao);
// "000" + id, last three characters.
QString TextoCaixaPdv(int id);

struct TResponsavelPdv
{
    int id = -1;
    QString nome;
};
// "Todos" (-1) first, then the active employees holding role 4 (point-of-sale operators), by name.
QList<TResponsavelPdv> ResponsaveisPdv(platform::db::Connection &conexao);

struct TOpcoesNFCeSat
{
    QDate inicial, final;
    TModeloConsumidor modelo = TModeloConsumidor::NFCe;
    TVisaoNFCeSat visao = TVisaoNFCeSat::Itens;
    TCaixaPdv caixa;
    TResponsavelPdv responsavel;
    bool porAutorizacao = false;
    bool referencia = false;
    bool descontos = false;
};

struct TDadosNFCeSat
{
    std::shared_ptr<platform::report::TableReportData> itens, pagamentos, formas, tributacao, chaves;
    QString filtro;
    bool vazio = true;
};

// The model list of the statements: '65','' / '','59' / '65','59'.
QString ModelosNFCeSat(TModeloConsumidor m);
QString SqlItensNFCeSat(const TOpcoesNFCeSat &o);
TDadosNFCeSat CarregaNFCeSat(platform::db::Connection &conexao, const TOpcoesNFCeSat &o);
void MontaRelNFCeSat(platform::report::Report &relatorio);
void ConfiguraRelNFCeSat(platform::report::Report &relatorio, const TOpcoesNFCeSat &o,
                         const TDadosNFCeSat &d);

} // namespace tavil::backoffice
