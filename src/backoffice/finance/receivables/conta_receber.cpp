/*
 * Loads a receivable and saves what the dialog holds, together with its status, its two daily
 * postings and any instalments generated from it. GravaContaReceberDialogo checks the input before
 * opening a transaction, then lets SalvaContaReceber write the main account and afterwards each
 * instalment in that same transaction. Refusals travel back as false, while the need for the
 * credit limit window travels as a thrown TPerguntaLimite. In that case the attempt is rolled back
 * and repeated from the typed data with the answer at hand. ConcluiGravacao receives the final
 * outcome and decides what is reported as saved.
 */
#include "backoffice/finance/receivables/conta_receber.h"

#include "backoffice/finance/receivables/gravacao_comum.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messages/messages_on_exit.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

struct Falha
{
};

// The multi-company limit window is needed for `valor`: the attempt is rolled back, the window shown with
// nothing open, and the save made again with its answer.
struct TPerguntaLimite
{
    // The value of the account that exceeded the credit, handed on to dialogoLimite.
    Currency valor;
};

// The save step of one record (SalvaConta): the credit check, the row, its postings and its status.
class SalvaContaReceber
{
public:
    // The context and the credit are kept by reference, so both must outlive this object. The
    // instalment loop relies on that: it changes documentoDigitado in the context between calls,
    // and the next salva sees the new text.
    SalvaContaReceber(Connection &c, Transaction &t, const TContextoReceber &ctx,
                      const TCreditoCliente &credito, std::optional<TRespostaLimite> respostaPronta)
        : m_c(c), m_t(t), m_ctx(ctx), m_credito(credito), m_respostaPronta(std::move(respostaPronta))
    {
    }

    // Set when a new account is refused after the limit window was answered; the caller hands it
    // to ConcluiGravacao.
    bool semMensagem = false;

    // `novo`: the record is written as a new one (the first record of Tag 0, every instalment).
    bool salva(TContaReceber &conta, bool novo)
    {
        // The credit check comes first, before a key is drawn or a row is written for this
        // account.
        if (!verificaCredito(conta, novo))
            return false;
        if (conta.idPortador == 0)
            conta.idPortador = 1;
        conta.documento = conta.documento.trimmed().toUpper();
        // A chart origin given by the context (1 or more) wins over the one chosen in the list.
        conta.idContaPlanoOrigem =
            m_ctx.iID_CTAPLA_ORIGEM >= 1 ? m_ctx.iID_CTAPLA_ORIGEM : m_ctx.idContaPlanoLista;
        if (novo) {
            // The row must exist before its postings: insere assigns the key that lancaMovimentos
            // links them to.
            if (!insere(conta))
                return false;
            if (!lancaMovimentos(conta))
                return false;
        } else {
            if (!altera(conta))
                return false;
            // An update creates no new postings. They are touched only for a manual account whose
            // chart entry differs from the earlier one.
            if (m_ctx.manual && conta.idContaPlano != m_ctx.iContaAnterior)
                AtualizaMovimentosConta(m_t, QStringLiteral("SP_ATUALIZA_CTA_MOVDIARIO"),
                                        conta.idContaReceber, conta.idContaPlano);
        }
        return gravaStatus(conta, novo);
    }

private:
    // Tells whether the credit allows the account. False means refused; when the limit window is
    // needed and has no answer yet, it throws instead of returning.
    bool verificaCredito(const TContaReceber &conta, bool novo)
    {
        // A limit of zero or less means that no limit applies, so nothing is compared.
        if (m_credito.limite <= Currency())
            return true;
        bool excede = false;
        // A new account may use up the available credit exactly: with 100.00 available, 100.00
        // passes and 100.01 exceeds. An existing account is looked at only while its value can be
        // edited.
        if (novo)
            excede = conta.valor > m_credito.disponivel;
        else if (m_ctx.valorHabilitado)
            excede = conta.valor > conta.valor + m_credito.disponivel;
        if (!excede)
            return true;
        // Without the multi-company option or a window to ask with, going over the limit is a
        // plain refusal. This test also guarantees that dialogoLimite is set whenever the
        // exception below is thrown.
        if (!m_ctx.multiEmpresaLimite || !m_ctx.dialogoLimite) {
            shared::MostraMensagem(kLimiteAtingido, MessageKind::Warning);
            return false;
        }
        if (!m_respostaPronta)
            throw TPerguntaLimite{conta.valor};
        // Published before the decision, so the caller can still apply the answer to the local
        // limit when the account is refused.
        resposta = m_respostaPronta;
        // The new limit must stay strictly above the total use plus this value. With a limit of
        // 1000 and a value of 300, a use of 600 leaves 100 and passes, while a use of 700 leaves 0
        // and is refused. An existing account is refused here whatever the answer.
        if (!novo || resposta->limiteAlterar - (conta.valor + resposta->totalUso) <= Currency()) {
            semMensagem = semMensagem || novo;
            return false;
        }
        return true;
    }

public:
    std::optional<TRespostaLimite> resposta;

private:
    bool insere(TContaReceber &conta)
    {
        // The key is drawn before the insert because the reference contains its last four digits
        // and the postings are linked by it.
        conta.idContaReceber = shared::GeraNovoCodigo(m_c, QStringLiteral("GEN_TB_CTAREC_ID"), 1);
        conta.referencia = ReferenciaContaReceber(conta.idContaReceber, m_ctx.documentoDigitado.isEmpty()
                                                                            ? conta.documento
                                                                            : m_ctx.documentoDigitado);
        // A new account gets the current employee as seller; altera keeps the seller that was
        // loaded.
        conta.idVendedor = m_ctx.idFuncionario;
        try {
            Query q(
                m_c,
                QStringLiteral(
                    "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                    "VLR_CTAREC, TIP_CTAREC, ID_PORTADOR, ID_CLIENTE, INV_REFERENCIA, NSU_CARTAO, "
                    "OBSERVACAO, "
                    "ID_VENDA, ID_VENDEDOR, ID_CONTA, ID_CTAPLA_ORIGEM, ID_TIPO_CLIENTE) values (:ID, :DOC, "
                    ":HIST, :EMI, :VENC, :VLR, :TIP, :PORT, :CLI, :REF, :NSU, :OBS, :VENDA, :VEND, :CONTA, "
                    ":PLA, :TIPOCLI)"),
                &m_t);
            bindCampos(q, conta);
            q.execute();
        } catch (const DbError &e) {
            // The database error ends here as a message and a false result. The transaction is
            // left to the caller, which must not commit after it.
            shared::MostraMensagem(e.message(), MessageKind::Error);
            return false;
        }
        return true;
    }

    bool altera(TContaReceber &conta)
    {
        // An update requires ctx.carregada to be filled: the record as loaded supplies the seller
        // and the old due date.
        const TContaReceber &antes = *m_ctx.carregada;
        conta.idVendedor = antes.idVendedor;
        // Only a moved due date is audited. The entry uses the save's transaction, so a rollback
        // takes it away along with the change.
        if (antes.vencimento != conta.vencimento)
            shared::GravaAuditoria(
                m_c,
                QStringLiteral("Doc: ") + conta.documento + QStringLiteral(" Vencimento Contas a Receber ") +
                    antes.vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" -> ") +
                    conta.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                m_ctx.build, 11, qint16(m_ctx.idFuncionario), &m_t);
        try {
            Query q(m_c,
                    QStringLiteral(
                        "update TB_CONTA_RECEBER set DOCUMENTO = :DOC, HISTORICO = :HIST, DT_EMISSAO = "
                        ":EMI, DT_VENCTO = :VENC, VLR_CTAREC = :VLR, TIP_CTAREC = :TIP, ID_PORTADOR = "
                        ":PORT, ID_CLIENTE = :CLI, INV_REFERENCIA = :REF, NSU_CARTAO = :NSU, OBSERVACAO = "
                        ":OBS, ID_VENDA = :VENDA, ID_VENDEDOR = :VEND, ID_CONTA = :CONTA, "
                        "ID_CTAPLA_ORIGEM = :PLA, ID_TIPO_CLIENTE = :TIPOCLI where ID_CTAREC = :ID"),
                    &m_t);
            bindCampos(q, conta);
            q.execute();
        } catch (const DbError &e) {
            shared::MostraMensagem(e.message(), MessageKind::Error);
            return false;
        }
        return true;
    }

    // Serves both the insert and the update, so the two statements must name the same 17
    // parameters. A new column has to be added to both of them and here.
    static void bindCampos(Query &q, const TContaReceber &conta)
    {
        q.param(QStringLiteral("ID")).setInteger(conta.idContaReceber);
        q.param(QStringLiteral("DOC")).setString(conta.documento);
        q.param(QStringLiteral("HIST")).setString(conta.historico);
        q.param(QStringLiteral("EMI")).setDate(conta.emissao);
        q.param(QStringLiteral("VENC")).setDate(conta.vencimento);
        q.param(QStringLiteral("VLR")).setCurrency(conta.valor);
        q.param(QStringLiteral("TIP")).setString(conta.tipo);
        q.param(QStringLiteral("PORT")).setInteger(conta.idPortador);
        q.param(QStringLiteral("CLI")).setInteger(conta.idCliente);
        q.param(QStringLiteral("REF")).setString(conta.referencia);
        q.param(QStringLiteral("NSU")).setString(conta.nsuCartao);
        q.param(QStringLiteral("OBS")).setString(conta.observacao);
        InteiroOuNulo(q, QStringLiteral("VENDA"), conta.idVenda);
        InteiroOuNulo(q, QStringLiteral("VEND"), conta.idVendedor);
        InteiroOuNulo(q, QStringLiteral("CONTA"), conta.idConta);
        InteiroOuNulo(q, QStringLiteral("PLA"), conta.idContaPlanoOrigem);
        InteiroOuNulo(q, QStringLiteral("TIPOCLI"), conta.idTipoCliente);
    }

    // Writes the pair of daily postings for a new account: a credit on its chart entry and a debit
    // of the same value on contaCtasReceber, each linked to the receivable. A false result may
    // leave the first posting written, so the caller has to roll back.
    bool lancaMovimentos(TContaReceber &conta)
    {
        // The clock is read once so that both postings carry the same date and hour.
        const TRelogio r = RelogioServidor(m_t);
        // The document as typed is preferred to the one in the record, which salva has already put
        // in upper case.
        const QString doc = m_ctx.documentoDigitado.isEmpty() ? conta.documento : m_ctx.documentoDigitado;
        const int credito =
            shared::InsereMovimentoDiario(m_c, conta.idContaPlano, r.hora, TDateTime::fromDate(r.data),
                                          conta.historico.left(45).trimmed() + QStringLiteral(" doc.") + doc,
                                          QStringLiteral("C"), conta.valor, -1, QString(), &m_t);
        // A key of 0 means that the posting was not written.
        if (credito == 0) {
            shared::MostraMensagem(kNaoGravouMovimento, MessageKind::Information);
            return false;
        }
        if (!shared::VinculaMovimentoContaReceber(m_t, conta.idContaReceber, credito))
            return false;
        const int debito = shared::InsereMovimentoDiario(
            m_c, m_ctx.contaCtasReceber, r.hora, TDateTime::fromDate(r.data),
            QStringLiteral("doc.") + doc + QStringLiteral("-") + m_ctx.nomeCliente, QStringLiteral("D"),
            conta.valor, -1, QString(), &m_t);
        if (debito == 0) {
            shared::MostraMensagem(kNaoGravouMovimento, MessageKind::Information);
            return false;
        }
        if (!shared::VinculaMovimentoContaReceber(m_t, conta.idContaReceber, debito))
            return false;
        // The keys go into the record only once both postings and their links exist.
        conta.idMovimentoC = credito;
        conta.idMovimentoD = debito;
        return true;
    }

    // Keeps at most one status row per receivable. A status above 0 inserts or replaces it; none
    // on an existing account deletes it; none on a new account needs no statement. A database
    // error gives false without a message of its own.
    bool gravaStatus(const TContaReceber &conta, bool novo)
    {
        try {
            if (conta.idStatus > 0) {
                Query q(m_c,
                        QStringLiteral(
                            "update or insert into TB_CTAREC_ADIC (ID_CTAREC, ID_STATUS, DT_STATUS) values "
                            "(:ID, :S, :D) matching (ID_CTAREC)"),
                        &m_t);
                q.param(QStringLiteral("ID")).setInteger(conta.idContaReceber);
                q.param(QStringLiteral("S")).setInteger(conta.idStatus);
                q.param(QStringLiteral("D")).setDate(conta.dataStatus);
                q.execute();
            } else if (!novo) {
                Query q(m_c, QStringLiteral("delete from TB_CTAREC_ADIC where ID_CTAREC = :ID"), &m_t);
                q.param(QStringLiteral("ID")).setInteger(conta.idContaReceber);
                q.execute();
            }
        } catch (const DbError &) {
            return false;
        }
        return true;
    }

    Connection &m_c;
    Transaction &m_t;
    const TContextoReceber &m_ctx;
    const TCreditoCliente &m_credito;
    std::optional<TRespostaLimite> m_respostaPronta; // the limit window's answer, asked before
};

// Every receivable of the sale invoices this one belongs to gets the new customer.
void TrocaClienteNotas(Connection &c, Transaction &t, int idContaReceber, int idCliente)
{
    // The inner select finds the invoices of this receivable and the outer one the receivables on
    // them. If account 10 is on an invoice with 11 and 12, the three get the customer. An account
    // on no invoice matches nothing here and gets its customer from the ordinary update.
    Query q(c,
            QStringLiteral(
                "update TB_CONTA_RECEBER set ID_CLIENTE = :C where ID_CTAREC in (select N2.ID_CTAREC from "
                "TB_NFV_CTAREC N2 where N2.ID_NFVENDA in (select N.ID_NFVENDA from TB_NFV_CTAREC N where "
                "N.ID_CTAREC = :ID))"),
            &t);
    q.param(QStringLiteral("C")).setInteger(idCliente);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.execute();
}

// The boleto's notary date cleared when the status date moved; a failure is told and the save goes on.
void LimpaDataCartorio(Connection &c, Transaction &t, int idContaReceber)
{
    const QString ponto = QStringLiteral("SP_CARTORIO");
    // The savepoint confines a failure to this one statement: rolling back to it keeps what the
    // transaction has already done, such as the customer change on the invoices, and leaves it
    // usable for the rest of the save.
    t.setSavepoint(ponto);
    try {
        Query q(c,
                QStringLiteral("update TB_CTAREC_BOLETO set DT_ENVIO_CARTORIO = null where ID_CTAREC = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idContaReceber);
        q.execute();
        t.releaseSavepoint(ponto);
    } catch (const DbError &) {
        t.rollbackToSavepoint(ponto);
        shared::MostraMensagem(QStringLiteral("Não foi possível fazer alteração da data do status"),
                               MessageKind::Information);
    }
}

// Whether the customer's city takes protests through the notary service; the city's name for the message.
bool CidadeCartorio(Connection &c, int idCliente, QString &cidade)
{
    // One row brings both the city's name and the number of its active entries, a null STATUS
    // counting as active. A customer that is not found gives false and leaves `cidade` as it was.
    Query q(c,
            QStringLiteral(
                "select C.CIDADE, (select count(*) from TB_CIDADE_CARTORIO K where K.ID_CIDADE = C.ID_CIDADE "
                "and coalesce(K.STATUS, 'A') = 'A') from V_CLIENTES C where C.ID_CLIENTE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCliente);
    q.open();
    if (q.eof())
        return false;
    cidade = q.field(0).asString().trimmed();
    return q.field(1).asInteger() > 0;
}

} // namespace

// Reads the account with its status first and its postings second, both in one transaction. The
// left join lets an account without a status row load as well. Nothing is returned when the key
// does not exist.
std::optional<TContaReceber> CarregaConta(Connection &conexao, int idContaReceber)
{
    Transaction t(conexao);
    Query q(conexao,
            QStringLiteral(
                "select R.ID_CTAREC, R.DOCUMENTO, R.HISTORICO, R.DT_EMISSAO, R.DT_VENCTO, R.VLR_CTAREC, "
                "R.TIP_CTAREC, R.ID_PORTADOR, R.ID_CLIENTE, R.INV_REFERENCIA, R.NSU_CARTAO, R.OBSERVACAO, "
                "R.ID_VENDA, R.ID_VENDEDOR, R.ID_CONTA, R.ID_CTAPLA_ORIGEM, R.ID_TIPO_CLIENTE, A.ID_STATUS, "
                "A.DT_STATUS from TB_CONTA_RECEBER R left join TB_CTAREC_ADIC A on A.ID_CTAREC = "
                "R.ID_CTAREC where R.ID_CTAREC = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.open();
    if (q.eof())
        return std::nullopt;
    TContaReceber r;
    r.idContaReceber = q.field(0).asInteger();
    r.documento = q.field(1).asString().trimmed();
    r.historico = q.field(2).asString();
    r.emissao = q.field(3).asDate();
    r.vencimento = q.field(4).asDate();
    r.valor = q.field(5).asCurrency();
    r.tipo = q.field(6).asString().trimmed();
    r.idPortador = q.field(7).asInteger();
    r.idCliente = q.field(8).asInteger();
    r.referencia = q.field(9).asString();
    r.nsuCartao = q.field(10).asString().trimmed();
    r.observacao = q.field(11).asString();
    r.idVenda = q.field(12).asInteger();
    r.idVendedor = q.field(13).asInteger();
    r.idConta = q.field(14).asInteger();
    r.idContaPlanoOrigem = q.field(15).asInteger();
    r.idTipoCliente = q.field(16).asInteger();
    r.idStatus = q.field(17).asInteger();
    r.dataStatus = q.field(18).asDate();
    Query m(conexao,
            QStringLiteral(
                "select M.ID_MOVTO, M.TIP_MOVTO, M.ID_CTAPLA from TB_CTAREC_MOVTO L join TB_MOVDIARIO M on "
                "M.ID_MOVTO = L.ID_MOVTO where L.ID_CTAREC = :ID order by L.ID_MOVTO"),
            &t);
    m.param(QStringLiteral("ID")).setInteger(idContaReceber);
    // The chart entry is taken from the credit posting, since the account row stores only the
    // origin entry. The rows come by ascending key, so with two credits, 7 and 9, the later one,
    // 9, is kept.
    for (m.open(); !m.eof(); m.next()) {
        const QString tipo = m.field(1).asString().trimmed();
        if (tipo == QLatin1String("C")) {
            r.idMovimentoC = m.field(0).asInteger();
            r.idContaPlano = m.field(2).asInteger();
        } else if (tipo == QLatin1String("D")) {
            r.idMovimentoD = m.field(0).asInteger();
        }
    }
    return r;
}

// The 'D' is the prefix that ReferenciaContaReceber writes, so changing it there would make new
// accounts stop counting as manual.
bool ContaReceberManual(const TContaReceber &conta)
{
    const QString ref = conta.referencia.trimmed();
    return ref.isEmpty() || ref.startsWith(QLatin1Char('D'));
}

// Builds 17 characters: 'D', the last four digits of the key and the last twelve of the document,
// both padded with zeros. Key 57 with "NF123" gives "D00570000000NF123". Key 123456 contributes
// only "3456", so the reference does not identify the key by itself.
QString ReferenciaContaReceber(int idContaReceber, const QString &documento)
{
    const QString id = QStringLiteral("%1").arg(idContaReceber, 4, 10, QLatin1Char('0')).right(4);
    const QString doc = (QString(12, QLatin1Char('0')) + documento.trimmed()).right(12);
    return (QStringLiteral("D") + id + doc).left(17);
}

// A value equal to the maximum passes silently; a larger one is announced and replaced by the
// maximum. There is no lower bound here.
Currency LimitaValorConta(Currency valor)
{
    if (valor <= kValorMaximoConta)
        return valor;
    shared::MostraMensagem(kValorInvalido, MessageKind::Information);
    return kValorMaximoConta;
}

TCreditoCliente CarregaLimiteCredito(const TContaReceber &conta, const TContextoReceber &contexto)
{
    TCreditoCliente r;
    if (contexto.multiEmpresaLimite && contexto.limiteExterno)
        r.externo = contexto.limiteExterno(contexto.cpfCnpjCliente);
    // Use in the other companies reduces only the available credit: 500 available here with 120
    // used outside leaves 380. The registered limit stays as read, and verificaCredito uses it
    // just to decide whether a check applies.
    r.disponivel = shared::LimiteDisponivelCliente(conta.idCliente) - r.externo;
    r.limite = shared::LimiteCadastradoCliente(conta.idCliente);
    return r;
}

// Input checks run first and return with the field to focus and nothing written. After them, each
// pass of the loop is one complete attempt in its own transaction. The result carries the document
// as it ended up, the key of the account and the keys of the instalments.
TResultadoGravacao GravaContaReceberDialogo(Connection &conexao, const TContaReceber &contaDialogo,
                                            const TContextoReceber &ctx)
{
    TResultadoGravacao r;
    TContaReceber conta = contaDialogo;
    QString documento = ctx.documentoDigitado.trimmed();
    conta.observacao = conta.observacao.trimmed();
    r.documento = documento;
    if (documento.isEmpty()) {
        shared::MostraMensagem(kCampoDeveSerPreenchido.arg(QStringLiteral("Documento:")),
                               MessageKind::Warning);
        r.foco = TFocoConta::Documento;
        return r;
    }
    // A status counts only when it was chosen in the dialog and has a key. Otherwise it becomes 0,
    // which makes gravaStatus remove the stored row of an existing account.
    const bool comStatus = ctx.statusEscolhido && conta.idStatus > 0;
    if (!comStatus)
        conta.idStatus = 0;
    // Status and date go together: one without the other is refused, and both absent is accepted.
    if (conta.dataStatus.isValid() && !comStatus) {
        shared::MostraMensagem(kCampoDeveSerPreenchido.arg(QStringLiteral("Status")), MessageKind::Warning);
        r.foco = TFocoConta::DataStatus;
        return r;
    }
    if (comStatus && conta.dataStatus.isValid()) {
        if (!DataStatusValida(conexao, conta.dataStatus)) {
            r.foco = TFocoConta::DataStatus;
            return r;
        }
    } else if (comStatus) {
        shared::MostraMensagem(kCampoDeveSerPreenchido.arg(QStringLiteral("Data Status")),
                               MessageKind::Warning);
        r.foco = TFocoConta::Status;
        return r;
    }
    // A loaded document starting with '9' cannot be renamed out of that range. If "9001" was
    // loaded and "123" typed, the document goes back to "9001", is returned that way in the
    // result, and is then refused by the next check.
    if (ctx.carregada && ctx.carregada->documento.startsWith(QLatin1Char('9')) &&
        !documento.startsWith(QLatin1Char('9'))) {
        documento = ctx.carregada->documento;
        r.documento = documento;
    }
    if (documento.startsWith(QLatin1Char('9'))) {
        shared::MostraMensagem(kPrefixoReservado, MessageKind::Warning);
        r.foco = TFocoConta::Documento;
        return r;
    }
    // This lookup runs before the save's transaction is opened, and only for the notary status.
    if (conta.idStatus == kStatusCartorio) {
        QString cidade;
        if (!CidadeCartorio(conexao, conta.idCliente, cidade)) {
            shared::MostraMensagem(QStringLiteral("O município de ") + cidade +
                                       QStringLiteral(" não aceita cobrança via Cartório Expresso") +
                                       QStringLiteral("\r\r\n") +
                                       QStringLiteral("Verifique o município e CEP do cadastro do cliente!"),
                                   MessageKind::Warning);
            return r;
        }
    }
    conta.documento = documento;
    // Saving alters the record (key, bearer, document, postings), so a repeated attempt must start
    // from this untouched copy.
    const TContaReceber digitada = conta;
    // The multi-company limit window's answer, asked with nothing open when the credit check needs it.
    std::optional<TRespostaLimite> respostaPronta;
    // A second pass happens only after the limit question. Once respostaPronta holds an answer,
    // verificaCredito no longer throws the question, and the pass ends in the return below.
    for (;;) {
        conta = digitada;
        r.idsParcelas.clear();
        // A copy, because the instalments replace documentoDigitado and `ctx` must stay as the
        // dialog gave it for another attempt.
        TContextoReceber contexto = ctx;
        contexto.documentoDigitado = documento;
        bool semMensagem = false;
        std::optional<TRespostaLimite> resposta;
        std::optional<Currency> perguntaLimite;
        {
            // The refusals of the credit check, the rows and the postings are told once the transaction
            // has ended.
            shared::TMensagensAoSair mensagens;
            // Must stay declared after `mensagens`: objects are destroyed in reverse order, so the
            // transaction is gone before the held messages appear.
            Transaction t(conexao);
            bool ok = false;
            QString erro;
            try {
                // Compared with the customer at loading, so the other accounts of the invoices are
                // updated only when the customer really changed.
                if (!ctx.novo && conta.idCliente != ctx.idClienteCarregado)
                    TrocaClienteNotas(conexao, t, conta.idContaReceber, conta.idCliente);
                if (!ctx.novo && ctx.carregada && conta.dataStatus != ctx.carregada->dataStatus)
                    LimpaDataCartorio(conexao, t, conta.idContaReceber);
                const TCreditoCliente credito = CarregaLimiteCredito(conta, contexto);
                SalvaContaReceber salva(conexao, t, contexto, credito, respostaPronta);
                ok = salva.salva(conta, ctx.novo);
                // The quantity counts accounts beyond the main one: 3 gives four accounts in all.
                // Each repeats the full value; nothing is divided.
                if (ok && ctx.parcelas.ativo && ctx.parcelas.quantidade > 0) {
                    TContaReceber atual = conta;
                    for (int i = 1; i <= ctx.parcelas.quantidade; ++i) {
                        // The search for the last similar document runs in the same transaction,
                        // so it also sees the instalments inserted a moment ago and not yet
                        // committed.
                        const TProximaParcela p = ProximoDocumentoParcela(
                            atual.documento, atual.vencimento, [&t](const QString &prefixo) {
                                return UltimoDocumentoSemelhante(t, TTabelaConta::Receber, prefixo);
                            });
                        // Starts from an empty record and copies chosen fields, so the key,
                        // postings and status of the previous account are not carried over.
                        TContaReceber nova;
                        nova.valor = atual.valor;
                        nova.emissao = atual.emissao;
                        nova.idCliente = atual.idCliente;
                        nova.idPortador = atual.idPortador;
                        nova.idContaPlano = atual.idContaPlano;
                        nova.tipo = atual.tipo;
                        nova.nsuCartao = atual.nsuCartao;
                        nova.idVenda = atual.idVenda;
                        nova.idConta = atual.idConta;
                        nova.idContaPlanoOrigem = atual.idContaPlanoOrigem;
                        nova.documento = p.documento;
                        nova.vencimento = VencimentoParcela(p.base, ctx.parcelas.dias, ctx.parcelas.mesmoDia,
                                                            ctx.vencimentoDiaUtil);
                        nova.historico = HistoricoParcela(atual.historico);
                        // insere and lancaMovimentos prefer this text to the record's document.
                        // Left unchanged, the reference and the postings of the instalment would
                        // carry the main account's document.
                        contexto.documentoDigitado = nova.documento;
                        // One refused instalment fails the whole save: `ok` is not set back to
                        // true, and the keys collected so far are cleared below.
                        if (!salva.salva(nova, true)) {
                            ok = false;
                            continue;
                        }
                        r.idsParcelas << nova.idContaReceber;
                        // The next instalment continues from this one, both in its document number
                        // and in its due date.
                        atual = nova;
                    }
                }
                // Copied out because `salva` ceases to exist at the end of the try block.
                semMensagem = salva.semMensagem;
                resposta = salva.resposta;
            } catch (const TPerguntaLimite &p) {
                // TPerguntaLimite does not derive from std::exception, so it needs this handler of
                // its own.
                perguntaLimite = p.valor;
            } catch (const std::exception &e) {
                ok = false;
                erro = TextoDoErro(e);
            }
            if (!perguntaLimite) {
                // The result follows what ConcluiGravacao reports, not `ok`, so the keys are
                // returned only for a save that it confirms.
                r.gravado = ConcluiGravacao(t, ok, erro, semMensagem, MessageKind::Warning);
                if (r.gravado)
                    r.idConta = conta.idContaReceber;
                else
                    r.idsParcelas.clear();
                // Runs after the save has been concluded and does not look at r.gravado: the limit
                // chosen in the window is applied even when the account was refused.
                if (resposta && resposta->alterarBaseLocal && ctx.multiEmpresaLimite)
                    AlteraLimiteLocal(conexao, conta.idCliente, resposta->limiteAlterar);
                return r;
            }
            // Also undoes the customer change on the invoices and the cleared notary date, which
            // the next pass makes again.
            t.rollback();
        }
        respostaPronta = ctx.dialogoLimite(*perguntaLimite);
    }
}

} // namespace tavil::backoffice::contas
