#pragma once

// The listings of the payments a sale made through an outside service, read with the sale's number or
// document beside each one: the ShiPay wallet orders (TB_PAG_SHIPAY) and the payments registered with
// Ceará's payment validator (TB_VFPE) of the authorised CF-e.

#include <vector>

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// A ShiPay order: the payment row, the order, its state, the sale with its number (empty without a sale).
struct TPagamentoShiPay
{
    int idNumPag = 0;
    QString orderId;
    QString status;
    int idNfVenda = 0;
    QString nfNumero;
    QDateTime data;
    platform::Currency valor;
};

// The orders of the sales of register `idCaixa`'s movements, newest first.
std::vector<TPagamentoShiPay> PagamentosShiPayDoCaixa(platform::db::Connection &conexao, int idCaixa);
// Every order (`status` empty) or those in `status`, oldest first.
std::vector<TPagamentoShiPay> PagamentosShiPay(platform::db::Connection &conexao, const QString &status);

// One payment of an authorised CF-e registered with the validator: its row, the sale and the CF-e's number,
// when and how it went (with or without internet), the card machine's serial ("TEF" without one), the
// fiscal answer, the queue (0: none), the amount and the ICMS base of the sale's items.
struct TPagamentoVFPe
{
    int ID = 0;
    int ID_NFVENDA = 0;
    int NUMERO_CFE = 0;
    QDateTime DATA;
    platform::Currency VLR_PAGTO, TOT_ICMS;
    QString TIPO_ENVIO_INTERNET, DESC_AUTORIZACAO, NUMERO_SERIE, ID_RESPOSTA_FISCAL;
    int ID_FILA = 0; // 0: null
};
// The payments whose sale's CF-e is authorised, newest sale first (then newest payment).
std::vector<TPagamentoVFPe> PagamentosVFPeAutorizados(platform::db::Connection &conexao);

} // namespace tavil::pos
