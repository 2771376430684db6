#pragma once

#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The pre-sales report ("Relatório de Pré-Vendas") without widgets: the counter, table and delivery orders of
// a period as a plain list (all, open or closed), item by item, cancelled items, per day, per attendant, per
// deliverer (with the delivery fees per neighbourhood), the open ones with their advance payments, the
// average ticket per occupant and the management pre-sales or the fiscal documents issued from them.
namespace tavil::backoffice {

enum class SituacaoPreVendas { Abertas, Fechadas, Todas, Gerencial };

struct TOpcoesPreVendas
{
    QDate inicial, final;
    SituacaoPreVendas situacao = SituacaoPreVendas::Todas;
    bool emitidas = false;                               // "Emitidas" (with the management radio)
    bool itemPorItem = false, agrupado = false;          // "Item por Item", its "Agrupado"
    bool porDia = false, agruparItem = false;            // "Totalizar por dia", "Agrupar por item"
    bool porAtendente = false, atendItemPorItem = false; // "Por atendente", its "Item por item"
    bool porEntregador = false, totBairro = false;       // "Por entregador", "Totalizar por bairro"
    bool itemCancelado = false;                          // "Item por Item cancelado"
    bool adiantamentos = false;                          // "Com Adiantamentos"
    bool totOcupantes = false;                           // "Totalizar ocupantes"
    bool conferencia = false;                            // "Impressão de Conferência": the 80 mm page
    QString atendente = QStringLiteral("Todos");         // the attendant's or deliverer's name, or "Todos"
    double taxaServico = 0; // cTaxaServico (only the attendant/deliverer layouts)
};

struct TDadosPreVendas
{
    std::shared_ptr<platform::report::TableReportData> preVendas, itens, totEntregadorBairro, totBairro,
        totOcupantes, gerencial, emitidas;
    // the rows of the layout's main query (0: the no-data message)
    int linhasPrincipais() const;
};

// The service-charge rate: with "BRASK_TAXA_SERVICO" empty 0; else its value when over 0, else
// "PREVENDA_TAXA_SERVICO". A value that is not a number throws std::invalid_argument.
double TaxaServicoPreVenda(const QString &braskTaxaServico, const QString &preVendaTaxaServico);

// Every date and name is bound; only the queries of the chosen layout are run (the others stay empty).
TDadosPreVendas CarregaPreVendas(platform::db::Connection &conexao, const TOpcoesPreVendas &o);
// The names of the attendants (V_FUNC_VENDEDOR) or of the deliverers (V_FUNC_ENTREGADOR), by name: the
// person filter's list.
QStringList PessoasPreVenda(platform::db::Connection &conexao, bool atendentes);

// The A4 page's bands of every layout (and the 80 mm conference page) and one run's data and variables.
void MontaRelPreVendas(platform::report::Report &relatorio);
void ConfiguraRelPreVendas(platform::report::Report &relatorio, const TOpcoesPreVendas &o,
                           const TDadosPreVendas &d);

} // namespace tavil::backoffice
