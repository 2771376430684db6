#pragma once

#include <optional>
#include <vector>

#include <QByteArray>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The accounts received at the register: what the receiving window hands back to the sale screen and their
// links to the register's movement.
namespace tavil::pos {

// One received account (a row of CDSContasRecebidasNFCe): its write-off is `idBaixa`.
struct TContaRecebidaCaixa
{
    QString cliente;
    QString documento;
    int idContaReceber = 0;
    platform::Currency valor;
    int idBaixa = 0;
};

// One instalment handed over to a CFOP 5949 NFC-e (a record of ContaNFCe_Decreto56670_22).
struct TContaDecreto
{
    int idContaReceber = 0;
    int idCliente = 0;
    platform::Currency valor;
};

struct TRecebimentoCaixa
{
    std::vector<TContaRecebidaCaixa> recebidas;
    std::vector<TContaDecreto> decreto;
    bool vinculadas = false; // the receiving window's posting linked them to the register itself
};

// Links every received account to the movement through its own write-off (TB_PDV_CTAREC_BAIXA), all in one
// transaction: a row without its write-off takes the receivable's latest one. A receivable without any
// write-off, or a failed insert, raises with nothing linked.
void VinculaRecebimentos(platform::db::Connection &conexao, int movimento,
                         const std::vector<TContaRecebidaCaixa> &recebidas);

// VIAS_RECIBO: the copies of the receiving receipt; 1 when it is not a number.
int ViasRecibo(platform::db::Connection &conexao);

// The company's logo the receipt prints, as V_EMITENTE keeps it; none without a row or a logo.
std::optional<QByteArray> LogoEmitenteRecibo(platform::db::Connection &conexao);

} // namespace tavil::pos
