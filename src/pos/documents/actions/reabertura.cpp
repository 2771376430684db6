// Reopening a document that never reached the authority.
#include "pos/documents/actions/reabertura.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/documents/status_documentos.h"
#include "pos/nfce/nfce.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_reabertura_venda.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/creditos_da_venda.h"
#include "shared/routines/finance/desfaz_recebimento.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/parameters/document_routines.h"

namespace tavil::pos {

using platform::Currency;
using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kInutilizarNumeracao = QStringLiteral("\"Inutilizar Numeração de NFCe\"");

void informa(const QString &texto, MessageKind tipo = MessageKind::Information)
{
    shared::MostraMensagem(texto, tipo);
}

QString semEComercial(QString s)
{
    // Captions mark their shortcut key with an ampersand: "&Enviar NFCe" becomes "Enviar NFCe" in
    // a message. The parameter is a copy, so the caller's caption is unchanged.
    return s.remove(QLatin1Char('&'));
}

// Step 2: whether the status allows the reopening (an NFC-e pending is asked at the authority first).
bool statusPermite(const TLinhaReabertura &l, TContextoAcoes &ctx)
{
    const QString processada = QStringLiteral("Nota fiscal de consumidor eletrônica processada. Apenas notas "
                                              "fiscais não processadas podem ser alteradas");
    // A SAT coupon is refused only for the states named here and is not asked about anywhere. An
    // NFC-e must instead be pending, both in the listing and after the query.
    if (l.ehSAT()) {
        if (EhSATInutilizadoDenegado(l.status)) {
            informa(
                QStringLiteral("Cupom fiscal eletrônico inutilizado. Apenas cupons fiscais não processados "
                               "podem ser alterados."));
            return false;
        }
        if (EhSATAutorizado(l.status) || EhSATCancelado(l.status)) {
            informa(
                QStringLiteral("Cupom fiscal eletrônico processado. Apenas cupons fiscais não processados "
                               "podem ser alterados."));
            return false;
        }
        return true;
    }
    // An unprocessed clone skips both the status test and the query at the authority.
    if (l.clonadoNaoProcessado)
        return true;
    if (!EhNFCePendente(l.status)) {
        informa(processada);
        return false;
    }
    bool erro = false;
    {
        // Declared before the transaction on purpose of order: locals are destroyed in reverse, so
        // `t` is gone before the held messages appear. Swapping the two lines would show them with
        // the transaction still in scope.
        shared::TMensagensAoSair mensagens; // shown once the query's transaction ended
        Transaction t(ctx.conexao);
        try {
            ctx.novaNFCe()->ConsultaNFCe(l.chaveConsulta(), l.idNFVenda, t);
            t.commit();
        } catch (const std::exception &e) {
            erro = true;
            if (t.isActive())
                t.rollback();
            // An NFC-e error carries its own message, which is preferred; any other exception
            // gives its what() text.
            const auto *n = dynamic_cast<const EGeracaoNFCe *>(&e);
            informa(TextoErroNFCe(n ? n->mensagem() : QString::fromUtf8(e.what())), MessageKind::Error);
        }
    }
    if (erro) {
        informa(QStringLiteral("Não foi possível consultar a nota fiscal. Não é possível alterar sem antes "
                               "consultá-la."),
                MessageKind::Error);
        return false;
    }
    // The status in `l` dates from before the query, so it is read again from the database after
    // the commit. A note that turns out to be processed is refused here although the listing
    // showed it pending.
    if (!EhNFCePendente(LinhaNFCeVenda(ctx.conexao, l.idNFVenda).status)) {
        informa(processada);
        return false;
    }
    return true;
}

bool tefConfirmado(platform::db::Connection &c, int id)
{
    return ConfirmacaoTEF(c, id) == QLatin1String("S");
}

// The reopening takes back the cash-back the sale earned: when the customer no longer holds it (a later
// sale spent it) the refusal the sale's cancellation gives, read in a transaction of its own; empty when the
// cash-back is still there.
QString cashbackDaVendaUsado(platform::db::Connection &c, int idNFVenda)
{
    // Read-only, so the rollback below just ends it; there is nothing to keep.
    Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    const QString recusa = shared::CashbackDaVendaUsado(t, idNFVenda);
    t.rollback();
    return recusa;
}

} // namespace

// Neither commits nor rolls back `t`. Standard exceptions from the undo are turned into a message
// and false, so the caller must test the result to know that the work has to be dropped.
bool EstornaRecebimentoPIX(platform::db::Connection &c, Transaction &t, int idCtaRec)
{
    QString documento;
    {
        Query q(c, QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER where ID_CTAREC = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(idCtaRec);
        q.open();
        if (!q.eof())
            documento = q.field(0).asString().trimmed();
    }
    QString detalhe;
    try {
        // Only Estornado is success. Any other outcome takes its detail from the last financial
        // error, which may be empty and is then left out of the message.
        if (shared::DesfazRecebimento(t, idCtaRec, documento) == shared::TEstornoRecebimento::Estornado)
            return true;
        detalhe = shared::UltimoErroFinanceiro();
    } catch (const std::exception &e) {
        detalhe = QString::fromUtf8(e.what());
    }
    informa(QStringLiteral("Erro ao estornar a conta relativa ao recebimento PIX.") +
            (detalhe.isEmpty() ? QString() : QStringLiteral("\r") + detalhe));
    return false;
}

bool ReabreDocumento(const TLinhaReabertura &l, TContextoAcoes &ctx, const TOpcoesReabertura &opcoes)
{
    platform::db::Connection &c = ctx.conexao;
    const bool sat = l.ehSAT();
    const QString forma = l.formaPagto.trimmed();
    const bool convertida = shared::NotaConvertidaDeCupom(c, l.idNFVenda);
    // A converted document goes on only with the payment form "Condicional" or "Nenhuma"; with
    // "Dinheiro", for example, it is refused here. A document that was not converted passes
    // whatever its form.
    if (forma != QLatin1String("Condicional") && forma != QLatin1String("Nenhuma") && convertida) {
        informa(QStringLiteral(
            "Não é possível reabrir documento de origem Pré Venda Gerencial.\r\rSe necessário, "
            "emita novo documento (pode ser usado o recurso Clonar) e faça a inutilização "
            "desta numeração."));
        return false;
    }
    // The answer is held, not acted on yet, so the CFOP 5949 and TEF refusals below are still
    // given for a document whose status already forbids the reopening.
    bool permitido = statusPermite(l, ctx);
    if (l.idCtaRecNFCe5949 >= 1) {
        informa(QStringLiteral(
                    "Não é possível reabrir NFC-e referente ao Decreto 56670/22.\r\nUtilize a opção \"") +
                semEComercial(opcoes.legendaEnviar) + QStringLiteral("\" ou \"") +
                semEComercial(opcoes.legendaInutilizar) + QStringLiteral("\"."));
        return false;
    }
    // Converted documents are not tested for TEF.
    if (!convertida && tefConfirmado(c, l.idNFVenda)) {
        informa(QStringLiteral(
                    "Não é possível alterar notas com pagamento via TEF vinculado e autorizado.  \r\n\r\n"
                    "Utilize o clique da direita sobre ") +
                    (sat ? QStringLiteral("o cupom na listagem / enviar CFe SAT.")
                         : QStringLiteral("a nota na listagem / enviar NFCe.")),
                MessageKind::Warning);
        return false;
    }
    if (!permitido)
        return false;
    // Without a customer there is no cash-back to look for; the annulment further down depends on
    // the same condition.
    if (l.idCliente > 0) {
        const QString usado = cashbackDaVendaUsado(c, l.idNFVenda);
        if (!usado.isEmpty()) {
            informa(usado, MessageKind::Warning);
            return false;
        }
    }
    {
        // A closed register refuses the reopening, except for a converted document, which goes on
        // if VinculaVendaAoCaixa succeeds.
        if (CaixaDaVendaFechado(c, l.idNFVenda)) {
            if (convertida) {
                if (!VinculaVendaAoCaixa(l, ctx))
                    return false;
            } else {
                informa(sat ? QStringLiteral(
                                  "A movimentação de caixa que emitiu este cupom fiscal eletrônico já foi "
                                  "fechada. Não é possível alterá-lo. ")
                            : QStringLiteral(
                                  "A movimentação de caixa que emitiu esta nota fiscal de consumidor "
                                  "eletrônica já foi fechada. Não é possível alterá-la. \r\rDessa forma, "
                                  "caso precisar alterá-la, utilize a opção de clonar e depois, "
                                  "inutilize a nota anterior através da opção ") +
                                  (sat ? QString() : kInutilizarNumeracao + QLatin1Char('.')),
                        MessageKind::Warning);
                return false;
            }
        }
    }
    // Stays 0 unless there is a PIX receipt to reverse; the transaction below tests it for that.
    int pix = 0;
    {
        const std::vector<TRecebimentoParcelaVendaPdv> recebimentos =
            RecebimentosParcelasVenda(c, l.idNFVenda);
        const std::size_t linhas = recebimentos.size();
        QString meio;
        for (const TRecebimentoParcelaVendaPdv &r : recebimentos) {
            // The loop keeps the values of the last row, which are used only when there is exactly
            // one.
            pix = r.idContaReceber;
            meio = r.meio;
        }
        // A single PIX receipt can be undone, so it is announced and the checks go on. Anything
        // else received refuses, even two PIX receipts, because `linhas` is then 2.
        if (linhas == 1 && meio == QLatin1String("17")) {
            informa(
                QStringLiteral("Essa NFCe possui um recebimento PIX, o valor será estornado para a NFCe ser "
                               "reaberta."));
        } else if (linhas > 0) {
            informa(sat ? QStringLiteral(
                              "Este cupom fiscal eletrônico já possui contas recebidas. Não é possível "
                              "alterá-lo.")
                        : QStringLiteral(
                              "Esta nota fiscal de consumidor eletrônica já possui contas recebidas. Não é "
                              "possível alterá-la. Para gerar o cancelamento de uma nota não transmitida "
                              "utilize a opção ") +
                              (sat ? QString() : kInutilizarNumeracao + QLatin1Char('.')));
            return false;
        } else {
            pix = 0;
        }
    }
    if (l.contingencia) {
        informa(QStringLiteral("Não é possível alterar notas geradas em contingência."));
        return false;
    }
    // A warning only: the reopening goes on, and the number the NFC-e leaves behind has to be
    // voided by the user.
    if (!sat && opcoes.tipoCFeEstacao == QLatin1String("SAT"))
        informa(QStringLiteral(
                    "Atenção! \r\rVocê está reabrindo esta NFCe para finalizá-la como CFe SAT. Como a "
                    "numeração será alterada, o número atual referente a esta NFCe deve ser inutilizado."),
                MessageKind::Warning);
    // Filled before the undoing starts. When there is no totals row, the three amounts keep the
    // defaults of the struct.
    TAberturaVenda abertura;
    abertura.idNFVenda = l.idNFVenda;
    // The sale's totals row (a database without the table gives none).
    if (const std::optional<TAcrescimosVendaPdv> acrescimos = LeAcrescimosVenda(c, l.idNFVenda)) {
        abertura.frete = acrescimos->frete;
        abertura.seguro = acrescimos->seguro;
        abertura.outrasDespesas = acrescimos->outrasDespesas;
    }
    // The undoing: one transaction, committed before the sale screen opens the sale.
    Transaction t(c);
    // The steps share `t`, so a failure in the last one also takes back the PIX reversal and the
    // conversion mark.
    try {
        // The function has already shown its message on false, so this path only rolls back and
        // leaves.
        if (pix != 0 && !EstornaRecebimentoPIX(c, t, pix)) {
            t.rollback();
            return false;
        }
        if (convertida) {
            Query m(c, QStringLiteral("update TB_GR_CONVERTIDO set ABRIU_NFCE = 'S' where ID_NFVENDA = :ID"),
                    &t);
            m.param(QStringLiteral("ID")).setInteger(l.idNFVenda);
            m.execute();
        }
        if (l.idCliente > 0) {
            shared::TDados_NF nf;
            nf.id_NFVenda = l.idNFVenda;
            nf.NF_Numero = l.numero;
            nf.NF_Serie = l.serie;
            nf.NF_Modelo = l.modelo;
            // Receives `t` so that the annulment commits or falls with the other steps.
            shared::TCashbackCliGravacao::Anula_CashbackCli_Venda(nf, QStringLiteral("Alteração"), &t);
        }
        t.commit();
    } catch (const std::exception &e) {
        // The commit itself is inside the try, so the transaction may already be over when this
        // runs.
        if (t.isActive())
            t.rollback();
        informa(QStringLiteral("Não foi possível reabrir o documento.\r") + QString::fromUtf8(e.what()),
                MessageKind::Error);
        return false;
    }
    // Called after the commit and outside the try: an error raised by the sale screen reaches the
    // caller, and the undoing stays committed.
    if (opcoes.abreVenda)
        opcoes.abreVenda(abertura);
    return true;
}

} // namespace tavil::pos
