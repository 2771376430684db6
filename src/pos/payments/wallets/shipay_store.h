#pragma once

#include <vector>

#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"
#include "pos/sale_data/le_pagamentos_servicos_venda.h"

namespace tavil::platform::db {
class Connection;
}

// What the ShiPay windows read and write: the register's keys, the days to due date of the wallet sales'
// receivables and the stored wallet payments.
namespace tavil::pos::shipay {

struct TChavesShiPay
{
    QString clientId;
    QString accessKey;
    QString secretKey; // in the clear, read from its protected form (or as stored by an earlier version)
};

// The register's keys; all empty without a row.
TChavesShiPay LeChavesShiPay(platform::db::Connection &conexao, int idCaixa);
// Stores the register's keys (the secret in its protected form) in a transaction of its own. When both the
// access key and the secret are filled and the feature was never recorded, records one use of it (module
// 33, trec154_NFCe_ShiPay). Returns whether the use was recorded.
bool GravaChavesShiPay(platform::db::Connection &conexao, int idCaixa, const TChavesShiPay &chaves);

// SHIPAY_DIAS_VENC_PARC (shared row): "1" when empty or not a number.
QString LeDiasVencimentoShiPay(platform::db::Connection &conexao);
void GravaDiasVencimentoShiPay(platform::db::Connection &conexao, const QString &dias);

using pos::TPagamentoShiPay;

// "Aprovado", "Rejeitado", "Cancelado", "Estornado", else "Pendente".
QString DescricaoStatusShiPay(const QString &status);

// Stores a payment's new state ("update or insert" by ID_NUMPAG) in a transaction of its own; false when
// the write failed.
bool GravaStatusPagamentoShiPay(platform::db::Connection &conexao, int idNumPag, const QString &status);

// The configuration's choosers: the active employees with role 4 by name, and the active tills of the
// point of sale (REGIME "F") by id with their operator.
struct TResponsavelShiPay
{
    int idFuncionario = 0;
    QString nome;
};
std::vector<TResponsavelShiPay> ResponsaveisShiPay(platform::db::Connection &conexao);
struct TCaixaShiPay
{
    int idPdv = 0;
    int idFuncionario = 0;
};
std::vector<TCaixaShiPay> CaixasShiPay(platform::db::Connection &conexao);

// The customer's mobile area code and number joined (both trimmed); empty without the customer.
QString TelefoneClienteShiPay(platform::db::Connection &conexao, int idCliente);
// The product's description, trimmed; "Produto" when it has none.
QString NomeProdutoShiPay(platform::db::Connection &conexao, int idIdentificador);

} // namespace tavil::pos::shipay
