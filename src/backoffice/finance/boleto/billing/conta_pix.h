#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "shared/routines/bank_api/pix_client.h"

namespace tavil::platform::db {
class Connection;
}

// The bank accounts registered at the PIX charge service (TB_PIX_BANCO): the checks of a row, its
// registration at the service and its storing. The client secret is kept in the programs' protected form
// (a plain value of an earlier version still reads, and is protected by its next save); the certificate file
// and its password go to the service with each registration and are never stored.
namespace tavil::backoffice {

struct TContaPix
{
    QString idBankAccount; // the service's account id; empty until the service answered
    int idConta = 0;       // the store's bank account
    int idBancoPix = -1;   // the service's bank (0: static PIX); -1 none chosen
    QString descBancoPix, chavePix, tipo, clientId, clientSecret, nome, cnpjCpf;
    int idCidade = 0;
    QString integrado = QStringLiteral("N");
    QString usaNfce = QStringLiteral("N");
    // Sent with the registration only.
    QString certificado, senhaCertificado;
};

struct TVerificacaoContaPix
{
    bool ok = true;
    QString mensagem;
    QString campo; // the field the focus goes to
};

// The checks of "Gravar", in order (the first failure wins).
TVerificacaoContaPix VerificaContaPix(const TContaPix &conta);

// The static-PIX warning is shown while the sale-document option is on for the service bank 0.
bool AvisoPixEstatico(const TContaPix &conta);
// Whether the account's bank (TB_BANCO_CTA.ID_BANCO) is one the installation lists in tavil.ini [PIX]
// BANCOS_SEM_QRCODE_VENDA (empty by default): its option "Utilizar QRCode no documento de venda" is hidden.
bool BancoSemQrCodeVenda(int idBanco, const QString &lista);
QString ListaBancosSemQrCodeVenda();

// Registers the account at the service (the key as digits only for the kind "CNPJ/CPF") and takes the answer
// into `conta`. An answer holding "status" shows "Não foi possível associar esta conta \r" and its message
// and answers false (nothing to save); an empty answer leaves the row as typed.
bool RegistraContaPix(const shared::ConfiguracaoPix &configuracao, TContaPix &conta,
                      const QString &nomeCidade);

// Writes the row in one statement: the row of the same ID_BANK_ACCOUNT is updated, otherwise one inserted
// (a row without the service's id is always inserted). Empty values are written as null.
void GravaContaPix(platform::db::Connection &conexao, const TContaPix &conta);
// Every row, the secret unprotected, in the order of the service bank and the description.
std::vector<TContaPix> LeContasPix(platform::db::Connection &conexao);
// "Ativar/Desativar": flips INTEGRADO of the row; the refusals' message otherwise (nothing changed).
QString AlternaAtivacaoContaPix(platform::db::Connection &conexao, const TContaPix &conta, bool emEdicao);

} // namespace tavil::backoffice
