#pragma once

// The writers of one sale's document rows that the issue calls while it sends, each in the caller's
// transaction: the NFC-e row's access key, the sale's link to the offline contingency it was issued in, the
// NFC-e row's mark of a stock movement still to make, the SAT record's open device session and the device's
// answers kept in the SAT records (a refusal, an authorisation, a cancellation, a voided sale).

#include <optional>

#include <QDate>
#include <QString>
#include <QTime>

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The access key of the sale's NFC-e row.
void GravaChaveNFCe(platform::db::Transaction &transacao, int idNFVenda, const QString &chave);
// The sale issued in offline contingency `idContingencia`.
void GravaVinculoContingencia(platform::db::Transaction &transacao, int idNFVenda, int idContingencia);
// The NFC-e row's mark of an authorised document whose stock movement failed and is still to make.
void MarcaEstoquePendenteNFCe(platform::db::Transaction &transacao, int idNFVenda, bool pendente);
// The device session the SAT record of the sale waits on (none: the session is over).
void GravaSessaoSAT(platform::db::Transaction &transacao, int idNFVenda, std::optional<int> sessao);

// A refused or failed sale at the device: the SAT record's status and its text; the session ends unless
// `mantemSessao` (an empty answer: the command may still have reached the device). False when the sale has
// no SAT record.
bool GravaRecusaSAT(platform::db::Transaction &transacao, int idNFVenda, const QString &status,
                    const QString &descricao, bool mantemSessao);
// A CF-e the device issued (a sale or its cancellation): its key, when, its status and text, its number and
// the device's serial.
struct TEmissaoSAT
{
    QString chave;
    QDate data;
    QTime hora;
    QString status, descricao;
    int numero = 0;
    QString serie;
};
// The authorised sale in its SAT record, the session ended. False when the sale has no SAT record.
bool GravaAutorizacaoSAT(platform::db::Transaction &transacao, int idNFVenda, const TEmissaoSAT &emissao);
// The accepted cancellation's status and text in the sale's SAT record, the session ended. False when the
// sale has no SAT record.
bool GravaStatusCancelamentoSAT(platform::db::Transaction &transacao, int idNFVenda, const QString &status,
                                const QString &descricao);
// The cancellation's CF-e, linked to the sale's SAT record (to none when it has none).
void GravaCancelamentoSAT(platform::db::Transaction &transacao, int idNFVenda,
                          const TEmissaoSAT &cancelamento);
// The voided sale's SAT record ("00000", "CFe SAT Inutilizado"), made today when the sale has none.
void GravaSATInutilizado(platform::db::Transaction &transacao, int idNFVenda);

} // namespace tavil::pos
