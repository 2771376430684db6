#pragma once

// What the NFC-e's send, query, cancellation and voiding share (not for other callers).

#include <QDate>
#include <QString>
#include <QTime>

#include "platform/core/datetime.h"
#include "pos/sale_data/grava_documento_venda.h"
#include "pos/sale_data/le_documento_venda.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

namespace tavil::fiscal {
class TFscNFe;
}

namespace tavil::pos {

bool ProducaoNFCe(fiscal::TFscNFe &nfe);
// "dd/MM/yyyy hh:mm:ss"; empty for a zero moment.
QString TextoDataHoraNFCe(const platform::TDateTime &d);
// Posts (`autorizacao`) or takes back the sale's stock in `t`. An authorised document whose stock is owed
// (ESTOQUE_PENDENTE, see below) has it posted now, and has nothing taken back; either clears the mark.
void MovimentaEstoqueNFCe(int idNFVenda, bool autorizacao, platform::db::Transaction &t);
// Whether the sale's authorised NFC-e still owes its stock (the authorisation was kept when moving the stock
// failed) and the mark itself: EstoquePendenteNFCe (le_documento_venda.h) and MarcaEstoquePendenteNFCe
// (grava_documento_venda.h).
// The PAF-NFC-e registers of a sale of a Santa Catarina emitter: a sale not yet in them is entered with its
// keys (an NFC-e authorised, or issued in the offline contingency); the resend of a contingency document
// (`notaContingencia`) writes its keys again. Runs on its own transactions: a failure goes to the error
// report.
void RegistrosPafNFCe(platform::db::Connection &c, int idNFVenda, bool notaContingencia);
// Ceará's integrator failure text ("Erro ao executar o processo. ..."), empty when the case does not apply.
QString FalhaIntegradorCE(const QString &mensagem);
// The document's protocol in a send's answer.
struct TRespostaNFCe
{
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    QString chave;
    platform::TDateTime dhRecbto;
};
// The send's answer in the sale's NFC-e row, unless the row holds a final status; a failure to write it
// is told as the failure to record the answer.
void GravaRetornoEnvioNFCe(platform::db::Transaction &t, int idNFVenda, const TRespostaNFCe &r,
                           const QString &status, const QDate &emissao, const QTime &hora);
// The connection to the authority failed ("erro interno: 0" or "erro interno: 12031", any case, or a
// connection reset: "A conexão com o servidor foi redefinida").
bool FalhaDeConexaoNFCe(const QString &mensagem);
// The information window's text after a lost connection while the service is not in operation.
QString TextoIndisponibilidadeNFCe();
// The second status-monitor page (installation setting [SUPORTE_NFE] MONITOR_SEFAZ).
QString EnderecoMonitorSefazNFCe();
// Refuses an operation without a configured certificate: from the Windows store (NFCE-CERT-REPOSITORIO "0")
// with neither `numeroCertificado` nor a certificate file (NFCE-CERT-CAMINHO). The query of a document passes
// the parameter NUMCERTIFICADO, the status service the company's number read at start-up.
void VerificaCertificadoNFCe(platform::db::Connection &c, const QString &numeroCertificado);

} // namespace tavil::pos
