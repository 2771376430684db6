/*
 * Writes receivables and settles them inside the caller's transaction. A settlement reads the
 * title, locks it, refuses it when already received, inserts the settlement row and posts the
 * principal, discount, addition and interest to the daily movement; a partial receipt ("P") then
 * opens a new receivable, the complement, for what is still owed. Failures come back as return
 * codes, with the detail in the shared last-error text. The complement's due date may need an
 * answer from the user, so it can be collected on the same thread before the write transaction
 * opens, and should be forgotten afterwards.
 */
#include "shared/routines/finance/receivables.h"

#include <mutex>
#include <optional>

#include <QHash>

#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Guards `g_pergunta`, which one thread may install while another is settling.
std::mutex g_mutexPergunta;
// Empty until one is installed; an overdue complement then falls due today.
PerguntaVencimentoComplemento g_pergunta;
// The complements' due dates answered before this thread's write transaction opened, by receivable.
thread_local QHash<int, QDate> t_vencimentosRespondidos;

// The columns of a title that its settlement uses and that its complement inherits.
struct ContaReceber
{
    int id = 0;
    QString referencia;
    QString documento;
    QString historico;
    QString tipo;
    Currency valor;
    QDate emissao;
    QDate vencimento;
    int portador = 0;
    int contaPlanoOrigem = 0;
    int cliente = 0;
    int vendedor = 0;
};

// An unknown id gives no value, which the settlement answers with kBaixaTituloFalhou.
std::optional<ContaReceber> leContaReceber(Transaction &t, int id)
{
    Query q(
        t.connection(),
        QStringLiteral("select ID_CTAREC, INV_REFERENCIA, DOCUMENTO, HISTORICO, TIP_CTAREC, VLR_CTAREC, "
                       "DT_EMISSAO, DT_VENCTO, ID_PORTADOR, ID_CTAPLA_ORIGEM, ID_CLIENTE, ID_VENDEDOR from "
                       "TB_CONTA_RECEBER where ID_CTAREC = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return std::nullopt;
    ContaReceber c;
    c.id = id;
    c.referencia = q.field(QStringLiteral("INV_REFERENCIA")).asString();
    c.documento = q.field(QStringLiteral("DOCUMENTO")).asString();
    c.historico = q.field(QStringLiteral("HISTORICO")).asString();
    c.tipo = q.field(QStringLiteral("TIP_CTAREC")).asString();
    c.valor = q.field(QStringLiteral("VLR_CTAREC")).asCurrency();
    c.emissao = q.field(QStringLiteral("DT_EMISSAO")).asDate();
    c.vencimento = q.field(QStringLiteral("DT_VENCTO")).asDate();
    c.portador = int(q.field(QStringLiteral("ID_PORTADOR")).asInteger());
    c.contaPlanoOrigem = int(q.field(QStringLiteral("ID_CTAPLA_ORIGEM")).asInteger());
    c.cliente = int(q.field(QStringLiteral("ID_CLIENTE")).asInteger());
    c.vendedor = int(q.field(QStringLiteral("ID_VENDEDOR")).asInteger());
    return c;
}

// The statement must name its parameter :ID. No row gives 0, which the callers read as "no note"
// or "no coupon".
int inteiroDaConsulta(Transaction &t, const QString &sql, int id)
{
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() ? 0 : int(q.field(0).asInteger());
}

bool existeBaixa(Transaction &t, int idContaReceber)
{
    return inteiroDaConsulta(t, QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = :ID"),
                             idContaReceber) > 0;
}

// An empty text leaves the parameter unset, so no empty string is written to the column.
void setTextoOuNulo(Query &q, const QString &nome, const QString &texto)
{
    if (!texto.isEmpty())
        q.param(nome).setString(texto);
}

// Zero and negative ids mean "none" and leave the parameter unset, so a 0 never lands in the
// column as if it were a key.
void setInteiroPositivo(Query &q, const QString &nome, int valor)
{
    if (valor > 0)
        q.param(nome).setInteger(valor);
}

// The postings of one settlement: server date and time, the history cut to 60 characters.
class Lancamentos
{
public:
    // The hour is read once here, so every posting of the settlement carries the same one.
    explicit Lancamentos(Transaction &t) : m_t(t), m_hora(financeiro::HoraServidor(t.connection())) {}
    // Answers the id of the daily movement; the callers take 0 as "not written" and give up the
    // settlement. `dataReal` is a dd/MM/yyyy text and may stay empty.
    int lanca(int idContaPlano, const QString &tipo, Currency valor, const QString &historico,
              const QString &dataReal = QString())
    {
        return LancaMovimentoDiario(m_t.connection(), idContaPlano, TDateTime(), m_hora, historico, tipo,
                                    valor, -1, dataReal, QString(), QString(), &m_t);
    }

private:
    Transaction &m_t;
    QString m_hora;
};

// Inserts one link row; the statement must use :A and :B, and the arguments follow that order
// (movement then settlement, coupon then receivable). A DbError is left to the caller, which knows
// which table to name.
void vincula(Transaction &t, const QString &sql, int primeiro, int segundo)
{
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("A")).setInteger(primeiro);
    q.param(QStringLiteral("B")).setInteger(segundo);
    q.execute();
}

// Runs in the caller's transaction, so references written earlier in it are found too.
bool existeReferencia(Transaction &t, const QString &referencia)
{
    Query q(t.connection(),
            QStringLiteral("select first 1 ID_CTAREC from TB_CONTA_RECEBER where INV_REFERENCIA = :REF"), &t);
    q.param(QStringLiteral("REF")).setString(referencia);
    q.open();
    return !q.eof();
}

// "<base>A", or the first of "B", "C", ... that no receivable carries yet.
QString referenciaLivre(Transaction &t, const QString &base)
{
    QChar letra = QLatin1Char('A');
    while (existeReferencia(t, base + letra) && letra < QLatin1Char('Z'))
        letra = QChar(letra.unicode() + 1);
    return base + letra;
}

// The length tells how the reference is built. 18 and 16 characters advance the last one ("...A"
// to "...B"), and 17 gets a free letter appended. 15 characters are widened to 17:
// "ABCDE123456789A" gives "ABCDE00123456789B". An empty reference is made from the id, 57 giving
// "0000000000000057A", whose own complement then falls in the 17 case. With another length the
// complement has no reference.
QString referenciaDoComplemento(Transaction &t, const ContaReceber &conta)
{
    const QString r = conta.referencia.trimmed();
    switch (r.size()) {
    case 18:
        return r.left(17) + QChar(r.at(17).unicode() + 1);
    case 17:
        return referenciaLivre(t, r);
    case 16:
        return r.left(15) + QChar(r.at(15).unicode() + 1);
    case 15:
        return r.left(5) + QStringLiteral("00") + r.mid(5, 9) + QLatin1Char('B');
    case 0:
        return referenciaLivre(t, QString::number(conta.id).rightJustified(16, QLatin1Char('0')));
    default:
        return QString();
    }
}

// The chart entry of the receivable's last credit movement that exists in the chart; `padrao` when none.
int contaCreditoContaReceber(Transaction &t, int idContaReceber, int padrao)
{
    Query q(t.connection(),
            QStringLiteral("select MDI.ID_CTAPLA from TB_CTAREC_MOVTO CRM "
                           "join TB_MOVDIARIO MDI on MDI.ID_MOVTO = CRM.ID_MOVTO "
                           "join TB_PLANO_CONTAS PLC on PLC.ID_CTAPLA = MDI.ID_CTAPLA "
                           "where CRM.ID_CTAREC = :ID and MDI.TIP_MOVTO = 'C' order by CRM.ID_MOVTO"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    int conta = padrao;
    // Rows come in movement order, so the value left after the loop is that of the highest
    // movement id.
    for (q.open(); !q.eof(); q.next())
        conta = int(q.field(0).asInteger());
    return conta;
}

QDate perguntaVencimento(const QDate &hoje)
{
    PerguntaVencimentoComplemento pergunta;
    {
        // Only the copy is made under the lock. The question may wait long for a user, and holding
        // the mutex meanwhile would block other threads, or deadlock if the question installed
        // another one.
        std::lock_guard<std::mutex> trava(g_mutexPergunta);
        pergunta = g_pergunta;
    }
    QDate escolhida = hoje;
    // The answer counts only when it was confirmed, is a valid date and is not in the past;
    // otherwise the complement falls due today.
    if (pergunta && pergunta(hoje, escolhida) && escolhida.isValid() && escolhida >= hoje)
        return escolhida;
    return hoje;
}

// A title not yet overdue passes its own due date on to the complement. An overdue one takes the
// date answered beforehand, and the question is asked here, inside the transaction, only when
// there is no such answer.
QDate vencimentoDoComplemento(int idContaReceber, const QDate &vencimento, const QDate &hoje)
{
    if (vencimento >= hoje)
        return vencimento;
    const auto respondido = t_vencimentosRespondidos.constFind(idContaReceber);
    // The answer may have been given on an earlier day; a date that has passed since then becomes
    // today.
    if (respondido != t_vencimentosRespondidos.constEnd())
        return respondido.value() >= hoje ? respondido.value() : hoje;
    return perguntaVencimento(hoje);
}

const QString kMovimentoNaoGravado = QStringLiteral("O sistema não gravou o lançamento no movimento diário.");

// The figures of one settlement, filled step by step by LancaBaixaContaReceber and handed to
// lancaComplemento.
struct Baixa
{
    int id = 0;
    Currency recebido;
    Currency juros;
    Currency desconto;
    Currency acrescimo;
    // The part of the receipt that pays the title itself: received plus discount, less addition
    // and interest. Zero or less when the money does not go beyond addition and interest.
    Currency base;
    // What is credited to the receivables account: `base`, or the whole amount received when
    // `base` is not positive.
    Currency principal;
    QString numeroPagamento;
    // At most one of `nota` and `cupom` is filled, according to the title's type; 0 means that
    // there is no document to tie the complement to.
    int nota = 0;
    int cupom = 0;
};

// A posting of the complement that must be written; false after the message.
bool lancaObrigatorio(int movimento)
{
    if (movimento != 0)
        return true;
    MostraMensagem(kMovimentoNaoGravado, MessageKind::Information);
    DefineUltimoErroFinanceiro(kMovimentoNaoGravado);
    return false;
}

// Takes the unpaid part back from the origin account, creates the complement, ties it to the note
// or coupon of the title and posts it. On false the caller gives up the whole settlement. True
// with `idCriado` untouched means that nothing was left to collect.
bool lancaComplemento(Transaction &t, Lancamentos &lancamentos, const ContaReceber &conta, const Baixa &baixa,
                      int *idCriado)
{
    Connection &conexao = t.connection();
    const QString referencia = referenciaDoComplemento(t, conta);
    const bool comJuros =
        LeParametro(conexao, QStringLiteral("RECEBER_COM_JUROS")).trimmed() == QLatin1String("S");
    // Example without the recalculation: a title of 100.00 with 5.00 of interest and 60.00
    // received owes 105.00, so the complement is 45.00. Of the 60.00, 55.00 was principal, and the
    // amount taken back is 100.00 - 55.00 = 45.00 too.
    const Currency devido =
        comJuros && baixa.juros > Currency()
            ? ValorComJuros(t, conta.cliente, conta.vencimento, conta.valor)
            : conta.valor - baixa.desconto.abs() + baixa.acrescimo.abs() + baixa.juros.abs();
    // What is still owed: the amount due (less the discount granted, plus the addition and the interest)
    // less what was received, whether or not interest is computed on receipts. It equals the part
    // taken back from the origin, so the complement's two postings match.
    const Currency complemento = devido - baixa.recebido;
    // When the receipt does not exceed the interest, no interest was posted, so it is added here.
    // For a title of 100.00 with 5.00 of interest and 3.00 received, the principal is 3.00 and the
    // amount taken back 102.00, the same as 105.00 - 3.00.
    const Currency estorno =
        (baixa.base <= Currency() ? conta.valor + baixa.juros.abs() : conta.valor) - baixa.principal;
    const int contaReceber = financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CTAS_RECEBER"));
    // The account credited when the title was posted is preferred; the title's own origin column
    // serves when it has no such movement.
    const int contaOrigem = contaCreditoContaReceber(t, conta.id, conta.contaPlanoOrigem);

    if (estorno > Currency()) {
        // The pair belongs to the settlement: its reversal counter-posts it with the settlement's other rows.
        // Its history names the document once (a history repeating it reads as a different document).
        const QString historico = kHistoricoEstornoParcial + conta.documento;
        // Debits the origin and credits receivables, which closes the old title: in the example of
        // 100.00, the principal of 55.00 and this 45.00 credit it in full. The history must keep
        // starting with kHistoricoEstornoParcial, because MovimentoLigadoAsBaixas leaves these
        // rows out by that prefix.
        for (const auto &[idConta, tipo] :
             {std::pair{contaOrigem, QStringLiteral("D")}, std::pair{contaReceber, QStringLiteral("C")}}) {
            const int movimento = lancamentos.lanca(idConta, tipo, estorno, historico);
            if (movimento == 0)
                return false;
            vincula(t,
                    QStringLiteral("insert into TB_CTAREC_BAIXA_MOVTO (ID_MOVTO, ID_BAIXA) values (:A, :B)"),
                    movimento, baixa.id);
        }
    }
    // A receipt marked partial that covers everything due ends here, without a complement.
    if (complemento <= Currency())
        return true;

    const QDate vencimento =
        vencimentoDoComplemento(conta.id, conta.vencimento, financeiro::DataServidor(conexao));
    // Id 0 makes GravaContaReceber draw a new key. The note id is passed as 0 because the link is
    // inserted below, with its own message. The complement keeps the customer, document, type and
    // issue date of the title; only the reference, due date, amount and history change.
    const int idComplemento = GravaContaReceber(
        t, 0, conta.cliente, conta.portador, conta.contaPlanoOrigem, conta.vendedor, conta.documento,
        (conta.historico.trimmed() + QStringLiteral(" (Complemento)")).left(100), conta.tipo, referencia,
        conta.emissao, vencimento, complemento, 0, QString(), QString());
    // GravaContaReceber has already kept the error text.
    if (idComplemento <= 0)
        return false;
    if (idCriado)
        *idCriado = idComplemento;

    // The settlement row was inserted with VLR_RENEG 0, as the complement's amount was not known
    // then.
    Query reneg(conexao, QStringLiteral("update TB_CTAREC_BAIXA set VLR_RENEG = :VLR where ID_BAIXA = :ID"),
                &t);
    reneg.param(QStringLiteral("VLR")).setCurrency(complemento);
    reneg.param(QStringLiteral("ID")).setInteger(baixa.id);
    reneg.execute();

    // Caught here and not in the caller, whose handler would name the settlement table as the one
    // that failed.
    try {
        if (baixa.nota > 0) {
            Query q(
                conexao,
                QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (:NF, "
                               ":ID, :NUMPAG)"),
                &t);
            q.param(QStringLiteral("NF")).setInteger(baixa.nota);
            q.param(QStringLiteral("ID")).setInteger(idComplemento);
            setTextoOuNulo(q, QStringLiteral("NUMPAG"), baixa.numeroPagamento);
            q.execute();
        }
    } catch (const DbError &erro) {
        DefineUltimoErroFinanceiro(erro.message());
        MostraMensagem(QStringLiteral("Erro na gravação da tabela TB_NFV_CTAREC 1."),
                       MessageKind::Information);
        return false;
    }
    try {
        if (baixa.cupom > 0)
            vincula(t, QStringLiteral("insert into TB_CUPOM_CTAREC (ID_CUPOM, ID_CTAREC) values (:A, :B)"),
                    baixa.cupom, idComplemento);
    } catch (const DbError &erro) {
        DefineUltimoErroFinanceiro(erro.message());
        MostraMensagem(QStringLiteral("Erro na gravação da tabela TB_CUPOM_CTAREC."),
                       MessageKind::Information);
        return false;
    }

    // Opens the complement in the receivables account, which the pair above had cleared of the old
    // title.
    const int movimento = lancamentos.lanca(contaReceber, QStringLiteral("D"), complemento,
                                            QStringLiteral("doc.") + conta.documento);
    // The order matters: the link needs the id of a movement that was written, so the check for 0
    // comes first.
    if (!lancaObrigatorio(movimento) || !VinculaMovimentoContaReceber(t, idComplemento, movimento))
        return false;
    // Gives the origin account back what the pair above debited, now on behalf of the complement.
    // As a credit linked to the new receivable, it is also the movement contaCreditoContaReceber
    // finds if the complement is itself received in part.
    if (estorno > Currency()) {
        const int contra = lancamentos.lanca(contaOrigem, QStringLiteral("C"), estorno,
                                             QStringLiteral("Complemento doc. ") + conta.documento);
        if (!lancaObrigatorio(contra) || !VinculaMovimentoContaReceber(t, idComplemento, contra))
            return false;
    }
    return true;
}

} // namespace

// The id is the key of the payment-form row, not the code compared below. No form, an unknown one
// or one without a case here gives an empty prefix.
QString PrefixoHistoricoFormaPagamento(Transaction &t, int idFormaPagamento)
{
    if (idFormaPagamento <= 0)
        return QString();
    Query q(t.connection(),
            QStringLiteral("select ID_NFCE, DESCRICAO from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(idFormaPagamento);
    q.open();
    if (q.eof())
        return QString();
    const QString codigo = q.field(0).asString().trimmed();
    // Instant payment is recognised by the exact description, and before the codes; changing that
    // text in the table would drop the prefix.
    if (q.field(1).asString().trimmed() == QStringLiteral("Pagamento Instantâneo (PIX)"))
        return QStringLiteral("Pix - ");
    if (codigo == QLatin1String("03"))
        return QStringLiteral("Cartão Créd. - ");
    if (codigo == QLatin1String("04"))
        return QStringLiteral("Cartão Déb. - ");
    return QString();
}

// Inserts a receivable and answers its id, or 0 with the error text kept and no message shown. It
// never updates: a positive `idContaReceber` is the key for the new row, and zero or less draws
// one from the generator.
int GravaContaReceber(Transaction &transacao, int idContaReceber, int idCliente, int idPortador,
                      int idContaPlanoOrigem, int idVendedor, const QString &documento,
                      const QString &historico, const QString &tipo, const QString &referencia,
                      const QDate &emissao, const QDate &vencimento, Currency valor, int idNFVenda,
                      const QString &nsuCartao, const QString &numeroPagamento, int idConta,
                      const QString &observacao, int idTipoCliente, int idVenda)
{
    Connection &conexao = transacao.connection();
    // Declared before the first write; only the path that reaches `confirma` keeps the unit, and
    // the failure returns leave without it.
    TransacaoFinanceira unidade(conexao, &transacao, QStringLiteral("SP_GRAVA_CTAREC"));
    int id = idContaReceber;
    try {
        if (id <= 0)
            id = GeraNovoCodigo(transacao, QStringLiteral("GEN_TB_CTAREC_ID"), 1);
        Query q(
            conexao,
            QStringLiteral(
                "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                "VLR_CTAREC, TIP_CTAREC, ID_PORTADOR, ID_CLIENTE, INV_REFERENCIA, NSU_CARTAO, ID_VENDEDOR, "
                "ID_CTAPLA_ORIGEM, ID_CONTA, OBSERVACAO, ID_TIPO_CLIENTE, ID_VENDA) values (:ID_CTAREC, "
                ":DOCUMENTO, :HISTORICO, :DT_EMISSAO, :DT_VENCTO, :VLR_CTAREC, :TIP_CTAREC, :ID_PORTADOR, "
                ":ID_CLIENTE, :INV_REFERENCIA, :NSU_CARTAO, :ID_VENDEDOR, :ID_CTAPLA_ORIGEM, :ID_CONTA, "
                ":OBSERVACAO, :ID_TIPO_CLIENTE, :ID_VENDA)"),
            &transacao);
        q.param(QStringLiteral("ID_CTAREC")).setInteger(id);
        // Texts are cut before binding: 25 characters for the document, 100 for the history and 18
        // for the reference, which is just the longest one that referenciaDoComplemento builds.
        setTextoOuNulo(q, QStringLiteral("DOCUMENTO"), documento.left(25));
        setTextoOuNulo(q, QStringLiteral("HISTORICO"), historico.left(100));
        q.param(QStringLiteral("DT_EMISSAO")).setDate(emissao);
        q.param(QStringLiteral("DT_VENCTO")).setDate(vencimento);
        q.param(QStringLiteral("VLR_CTAREC")).setCurrency(valor);
        setTextoOuNulo(q, QStringLiteral("TIP_CTAREC"), tipo);
        q.param(QStringLiteral("ID_PORTADOR")).setInteger(idPortador);
        q.param(QStringLiteral("ID_CLIENTE")).setInteger(idCliente);
        setTextoOuNulo(q, QStringLiteral("INV_REFERENCIA"), referencia.left(18));
        setTextoOuNulo(q, QStringLiteral("NSU_CARTAO"), nsuCartao);
        // Carrier, customer and seller are written even when 0, unlike the optional ids below,
        // which stay unset.
        q.param(QStringLiteral("ID_VENDEDOR")).setInteger(idVendedor);
        setInteiroPositivo(q, QStringLiteral("ID_CTAPLA_ORIGEM"), idContaPlanoOrigem);
        setInteiroPositivo(q, QStringLiteral("ID_CONTA"), idConta);
        setTextoOuNulo(q, QStringLiteral("OBSERVACAO"), observacao);
        setInteiroPositivo(q, QStringLiteral("ID_TIPO_CLIENTE"), idTipoCliente);
        setInteiroPositivo(q, QStringLiteral("ID_VENDA"), idVenda);
        ExecSQLComRetentativa(q, 1000, 30);
    } catch (const DbError &erro) {
        DefineUltimoErroFinanceiro(erro.message());
        return 0;
    }
    // The link carries the receivable's id, so it can only follow the insert above. Its failure
    // answers 0 and leaves the unit unconfirmed, so the receivable does not count as written
    // either.
    if (idNFVenda > 0) {
        try {
            Query q(
                conexao,
                QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (:NF, "
                               ":ID, :NUMPAG)"),
                &transacao);
            q.param(QStringLiteral("NF")).setInteger(idNFVenda);
            q.param(QStringLiteral("ID")).setInteger(id);
            setTextoOuNulo(q, QStringLiteral("NUMPAG"), numeroPagamento);
            ExecSQLComRetentativa(q, 1000, 30);
        } catch (const DbError &erro) {
            DefineUltimoErroFinanceiro(QStringLiteral("Erro na gravação da tabela TB_NFV_CTAREC.") +
                                       erro.message());
            return 0;
        }
    }
    unidade.confirma();
    return id;
}

// Answers kBaixaTituloFeita, kBaixaTituloJaExistente or kBaixaTituloFalhou. The receipt type "P"
// asks for a complement; with another type nothing is opened for an amount received short.
int LancaBaixaContaReceber(Transaction &transacao, int idContaReceber, const QDate &data, const QString &hora,
                           Currency recebido, Currency juros, Currency desconto, Currency acrescimo,
                           int idContaPlano, Currency taxaCartao, const QString &tipoRecebimento,
                           const QString &numeroPagamento, int idFormaPagamento, int idConta,
                           int *idComplemento, int *idBaixa)
{
    // Cleared first, so that the caller does not read the text of an earlier failure as this
    // one's. A title that is not found therefore fails with an empty text.
    DefineUltimoErroFinanceiro(QString());
    int complementoCriado = 0;
    Connection &conexao = transacao.connection();
    TransacaoFinanceira unidade(conexao, &transacao, QStringLiteral("SP_BAIXA_CTAREC"));

    const std::optional<ContaReceber> conta = leContaReceber(transacao, idContaReceber);
    if (!conta)
        return kBaixaTituloFalhou;
    const auto jaRecebida = [&transacao, idContaReceber] { return existeBaixa(transacao, idContaReceber); };
    // The check is handed to the lock routine and repeated after it, so a title settled in the
    // meantime is refused instead of being received twice.
    if (financeiro::TravaTitulo(transacao, QStringLiteral("TB_CONTA_RECEBER"), QStringLiteral("ID_CTAREC"),
                                idContaReceber, jaRecebida) ||
        jaRecebida()) {
        DefineUltimoErroFinanceiro(QStringLiteral("Conta já recebida."));
        return kBaixaTituloJaExistente;
    }

    Baixa baixa;
    baixa.recebido = recebido;
    baixa.juros = juros;
    baixa.desconto = desconto;
    baixa.acrescimo = acrescimo;
    baixa.numeroPagamento = numeroPagamento;
    const QString tabelaDaBaixa = QStringLiteral("Inserir TB_CTAREC_BAIXA - ");
    // The prefix the handler below puts before the database text. It changes around the link
    // insert and is set back right after, so it must follow any reordering of the steps.
    QString tabelaEmErro = tabelaDaBaixa;
    Lancamentos lancamentos(transacao);
    try {
        // Looked up now so that a complement can be tied to the same coupon (type "C") or note as
        // its title.
        if (conta->tipo == QLatin1String("C"))
            baixa.cupom = inteiroDaConsulta(
                transacao,
                QStringLiteral("select first 1 ID_CUPOM from TB_CUPOM_CTAREC where ID_CTAREC = :ID"),
                conta->id);
        else
            baixa.nota = inteiroDaConsulta(
                transacao,
                QStringLiteral("select first 1 ID_NFVENDA from TB_NFV_CTAREC where ID_CTAREC = :ID"),
                conta->id);

        baixa.id = GeraNovoCodigo(transacao, QStringLiteral("GEN_TB_CTAREC_BAIXA_ID"), 1);
        Query q(
            conexao,
            QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, VLR_JURO, "
                           "VLR_ACRESC, VLR_DESC, ID_CTAREC, TIP_RECBTO, VLR_RENEG, ID_CTAPLA, "
                           "VLR_TAXA_CARTAO, ID_FMANFCE, ID_CONTA) values (:ID_BAIXA, :DT_BAIXA, :HR_BAIXA, "
                           ":VLR_RECEB, :VLR_JURO, :VLR_ACRESC, :VLR_DESC, :ID_CTAREC, :TIP_RECBTO, 0, "
                           ":ID_CTAPLA, :VLR_TAXA_CARTAO, :ID_FMANFCE, :ID_CONTA)"),
            &transacao);
        q.param(QStringLiteral("ID_BAIXA")).setInteger(baixa.id);
        q.param(QStringLiteral("DT_BAIXA")).setDate(data);
        // Without a time the parameter stays unset; midnight is not assumed.
        if (!hora.trimmed().isEmpty())
            q.param(QStringLiteral("HR_BAIXA")).setTime(platform::StrToTime(hora.trimmed()).time());
        q.param(QStringLiteral("VLR_RECEB")).setCurrency(recebido);
        q.param(QStringLiteral("VLR_JURO")).setCurrency(juros);
        q.param(QStringLiteral("VLR_ACRESC")).setCurrency(acrescimo);
        q.param(QStringLiteral("VLR_DESC")).setCurrency(desconto);
        q.param(QStringLiteral("ID_CTAREC")).setInteger(conta->id);
        setTextoOuNulo(q, QStringLiteral("TIP_RECBTO"), tipoRecebimento);
        if (idContaPlano != 0)
            q.param(QStringLiteral("ID_CTAPLA")).setInteger(idContaPlano);
        if (!taxaCartao.isZero())
            q.param(QStringLiteral("VLR_TAXA_CARTAO")).setCurrency(taxaCartao);
        setInteiroPositivo(q, QStringLiteral("ID_FMANFCE"), idFormaPagamento);
        setInteiroPositivo(q, QStringLiteral("ID_CONTA"), idConta);
        ExecSQLComRetentativa(q, 100, 100);

        QString historico = QStringLiteral("Receb doc.") + conta->documento;
        // The date is named only when the receipt is not of the server's day, since the movement
        // itself is dated that day.
        if (data != financeiro::DataServidor(conexao))
            historico += QStringLiteral(" data:") + data.toString(QStringLiteral("dd/MM/yyyy"));
        historico += QLatin1Char('-') + conta->historico;
        // The history reads like "Pix - Receb doc.1234-01 data:05/03/2024-Venda". Postings cut it
        // to 60 characters, so the form and document go first and the title's own history is what
        // gets lost.
        historico = PrefixoHistoricoFormaPagamento(transacao, idFormaPagamento) + historico;

        // Receiving 105.00 with 5.00 of interest gives 100.00; receiving 90.00 with a discount of
        // 10.00 gives 100.00 as well. Either way the title of 100.00 is fully paid.
        baixa.base = desconto.abs() + recebido - acrescimo.abs() - juros.abs();
        // With 3.00 received against 5.00 of interest the base is -2.00, so the 3.00 is credited
        // whole and no interest is posted below.
        baixa.principal = baixa.base <= Currency() ? recebido : baixa.base;
        // The only posting of the settlement that carries the receipt date as its real date.
        const int movimento = lancamentos.lanca(
            financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CTAS_RECEBER")), QStringLiteral("C"),
            baixa.principal, historico, data.toString(QStringLiteral("dd/MM/yyyy")));
        if (movimento == 0)
            return kBaixaTituloFalhou;
        tabelaEmErro = QStringLiteral("Inserir TB_CTAREC_BAIXA_MOVTO - ");
        vincula(transacao,
                QStringLiteral("insert into TB_CTAREC_BAIXA_MOVTO (ID_MOVTO, ID_BAIXA) values (:A, :B)"),
                movimento, baixa.id);
        tabelaEmErro = tabelaDaBaixa;

        // The principal credited above includes the discount, so the discount is debited to its
        // own account to leave only the money received.
        if (!desconto.isZero() &&
            lancamentos.lanca(financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_DESC_CONC")),
                              QStringLiteral("D"), desconto, historico) == 0)
            return kBaixaTituloFalhou;
        if (!acrescimo.isZero()) {
            int contaAcrescimo =
                financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_ACRESC_RECEBIDOS"));
            // Without an account of its own, the addition goes to the interest account.
            if (contaAcrescimo < 1)
                contaAcrescimo = financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_JUROS_REC"));
            if (lancamentos.lanca(contaAcrescimo, QStringLiteral("C"), acrescimo, historico) == 0)
                return kBaixaTituloFalhou;
        }
        // When the base is not positive, the whole receipt is already in the principal, and
        // posting the interest too would count the money twice.
        if (!juros.isZero() && baixa.base > Currency() &&
            lancamentos.lanca(financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_JUROS_REC")),
                              QStringLiteral("C"), juros, historico) == 0)
            return kBaixaTituloFalhou;

        // Comes last because it needs the settlement's id, base and principal. The id of the
        // complement goes to a local, as it is set before the complement's remaining steps have
        // succeeded.
        if (tipoRecebimento == QLatin1String("P") &&
            !lancaComplemento(transacao, lancamentos, *conta, baixa, &complementoCriado))
            return kBaixaTituloFalhou;
    } catch (const DbError &erro) {
        DefineUltimoErroFinanceiro(tabelaEmErro + erro.message());
        return kBaixaTituloFalhou;
    }
    unidade.confirma();
    // The output arguments are written only after the confirmation, so on failure the caller's
    // variables keep their values.
    if (idComplemento)
        *idComplemento = complementoCriado;
    if (idBaixa)
        *idBaixa = baixa.id;
    return kBaixaTituloFeita;
}

// Uses the connection of the transaction, where ValorAtualizadoComJuros would otherwise take the
// main one.
Currency ValorComJuros(Transaction &transacao, int idCliente, const QDate &vencimento, Currency valor)
{
    return ValorAtualizadoComJuros(idCliente, TDateTime::fromDate(vencimento), valor, &transacao.connection())
        .rounded(2, platform::RoundingMode::HalfAwayFromZero);
}

// Replaces the question in force for the whole process. An empty function removes it, and overdue
// complements then fall due today.
void InstalaPerguntaVencimentoComplemento(PerguntaVencimentoComplemento pergunta)
{
    std::lock_guard<std::mutex> trava(g_mutexPergunta);
    g_pergunta = std::move(pergunta);
}

// Must run on the thread that will settle, since the answers are kept per thread, and before its
// transaction opens, so that no lock is held while the user thinks. Nothing is asked for a title
// not yet overdue or already answered. A refused question is kept as today, so it does not come up
// again.
void AntecipaVencimentoComplemento(int idContaReceber, const QDate &vencimento, const QDate &hoje)
{
    if (vencimento.isValid() && vencimento < hoje && !t_vencimentosRespondidos.contains(idContaReceber))
        t_vencimentosRespondidos.insert(idContaReceber, perguntaVencimento(hoje));
}

// Answers stay until this call; without it, a later settlement of the same receivable on this
// thread would silently reuse the old date.
void EsqueceVencimentosComplemento()
{
    t_vencimentosRespondidos.clear();
}

// Nets the movements linked to the title's settlements on one chart entry, debits positive and
// credits negative: a debit of 100.00 and a credit of 30.00 give 70.00, or 100.00 with
// `soDebitos`. Settlements of type "C" and the pairs posted for partial receipts stay out.
Currency MovimentoLigadoAsBaixas(Transaction &transacao, int idContaReceber, int idContaPlano, bool soDebitos)
{
    if (idContaPlano == 0)
        return Currency();
    // The `coalesce` around the type and the history matters: comparing a null would be neither
    // true nor false in SQL, and the row would drop out of the sum.
    Query q(
        transacao.connection(),
        QStringLiteral(
            "select coalesce(sum(iif(M.TIP_MOVTO = 'D', M.VLR_MOVTO, -M.VLR_MOVTO)), 0) from "
            "TB_CTAREC_BAIXA B join TB_CTAREC_BAIXA_MOVTO L on L.ID_BAIXA = B.ID_BAIXA join "
            "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where B.ID_CTAREC = :ID and "
            "coalesce(B.TIP_RECBTO, '') <> 'C' and M.ID_CTAPLA = :PLANO and coalesce(M.HISTORICO, '') not "
            "starting with :PARCIAL and (:SO_DEBITOS = 0 or M.TIP_MOVTO = 'D')"),
        &transacao);
    q.param(QStringLiteral("SO_DEBITOS")).setInteger(soDebitos ? 1 : 0);
    q.param(QStringLiteral("ID")).setInteger(idContaReceber);
    q.param(QStringLiteral("PLANO")).setInteger(idContaPlano);
    // The same constant that lancaComplemento puts at the start of its histories; the two must
    // change together.
    q.param(QStringLiteral("PARCIAL")).setString(kHistoricoEstornoParcial);
    q.open();
    return q.eof() ? Currency() : q.field(0).asCurrency();
}

} // namespace tavil::shared
