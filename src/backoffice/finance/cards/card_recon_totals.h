#pragma once

#include <QList>
#include <QString>

#include "backoffice/finance/cards/card_recon_rules.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The totals under the two views of the card reconciliation and the receipts still to come from the
// acquirer grouped by due date, without widgets.
namespace tavil::backoffice {

struct TotaisConciliacao
{
    platform::Currency totalTavilVendas;   // "Total Tavil: " of the sales
    platform::Currency canceladoTavil;     // "Canc. Tavil: "
    platform::Currency totalAdmVendas;     // "Total Adm: " of the sales
    platform::Currency canceladoAdm;       // "Canc. Adm: "
    platform::Currency totalTavilReceb;    // "Total Tavil: " of the receipts
    platform::Currency pagoAdm;            // "Total Adm: " of the receipts: paid (or forecast) on the day
    platform::Currency taxaAdm;            // the fees of those rows (shown negated)
    platform::Currency descontoAdm;        // the cancellation discounts taken on the day (above 0)
    platform::Currency liquidoAdm() const { return pagoAdm - descontoAdm; } // "Pago Adm: " / "Prev. Adm: "
};
// Over every row of the loaded day, whatever the view's filter.
TotaisConciliacao CalculaTotais(const QList<LinhaConciliacaoCartao> &linhas, const EstadoConciliacaoDia &e);

// One due date of the receipts still to come.
struct LinhaFuturos
{
    QDate DT_VENCTO;
    platform::Currency VLR_PARCELA, VLR_CANCELADO, VLR_TAXA, VLR_LIQUIDO;
};
// The receipts of the administrator not yet paid, due from today on, grouped by due date: with the
// acquirer's values and dates (`valoresAdm`) or with the system's (no fee, no cancellation).
QList<LinhaFuturos> CarregaFuturos(platform::db::Connection &conexao, const QString &administradora, bool valoresAdm,
                                   const QDate &hoje);
// The explanation under the grid, naming the cancelled and fee columns by their titles.
QString InfoFuturos(bool valoresAdm, const QString &tituloCancelado, const QString &tituloTaxa);

} // namespace tavil::backoffice
