/*
 * Settles due instalments of plans marked for automatic receiving. VerificaRecebimentoAutomatico
 * decides whether a check is due, reads the candidates, asks for confirmation and hands them one
 * by one to RecebeParcelaAutomatica. That method opens its own transaction per receivable, so a
 * failure leaves the earlier ones committed. The date of the last check is kept as a parameter
 * row, which stops the opening check from repeating on the same day. Dates and times come from the
 * database server, so the station's clock plays no part.
 */
#include "backoffice/finance/receivables/recebimento_automatico.h"

#include "platform/core/datetime.h"
#include "platform/core/message_hook.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kParametroVerificacao = QStringLiteral("VERIFICOU_RECEB_AUT");
const QString kDescricaoVerificacao = QStringLiteral("Data que foi verificado o recebimento automatico");
// A plan on this chart account goes to the daily movement even when it names a bank, and the run
// does not ask for a bank on it.
constexpr int kContaCaixaFixa = 5;

QDate dataServidor(Connection &conexao)
{
    Query q(conexao, QStringLiteral("select current_date from rdb$database"));
    q.open();
    return q.field(0).asDate();
}

QString horaServidor(Connection &conexao, Transaction &t)
{
    Query q(conexao, QStringLiteral("select current_time from rdb$database"), &t);
    q.open();
    return q.field(0).asTime().toString(QStringLiteral("HH:mm"));
}

// Blank or non-numeric parameter text counts as 0; "12a" gives 0, not 12.
int parametroInteiro(Connection &conexao, const char *nome)
{
    bool ok = false;
    const int n = shared::LeParametro(conexao, QLatin1String(nome)).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The text format has to stay the one VerificaRecebimentoAutomatico parses back, otherwise the
// opening check finds no valid date and gives up.
void gravaVerificacao(Connection &conexao, const QDate &data)
{
    shared::GravaParametro(conexao, kParametroVerificacao, data.toString(QStringLiteral("dd/MM/yyyy")),
                           kDescricaoVerificacao, 0, true);
}

} // namespace

QList<TParcelaAutomatica> ParcelasRecebimentoAutomatico(Connection &conexao)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    // Any row in TB_CTAREC_BAIXA excludes a receivable, so a partly settled one is not picked up
    // again. A plan with a null DATA_RECEB_AUT matches nothing, because the comparison with null
    // is not true. The customer is left-joined so that a receivable without one is still listed,
    // while the payment row must match on both sale and ID_NUMPAG.
    Query q(conexao,
            QStringLiteral(
                "select par.ID_PLANOCONTA, par.ID_BANCO, rec.ID_CTAREC, rec.VLR_CTAREC, rec.DOCUMENTO, cli.NOME "
                "from V_NFV nf join TB_NFV_CTAREC nfrec on nfrec.ID_NFVENDA = nf.ID_NFVENDA join TB_CONTA_RECEBER "
                "rec on rec.ID_CTAREC = nfrec.ID_CTAREC left join TB_CLIENTE cli on cli.ID_CLIENTE = rec.ID_CLIENTE "
                "join TB_NFVENDA_FMAPAGTO_NFCE pag on pag.ID_NFVENDA = nf.ID_NFVENDA and pag.ID_NUMPAG = "
                "nfrec.ID_NUMPAG join TB_PARCELAMENTO par on par.ID_PARCELA = pag.ID_PARCELA where not exists "
                "(select 1 from TB_CTAREC_BAIXA bai where bai.ID_CTAREC = rec.ID_CTAREC) and par.RECEBAUT = 1 "
                "and rec.DT_VENCTO <= current_date and rec.DT_EMISSAO >= par.DATA_RECEB_AUT order by "
                "rec.ID_CTAREC"),
            &t);
    QList<TParcelaAutomatica> parcelas;
    for (q.open(); !q.eof(); q.next()) {
        TParcelaAutomatica p;
        p.idPlanoConta = q.field(0).asInteger();
        p.idBanco = q.field(1).asInteger();
        p.idContaReceber = q.field(2).asInteger();
        p.valor = q.field(3).asCurrency();
        p.documento = q.field(4).asString().trimmed();
        p.nome = q.field(5).asString().trimmed();
        parcelas << p;
    }
    return parcelas;
}

TRecebimentoParcela RecebeParcelaAutomatica(Connection &conexao, const TParcelaAutomatica &p, int contaCaixa,
                                            int contaReceber)
{
    // A plan without a chart account falls back to the cash account the caller read from
    // CTA_CAIXA.
    const int contaPlano = p.idPlanoConta >= 1 ? p.idPlanoConta : contaCaixa;
    const QString historico = (QStringLiteral("Rec. Contas - ") + p.documento + QStringLiteral(" - ") + p.nome).left(100);
    // What the postings say is shown once the transaction ended (the receivable's row is locked until
    // then): all of it after the commit, only the warnings after a rollback.
    shared::TMensagensAdiadas adiadas;
    Transaction t(conexao);
    // Common exit for the outcomes that write nothing. The rollback comes first so that the row
    // lock is gone before a message can wait for the user.
    const auto desfaz = [&](TRecebimentoParcela resultado) {
        t.rollback();
        adiadas.Mostra(true);
        return resultado;
    };
    try {
        const QDate hoje = dataServidor(conexao);
        const QString hora = horaServidor(conexao, t);
        // the settlement locks the receivable's row and answers 0 when another station settled it first
        const int baixa = shared::LancaBaixaContaReceber(t, p.idContaReceber, hoje, hora, p.valor, Currency(),
                                                         Currency(), Currency(), contaPlano, Currency(),
                                                         QStringLiteral("T"), QString(), 0, 0);
        // 0 means another station was faster, which lets the run go on; any other value except 1
        // is a failure that ends it.
        if (baixa != 1)
            return desfaz(baixa == 0 ? TRecebimentoParcela::JaBaixada : TRecebimentoParcela::Falha);
        // The test uses the resolved account, not the plan's own. With no account on the plan,
        // CTA_CAIXA at 7 and bank 3, the value goes to the bank; with account 5 and bank 3 it goes
        // to the daily movement.
        if (contaPlano != kContaCaixaFixa && p.idBanco > 0) {
            if (!shared::LancaMovimentoBancario(t, p.idBanco, contaPlano, contaReceber, historico,
                                                QStringLiteral("C"), QStringLiteral("R"), p.valor, hoje))
                return desfaz(TRecebimentoParcela::Falha);
        } else {
            // a value the daily movement refuses (its own message) does not stop the receiving
            shared::InsereMovimentoDiario(conexao, contaPlano, hora, platform::TDateTime(), historico,
                                          QStringLiteral("D"), p.valor, -1, QString(), &t);
        }
        // Marked in the settlement's transaction, so the flag and the settlement are committed or
        // undone together.
        Query marca(conexao, QStringLiteral("update TB_CONTA_RECEBER set RECEB_AUT = 1 where ID_CTAREC = :ID"), &t);
        marca.param(QStringLiteral("ID")).setInteger(p.idContaReceber);
        marca.execute();
        t.commit();
        adiadas.Mostra();
        return TRecebimentoParcela::Recebida;
    } catch (const DbError &) {
        // A database error in any step above, the commit included, becomes Falha; other kinds of
        // exception pass on to the caller.
        return desfaz(TRecebimentoParcela::Falha);
    }
}

bool VerificaRecebimentoAutomatico(Connection &conexao, bool aoAbrir, const TDialogoRecebimentoAutomatico &dialogo)
{
    const QDate hoje = dataServidor(conexao);
    QString guardada = shared::LeParametro(conexao, kParametroVerificacao).trimmed();
    // Storing yesterday makes the check due at once: if today is the 10th, the 9th is stored and
    // the opening test below lets the run through.
    if (guardada.isEmpty()) {
        guardada = hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        gravaVerificacao(conexao, hoje.addDays(-1));
    }
    if (aoAbrir) {
        const QDate verificada = QDate::fromString(guardada, QStringLiteral("dd/MM/yyyy"));
        // a stored text that is not a date ends the opening check, as a guarded error would
        if (!verificada.isValid() || hoje <= verificada)
            return false;
    }
    {
        // The block ends the counting query before any dialog opens. Leaving here does not store
        // today's date, so the next opening counts again.
        Query q(conexao, QStringLiteral("select count(1) from TB_PARCELAMENTO where RECEBAUT = 1"));
        q.open();
        if (q.field(0).asInteger() == 0)
            return false;
    }
    if (dialogo.progresso)
        dialogo.progresso(QStringLiteral("Aguarde, verificando parcelas..."), 0, 0);
    const QList<TParcelaAutomatica> parcelas = ParcelasRecebimentoAutomatico(conexao);
    if (parcelas.isEmpty()) {
        // From the menu the user is waiting for an answer; at the opening an empty result stays
        // silent.
        if (!aoAbrir)
            shared::MostraMensagem(QStringLiteral("Não há dados para exibir."), MessageKind::Information);
        gravaVerificacao(conexao, hoje);
        return false;
    }
    bool recebeu = false;
    // A missing confirma callback counts as a refusal: nothing is received, yet the date is
    // stored.
    if (dialogo.confirma && dialogo.confirma(int(parcelas.size()))) {
        const int contaCaixa = parametroInteiro(conexao, "CTA_CAIXA");
        const int contaReceber = parametroInteiro(conexao, "CTA_CTAS_RECEBER");
        const int total = int(parcelas.size());
        int feitas = 0;
        for (const TParcelaAutomatica &p : parcelas) {
            // Account 12 with bank 0 stops the run, since there is no bank to credit. Account 0 or
            // 5 with bank 0 passes, because it ends in the daily movement.
            if (p.idPlanoConta > 0 && p.idPlanoConta != kContaCaixaFixa && p.idBanco == 0) {
                shared::MostraMensagem(kRecebimentoAutomaticoSemPlanoConta, MessageKind::Information);
                break;
            }
            if (dialogo.progresso)
                dialogo.progresso(QStringLiteral("Aguarde, recebendo parcela nº %1 de %2").arg(feitas).arg(total),
                                  feitas, total);
            const TRecebimentoParcela r = RecebeParcelaAutomatica(conexao, p, contaCaixa, contaReceber);
            if (r == TRecebimentoParcela::Falha) {
                // the run ends here; the earlier receivables stay received and the date is not stored
                shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r") +
                                           shared::UltimoErroFinanceiro(),
                                       MessageKind::Warning);
                return recebeu;
            }
            // A receivable settled elsewhere counts as handled but does not make the result true.
            recebeu = recebeu || r == TRecebimentoParcela::Recebida;
            ++feitas;
        }
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    }
    gravaVerificacao(conexao, hoje);
    return recebeu;
}

} // namespace tavil::backoffice::contas
