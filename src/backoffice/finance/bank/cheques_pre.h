#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/cheque_band.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// Post-dated cheques received from customers, without widgets: the magnetic band (CMC-7) read into bank,
// agency, compensation, number and account, the cheque's drawing, the registered-band test, the cheque's
// row written, and the sending to collection as a new receivable. The writers run in the caller's
// transaction when one is given (the receiving posting), in their own otherwise.
namespace tavil::backoffice {

// The band, the cheque and its drawing are shared with the point of sale.
using shared::AplicaBanda;
using shared::ChequeJaCadastrado;
using shared::DesenhaCheque;
using shared::HabilitaOKCheque;
using shared::IdBancoDoCodigo;
using shared::kBancoNaoExiste;
using shared::kBandaInvalida;
using shared::kBandaNaoInformada;
using shared::kJaCadastrado;
using shared::LeBandaCMC7;
using shared::LinhasExtenso;
using shared::TBandaCMC7;
using shared::TChequePre;
using shared::TDesenhoCheque;
using shared::TLinhasExtenso;

// The cheque was sent to collection before: one of its movements has state 5 (bound).
bool ChequeEnviadoCobranca(platform::db::Connection &conexao, int idCheque);

// The states of a cheque the alteration and the exclusion refuse: deposited (2), settled or passed on (3),
// cleared (6), deposited again (7), given back to the customer (8) and cancelled (9).
bool ChequeNaoAlteravel(int estado);
inline const QString kChequeNaoAlteravel =
    QStringLiteral("Este cheque não pode ser alterado. (Depositado, liquidado ou baixado).");
inline const QString kChequeJaEmCobranca =
    QStringLiteral("Este cheque já foi enviado para cobrança.\rDeseja enviar novamente?");

// The cheque by its id; false when missing.
bool CarregaChequePre(platform::db::Connection &conexao, int idCheque, TChequePre &cheque);

// A receivable the new cheque paid, found by its document: the candidates of V_CONTAS_RECEBER with that
// document (bound).
struct TContaDoCheque
{
    int id = 0;
    QString documento;
    QString historico;
    QDate vencimento;
    QString nome;
    platform::Currency valor;
    bool recebida = false;
    int idCliente = 0;
};
std::vector<TContaDoCheque> ContasDoDocumentoCheque(platform::db::Connection &conexao,
                                                    const QString &documento);

// The checks of the saving alone (the band filled, a filled CPF/CNPJ valid and formatted), with their
// messages: a cheque collected to be recorded later is checked before.
bool ValidaChequePre(TChequePre &cheque);

// Saving: the checks above; a new cheque gets its id and is inserted, an existing one updated. "Dados
// gravados com sucesso." after a commit of its own transaction; a failure rolls back (its own) and shows
// "Não foi possível gravar os dados.". In the caller's transaction nothing is committed and the error rises.
bool GravaChequePre(platform::db::Connection &conexao, TChequePre &cheque,
                    platform::db::Transaction *transacao = nullptr);

// Sends the cheque to collection, all or nothing: the movement of state 5, the "C" daily row on CTA_CAIXA,
// the receivable of kind "D" (the cheque's number, good-for date and value, the paid receivable's
// customer), the "D" daily row on CTA_CTAS_RECEBER and both rows linked to it. Answers the new
// receivable's id, 0 after its message.
int EnviaChequeCobranca(platform::db::Connection &conexao, int idCheque, const QString &historico,
                        platform::db::Transaction *transacao = nullptr);

// The receivable a cheque pays: its document and its customer's name; nothing for an unknown receivable.
struct TDocumentoCheque
{
    QString documento, cliente;
};
std::optional<TDocumentoCheque> DocumentoDaContaCheque(platform::db::Connection &conexao, int idCtaRec);

} // namespace tavil::backoffice
