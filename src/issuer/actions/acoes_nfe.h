#pragma once

#include <functional>

#include <QString>

#include "fiscal/issuing/envio_nfe_mensagens.h"
#include "fiscal/nfe/model/nfe_enums.h"
#include "issuer/list/lista_nfe.h"

namespace tavil::platform::db {
class Connection;
}

// The actions of Fiscor's main window on one listed NF-e, each a plain function of the row and a
// connection: the window's click handlers, the range processing and the monitor call them. Messages go
// through the message hook.
namespace tavil::issuer {

// Status groups: authorised "100"; cancelled "101", "151", "155"; processed = those and "102", "110",
// "301", "302", "303".
bool StatusAutorizado(const QString &status);
bool StatusCancelado(const QString &status);
bool StatusProcessado(const QString &status);

// "Atenção:\r\rNota Fiscal não autorizada.\rNota Fiscal/Série: " number "/" series.
QString MensagemNaoAutorizada(const TLinhaNFe &linha);
// "Atenção:\r\rSelecione uma Nota Fiscal não processada!\rNota Fiscal/Série: " number "/" series.
QString MensagemNaoProcessada(const TLinhaNFe &linha);

// What F11 did with a row.
enum class TDesfechoEmissao {
    Emitida,     // sent (whatever the answer): the row was read again
    Recusada,    // a processed row or one without number: told, nothing sent
    Interrompida // converted from managerial coupons or a quick sale (77): told; a run stops here
};

// Whether F11 would send the row: number and series filled, status not processed.
bool LinhaParaEmitir(const TLinhaNFe &linha);

// How the issue itself is made (default: fiscal::GeraTransmiteNFe for an NF-e without pre-invoice).
// Tests and the benchmark keep the default; replaced only to count the calls.
using TEmissorNFe = std::function<QString(platform::db::Connection &, int idNFVenda)>;

// Generate, sign and transmit (F11): the managerial-coupon and model-77 refusals, the issue, the row read
// again into `linha`, and the copy of "log/<key>-nfe.xml" to "log/<protocol>_v<layout>-procNFe.xml"
// (NFE-VERSAO "3.10" or "4.00"; never overwriting, a missing file ignored). `pastaXml` ends with "/".
// `mostraRecusa`: false keeps the processed-row message silent (the monitor takes only pending rows).
TDesfechoEmissao ProcessaNFe(platform::db::Connection &conexao, TLinhaNFe &linha, const QString &pastaXml,
                             const TEmissorNFe &emissor = {}, bool mostraRecusa = true);

// Copies "log/<key>-nfe.xml" of the XML folder to "log/<protocol>_v0<versao>-procNFe.xml" ("3.10":
// "_v03.10"); true when a new copy was made.
bool CopiaProcNFe(const QString &pastaXml, const QString &chave, const QString &protocolo,
                  const QString &versao);

// Consult (F5): pending, authorised and "155" rows are asked for; answers panel 1's text (status " - "
// description) after reading the row again, empty when nothing was asked; `resposta`, when given, gets the
// authority's own answer (fiscal::ConsultaSituacaoNFe).
QString ConsultaNFe(platform::db::Connection &conexao, TLinhaNFe &linha, QString *resposta = nullptr);

// The status service's query through a component configured for `modelo` (the issuer's state, whatever
// `uf` says): "<cStat> - <xMotivo>"; the certificate-chain article offered on a secure-channel failure;
// a wrong certificate password shows "Senha do certificado informada é inválida! Verifique!" and answers
// an empty text.
void ConsultaStatusServicoNFe(platform::db::Connection &conexao, const QString &uf,
                              fiscal::TfscModeloDF modelo, QString &resposta);
// Servers' status (F10) for the issuing company's state: the answer of ConsultaStatusServicoNFe.
QString StatusServidoresNFe(platform::db::Connection &conexao);

// Preview (F7) or print (F9) of the DANFE of an authorised or cancelled row; otherwise the not-authorised
// message. False when nothing was printed.
bool ImprimeDanfeNFe(platform::db::Connection &conexao, const TLinhaNFe &linha, bool visualizar);

// "Excluir registro": refused for a processed row; asks; deletes the row's TB_NFE_CCE, TB_NFE_CANC and
// TB_NFE rows in one transaction (all or none). True when deleted (the caller drops the row from the list).
bool ExcluiRegistroNFe(platform::db::Connection &conexao, const TLinhaNFe &linha);

// "Enviar link da nota por WhatsApp": the link of an authorised row; otherwise the not-authorised message.
void EnviaWhatsAppNFe(platform::db::Connection &conexao, const TLinhaNFe &linha,
                      const fiscal::PerguntaCelular &pergunta);

// The program's own version text and the about box's text.
QString TextoSobreFiscor(const QString &versao);

} // namespace tavil::issuer
