// Cancelling an authorised NFC-e.
#include "pos/documents/actions/cancelamento.h"

#include "pos/documents/actions/estorno_pagamentos.h"

#include "fiscal/dfe/field_validators.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/sale_data/le_documento_venda.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"

namespace tavil::pos {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

bool cancelamentoAceito(const QString &status)
{
    return status == QLatin1String("135") || status == QLatin1String("101") || status == QLatin1String("155");
}

} // namespace

bool ChaveAcessoValida(const QString &chave)
{
    if (chave.size() != 44)
        return false;
    for (const QChar ch : chave)
        if (!ch.isDigit())
            return false;
    return fiscal::Modulo11(chave.left(43)) == chave.at(43).digitValue();
}

std::optional<QString> RecusaCancelamento(const QString &justificativa, bool substituicao,
                                          const QString &chaveSubstituta)
{
    if (substituicao && !ChaveAcessoValida(chaveSubstituta.trimmed()))
        return QStringLiteral("Informe uma chave de NFC-e válida.");
    const int n = int(justificativa.trimmed().size());
    if (n < 15 || n > 255)
        return QStringLiteral("Preencha a Justificativa com no mínimo 15 caracteres");
    return std::nullopt;
}

bool CancelaNFCe(const TCancelamento &c, TContextoAcoes &ctx, const std::function<void(int)> &estornaPagamentos)
{
    if (const auto recusa = RecusaCancelamento(c.justificativa, !c.chaveSubstituta.isEmpty(), c.chaveSubstituta)) {
        shared::MostraMensagem(*recusa, MessageKind::Information);
        return false;
    }
    platform::db::Connection &con = ctx.conexao;
    // What the cancellation says is shown once its transaction and the issuing lock ended.
    shared::TMensagensAdiadas mensagens;
    Transaction t(con);
    bool aceito = false;
    decltype(ctx.novaNFCe()) nfce; // holds the issuing lock until the cancellation ended
    // Ends the transaction and the lock, then tells what was kept and the error (`antes` leads it).
    const auto falha = [&](const std::exception &e, const QString &antes) {
        if (t.isActive())
            t.rollback();
        QString texto = QString::fromUtf8(e.what());
        if (const auto *n = dynamic_cast<const EGeracaoNFCe *>(&e))
            texto = TextoErroNFCe(n->mensagem());
        nfce.reset();
        mensagens.Mostra();
        shared::MostraMensagem(antes + texto, MessageKind::Error);
        return false;
    };
    try {
        nfce = ctx.novaNFCe();
        const QString xml = nfce->CancelarNFCe(c.idNFVenda, c.justificativa.trimmed(), c.chaveSubstituta.trimmed(), t);
        if (!xml.isEmpty()) {
            // Accepted at the authority; written here unless the writes failed (then nothing of them stayed
            // and the cashier was told the authority cancelled).
            const TLinhaDocumentoVenda nfce = LinhaNFCeVenda(t, c.idNFVenda);
            aceito = nfce.existe && cancelamentoAceito(nfce.status.trimmed());
        }
        if (!aceito)
            t.rollback();
    } catch (const std::exception &e) {
        return falha(e, QString());
    }
    if (!aceito) {
        nfce.reset();
        mensagens.Mostra();
        return false;
    }
    try {
        // The promotions service treats the document again.
        Query m(con, QStringLiteral("update or insert into TB_NFE_SCANNTECH (IDNFE, ENVIADO_CUPOM, ENVIADO_FECHAMENTO, "
                                    "CODRETORNO_CUPOM) values (:ID, 0, 0, 0)"),
                &t);
        m.param(QStringLiteral("ID")).setInteger(c.idNFVenda);
        m.execute();
        cancelaBrask(t, c.idNFVenda);
        shared::LiberaReceitasOticasDoDocumento(con, c.idNFVenda, &t);
        t.commit();
    } catch (const std::exception &e) {
        return falha(
            e, QStringLiteral("O cancelamento foi aceito pela SEFAZ, mas não foi possível gravá-lo no "
                              "banco de dados.\rUtilize a consulta da NFC-e para atualizar a situação.\r"));
    }
    nfce.reset();
    mensagens.Mostra();
    // Committed: the refunds, each on its own, then the end of the cancellation.
    if (estornaPagamentos)
        estornaPagamentos(c.idNFVenda);
    shared::MostraMensagem(QStringLiteral("Concluído!"), MessageKind::Information);
    return true;
}

} // namespace tavil::pos
