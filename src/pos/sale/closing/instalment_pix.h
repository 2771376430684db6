#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/bank_api/pix_client.h"

namespace tavil::platform::db {
class Connection;
}

// The PIX QR code of an instalment confirmed at closing, without widgets: whether the plan's bank account
// issues QR codes at the point of sale, the account's keys, the reference and description of the charge and
// the charge asked of the PIX service.
namespace tavil::pos::fechamento {

// A plan whose account has an integrated PIX key used by the point of sale.
struct TPlanoPix
{
    bool integrado = false;
    int nParcelas = 0; // TB_PARCELAMENTO.N_PARCELAS (0 or 1: one instalment)
};
TPlanoPix PlanoPixIntegrado(platform::db::Connection &conexao, int idParcela);

// A registered, integrated point-of-sale key of a bank account (TB_PIX_BANCO).
struct TChavePix
{
    QString idBankAccount;
    QString chave;
    QString descBanco;
    int idBancoPix = 0;
};
std::vector<TChavePix> ChavesPixDaConta(platform::db::Connection &conexao, int idConta);

// The sale's number (V_NFCE.NF_NUMERO; 0 when the sale is not there).
int NumeroDaVendaNFCe(platform::db::Connection &conexao, int idNfVenda);

// "N" + the sale's number in 6 digits + the instalment's number in 2 ("N00012301").
QString ReferenciaPixParcela(int numeroVenda, const QString &numeroParcela);
// The name's first 29 characters and the reference's first 10; the reference's first 39 without a name.
QString DescricaoQRCodePix(const QString &nome, const QString &referencia);

// What the PIX service answered for one charge.
struct TCobrancaPix
{
    bool gerada = false; // a payload came back
    QString txId;
    QString payload;
    QString mensagem; // the text shown when no payload came (the bank's or the communication's)
};
TCobrancaPix PedeCobrancaPix(const shared::ConfiguracaoPix &configuracao, const QString &idBankAccount,
                             const QString &nome, platform::Currency valor, const QString &cpfCnpj,
                             const QString &referencia);

} // namespace tavil::pos::fechamento
