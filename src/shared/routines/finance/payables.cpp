/*
 * Settles, reverses, records and deletes supplier payables together with their postings in the
 * daily movement. BaixaContaPagar is the centre: it writes the settlement, posts through Lancador
 * and, for a partial payment, opens a complement payable linked by ID_CTAPAG_ORIGEM. The reversals
 * follow that link: EstornaPagamentosContaPagar undoes payments, EstornaFinanceiroNFCompra turns
 * them into supplier credit, and both close payables with a "C" settlement that goes back through
 * BaixaContaPagar. Multi-step operations run inside a TransacaoFinanceira and call confirma last,
 * so a failing return leaves the unit unconfirmed.
 */
#include "shared/routines/finance/payables.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/credito_fornecedor_gasto.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/desfaz_pagamento.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/postings.h"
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

// The columns of one TB_CONTA_PAGAR row that settling, complementing and reversing need, read by
// leContaPagar and then passed around as a snapshot: later writes to the row do not show in it.
struct ContaPagar
{
    int id = 0;
    QString documento;
    QString historico;
    QDate emissao;
    Currency valor;
    QString tipo;
    // The three references are variants because the columns may be null. An invalid variant means
    // null, which bindVariante later leaves unbound, so a missing supplier is not copied to the
    // complement as id 0.
    QVariant portador;
    QVariant fornecedor;
    QVariant contaPlanoOrigem;
};

// Keeps null apart from 0: a null column gives an invalid QVariant, any other value an integer
// variant. bindVariante is the counterpart on the writing side and relies on this difference.
QVariant valorOuNulo(const Query &q, const QString &campo)
{
    return q.field(campo).isNull() ? QVariant() : QVariant(q.field(campo).asInteger());
}

// Returns nullopt when no row has this id. Callers holding an id that came from outside test for
// it; the reversal loops dereference the result directly, since their ids were selected just
// before in the same transaction.
std::optional<ContaPagar> leContaPagar(Connection &conexao, Transaction *transacao, int id)
{
    Query q(conexao, QStringLiteral("select TCP.* from TB_CONTA_PAGAR TCP where TCP.ID_CTAPAG = :ID"),
            transacao);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return std::nullopt;
    ContaPagar c;
    c.id = id;
    c.documento = q.field(QStringLiteral("DOCUMENTO")).asString();
    c.historico = q.field(QStringLiteral("HISTORICO")).asString();
    c.emissao = q.field(QStringLiteral("DT_EMISSAO")).asDate();
    c.valor = q.field(QStringLiteral("VLR_CTAPAG")).asCurrency();
    c.tipo = q.field(QStringLiteral("TIP_CTAPAG")).asString();
    c.portador = valorOuNulo(q, QStringLiteral("ID_PORTADOR"));
    c.fornecedor = valorOuNulo(q, QStringLiteral("ID_FORNEC"));
    c.contaPlanoOrigem = valorOuNulo(q, QStringLiteral("ID_CTAPLA_ORIGEM"));
    return c;
}

// True when the statement yields at least one row; the columns themselves are not looked at. The
// SQL must name its parameter :ID.
bool existeLinha(Connection &conexao, Transaction *transacao, const QString &sql, int id)
{
    Query q(conexao, sql, transacao);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return !q.eof();
}

void executaComId(Connection &conexao, Transaction *transacao, const QString &sql, int id)
{
    Query q(conexao, sql, transacao);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

// Inserts one row into a link table between a movement and something else. The SQL decides the
// table and what :ID stands for: the payable in TB_CTAPAG_MOVTO, the settlement in
// TB_CTAPAG_BAIXA_MOVTO. A DbError is left to the caller.
void vinculaMovimento(Connection &conexao, Transaction *transacao, const QString &sql, int idMovimento,
                      int idOutro)
{
    Query q(conexao, sql, transacao);
    q.param(QStringLiteral("ID_MOVTO")).setInteger(idMovimento);
    q.param(QStringLiteral("ID")).setInteger(idOutro);
    q.execute();
}

// An invalid variant leaves the parameter untouched instead of binding 0, which would point at a
// record with id 0.
void bindVariante(Query &q, const QString &nome, const QVariant &valor)
{
    if (valor.isValid())
        q.param(nome).setInteger(valor.toLongLong());
}

// Posts one movement of an automatic settlement at the server's date and time.
class Lancador
{
public:
    // The server time is read once here, so the movements posted through one instance carry the
    // same time even if the operation takes a while.
    Lancador(Connection &conexao, Transaction &transacao)
        : m_conexao(conexao), m_transacao(transacao), m_hora(financeiro::HoraServidor(conexao))
    {
    }
    // Returns the movement's id; callers take 0 as a failed posting and give up the whole
    // operation. The text is cut to 60 characters before trimming, so a cut that falls right after
    // a space leaves no trailing blank.
    int lanca(int idContaPlano, const QString &tipo, Currency valor, const QString &historico)
    {
        return InsereMovimentoDiario(m_conexao, idContaPlano, m_hora, TDateTime(),
                                     historico.left(60).trimmed(), tipo, valor, -1, QString(), &m_transacao);
    }

private:
    Connection &m_conexao;
    Transaction &m_transacao;
    QString m_hora;
};

// Writes the settlement row and returns its new id, which the posted movements are then linked to.
// A blank hora and an idContaPlano of 0 leave their parameters unbound. Interest is not a column
// here: BaixaContaPagar shows it only in the postings. A DbError goes up to the caller.
int insereBaixa(Connection &conexao, Transaction &transacao, int idContaPagar, const QString &hora,
                QDate data, Currency pago, Currency desconto, Currency acrescimo, int idContaPlano,
                const QString &tipo)
{
    const int id = GeraNovoCodigo(transacao, QStringLiteral("GEN_TB_CTAPAG_BAIXA_ID"), 1);
    Query q(conexao,
            QStringLiteral(
                "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, VLR_DESC, "
                "VLR_ACRESC, ID_CTAPAG, TIP_PAGTO, ID_CTAPLA) values (:ID_BAIXA, :DT_BAIXA, :HR_BAIXA, "
                ":VLR_PAGO, :VLR_DESC, :VLR_ACRESC, :ID_CTAPAG, :TIP_PAGTO, :ID_CTAPLA)"),
            &transacao);
    q.param(QStringLiteral("ID_BAIXA")).setInteger(id);
    q.param(QStringLiteral("DT_BAIXA")).setDate(data);
    if (!hora.trimmed().isEmpty())
        q.param(QStringLiteral("HR_BAIXA")).setTime(platform::StrToTime(hora.trimmed()).time());
    q.param(QStringLiteral("VLR_PAGO")).setCurrency(pago);
    q.param(QStringLiteral("VLR_DESC")).setCurrency(desconto);
    q.param(QStringLiteral("VLR_ACRESC")).setCurrency(acrescimo);
    q.param(QStringLiteral("ID_CTAPAG")).setInteger(idContaPagar);
    q.param(QStringLiteral("TIP_PAGTO")).setString(tipo);
    if (idContaPlano != 0)
        q.param(QStringLiteral("ID_CTAPLA")).setInteger(idContaPlano);
    q.execute();
    return id;
}

const QString kMovimentoNaoGravado = QStringLiteral("O sistema não gravou o lançamento no movimento diário.");

// The partial-payment step: the part not paid is reversed and carried to a complement payable.
bool lancaComplemento(Connection &conexao, Transaction &transacao, Lancador &lancador,
                      const ContaPagar &conta, Currency pago)
{
    // Worked example: a payable of 100.00 with 60.00 paid leaves resto = 40.00. First 40.00 is
    // credited to the purchase's debit account and debited to CTA_CTAS_PAGAR; then a complement of
    // 40.00 is inserted, and the same two accounts get the opposite pair on its behalf.
    const int contaPagar = financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CTAS_PAGAR"));
    const Currency resto = conta.valor - pago;
    const int contaDebito = ContaDebitoContaPagar(conexao, conta.id, &transacao);
    if (!resto.isZero()) {
        const QString historico = QStringLiteral("Estorno de pgto parcial ") + conta.documento;
        if (lancador.lanca(contaDebito, QStringLiteral("C"), resto.abs(), historico) == 0)
            return false;
        if (lancador.lanca(contaPagar, QStringLiteral("D"), resto.abs(), historico) == 0)
            return false;
    }
    // The complement must exist before the second pair is posted, because its id goes into the
    // link rows of those two movements.
    const int complemento = InsereContaPagarComplemento(conexao, conta.id, resto, &transacao);
    if (complemento <= 0)
        return false;
    const QString vinculo =
        QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (:ID, :ID_MOVTO)");
    int movimento =
        lancador.lanca(contaPagar, QStringLiteral("C"), resto, QStringLiteral("doc.") + conta.documento);
    if (movimento == 0) {
        MostraMensagem(kMovimentoNaoGravado, MessageKind::Information);
        return false;
    }
    // The second pair is tied to the complement while the reversing pair above stays unlinked. The
    // linked "D" movement is what ContaDebitoContaPagar finds when the complement is itself partly
    // paid later, so the debit account passes from one complement to the next.
    vinculaMovimento(conexao, &transacao, vinculo, movimento, complemento);
    movimento = lancador.lanca(contaDebito, QStringLiteral("D"), resto,
                               QStringLiteral("Complemento doc. ") + conta.documento);
    if (movimento == 0) {
        MostraMensagem(kMovimentoNaoGravado, MessageKind::Information);
        return false;
    }
    vinculaMovimento(conexao, &transacao, vinculo, movimento, complemento);
    return true;
}

} // namespace

// Records one settlement of a payable and its postings as a single unit. Returns kBaixaFeita,
// kBaixaJaExistente when a settlement row is already there, or kBaixaFalhou for an unknown
// payable, a refused insert or a failed posting. A payable takes a single settlement: what a "P"
// payment leaves over is paid through the complement, not by a second row here.
int BaixaContaPagar(Connection &conexao, int idContaPagar, const QString &hora, TDateTime data,
                    Currency valorPago, Currency juros, Currency desconto, Currency acrescimo,
                    int idContaPlano, const QString &tipoPagamento, bool lancaPagamento,
                    Transaction *transacao)
{
    TransacaoFinanceira unidade(conexao, transacao, QStringLiteral("SP_BAIXA_CTAPAG"));
    // Reads and writes below go through this transaction, so they see the rows already written by
    // the same operation. Using another one would hide the new settlement from the later steps.
    Transaction &t = unidade.transacao();

    const std::optional<ContaPagar> conta = leContaPagar(conexao, &t, idContaPagar);
    if (!conta)
        return kBaixaFalhou;
    // Matches a settlement of whatever kind, a "C" cancellation included, so a cancelled payable
    // can no longer be paid.
    const auto jaPaga = [&conexao, &t, idContaPagar] {
        return existeLinha(conexao, &t,
                           QStringLiteral("select ID_BAIXA from TB_CTAPAG_BAIXA where ID_CTAPAG = :ID"),
                           idContaPagar);
    };
    // jaPaga is handed to TravaTitulo and also asked again once that call has returned false, so a
    // settlement visible by then still stops the payment before a second row is inserted.
    if (financeiro::TravaTitulo(t, QStringLiteral("TB_CONTA_PAGAR"), QStringLiteral("ID_CTAPAG"),
                                idContaPagar, jaPaga) ||
        jaPaga()) {
        DefineUltimoErroFinanceiro(QStringLiteral("Esta conta já foi paga."));
        return kBaixaJaExistente;
    }

    const QDate dataPagamento = financeiro::DataOuServidor(conexao, data);
    int idBaixa = 0;
    // The settlement row comes before the postings because the link rows need idBaixa.
    try {
        idBaixa = insereBaixa(conexao, t, idContaPagar, hora, dataPagamento, valorPago, desconto, acrescimo,
                              idContaPlano, tipoPagamento);
    } catch (const DbError &erro) {
        DefineUltimoErroFinanceiro(erro.message());
        return kBaixaFalhou;
    }

    const QDate hoje = financeiro::DataServidor(conexao);
    // The payment date is added to the text when it is not the server's current day. Document 123
    // with history Compra, paid for 5 March 2024 on a later day, gives "Pgto doc.123
    // data:05/03/2024-Compra". The payable's history stands last so that the 60-character cut in
    // Lancador takes from it first.
    QString historico = QStringLiteral("Pgto doc.") + conta->documento;
    if (dataPagamento != hoje)
        historico += QStringLiteral(" data:") + dataPagamento.toString(QStringLiteral("dd/MM/yyyy"));
    historico += QLatin1Char('-') + conta->historico;

    Lancador lancador(conexao, t);
    // Ties a posted movement to this settlement. It turns a DbError into false with the message
    // kept, so that the posting steps below share one way of failing.
    const auto vinculaBaixa = [&conexao, &t, idBaixa](int movimento) {
        try {
            vinculaMovimento(conexao, &t,
                             QStringLiteral("insert into TB_CTAPAG_BAIXA_MOVTO (ID_MOVTO, ID_BAIXA) values "
                                            "(:ID_MOVTO, :ID)"),
                             movimento, idBaixa);
            return true;
        } catch (const DbError &erro) {
            DefineUltimoErroFinanceiro(erro.message());
            return false;
        }
    };
    // The interest and the addition have a debit of their own on CTA_ACRESC_PAGOS; without that account
    // they stay in the payables debit, so the payment's postings always balance what was paid.
    const int contaAcrescimos = financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_ACRESC_PAGOS"));
    const bool acrescimosAParte = contaAcrescimos > 0;
    // lancaPagamento governs this debit alone; discount and additions below are posted even when
    // it is false. Example: 100.00 paid with discount 5.00, addition 2.00 and interest 3.00 debits
    // payables 100 + 5 - (2 + 3) = 100.00. With the 5.00 credit and the separate debits of 2.00
    // and 3.00, debits less credits are 105 - 5 = 100.00, the amount paid. Without
    // CTA_ACRESC_PAGOS the payables debit is 105.00 and the result is the same.
    if (lancaPagamento) {
        const Currency valor =
            valorPago + desconto.abs() - (acrescimosAParte ? acrescimo.abs() + juros.abs() : Currency());
        const int movimento =
            lancador.lanca(financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CTAS_PAGAR")),
                           QStringLiteral("D"), valor, historico);
        if (movimento == 0)
            return kBaixaFalhou;
        if (!vinculaBaixa(movimento))
            return kBaixaFalhou;
    }
    // The discount and addition movements are tied to the payment as well, so that undoing the payment
    // (SP_ESTORNA_PAGAMENTO) gives every account it touched its counter-entry.
    if (!desconto.isZero()) {
        const int movimento =
            lancador.lanca(financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_DESC_OBTIDOS")),
                           QStringLiteral("C"), desconto, historico);
        if (movimento == 0 || !vinculaBaixa(movimento))
            return kBaixaFalhou;
    }
    // Addition and interest become two separate movements on the same account, each linked on its
    // own. Zero parts are skipped, as is the whole step when the payables debit above already
    // contains them.
    for (const Currency parte : {acrescimo.abs(), juros.abs()}) {
        if (parte.isZero() || !acrescimosAParte)
            continue;
        const int movimento = lancador.lanca(contaAcrescimos, QStringLiteral("D"), parte, historico);
        if (movimento == 0 || !vinculaBaixa(movimento))
            return kBaixaFalhou;
    }

    // Done last, inside the same unit: if the complement or one of its movements fails, the
    // settlement is not confirmed either. valorPago, not the discounted or increased value,
    // decides the rest carried over.
    if (tipoPagamento == QLatin1String("P") && !lancaComplemento(conexao, t, lancador, *conta, valorPago))
        return kBaixaFalhou;

    unidade.confirma();
    return kBaixaFeita;
}

// Finds the account debited when the payable was recorded, by way of its linked "D" movements. The
// loop overwrites conta on each row, so with several debits the one with the highest ID_MOVTO
// wins: movements 10 and 25 give the account of 25. Returns 0 when there is none.
int ContaDebitoContaPagar(Connection &conexao, int idContaPagar, Transaction *transacao)
{
    Query q(conexao,
            QStringLiteral("select MDI.ID_CTAPLA from TB_CTAPAG_MOVTO CTM "
                           "join TB_MOVDIARIO MDI on MDI.ID_MOVTO = CTM.ID_MOVTO "
                           "join TB_PLANO_CONTAS PLC on PLC.ID_CTAPLA = MDI.ID_CTAPLA "
                           "where CTM.ID_CTAPAG = :ID and MDI.TIP_MOVTO = 'D' order by CTM.ID_MOVTO"),
            transacao);
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    int conta = 0;
    for (q.open(); !q.eof(); q.next())
        conta = int(q.field(0).asInteger());
    return conta;
}

// The same lookup with a fallback: a payable without a linked debit takes the account configured
// in CTA_COMPRA_MERC.
int ContaDaCompraContaPagar(Connection &conexao, int idContaPagar, Transaction *transacao)
{
    const int conta = ContaDebitoContaPagar(conexao, idContaPagar, transacao);
    return conta != 0 ? conta : financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_COMPRA_MERC"));
}

// Copies a payable into a new one for the amount still owed and returns its id, or 0 when the
// source does not exist or the insert fails. It opens no unit of its own, so the caller decides
// whether the row stays. The source is read outside the try, so a DbError from that read would
// reach the caller.
int InsereContaPagarComplemento(Connection &conexao, int idContaPagar, Currency valor, Transaction *transacao)
{
    const std::optional<ContaPagar> conta = leContaPagar(conexao, transacao, idContaPagar);
    if (!conta)
        return 0;
    try {
        // The rest falls due on the server's current date, while the issue date below stays that
        // of the original payable.
        const QDate vencimento = financeiro::DataServidor(conexao);
        const int id = GeraNovoCodigo(conexao, transacao, QStringLiteral("GEN_TB_CTAPAG_ID"), 1);
        Query q(conexao,
                QStringLiteral(
                    "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                    "VLR_CTAPAG, TIP_CTAPAG, ID_PORTADOR, ID_FORNEC, ID_CTAPLA_ORIGEM, ID_CTAPAG_ORIGEM) "
                    "values (:ID_CTAPAG, :DOCUMENTO, :HISTORICO, :DT_EMISSAO, :DT_VENCTO, :VLR_CTAPAG, "
                    ":TIP_CTAPAG, :ID_PORTADOR, :ID_FORNEC, :ID_CTAPLA_ORIGEM, :ID_CTAPAG_ORIGEM)"),
                transacao);
        q.param(QStringLiteral("ID_CTAPAG")).setInteger(id);
        q.param(QStringLiteral("DOCUMENTO")).setString(conta->documento.left(25));
        // The suffix has 14 characters, so it survives whole for a trimmed history of up to 86;
        // with a longer one the cut at 100 shortens the suffix first.
        q.param(QStringLiteral("HISTORICO"))
            .setString((conta->historico.trimmed() + QStringLiteral(" (Complemento)")).left(100));
        q.param(QStringLiteral("DT_EMISSAO")).setDate(conta->emissao);
        q.param(QStringLiteral("DT_VENCTO")).setDate(vencimento);
        q.param(QStringLiteral("VLR_CTAPAG")).setCurrency(valor);
        q.param(QStringLiteral("TIP_CTAPAG")).setString(conta->tipo);
        bindVariante(q, QStringLiteral("ID_PORTADOR"), conta->portador);
        bindVariante(q, QStringLiteral("ID_FORNEC"), conta->fornecedor);
        bindVariante(q, QStringLiteral("ID_CTAPLA_ORIGEM"), conta->contaPlanoOrigem);
        // This link is how complementosDe later finds the complement. Without it a reversal would
        // miss the unpaid rest of a partial payment.
        q.param(QStringLiteral("ID_CTAPAG_ORIGEM")).setInteger(idContaPagar);
        q.execute();
        return id;
    } catch (const DbError &erro) {
        MostraMensagem(erro.message(), MessageKind::Information);
        MostraMensagem(QStringLiteral("Erro na gravação da tabela de contas a pagar."),
                       MessageKind::Information);
        return 0;
    }
}

namespace {

// A payable paired with the kind of settlement that decides its treatment: "B" marks one that the
// reversal may pass over. An empty tipo means no settlement, or one without a kind.
struct PagamentoAEstornar
{
    ContaPagar conta;
    QString tipo; // the first settlement's kind
};

PagamentoAEstornar lePagamento(Connection &conexao, Transaction &t, const ContaPagar &conta)
{
    PagamentoAEstornar p;
    p.conta = conta;
    // Cancellations sort last, so "C" comes out only when the payable has no other settlement.
    // With settlement 7 of kind "C" and 9 of kind "B" the result is "B", although 7 is older. A
    // null kind sorts with the non-cancellations.
    Query q(conexao,
            QStringLiteral("select first 1 B.TIP_PAGTO from TB_CTAPAG_BAIXA B where B.ID_CTAPAG = :ID order "
                           "by iif(B.TIP_PAGTO = 'C', 1, 0), B.ID_BAIXA"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(conta.id);
    q.open();
    if (!q.eof())
        p.tipo = q.field(0).asString().trimmed();
    return p;
}

// The complement payables carrying the unpaid rest of a payable's partial payments, and theirs in turn.
std::vector<int> complementosDe(Connection &conexao, Transaction &t, int idContaPagar)
{
    // Walks the ID_CTAPAG_ORIGEM links with a work list. If 10 has complement 14 and 14 has
    // complement 20, the result for 10 is 14, 20; the starting payable is not put in at the
    // outset.
    std::vector<int> complementos;
    std::vector<int> fila{idContaPagar};
    while (!fila.empty()) {
        const int id = fila.back();
        fila.pop_back();
        Query q(conexao,
                QStringLiteral("select ID_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG_ORIGEM = :ID and "
                               "ID_CTAPAG <> :ID order by ID_CTAPAG"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        for (q.open(); !q.eof(); q.next()) {
            const int complemento = int(q.field(0).asInteger());
            // An id already collected is not queued again, which ends the walk even if the links
            // form a circle; a payable that names itself as origin is already left out by the SQL.
            if (std::find(complementos.begin(), complementos.end(), complemento) == complementos.end()) {
                complementos.push_back(complemento);
                fila.push_back(complemento);
            }
        }
    }
    return complementos;
}

// Reverses one payable: its payments undone by the payment's undo (DesfazPagamento: the money back the way
// it left, the supplier's credit given back, the cheques passed on back in the cash), then the payable is
// closed by a cancellation settlement ("C", for its amount, no movement; one already there stays).
bool estornaConta(Connection &conexao, Transaction &t, const PagamentoAEstornar &pagamento)
{
    const ContaPagar &conta = pagamento.conta;
    // The payment has to be undone before the cancellation is written, since BaixaContaPagar
    // refuses a payable that still has a settlement. A null supplier is passed as 0, the value
    // toInt gives for an invalid variant.
    try {
        if (DesfazPagamento(t, conta.id, conta.fornecedor.toInt(), conta.documento) ==
            TEstornoPagamento::Recusado)
            return false;
    } catch (const ERecusaCheque &recusa) {
        DefineUltimoErroFinanceiro(recusa.mensagem);
        return false;
    }
    // Comparing with kBaixaFalhou lets kBaixaJaExistente count as success, which is how a
    // cancellation already present is accepted. The amounts other than the payable's own are zero
    // and lancaMovimento is false, so BaixaContaPagar posts nothing.
    return LancaBaixaContaPagar(t, conta.id, financeiro::DataServidor(conexao),
                                financeiro::HoraServidor(conexao), conta.valor, Currency(), Currency(),
                                Currency(), 0, QStringLiteral("C"), false) != kBaixaFalhou;
}

// A payable of the invoice and the complements of its partial payments, each reversed by estornaConta; the
// payables paid by "B" are passed over when `saltaB`.
bool estornaContaEComplementos(Connection &conexao, Transaction &t, const PagamentoAEstornar &pagamento,
                               bool saltaB)
{
    // Skipping a "B" payable does not end the work: its complements are still visited, and each is
    // judged by its own kind.
    if (!(saltaB && pagamento.tipo == QLatin1String("B")) && !estornaConta(conexao, t, pagamento))
        return false;
    // The list comes from all levels of the chain, so estornaConta is called directly on each
    // complement and no recursion is needed. The first refusal stops the loop, and the caller then
    // leaves its unit unconfirmed.
    for (const int id : complementosDe(conexao, t, pagamento.conta.id)) {
        const PagamentoAEstornar complemento = lePagamento(conexao, t, *leContaPagar(conexao, &t, id));
        if (saltaB && complemento.tipo == QLatin1String("B"))
            continue;
        if (!estornaConta(conexao, t, complemento))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Serves both to write the credit's note and to find it again in cancelaContaDevolvida. Changing
// the text would make credits already stored unrecognisable and allow a second one for the same
// payment. It is also placed inside an SQL literal, so it must not contain an apostrophe.
const QString kCreditoDevolucao = QStringLiteral("Crédito ref. devolução da compra ");

// What was paid of the payable (its settlements other than a cancellation), 0 for an open one; -1 for one
// renegotiated ("B"), whose amount went on to the renegotiation's payables.
Currency pagoDaConta(Connection &conexao, Transaction &t, int idContaPagar)
{
    // An aggregate without group by gives exactly one row, so no eof test is needed. Settlements
    // of 60.00 as "P" and 40.00 as "C" give 60.00. The coalesce on TIP_PAGTO makes a settlement
    // without a kind count as paid, and count ignores the nulls, leaving the number of "B" rows.
    Query q(conexao,
            QStringLiteral("select coalesce(sum(iif(coalesce(TIP_PAGTO, '') = 'C', 0, VLR_PAGO)), 0), "
                           "count(iif(TIP_PAGTO = 'B', 1, null)) from TB_CTAPAG_BAIXA where ID_CTAPAG = :ID"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idContaPagar);
    q.open();
    return q.field(1).asInteger() > 0 ? Currency(-1) : q.field(0).asCurrency();
}

// A payable of a returned purchase (or a complement of it): an open one is closed by a cancellation
// settlement ("C", no movement); a paid one keeps its payment, and what was paid becomes the supplier's
// credit (naming the payable, once: a payment a return already credited is not credited twice), added to
// `pago`. False when the settlement was refused.
bool cancelaContaDevolvida(Connection &conexao, Transaction &t, const ContaPagar &conta, int idFornecedor,
                           const QString &historicoCompra, Currency &pago)
{
    const Currency desta = pagoDaConta(conexao, t, conta.id);
    // Negative is the marker for a renegotiated payable: nothing is cancelled or credited, and the
    // caller carries on as after a success.
    if (desta < Currency())
        return true;
    // A payable that already has just a cancellation also adds up to zero and arrives here;
    // kBaixaJaExistente is then accepted, so repeating the return does no harm at this step.
    if (desta.isZero())
        return LancaBaixaContaPagar(t, conta.id, financeiro::DataServidor(conexao),
                                    financeiro::HoraServidor(conexao), conta.valor, Currency(), Currency(),
                                    Currency(), 0, QStringLiteral("C"), false) != kBaixaFalhou;
    // The search goes by payable and by the start of the note, so other credits tied to the same
    // payable do not count as this one. When it matches, `pago` stays unchanged: it reports the
    // credit created by this call, not credit given earlier.
    if (existeLinha(
            conexao, &t,
            QStringLiteral("select first 1 1 from TB_CRED_FORNEC where ID_CTAPAG = :ID and OBS starting "
                           "with '") +
                kCreditoDevolucao + QLatin1Char('\''),
            conta.id))
        return true;
    TCredFornecGravacao gravacao;
    gravacao.id_fornec = idFornecedor;
    gravacao.vlr_credito = desta;
    gravacao.id_ctapag = conta.id;
    // The prefix stands first so that the cut at 200 characters shortens the purchase's history
    // and leaves the searched text intact.
    gravacao.obs = (kCreditoDevolucao + historicoCompra).left(200);
    gravacao.transacao = &t;
    gravacao.GravaDadosCredFornec();
    pago += desta;
    return true;
}

} // namespace

// Reverses the financial side of a purchase invoice while leaving payments made in place as
// supplier credit. Returns false when the invoice has no payables as well as when a step fails.
// `credito` may be null; it is written only on success and receives the credit created by this
// call.
bool EstornaFinanceiroNFCompra(Connection &conexao, int idNFCompra, Transaction *transacao, Currency *credito)
{
    TransacaoFinanceira unidade(conexao, transacao, QStringLiteral("SP_ESTORNA_NFCOMPRA"));
    Transaction &t = unidade.transacao();

    std::vector<ContaPagar> contas;
    {
        Query q(conexao,
                QStringLiteral("select TCP.ID_CTAPAG from TB_CONTA_PAGAR TCP where TCP.ID_CTAPAG in "
                               "(select NCP.ID_CTAPAG from TB_NFC_CTAPAG NCP where NCP.ID_NFCOMPRA = :ID) "
                               "order by TCP.ID_CTAPAG"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idNFCompra);
        // The ids are gathered and the query closed before the payables are read one by one, so no
        // cursor is open on the table while other statements run.
        std::vector<int> ids;
        for (q.open(); !q.eof(); q.next())
            ids.push_back(int(q.field(0).asInteger()));
        q.close();
        for (int id : ids)
            contas.push_back(*leContaPagar(conexao, &t, id));
    }
    if (contas.empty())
        return false;

    // History, purchase account and supplier are taken from the payable with the lowest id and
    // used for the whole invoice.
    const QString historicoCompra = contas.front().historico;
    // read before the payables are closed
    const int contaCompra = ContaDaCompraContaPagar(conexao, contas.front().id, &t);
    Lancador lancador(conexao, t);
    Currency total, pago;
    const int fornecedor = contas.front().fornecedor.toInt();
    // Complements are cancelled or credited but not added to total, because their amount is
    // already part of the original. A payable of 100.00 with 60.00 paid and an open complement of
    // 40.00 gives total = 100.00 and pago = 60.00. Renegotiated payables do count in total here.
    for (const ContaPagar &conta : contas) {
        if (!cancelaContaDevolvida(conexao, t, conta, fornecedor, historicoCompra, pago))
            return false;
        for (const int id : complementosDe(conexao, t, conta.id))
            if (!cancelaContaDevolvida(conexao, t, *leContaPagar(conexao, &t, id), fornecedor,
                                       historicoCompra, pago))
                return false;
        total += conta.valor;
    }
    const QString historico = QStringLiteral("Estorno compra ") + historicoCompra;
    // One pair for the whole invoice takes the purchase back: a debit on payables and a credit on
    // the purchase account, both for total. The cancellations above posted nothing, so the amount
    // is not entered twice.
    if (lancador.lanca(financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CTAS_PAGAR")),
                       QStringLiteral("D"), total, historico) == 0)
        return false;
    if (lancador.lanca(contaCompra, QStringLiteral("C"), total, historico) == 0)
        return false;
    if (credito)
        *credito = pago;
    unidade.confirma();
    return true;
}

namespace {

// A query that fails to open gives the same false as a document not found; eof is asked only after
// a successful open. The SQL must name its parameter :DOC.
bool existeDocumento(const QString &sql, const QString &documento)
{
    auto q = NovaQuery();
    return AbreConsulta(
               *q, sql, false,
               [&documento](Query &query) { query.param(QStringLiteral("DOC")).setString(documento); }) &&
           !q->eof();
}

// One step of a deletion: a statement whose single parameter is :ID, and the message shown if it
// fails.
struct Exclusao
{
    QString sql;
    QString mensagem;
};

// Runs the deletions in the given order as one unit. At the first DbError the unit is undone, that
// step's message is shown and false is returned, so no half-deleted record remains. An id of 0 or
// less is no error: nothing is done and the result is true.
bool excluiEmOrdem(Connection &conexao, Transaction *transacao, const QString &pontoSalvamento, int id,
                   const std::vector<Exclusao> &passos)
{
    if (id <= 0)
        return true;
    TransacaoFinanceira unidade(conexao, transacao, pontoSalvamento);
    for (const Exclusao &passo : passos) {
        try {
            executaComId(conexao, &unidade.transacao(), passo.sql, id);
        } catch (const DbError &) {
            unidade.desfaz();
            MostraMensagem(passo.mensagem, MessageKind::Information);
            return false;
        }
    }
    unidade.confirma();
    return true;
}

} // namespace

// Looks for the number among the payables of all suppliers, not of one in particular. The join
// leaves out payables without a supplier, and coalesce keeps those with a null TIP_CTAPAG in the
// search; kind "E" does not count.
bool ExisteDocumentoContaPagar(const QString &documento)
{
    return existeDocumento(
        QStringLiteral("select first 1 CP.ID_CTAPAG from TB_CONTA_PAGAR CP join TB_FORNECEDOR F "
                       "on F.ID_FORNEC = CP.ID_FORNEC where CP.DOCUMENTO = :DOC and "
                       "coalesce(CP.TIP_CTAPAG, '') <> 'E'"),
        documento);
}

// The receivable counterpart, with the same treatment of null and "E" kinds and a join that
// requires a customer.
bool ExisteDocumentoContaReceber(const QString &documento)
{
    return existeDocumento(
        QStringLiteral("select first 1 CR.ID_CTAREC from TB_CONTA_RECEBER CR join TB_CLIENTE C "
                       "on C.ID_CLIENTE = CR.ID_CLIENTE where CR.DOCUMENTO = :DOC and "
                       "coalesce(CR.TIP_CTAREC, '') <> 'E'"),
        documento);
}

bool ExcluiContaReceber(Connection &conexao, int idContaReceber, Transaction *transacao)
{
    const QString mensagem = QStringLiteral("Não foi possível excluir a conta a receber.");
    // TB_CONTA_RECEBER must stay last in the list, after the rows that refer to it. The table name
    // is set into the text because an SQL parameter cannot stand for a table; the names come from
    // this fixed list, and the id is still bound.
    std::vector<Exclusao> passos;
    for (const char *tabela : {"TB_NFV_CTAREC", "TB_CUPOM_CTAREC", "TB_CTAREC_BAIXA", "TB_CTAREC_BOLETO",
                               "TB_CTE_CTAREC", "TB_LOCACAO_CTAREC", "TB_CONTA_RECEBER"})
        passos.push_back(
            {QStringLiteral("delete from %1 where ID_CTAREC = :ID").arg(QLatin1String(tabela)), mensagem});
    return excluiEmOrdem(conexao, transacao, QStringLiteral("SP_EXCLUI_CTAREC"), idContaReceber, passos);
}

bool ExcluiContaPagar(Connection &conexao, int idContaPagar, Transaction *transacao)
{
    // The order matters. The first statement finds its rows through TB_CTAPAG_BAIXA, so it would
    // match nothing if the settlements were deleted earlier, and the payable itself goes last.
    // Only links to movements are removed: the rows of TB_MOVDIARIO stay, as do complements that
    // name this payable as origin.
    const std::vector<Exclusao> passos = {
        {QStringLiteral(
             "delete from TB_CTAPAG_BAIXA_MOVTO where ID_BAIXA in (select ID_BAIXA from TB_CTAPAG_BAIXA "
             "where ID_CTAPAG = :ID)"),
         QStringLiteral("Erro na gravação da tabela TB_CTAPAG_BAIXA_MOVTO")},
        {QStringLiteral("delete from TB_CTAPAG_MOVTO where ID_CTAPAG = :ID"),
         QStringLiteral("Erro na gravação da tabela TB_CTAPAG_MOVTO.")},
        {QStringLiteral("delete from TB_NFC_CTAPAG where ID_CTAPAG = :ID"),
         QStringLiteral("Erro na gravação da tabela vendas-contas a pagar.")},
        {QStringLiteral("delete from TB_CTAPAG_BAIXA where ID_CTAPAG = :ID"),
         QStringLiteral("Erro na gravação da tabela de baixas (conta a pagar).")},
        {QStringLiteral("delete from TB_CRED_FORNEC where ID_CTAPAG = :ID"),
         QStringLiteral("Erro na gravação da tabela de crédito do Fornecedor.")},
        {QStringLiteral("delete from TB_CONTA_PAGAR where ID_CTAPAG = :ID"),
         QStringLiteral("Erro na gravação da tabela de contas a pagar.")},
    };
    return excluiEmOrdem(conexao, transacao, QStringLiteral("SP_EXCLUI_CTAPAG"), idContaPagar, passos);
}

bool RemoveContaPagar(Connection &conexao, int idContaPagar, Transaction *transacao)
{
    return ExcluiContaPagar(conexao, idContaPagar, transacao);
}

// Inserts a payable and, when idNFCompra is positive, its link to the purchase invoice, as one
// unit. Returns the new id, or 0 with the database's message kept through
// DefineUltimoErroFinanceiro. No movement is posted here, and ID_CTAPAG_ORIGEM is not set, so the
// payable does not count as a complement.
int GravaContaPagar(Transaction &transacao, int idFornecedor, int idPortador, int idContaPlanoOrigem,
                    const QString &documento, const QString &historico, const QString &tipo,
                    const QDate &emissao, const QDate &vencimento, Currency valor, int idNFCompra,
                    const QString &numeroPagamento, int idConta)
{
    Connection &conexao = transacao.connection();
    TransacaoFinanceira unidade(conexao, &transacao, QStringLiteral("SP_GRAVA_CTAPAG"));
    int id = 0;
    try {
        id = GeraNovoCodigo(transacao, QStringLiteral("GEN_TB_CTAPAG_ID"), 1);
        Query q(conexao,
                QStringLiteral(
                    "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, "
                    "DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, ID_PORTADOR, ID_FORNEC, ID_CTAPLA_ORIGEM, "
                    "ID_CONTA) values (:ID_CTAPAG, :DOCUMENTO, :HISTORICO, :DT_EMISSAO, :DT_VENCTO, "
                    ":VLR_CTAPAG, :TIP_CTAPAG, :ID_PORTADOR, :ID_FORNEC, :ID_CTAPLA_ORIGEM, :ID_CONTA)"),
                &transacao);
        q.param(QStringLiteral("ID_CTAPAG")).setInteger(id);
        q.param(QStringLiteral("DOCUMENTO")).setString(documento.left(25));
        q.param(QStringLiteral("HISTORICO")).setString(historico);
        q.param(QStringLiteral("DT_EMISSAO")).setDate(emissao);
        q.param(QStringLiteral("DT_VENCTO")).setDate(vencimento);
        q.param(QStringLiteral("VLR_CTAPAG")).setCurrency(valor);
        q.param(QStringLiteral("TIP_CTAPAG")).setString(tipo);
        q.param(QStringLiteral("ID_PORTADOR")).setInteger(idPortador);
        q.param(QStringLiteral("ID_FORNEC")).setInteger(idFornecedor);
        q.param(QStringLiteral("ID_CTAPLA_ORIGEM")).setInteger(idContaPlanoOrigem);
        if (idConta > 0)
            q.param(QStringLiteral("ID_CONTA")).setInteger(idConta);
        q.execute();
    } catch (const DbError &erro) {
        DefineUltimoErroFinanceiro(erro.message());
        return 0;
    }
    // The link is what the reversals use to find an invoice's payables. If it fails, 0 is returned
    // before confirma, so the payable just inserted is not confirmed without its link.
    if (idNFCompra > 0) {
        try {
            Query q(
                conexao,
                QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (:NF, "
                               ":ID, :NUMPAG)"),
                &transacao);
            q.param(QStringLiteral("NF")).setInteger(idNFCompra);
            q.param(QStringLiteral("ID")).setInteger(id);
            if (!numeroPagamento.isEmpty())
                q.param(QStringLiteral("NUMPAG")).setString(numeroPagamento);
            q.execute();
        } catch (const DbError &erro) {
            DefineUltimoErroFinanceiro(QStringLiteral("Erro na gravação da tabela TB_NFC_CTAPAG.\r") +
                                       erro.message());
            return 0;
        }
    }
    unidade.confirma();
    return id;
}

// The same settlement for callers that already hold a transaction, which becomes the one
// BaixaContaPagar works in. Note the changed order of data and hora, and that deducao takes the
// position of juros.
int LancaBaixaContaPagar(Transaction &transacao, int idContaPagar, const QDate &data, const QString &hora,
                         Currency valorPago, Currency deducao, Currency desconto, Currency acrescimo,
                         int idContaPlano, const QString &tipoPagamento, bool lancaMovimento)
{
    return BaixaContaPagar(transacao.connection(), idContaPagar, hora, TDateTime::fromDate(data), valorPago,
                           deducao, desconto, acrescimo, idContaPlano, tipoPagamento, lancaMovimento,
                           &transacao);
}

// Undoes the payments of one payable when idContaPagar is at least 1, otherwise those of every
// payable linked to the invoice, and closes them. With estornaCompra the purchase itself is also
// posted back; without it just the payments are dealt with.
bool EstornaPagamentosContaPagar(Transaction &transacao, int idNFCompra, int idContaPagar, bool estornaCompra)
{
    Connection &conexao = transacao.connection();
    TransacaoFinanceira unidade(conexao, &transacao, QStringLiteral("SP_ESTORNA_PAGTOS"));

    std::vector<int> ids;
    {
        Query q(
            conexao,
            idContaPagar >= 1
                ? QStringLiteral("select ID_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG = :ID")
                : QStringLiteral("select TCP.ID_CTAPAG from TB_CONTA_PAGAR TCP where TCP.ID_CTAPAG in "
                                 "(select NCP.ID_CTAPAG from TB_NFC_CTAPAG NCP where NCP.ID_NFCOMPRA = :ID) "
                                 "order by TCP.ID_CTAPAG"),
            &transacao);
        q.param(QStringLiteral("ID")).setInteger(idContaPagar >= 1 ? idContaPagar : idNFCompra);
        for (q.open(); !q.eof(); q.next())
            ids.push_back(int(q.field(0).asInteger()));
    }
    // Nothing to reverse counts as success here, whereas EstornaFinanceiroNFCompra answers false
    // for an invoice without payables.
    if (ids.empty()) {
        unidade.confirma();
        return true;
    }

    const int contaPagar = financeiro::ContaDoParametro(conexao, QStringLiteral("CTA_CTAS_PAGAR"));
    // read before the payments are undone
    const int contaCompra = ContaDaCompraContaPagar(conexao, ids.front(), &transacao);
    Lancador lancador(conexao, transacao);
    QString historicoCompra;
    Currency total;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const PagamentoAEstornar pagamento =
            lePagamento(conexao, transacao, *leContaPagar(conexao, &transacao, ids[i]));
        // Taken before the "B" test, so the reversal's text comes from the first payable even when
        // that one is passed over.
        if (i == 0)
            historicoCompra = pagamento.conta.historico;
        // A renegotiated payable is left alone together with its complements and, unlike in
        // EstornaFinanceiroNFCompra, its value does not enter total.
        if (pagamento.tipo == QLatin1String("B"))
            continue;
        if (!estornaContaEComplementos(conexao, transacao, pagamento, true))
            return false;
        // Adds the original's full value; its complements are parts of that value and would
        // otherwise be counted twice.
        total += pagamento.conta.valor;
    }
    const QString historico = QStringLiteral("Estorno compra ") + historicoCompra;
    // The test on estornaCompra comes first, so neither movement is posted when it is false. If
    // the debit fails, the credit is not tried, and the undone payments stay unconfirmed with it.
    if (estornaCompra && (lancador.lanca(contaPagar, QStringLiteral("D"), total, historico) == 0 ||
                          lancador.lanca(contaCompra, QStringLiteral("C"), total, historico) == 0))
        return false;
    unidade.confirma();
    return true;
}

} // namespace tavil::shared
