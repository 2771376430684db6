#pragma once

// The authority's answers kept in the sale's NFC-e row (TB_NFE) and its cancellation events (TB_NFE_CANC),
// each in the caller's transaction: the send's answer, the situation a query or a cancellation brings, the
// row of a voided number and its voiding. The status text keeps its first 150 characters.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace tavil::platform::db {
class Transaction;
} // namespace tavil::platform::db

namespace tavil::pos {

// The answer to a send: when the authority received it (as text), the key (empty: the row's stays), the
// status text, protocol, the document's issue date and time and the status.
struct TRespostaEnvioNFCe
{
    QString dataHora;
    QString chave;
    QString motivo;
    QString protocolo;
    QDate emissao;
    QTime hora; // kept to the second
    QString status;
};
// The send's answer in the sale's NFC-e row, unless the row holds a final status (authorised, cancelled,
// voided or denied).
void GravaRespostaEnvioNFCe(platform::db::Transaction &transacao, int idNFVenda, const TRespostaEnvioNFCe &r);

// The status, its text and the protocol of the NFC-e row of key `chave`, and the authority's time (as text)
// when given (empty: the row's stays).
void GravaSituacaoNFCe(platform::db::Transaction &transacao, const QString &chave, const QString &status,
                       const QString &motivo, const QString &protocolo, const QString &dataHora = QString());

// The batch's receipt number of the NFC-e row of key `chave`, when the row has none yet.
void GravaReciboNFCe(platform::db::Transaction &transacao, const QString &chave, const QString &recibo);

// An accepted cancellation event of the NFC-e row `idRegistro`.
struct TEventoCancelamentoNFCe
{
    int id = 0; // ID_CANCELA
    QString lote;
    QDateTime dataHoraEvento;
    int sequencia = 0;
    QString protocolo;
    QString status;
    QString motivo; // its first 255 characters are kept
    QDateTime dataHoraAutorizacao;
    QString justificativa;
    QString chaveReferenciada; // the substitute's key; empty: a plain cancellation
    int idRegistro = 0;
};
// The number the next cancellation event of the NFC-e row takes (1 the first).
int SequenciaCancelamentoNFCe(platform::db::Transaction &transacao, int idRegistro);
void GravaEventoCancelamentoNFCe(platform::db::Transaction &transacao, const TEventoCancelamentoNFCe &e);
// A cancellation a query found made elsewhere: an event of lot "0" and sequence 0 authorised when the
// authority received it, with the justification "Atualizado status para cancelado ao consultar" and the
// next event key.
void GravaCancelamentoConsultadoNFCe(platform::db::Transaction &transacao, const QDateTime &dataHora,
                                     const QString &protocolo, const QString &status, const QString &motivo,
                                     int idRegistro);

// The sale's NFC-e row dated today as a normal issue (before its voiding); false when the sale has none.
bool DataLinhaNFCeHoje(platform::db::Transaction &transacao, int idNFVenda);
// A new NFC-e row of the sale, of key `idRegistro`, dated today as a normal issue in the environment.
void InsereLinhaNFCe(platform::db::Transaction &transacao, int idRegistro, int idNFVenda,
                     const QString &ambiente);
// Every NFC-e row of the sale leaves.
void ApagaLinhasNFCe(platform::db::Transaction &transacao, int idNFVenda);
// The voided number in the sale's NFC-e row: status "102" with the voiding's key (its first 47 characters),
// text, protocol and date (as text).
void GravaInutilizacaoNFCe(platform::db::Transaction &transacao, int idNFVenda, const QString &chave,
                           const QString &motivo, const QString &protocolo, const QString &data);
// A number the authority had voided before: status "102", the voiding's key and the text "Inutilizacao de
// numero homologado"; false when the sale has no NFC-e row.
bool GravaInutilizacaoAnteriorNFCe(platform::db::Transaction &transacao, int idNFVenda, const QString &chave);

} // namespace tavil::pos
