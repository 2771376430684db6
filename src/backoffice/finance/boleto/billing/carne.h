#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/bank_api/pix_client.h"
#include "shared/routines/finance/pix_instalacao.h"

namespace tavil::platform::db {
class Connection;
}

// The payment booklet's instalments and their PIX charges, without widgets.
namespace tavil::backoffice {

// One coupon of the booklet.
struct TCupomCarne
{
    int idCtaRec = 0;
    QString documento;
    int idCliente = 0;
    QString nome, cpf, cnpj;
    platform::Currency valor, recebido;
    QDate emissao, vencimento, baixa;
    int idConta = 0; // the receivable's bank account, 0 none
    QString qrCodePix, txId;
};

// The receivable alone (nothing when it does not exist).
std::vector<TCupomCarne> CupomDaConta(platform::db::Connection &conexao, int idCtaRec);
// The family of instalments of a document of the customer: a document with a "-" after its first character
// takes the documents starting with it up to and including that "-" and one or two characters longer
// (123-1 to 123-99); one ending in a letter takes those of its prefix and one letter; otherwise (and below
// two characters) the receivable alone. Ordered by document.
std::vector<TCupomCarne> FamiliaParcelas(platform::db::Connection &conexao, int idCtaRec);
// The customer's receivables not received whose document starts with the leading digits of the document (the
// document without its last digit when all digits, every document when it starts with a non-digit), ordered
// by document. A document below two characters: the receivable when it was not received.
std::vector<TCupomCarne> FamiliaPendente(platform::db::Connection &conexao, int idCtaRec);

// "NN/TT" (at least two digits each).
QString RotuloParcela(int posicao, int total);
// The coupon's number: the running counter with two digits below 10, then characters 3 to 5 of the label.
QString NumeroCupom(int contador, const QString &rotuloParcela);
// The charge's description: the first 29 characters of the name, a blank, the first 10 of the document.
QString DescricaoCobrancaPix(const QString &nome, const QString &documento);

// What asks the user (replaceable in tests): the PIX account among several of a bank account (empty:
// cancelled), the messages go through the message hook.
struct TEscolhaContaPix
{
    std::function<QString(int idConta)> escolhe;
};

// Gives each coupon its PIX payload: the stored QRCODE, else (with a bank account) a charge asked of the PIX
// service for the account's integrated PIX account, stored at once on the receivable (TXID_QRCODE_PIX,
// ID_BANK_ACCOUNT, QRCODE). The receivable's row is locked and QRCODE read again before asking, and the
// answer stored in that short transaction, so two stations printing one booklet make one charge per
// receivable. A refused charge is told and the coupon prints without a code. `verificaConfig`: a bank account
// without an integrated PIX account is told once.
void CarregaQRCodePIX(platform::db::Connection &conexao, std::vector<TCupomCarne> &cupons,
                      const shared::ConfiguracaoPix &configuracao, bool verificaConfig,
                      const TEscolhaContaPix &escolha, const QDate &hoje);

// The installation's PIX service settings (tavil.ini [PIX]) with its identifier (RDB$SUP.NSE_TAVIL).
using shared::ConfiguracaoPixInstalacao;

// The integrated PIX accounts (ID_BANK_ACCOUNT) of a bank account.
QStringList ContasPixIntegradas(platform::db::Connection &conexao, int idConta);

} // namespace tavil::backoffice
