#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The split of an amount over the cost centres of a chart account (the cost-centre dialog of the purchase
// and of the payables typed by hand): each row's share in percent and its amount, to the cent.
namespace tavil::backoffice::purchase {

struct TCentroCustoRateio
{
    int idCC = 0;
    QString descricao;
    platform::Currency percentual;
    platform::Currency valor;
};
using TRateioCentroCustos = std::vector<TCentroCustoRateio>;

enum class TCalculoValores { tcvlr_Todos };

// With tcvlr_Todos, each row's amount = total × share ÷ 100 to the cent; when the shares add up to 100 and
// the amounts fall short of the total, the difference goes to the row of the highest share, an excess is
// taken from the row of the lowest share.
void CalcularValores(TRateioCentroCustos &rateio, platform::Currency total,
                     TCalculoValores calculo = TCalculoValores::tcvlr_Todos);
platform::Currency SomarValores(const TRateioCentroCustos &rateio);
// Whether the amounts add up to the total.
bool ValoresOk(const TRateioCentroCustos &rateio, platform::Currency total);

// The active cost centres linked to the chart account (TB_PLANO_CONTAS_CC), by description, with no share.
TRateioCentroCustos CentrosCustoDoPlano(platform::db::Connection &conexao, int idContaPlano);

// The descriptions of the split's cost centres that are not linked to the chart account.
QStringList CentrosForaDoPlano(platform::db::Connection &conexao, int idContaPlano,
                               const TRateioCentroCustos &rateio);

// Valida_PlanoContas: false, after the message naming them, when a cost centre of the split is not linked
// to the chart account.
bool Valida_PlanoContas(platform::db::Connection &conexao, int idContaPlano,
                        const TRateioCentroCustos &rateio);

// The payable's split (TB_CTAPAG_CENTROCUSTOS with the descriptions), in id order.
TRateioCentroCustos CentrosCustoContaPagar(platform::db::Connection &conexao, int idContaPagar);

} // namespace tavil::backoffice::purchase
