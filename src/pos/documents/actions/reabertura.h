#pragma once

// "Alterar NFCe não transmitida" / "Alterar CFe SAT não transmitido": a document that never reached the
// authority (or the SAT device) is handed back to the sale screen to be corrected and finished again. The
// checks come first and write nothing but the authority query's answer (among them, a cash-back the sale
// earned and the customer already spent refuses, as it refuses the sale's cancellation); then the settled PIX
// receipt's reversal, the conversion mark and the cash-back annulment are one transaction, committed before
// the sale screen opens the sale. Any failure in it keeps everything as it was and reopens nothing.

#include <functional>

#include "pos/documents/actions/envio_documento.h"

namespace tavil::pos {

struct TLinhaReabertura : TLinhaDocumento
{
    QString numero;
    QString serie;
    int idCliente = 0;
    int idCtaRecNFCe5949 = 0; // ID_CTAREC_NFCE5949: items tied to a CFOP 5949 receivable
};

// What the sale screen receives to open the sale again.
struct TAberturaVenda
{
    int idNFVenda = 0;
    platform::Currency outrasDespesas;
    platform::Currency seguro;
    platform::Currency frete;
};

struct TOpcoesReabertura
{
    QString legendaEnviar = QStringLiteral("Enviar NFCe");      // the captions the CFOP 5949 refusal names
    QString legendaInutilizar = QStringLiteral("Inutilizar NFCe");
    QString tipoCFeEstacao = QStringLiteral("NFCE"); // the station's document kind now (TIPOCFE)
    // The sale screen's AbreCupom in reopening mode; called once the undoing was committed.
    std::function<void(const TAberturaVenda &)> abreVenda;
};

// Reverses a settled PIX receivable in `t` by the receipt's undo (DesfazRecebimento: the money leaves the
// account it went into, the receivable is open again). False, after its message, when a step failed or
// there was no settlement to undo (the caller rolls back).
bool EstornaRecebimentoPIX(platform::db::Connection &c, platform::db::Transaction &t, int idCtaRec);

// The whole action; true when the sale was handed to the sale screen.
bool ReabreDocumento(const TLinhaReabertura &linha, TContextoAcoes &ctx, const TOpcoesReabertura &opcoes);

} // namespace tavil::pos
