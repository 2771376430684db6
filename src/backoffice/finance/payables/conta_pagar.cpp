/*
 * Loads, checks and saves accounts payable together with their cost-centre split, ledger postings,
 * extra instalments and the next due date of a fixed bill. GravaContaPagarDialogo is the entry
 * point for saving: it validates without a transaction of its own, then opens one and passes it to
 * SalvaContaPagar, which writes the row, the split and the postings. The same saver, context and
 * split serve the main record and its instalments, so they succeed or fail as one. A record of
 * type A is scheduled and has no postings; they are made when it is saved as type D.
 */
#include "backoffice/finance/payables/conta_pagar.h"

#include "backoffice/finance/receivables/gravacao_comum.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/text/dates.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using shared::TRateioCentroCustos;

namespace {

// Writes one payable per call to salva inside the caller's transaction and never ends it. A false
// result means that the caller must not commit, as some rows may already be written.
class SalvaContaPagar
{
public:
    SalvaContaPagar(Connection &c, Transaction &t, const TContextoPagar &ctx,
                    const TRateioCentroCustos &rateio)
        : m_c(c), m_t(t), m_ctx(ctx), m_rateio(rateio)
    {
    }

    // `tag`: the mode the record is saved in (the dialog's, or 0 for an additional instalment).
    bool salva(TContaPagar &conta, int tag)
    {
        // Converting a fixed bill also creates a new row; the other modes update the row named by
        // idContaPagar.
        const bool novo = tag == kTagNovo || tag == kTagConverterFixa;
        // The type as loaded, needed because conta.tipo is overwritten next. It shows whether an
        // update is turning a scheduled record into a posted one.
        const QString tipoAnterior = !novo && m_ctx.carregada ? m_ctx.carregada->tipo : QString();
        conta.tipo =
            m_ctx.agendada && tag != kTagConverterAgendamento ? QStringLiteral("A") : QStringLiteral("D");
        // Evaluated before ctaManual is changed below, so it gives the answer
        // GravaContaPagarDialogo got when it checked the split.
        const bool permitido = CentroCustosPermitido(tag, conta.ctaManual);
        if (permitido)
            conta.ctaManual = QStringLiteral("S");
        try {
            if (novo) {
                // The key is taken before the insert because the split and the posting links need
                // it. It is left in conta, where the caller reads it after the save.
                conta.idContaPagar = shared::GeraNovoCodigo(m_c, QStringLiteral("GEN_TB_CTAPAG_ID"), 1);
                Query q(m_c,
                        QStringLiteral(
                            "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, "
                            "DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, ID_PORTADOR, ID_FORNEC, OBSERVACAO, "
                            "ID_CTAPLA_ORIGEM, ID_CONTA, CTA_MANUAL, ID_CONTA_PAGAR_FIXA) values (:ID, :DOC, "
                            ":HIST, :EMI, :VENC, :VLR, :TIP, :PORT, :FORN, :OBS, :PLA, :CONTA, :MAN, :FIXA)"),
                        &m_t);
                // Insert and update use the same parameter names, so one routine binds both; a
                // column added to one statement needs its parameter in the other as well.
                bindCampos(q, conta);
                q.execute();
            } else {
                Query q(
                    m_c,
                    QStringLiteral(
                        "update TB_CONTA_PAGAR set DOCUMENTO = :DOC, HISTORICO = :HIST, DT_EMISSAO = "
                        ":EMI, DT_VENCTO = :VENC, VLR_CTAPAG = :VLR, TIP_CTAPAG = :TIP, ID_PORTADOR = "
                        ":PORT, ID_FORNEC = :FORN, OBSERVACAO = :OBS, ID_CTAPLA_ORIGEM = :PLA, ID_CONTA = "
                        ":CONTA, CTA_MANUAL = :MAN, ID_CONTA_PAGAR_FIXA = :FIXA where ID_CTAPAG = :ID"),
                    &m_t);
                bindCampos(q, conta);
                q.execute();
            }
            // Follows the row itself, since the split refers to its key. When the split is not
            // permitted, the stored one stays untouched.
            if (permitido)
                gravaCentrosCusto(conta.idContaPagar);
        } catch (const DbError &) {
            return false;
        }
        if (conta.tipo != QLatin1String("D"))
            return true;
        // Postings are created once, when the payable first becomes type D. A converted schedule
        // arrives with the earlier type A and is posted here; an ordinary edit goes on to the
        // update path.
        if (novo || tipoAnterior == QLatin1String("A"))
            return lancaMovimentos(conta);
        // An edit relies on the context carrying the record as it was loaded, since the old due
        // date comes from there.
        const TContaPagar &antes = *m_ctx.carregada;
        // The audit entry is written in the same transaction, so it stands or falls with the
        // change it describes.
        if (antes.vencimento != conta.vencimento)
            shared::GravaAuditoria(
                m_c,
                QStringLiteral("Doc: ") + conta.documento + QStringLiteral(" Vencimento Contas a Pagar ") +
                    antes.vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" -> ") +
                    conta.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                m_ctx.build, 11, qint16(m_ctx.idFuncionario), &m_t);
        // The existing postings are brought into line by the stored procedure instead of being
        // inserted a second time.
        if (m_ctx.manual)
            AtualizaMovimentosConta(m_t, QStringLiteral("SP_ATUALIZA_CTP_MOVDIARIO"), conta.idContaPagar,
                                    conta.idContaPlano);
        return true;
    }

private:
    static void bindCampos(Query &q, const TContaPagar &conta)
    {
        q.param(QStringLiteral("ID")).setInteger(conta.idContaPagar);
        q.param(QStringLiteral("DOC")).setString(conta.documento);
        q.param(QStringLiteral("HIST")).setString(conta.historico);
        q.param(QStringLiteral("EMI")).setDate(conta.emissao);
        q.param(QStringLiteral("VENC")).setDate(conta.vencimento);
        q.param(QStringLiteral("VLR")).setCurrency(conta.valor);
        q.param(QStringLiteral("TIP")).setString(conta.tipo);
        // Zero or a negative holder is stored as 1.
        q.param(QStringLiteral("PORT")).setInteger(conta.idPortador > 0 ? conta.idPortador : 1);
        q.param(QStringLiteral("FORN")).setInteger(conta.idFornecedor);
        q.param(QStringLiteral("OBS")).setString(conta.observacao);
        InteiroOuNulo(q, QStringLiteral("PLA"), conta.idContaPlano);
        InteiroOuNulo(q, QStringLiteral("CONTA"), conta.idConta);
        // An empty flag is stored as null, not as an empty string.
        if (conta.ctaManual.isEmpty())
            q.param(QStringLiteral("MAN")).setNull();
        else
            q.param(QStringLiteral("MAN")).setString(conta.ctaManual);
        InteiroOuNulo(q, QStringLiteral("FIXA"), conta.idContaPagarFixa);
    }

    // The split replaces the payable's rows: those of cost centres no longer in it go.
    void gravaCentrosCusto(int idContaPagar)
    {
        Query apaga(m_c, QStringLiteral("delete from TB_CTAPAG_CENTROCUSTOS where ID_CTAPAG = :ID"), &m_t);
        apaga.param(QStringLiteral("ID")).setInteger(idContaPagar);
        apaga.execute();
        // Prepared once and executed for each entry. If a cost centre appears twice in the split,
        // matching makes the later entry overwrite the earlier one.
        Query grava(m_c,
                    QStringLiteral(
                        "update or insert into TB_CTAPAG_CENTROCUSTOS (ID_CTAPAG, ID_CC, PERCENTUAL, VALOR) "
                        "values (:ID, :CC, :P, :V) matching (ID_CTAPAG, ID_CC)"),
                    &m_t);
        // With an empty split only the delete above takes effect, leaving the payable without cost
        // centres.
        for (const shared::TCentroCustoRateio &r : m_rateio) {
            grava.param(QStringLiteral("ID")).setInteger(idContaPagar);
            grava.param(QStringLiteral("CC")).setInteger(r.idCC);
            grava.param(QStringLiteral("P")).setCurrency(r.percentual);
            grava.param(QStringLiteral("V")).setCurrency(r.valor);
            grava.execute();
        }
    }

    // Makes the double entry: a debit on the expense account and a credit on the payables account,
    // of equal value, each linked to the payable. Stopping halfway returns false, so the caller
    // can discard the debit already made.
    bool lancaMovimentos(const TContaPagar &conta)
    {
        // Read once, so both postings carry the same server date and time.
        const TRelogio r = RelogioServidor(m_t);
        const QString doc = conta.documento.trimmed();
        // A history of Aluguel with document 77 gives "Aluguel doc.77". The text is cut at 60
        // characters, so a long history loses the document number first.
        const int debito = shared::InsereMovimentoDiario(
            m_c, conta.idContaPlano, r.hora, TDateTime::fromDate(r.data),
            (conta.historico.trimmed() + QStringLiteral(" doc.") + doc).left(60).trimmed(),
            QStringLiteral("D"), conta.valor, -1, QString(), &m_t);
        // Zero stands for a posting that was not made; valid keys go on to be linked.
        if (debito == 0) {
            shared::MostraMensagem(kNaoGravouMovimento, MessageKind::Information);
            return false;
        }
        if (!vincula(conta.idContaPagar, debito))
            return false;
        // The wording is turned round here: document 77 gives "doc.77-" followed by the supplier's
        // name, again within 60 characters.
        const int credito = shared::InsereMovimentoDiario(
            m_c, m_ctx.contaCtasPagar, r.hora, TDateTime::fromDate(r.data),
            (QStringLiteral("doc.") + doc + QStringLiteral("-") + m_ctx.nomeFornecedor.trimmed())
                .left(60)
                .trimmed(),
            QStringLiteral("C"), conta.valor, -1, QString(), &m_t);
        if (credito == 0) {
            shared::MostraMensagem(kNaoGravouMovimento, MessageKind::Information);
            return false;
        }
        return vincula(conta.idContaPagar, credito);
    }

    // CarregaContaPagar follows these links to find the expense account, so a posting without one
    // would not be seen when the record is reopened.
    bool vincula(int idContaPagar, int idMovimento)
    {
        try {
            Query q(m_c, QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (:C, :M)"),
                    &m_t);
            q.param(QStringLiteral("C")).setInteger(idContaPagar);
            q.param(QStringLiteral("M")).setInteger(idMovimento);
            q.execute();
        } catch (const DbError &) {
            return false;
        }
        return true;
    }

    // All four are references, so the saver must not outlive the connection, transaction, context
    // and split it was built with.
    Connection &m_c;
    Transaction &m_t;
    const TContextoPagar &m_ctx;
    const TRateioCentroCustos &m_rateio;
};

} // namespace

// Reads the payable and then its expense account within one transaction; an unknown key gives
// nullopt. The account typed on the record and the one actually posted are kept in separate
// fields.
std::optional<TContaPagar> CarregaContaPagar(Connection &conexao, int idContaPagar)
{
    Transaction t(conexao);
    Query q(conexao,
            QStringLiteral(
                "select ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
                "ID_PORTADOR, ID_FORNEC, OBSERVACAO, ID_CTAPLA_ORIGEM, ID_CONTA, CTA_MANUAL, "
                "ID_CONTA_PAGAR_FIXA from TB_CONTA_PAGAR where ID_CTAPAG = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    q.open();
    if (q.eof())
        return std::nullopt;
    TContaPagar r;
    // Fields are read by position, so the order of the select list must be kept in step with these
    // lines.
    r.idContaPagar = q.field(0).asInteger();
    r.documento = q.field(1).asString().trimmed();
    r.historico = q.field(2).asString();
    r.emissao = q.field(3).asDate();
    r.vencimento = q.field(4).asDate();
    r.valor = q.field(5).asCurrency();
    r.tipo = q.field(6).asString().trimmed();
    r.idPortador = q.field(7).asInteger();
    r.idFornecedor = q.field(8).asInteger();
    r.observacao = q.field(9).asString();
    r.idContaPlanoOrigem = q.field(10).asInteger();
    r.idConta = q.field(11).asInteger();
    r.ctaManual = q.field(12).asString().trimmed();
    r.idContaPagarFixa = q.field(13).asInteger();
    Query m(conexao,
            QStringLiteral(
                "select M.ID_CTAPLA from TB_CTAPAG_MOVTO L join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO "
                "where L.ID_CTAPAG = :ID and M.TIP_MOVTO = 'D' order by L.ID_MOVTO"),
            &t);
    m.param(QStringLiteral("ID")).setInteger(idContaPagar);
    // Each row overwrites the last, so the debit with the highest ID_MOVTO decides: with debits 10
    // and 15, the account of 15 is kept.
    for (m.open(); !m.eof(); m.next())
        r.idContaPlano = m.field(0).asInteger();
    // A scheduled payable has no posting yet: its expense account is the one it was typed with.
    if (r.idContaPlano == 0)
        r.idContaPlano = r.idContaPlanoOrigem;
    return r;
}

// True as soon as one row of TB_NFC_CTAPAG refers to the payable.
bool ContaPagarVinculada(Connection &conexao, int idContaPagar)
{
    Query q(conexao, QStringLiteral("select count(*) from TB_NFC_CTAPAG where ID_CTAPAG = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    q.open();
    return q.field(0).asInteger() > 0;
}

// Reads the template of a recurring bill, or nullopt when the key is unknown.
// GravaContaPagarDialogo uses its due date and periodicity to move it on after a conversion.
std::optional<TContaFixa> CarregaContaFixa(Connection &conexao, int idContaPagarFixa)
{
    Query q(conexao,
            QStringLiteral("select ID_CONTA_PAGAR_FIXA, DOCUMENTO, HISTORICO, DT_VENCTO, VLR_CTAPAG, "
                           "ID_PORTADOR, ID_FORNEC, ID_CTAPLA, PERIODICIDADE from TB_CONTA_PAGAR_FIXA where "
                           "ID_CONTA_PAGAR_FIXA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idContaPagarFixa);
    q.open();
    if (q.eof())
        return std::nullopt;
    TContaFixa f;
    f.id = q.field(0).asInteger();
    f.documento = q.field(1).asString().trimmed();
    f.historico = q.field(2).asString();
    f.vencimento = q.field(3).asDate();
    f.valor = q.field(4).asCurrency();
    f.idPortador = q.field(5).asInteger();
    f.idFornecedor = q.field(6).asInteger();
    f.idContaPlano = q.field(7).asInteger();
    f.periodicidade = q.field(8).asInteger();
    return f;
}

// Only 7 and 15 are counted in days. The other codes step by whole months (30 is one, 90 three,
// 180 six, 365 twelve), so a bill due on 10 March with code 30 moves to 10 April, where thirty
// days would give 9 April. An unlisted code returns the date unchanged.
QDate ProximoVencimentoFixa(const QDate &vencimento, int periodicidade)
{
    const TDateTime d = TDateTime::fromDate(vencimento);
    switch (periodicidade) {
    case 7:
    case 15:
        return shared::SomaDias(periodicidade, d).date();
    case 30:
        return shared::SomaMeses(1, d).date();
    case 90:
        return shared::SomaMeses(3, d).date();
    case 180:
        return shared::SomaMeses(6, d).date();
    case 365:
        return shared::SomaMeses(12, d).date();
    default:
        return vencimento;
    }
}

// Counts payments above zero on payables with this document, leaving out type E. The coalesce on
// the type matters: comparing null with 'E' is unknown in SQL and would drop payables that have no
// type.
bool ContaComDocumentoPaga(Connection &conexao, const QString &documento)
{
    Query q(conexao,
            QStringLiteral("select count(*) from TB_CONTA_PAGAR P join TB_CTAPAG_BAIXA B on B.ID_CTAPAG = "
                           "P.ID_CTAPAG where P.DOCUMENTO = :DOC and coalesce(P.TIP_CTAPAG, '') <> 'E' and "
                           "coalesce(B.VLR_PAGO, 0) > 0"));
    q.param(QStringLiteral("DOC")).setString(documento.trimmed());
    q.open();
    return q.field(0).asInteger() > 0;
}

// Compares the whole document number, trimmed of outer spaces, against the view; a partial match
// does not count.
bool VerificaDocumentoExistente(Connection &conexao, const QString &documento)
{
    Query q(conexao, QStringLiteral("select count(*) from V_CONTAS_PAGAR where DOCUMENTO = :DOC"));
    q.param(QStringLiteral("DOC")).setString(documento.trimmed());
    q.open();
    return q.field(0).asInteger() > 0;
}

// New records and converted fixed bills may always carry a split; an existing one only when its
// manual flag is S. The dialogue save and SalvaContaPagar both ask this, so the split that is
// checked is the one written.
bool CentroCustosPermitido(int tag, const QString &ctaManual)
{
    return tag == kTagNovo || tag == kTagConverterFixa || ctaManual.trimmed() == QLatin1String("S");
}

// Checks run first and return early with the field to focus, before any row is written. After them
// the record, its instalments and the fixed bill's next date are saved in one transaction, whose
// outcome is reported in gravado.
TResultadoGravacao GravaContaPagarDialogo(Connection &conexao, const TContaPagar &contaDialogo,
                                          const TContextoPagar &ctx, TRateioCentroCustos *rateioGravado)
{
    TResultadoGravacao r;
    // Works on a copy, so the caller's record keeps its values and the new key is returned through
    // idConta.
    TContaPagar conta = contaDialogo;
    conta.observacao = conta.observacao.trimmed();
    const QString documento = ctx.documentoDigitado.trimmed();
    r.documento = documento;
    if (!ctx.agendada && !ctx.contaPreenchida) {
        shared::MostraMensagem(kCampoDeveSerPreenchido.arg(QStringLiteral("Conta")),
                               MessageKind::Information);
        r.foco = TFocoConta::Conta;
        return r;
    }
    if (documento.isEmpty()) {
        shared::MostraMensagem(kCampoDeveSerPreenchido.arg(QStringLiteral("Documento:")),
                               MessageKind::Information);
        r.foco = TFocoConta::Documento;
        return r;
    }
    // Asked only for a brand-new record; an edit would find its own document in the view.
    if (ctx.tag == kTagNovo && VerificaDocumentoExistente(conexao, documento)) {
        shared::MostraMensagem(
            QStringLiteral("Já existe uma conta fixa a pagar com esse número de documento."),
            MessageKind::Information);
        r.foco = TFocoConta::Documento;
        return r;
    }
    // Today is accepted, an earlier day is not. Converting a schedule is exempt, because its date
    // may already have passed by then.
    if (ctx.agendada && ctx.tag != kTagConverterAgendamento && conta.vencimento < ctx.dataServidor) {
        shared::MostraMensagem(
            QStringLiteral("A data do agendamento deve ser igual ou superior a data atual."),
            MessageKind::Information);
        return r;
    }
    TRateioCentroCustos rateio = ctx.rateio;
    const bool permitido = CentroCustosPermitido(ctx.tag, conta.ctaManual);
    // An empty split is valid and skips these checks.
    if (permitido && !rateio.empty()) {
        const Currency total = conta.valor.rounded(2);
        if (!shared::Valida_PlanoContas(conexao, conta.idContaPlano, rateio)) {
            r.foco = TFocoConta::CentroCustos;
            return r;
        }
        // A split whose values add up to zero is filled in from the total without asking. One with
        // values that do not match the total raises the question: Yes returns to the split for
        // correction, No recalculates it and carries on.
        if (shared::SomarValores(rateio) == Currency()) {
            shared::CalcularValores(rateio, total);
        } else if (!shared::ValoresOk(rateio, total)) {
            if (shared::CaixaMensagem(kPerguntaRateio, QStringLiteral("Atenção"),
                                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
                r.foco = TFocoConta::CentroCustos;
                return r;
            }
            shared::CalcularValores(rateio, total);
        }
    }
    // Handed back before the save, so the caller has the recalculated values even if the save then
    // fails; the early returns above leave it untouched. A null pointer is accepted.
    if (rateioGravado)
        *rateioGravado = rateio;
    conta.documento = documento;
    if (ctx.tag == kTagConverterFixa)
        conta.idContaPagarFixa = ctx.idContaFixa;

    // The refusals of the rows and the postings are told once the transaction has ended.
    shared::TMensagensAoSair mensagens;
    // Declared after mensagens and therefore destroyed before it, which is what lets the queued
    // messages appear with the transaction finished.
    Transaction t(conexao);
    bool ok = false;
    QString erro;
    try {
        SalvaContaPagar salva(conexao, t, ctx, rateio);
        ok = salva.salva(conta, ctx.tag);
        // The quantity counts additional payables: with 2, three are saved including the main one.
        if (ok && ctx.parcelas.ativo && ctx.parcelas.quantidade > 0) {
            // Each instalment is derived from the last one saved, so document, due date and
            // history advance step by step.
            TContaPagar atual = conta;
            for (int i = 1; i <= ctx.parcelas.quantidade; ++i) {
                // The search for the last similar document runs in this transaction, so it sees
                // the instalments inserted moments ago and the numbering moves on.
                const TProximaParcela p =
                    ProximoDocumentoParcela(atual.documento, atual.vencimento, [&t](const QString &prefixo) {
                        return UltimoDocumentoSemelhante(t, TTabelaConta::Pagar, prefixo);
                    });
                // A fresh record: observacao, idConta and idContaPagarFixa are not carried over
                // from the main payable.
                TContaPagar nova;
                nova.valor = atual.valor;
                nova.emissao = atual.emissao;
                nova.idFornecedor = atual.idFornecedor;
                nova.idPortador = atual.idPortador;
                nova.idContaPlano = atual.idContaPlano;
                nova.ctaManual = QStringLiteral("S");
                nova.documento = p.documento;
                nova.vencimento = VencimentoParcela(p.base, ctx.parcelas.dias, ctx.parcelas.mesmoDia,
                                                    ctx.vencimentoDiaUtil);
                nova.historico = HistoricoParcela(atual.historico);
                // Saved as new, so it gets its own key and the same cost-centre split. After a
                // failure the loop goes on, but ok stays false and the whole save counts as
                // failed.
                if (!salva.salva(nova, kTagNovo)) {
                    ok = false;
                    continue;
                }
                r.idsParcelas << nova.idContaPagar;
                atual = nova;
            }
        }
        // The fixed bill moves to its next due date along with the payable made from it, so a
        // failed save does not skip a period. If the bill no longer exists, the payable is still
        // saved.
        if (ok && ctx.tag == kTagConverterFixa) {
            const std::optional<TContaFixa> fixa = CarregaContaFixa(conexao, ctx.idContaFixa);
            if (fixa) {
                Query q(conexao,
                        QStringLiteral(
                            "update TB_CONTA_PAGAR_FIXA set DT_VENCTO = :V where ID_CONTA_PAGAR_FIXA = :ID"),
                        &t);
                q.param(QStringLiteral("V"))
                    .setDate(ProximoVencimentoFixa(fixa->vencimento, fixa->periodicidade));
                q.param(QStringLiteral("ID")).setInteger(fixa->id);
                q.execute();
            }
        }
    } catch (const std::exception &e) {
        // Catches what salva lets through, since it turns only DbError into false; the text is
        // passed on for the message.
        ok = false;
        erro = TextoDoErro(e);
    }
    r.gravado = ConcluiGravacao(t, ok, erro, false, MessageKind::Information);
    // Keys are reported only for a completed save. The instalment keys gathered in the loop are
    // dropped otherwise, as they would point to rows that were not kept.
    if (r.gravado)
        r.idConta = conta.idContaPagar;
    else
        r.idsParcelas.clear();
    return r;
}

// Returns the first supplier with status A, in name order, whose name begins with the text,
// ignoring case. An empty text matches the first name in the list; no match gives nullopt.
std::optional<QPair<int, QString>> FornecedorAtivoPeloInicio(platform::db::Connection &conexao,
                                                             const QString &texto)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("select ID_FORNEC, NOME from V_FORNECEDORES where STATUS = 'A' order by NOME"));
    // The prefix is compared here and not in the query, so the rows are read one by one until the
    // first hit.
    for (q.open(); !q.eof(); q.next()) {
        const QString nome = q.field(1).asString().trimmed();
        if (nome.startsWith(texto, Qt::CaseInsensitive))
            return qMakePair(int(q.field(0).asInteger()), nome);
    }
    return std::nullopt;
}

} // namespace tavil::backoffice::contas
