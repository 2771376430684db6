#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The cash-back history of customers: one row per posting of TB_CASHBACK_CLI with the customer's name and
// the programme's kind, plus one row per credit that expired with a part not yet used (it takes that part
// away). The history window and the cash-back report read it.
namespace tavil::shared {

struct TLinhaHistoricoCashback
{
    int idCashbackCli = 0; // 0 on an expired row
    int idCashback = 0;
    int idCliente = 0;
    QString nome;
    int fator = 0;      // 0 money, 1 points
    QString idAgrupRel; // "<fator>_<id_cliente>"
    platform::Currency vlrCredCash, vlrDebCash, saldoCash;
    int vlrCredPontos = 0, vlrDebPontos = 0, saldoPontos = 0;
    platform::Currency vlrCredCashUsado;
    int vlrCredPontosUsado = 0;
    QDateTime data;
    QDate validade; // null: unlimited
    QString observacao;
    int idNFVenda = 0;
    QString estornado;                                  // "S" / "N"
    QString infoValidade, infoUtilizado, infoEstornado; // empty: none
};

// The history of the customers whose ids `clientes` lists (every customer when empty), in the order of
// the postings, the expired rows after them; `hoje` decides what has expired. The ids enter the statement as
// bound values.
std::vector<TLinhaHistoricoCashback> HistoricoCashback(platform::db::Connection &conexao,
                                                       const QList<int> &clientes, const QDate &hoje);

// The texts of one credit: its validity, the part used and the part reversed (empty when none applies).
struct TInfoCreditoCashback
{
    QString validade, utilizado, estornado;
};
// `credito`, `usado` and `estornadoValor` in the programme's unit (points as whole numbers).
TInfoCreditoCashback InfoCreditoCashback(bool pontos, platform::Currency credito, platform::Currency usado,
                                         platform::Currency estornadoValor, bool estornado,
                                         const QDate &validade, const QDate &hoje);

} // namespace tavil::shared
