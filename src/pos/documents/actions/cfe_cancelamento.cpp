// Cancelling and voiding a CF-e SAT from the issued-sales window.
#include "pos/documents/actions/cfe_cancelamento.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/documents/actions/estorno_pagamentos.h"
#include "pos/documents/status_documentos.h"
#include "pos/sat/pdv/datasnap_client.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/finance/creditos_da_venda.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::MessageKind;
using platform::db::Query;

namespace {

// Through the device of this station, or the SAT-sharing server (its answer shown; an unreachable server
// counts as not cancelled).
bool cancelaNoSAT(int id, platform::db::Connection &c, const TAguardeAcao &aguarde)
{
    // The station's flag picks one path and the other is not a fallback: a failure on the local
    // device is reported and is not retried through the server.
    if (TCFeDados::bSatLocal) {
        try {
            sat::TSat s(0, &c);
            // The wait popup belongs to the caller. Its closer is handed to the SAT object so that
            // the object can take the popup down itself while CancelarVenda runs.
            s.FechaAguarde = aguarde.Fecha();
            return s.CancelarVenda(id);
        } catch (const std::exception &e) {
            // Texts from the device mark line breaks with "[n]"; "erro[n]detalhe" is shown on two
            // lines.
            shared::MostraMensagem(
                QString::fromUtf8(e.what()).replace(QStringLiteral("[n]"), QStringLiteral("\r")),
                MessageKind::Error);
            return false;
        }
    }
    try {
        return sat::CancelaCFeServidor(id);
    } catch (const std::exception &e) {
        // The exception ends here as false, so CancelaCFe stops before the receipt, the promotions
        // mark and the refunds.
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
        return false;
    }
}

} // namespace

std::optional<TRecusaAcao> RecusaCancelamentoCFe(const TLinhaDocumento &l)
{
    // The order of the two tests decides the message: a cancelled row is answered here and does
    // not reach the "não foi emitido" refusal.
    if (EhSATCancelado(l.status))
        return TRecusaAcao{QStringLiteral("Cupom fiscal eletrônico já está cancelado."),
                           MessageKind::Information};
    if (!EhSATAutorizado(l.status))
        return TRecusaAcao{
            QStringLiteral("Cupom fiscal eletrônico não foi emitido. Não é possível cancelar."),
            MessageKind::Information};
    // No value means the action may go on. The decision rests on the status carried by the row;
    // nothing is read from the database here.
    return std::nullopt;
}

bool CancelaCFe(const TLinhaDocumento &l, TContextoAcoes &ctx)
{
    // Once the device cancels, the store's books must record it: what the sale gave the customer and
    // already spent refuses the cancellation before it is asked.
    const QString usado = shared::RecusaCancelamentoPorCreditoUsado(ctx.conexao, l.idNFVenda);
    // An empty text means no objection. Otherwise the text itself is the warning, and neither the
    // popup nor the device is reached.
    if (!usado.isEmpty()) {
        shared::MostraMensagem(usado, MessageKind::Warning);
        return false;
    }
    // Kept in a named variable so that it lives until the function returns, which covers the
    // receipt and the refunds too.
    const TAguardeAcao aguarde(ctx, QStringLiteral("Aguarde, cancelando CFe"));
    // When the context supplies its own cancellation, it replaces the whole choice between device
    // and server.
    const bool cancelado =
        ctx.cancelaCFe ? ctx.cancelaCFe(l.idNFVenda) : cancelaNoSAT(l.idNFVenda, ctx.conexao, aguarde);
    if (!cancelado)
        return false;
    // From here on the CF-e is cancelled, so a missing receipt callback is skipped and does not
    // change the result.
    if (ctx.imprimeCancelamentoCFe)
        ctx.imprimeCancelamentoCFe(l.idNFVenda);
    // The promotions service treats the document again.
    Query m(ctx.conexao, QStringLiteral("update or insert into TB_NFE_SCANNTECH (IDNFE, ENVIADO_CUPOM, "
                                        "ENVIADO_FECHAMENTO, CODRETORNO_CUPOM) values (:ID, 0, 0, 0)"));
    // "update or insert" without a matching clause goes by the table's primary key, so a mark
    // already there is reset to zeros instead of being doubled.
    m.param(QStringLiteral("ID")).setInteger(l.idNFVenda);
    m.execute();
    // Runs after the cancellation was confirmed; a refused one leaves the customer's payment
    // orders untouched.
    EstornaPagamentosShipay(ctx.conexao, l.idNFVenda, ctx.idPdvTela);
    return true;
}

std::optional<TRecusaAcao> RecusaInutilizacaoCFe(const TLinhaDocumento &l)
{
    if (EhSATAutorizado(l.status) || EhSATCancelado(l.status))
        return TRecusaAcao{
            QStringLiteral("Apenas cupom fiscal eletrônico que ainda não tenha sido processado pode "
                           "ser inutilizado. O cupom fiscal eletrônico não pode estar emitido ou "
                           "cancelado."),
            MessageKind::Warning};
    return std::nullopt;
}

bool InutilizaCFe(const TLinhaDocumento &l, TContextoAcoes &ctx)
{
    if (shared::CaixaMensagem(
            QStringLiteral("Se o cupom fiscal eletrônico selecionado for inutilizado será gerado o "
                           "estorno de todas as operações financeiras ligadas à ele. \r\rDeseja "
                           "prosseguir?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    const TAguardeAcao aguarde(ctx, QStringLiteral("Aguarde, inutilizando cupom fiscal eletrônico"));
    try {
        // Neither branch gives back a result: the absence of an exception is what counts as
        // voided.
        if (ctx.inutilizaCFe) {
            ctx.inutilizaCFe(l.idNFVenda);
        } else {
            sat::TSat s(0, &ctx.conexao);
            s.InutilizarVenda(l.idNFVenda);
        }
    } catch (const std::exception &e) {
        shared::MostraMensagem(
            QString::fromUtf8(e.what()).replace(QStringLiteral("[n]"), QStringLiteral("\r")),
            MessageKind::Error);
        return false;
    }
    // Reached only when the voiding raised nothing, so the payments are not undone for a sale that
    // still stands.
    EstornaPagamentosShipay(ctx.conexao, l.idNFVenda, ctx.idPdvTela);
    return true;
}

} // namespace tavil::pos
