/*
 * Settles a list of payables and posts the money for them within one database transaction.
 * ProcessaPagamento first runs the checks and questions that need no lock, then opens the
 * transaction and hands it to a posting object that lives for that one run. The posting settles
 * the payables one by one and books the difference and the money side, either once for the whole
 * list or once per payable, as a parameter says. Steps stop the run by throwing: a refusal has
 * already raised its message, while a failure carries one to show after the rollback. Messages
 * raised while the transaction is open are held back until it ends.
 */
#include "backoffice/finance/payables/pagamento_contas.h"

#include <algorithm>
#include <optional>

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/credito_fornecedor_gasto.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/system/system_info.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::pagar {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kNaoGravou = QStringLiteral("Não foi possível gravar os dados.");

// A step that failed: the payment is rolled back, then its message (when there is one) is shown.
struct TFalhaPagamento
{
    QString texto;
    MessageKind tipo = MessageKind::Information;
};

// Throws, so nothing after a call runs and callers need no return value to test. With an empty
// text the caller of the posting skips the specific message and goes straight to the general one.
void falha(const QString &texto = QString(), MessageKind tipo = MessageKind::Information)
{
    throw TFalhaPagamento{texto, tipo};
}

// A check that refused the payment before anything was written: its message was shown, nothing more is.
struct TRecusaPagamento
{
};

// An empty text refuses in silence, for the case where the user has just answered No and needs no
// further message.
void recusa(const QString &texto = QString())
{
    if (!texto.isEmpty())
        shared::MostraMensagem(texto, MessageKind::Information);
    throw TRecusaPagamento();
}

bool pergunta(const TRespostasPagamento &r, const QString &texto)
{
    return !r.confirma || r.confirma(texto);
}

Currency somaPago(const std::vector<TContaAPagar> &contas)
{
    // Sums pago alone, without juros, desconto or acrescimo. verifica and executa both start from
    // this sum, so the account demanded beforehand and the difference posted later rest on the
    // same figure.
    Currency soma;
    for (const auto &c : contas)
        soma += c.pago;
    return soma;
}

// The posting of one run in the caller's transaction.
class TPostagemPagamento
{
public:
    // Keeps references to all five arguments, so they must outlive the object. The payment form is
    // worked out once here and decides the account, the money posting and the cheque step.
    TPostagemPagamento(Connection &c, Transaction &t, TDadosPagamento &d, const TRespostasPagamento &r,
                       TResultadoPagamento &res)
        : m_c(c), m_t(t), m_d(d), m_r(r), m_res(res), m_forma(FormaPagamentoDoTexto(d.formaPagamento))
    {
    }

    // The supplier-credit checks and questions, before the transaction opens.
    static void verificaCredito(Connection &c, TDadosPagamento &d, const TRespostasPagamento &r)
    {
        if (FormaPagamentoDoTexto(d.formaPagamento) != TFormaPagamento::Adiantamento)
            return;
        // The first payable can stand for the whole list because verifica has already refused an
        // empty list and, for this form, a list with different suppliers.
        const TContaAPagar &atual = d.contas.front();
        const Currency credito = shared::TCredFornecGravacao::SaldoFornec(atual.idFornecedor, c);
        // The balance must cover the whole total: 500 against a credit of 450 is refused. The
        // posting can still refuse later, since the balance may change before the transaction
        // opens.
        if (d.total > credito)
            recusa(shared::MensagemCreditoFornecedorMenor(credito));
        if (atual.desconto > Currency() &&
            !pergunta(r, QStringLiteral("Foi informado um valor de desconto para o pagamento com Crédito "
                                        "Fornecedor.\r\nDeseja prosseguir?"))) {
            d.foco = QStringLiteral("desconto");
            recusa();
        }
        // A short payment of the payable is announced, not refused: valor 100, juros 0, desconto 0
        // and pago 60 give 100 > 60. When pago does cover the payable but the total is lower, say
        // pago 100 and total 90, the user has to agree.
        if (atual.valor + atual.juros > atual.pago + atual.desconto)
            shared::MostraMensagem(
                QStringLiteral("O Valor recebido com Créditos do Fornecedor, é menor que o "
                               "valor total.\r\nApós a confirmação deste pagamento, uma "
                               "nova tela será aberta com o restante do valor."),
                MessageKind::Information);
        else if (d.total < atual.valor + atual.juros - atual.desconto &&
                 !pergunta(r, QStringLiteral("O Valor que esta sendo pago com Créditos do Fornecedor, é "
                                             "menor que o valor total da conta.\r\nDeseja prosseguir?")))
            recusa();
    }

    void executa()
    {
        // "S" gives each payable its own money movement; any other value gives one movement for
        // the whole list.
        const bool separadas =
            shared::LeParametro(m_c, QStringLiteral("PAGAR_CONTAS_SEPARADAS")) == QLatin1String("S");
        // Read once before the loop, so the settlements and daily movements of this run carry the
        // same time.
        m_hora = shared::financeiro::HoraServidor(m_c);
        m_idFornecedor = m_d.contas.front().idFornecedor;
        // Has to run before any bank posting, because it also sets m_bancoExiste, which lancaBanco
        // tests.
        m_contaPlano = contaPlanoDaForma();
        const QString historicoBase = m_d.historico;
        Currency total = m_d.total;
        Currency totalPago = somaPago(m_d.contas);
        const int linhas = int(m_d.contas.size());
        int feito = 0;
        for (const TContaAPagar &conta : m_d.contas) {
            // Called before the row is counted, so three payables report 0, 1 and 2 here and 3
            // after the loop.
            if (m_r.progresso)
                m_r.progresso(feito, linhas);
            ++feito;
            m_dataPagamento = conta.dataBaixa;
            if (m_res.fornecedor.isEmpty())
                m_res.fornecedor = conta.fornecedor;
            else if (m_res.fornecedor != conta.fornecedor)
                m_res.fornecedor = QStringLiteral("VÁRIOS");
            // Collected before the settlement is tried, so that after a failure the audit text
            // also names the document that failed.
            m_res.documentos += QLatin1Char(' ') + conta.documento;
            m_idContaPagar = conta.idContaPagar;
            // Total and sum both become this row's pago, so a settled row of 200 leaves a
            // difference of 0 and no difference movement. The history is rebuilt from the
            // untouched base text each time; otherwise the supplier names would pile up from row
            // to row.
            if (separadas) {
                totalPago = conta.pago;
                total = conta.pago;
                m_historico = historicoBase.left(60) + QStringLiteral(" - ") + conta.fornecedor;
            } else
                m_historico = historicoBase;

            const int baixa = shared::LancaBaixaContaPagar(
                m_t, conta.idContaPagar, conta.dataBaixa, m_hora, conta.pago, conta.juros, conta.desconto,
                conta.acrescimo, m_contaPlano, TipoPagamentoConta(conta), true);
            // Failure of one payable throws and undoes those settled before it. A payable that was
            // already paid is a separate outcome and does not throw here.
            if (baixa == shared::kBaixaFalhou)
                falha();
            if (baixa == shared::kBaixaFeita) {
                m_res.pagas.push_back(conta.idContaPagar);
                atualizaSelecao(conta.idContaPagar);
                // -1 means no settlement yet, so the id of the first payable really settled is
                // kept even when earlier rows were already paid.
                if (m_res.idPrimeiraBaixa == -1)
                    m_res.idPrimeiraBaixa = idBaixa(conta.idContaPagar);
                // Written through the payment's transaction, so a rollback also removes the claim
                // that the payable was paid.
                shared::GravaAuditoria(m_c,
                                       QStringLiteral("Conta paga: ") + conta.documento +
                                           QStringLiteral(" - ") + shared::FormataMoeda(true, conta.pago) +
                                           QStringLiteral(" - Fornecedor ") +
                                           QString::number(conta.idFornecedor) + QStringLiteral(" - ") +
                                           shared::NomeComputador(),
                                       shared::VersaoBuildAtual(), 11, qint16(m_d.idFuncionario), &m_t);
            } else // paid meanwhile by another station: its value leaves the sum
                totalPago -= conta.pago;
            // A row already paid elsewhere arrives here with a sum of pago - pago = 0, which
            // lancaMovimento rejects, so in separate mode one such row rolls back the whole
            // payment.
            if (separadas)
                lancaMovimento(total, totalPago, separadas);
        }
        if (m_r.progresso)
            m_r.progresso(linhas, linhas);
        // One movement for the list, so the history, the payment date and m_idContaPagar are those
        // the last pass of the loop left behind.
        if (!separadas)
            lancaMovimento(total, totalPago, separadas);
        // At least one payable has been settled by now: with none, the sum would be zero and
        // lancaMovimento would have thrown. The cheques therefore get a real settlement id,
        // together with the whole total even when the movements were separate.
        if (m_forma == TFormaPagamento::Cheques && m_r.cheques &&
            !m_r.cheques(m_t, m_res.idPrimeiraBaixa, m_d.total))
            falha();
        const TContaAPagar &unica = m_d.contas.front();
        // A lone payable of 100 with no juros or desconto and pago 60 leaves 40 open, so the
        // payable that continues it is looked up for the caller.
        if (m_forma == TFormaPagamento::Adiantamento && linhas == 1 &&
            unica.valor + unica.juros - unica.desconto > unica.pago)
            m_res.idComplemento = complemento(unica.idContaPagar);
    }

private:
    // Maps the payment form to the ledger account the settlements are booked against. A bank
    // account that is not found gives 0 and does not stop the run here; lancaBanco raises the
    // error later and the rollback removes the settlements.
    int contaPlanoDaForma()
    {
        switch (m_forma) {
        case TFormaPagamento::Dinheiro:
        case TFormaPagamento::Cheques:
            return shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CAIXA"));
        case TFormaPagamento::Adiantamento:
            return shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_ADIANT_FORNEC"));
        case TFormaPagamento::Banco:
            break;
        }
        Query q(m_c, QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA where ID_CONTA = :ID"), &m_t);
        q.param(QStringLiteral("ID")).setInteger(m_d.idContaBancaria);
        q.open();
        m_bancoExiste = !q.eof();
        return m_bancoExiste ? int(q.field(0).asInteger()) : 0;
    }

    void atualizaSelecao(int idContaPagar)
    {
        // The selection is only the marking on screen, so a database error here is reported and
        // swallowed and does not undo a payment.
        try {
            Query q(m_c,
                    QStringLiteral("execute procedure SP_ATUALIZA_MARCADO :ID, :FUNC, :MODULO, 'S', 'N'"),
                    &m_t);
            q.param(QStringLiteral("ID")).setInteger(idContaPagar);
            q.param(QStringLiteral("FUNC")).setInteger(m_d.idFuncionario);
            q.param(QStringLiteral("MODULO")).setInteger(m_d.modulo);
            q.execute();
        } catch (const DbError &) {
            shared::MostraMensagem(
                QStringLiteral("Não foi possível atualizar a seleção de registros em exibição."),
                MessageKind::Information);
        }
    }

    int idBaixa(int idContaPagar)
    {
        // Reads through the open transaction because the settlement row is not committed yet. No
        // row straight after a settlement means the data is not as expected, so the payment is
        // abandoned.
        Query q(m_c, QStringLiteral("select ID_BAIXA from TB_CTAPAG_BAIXA where ID_CTAPAG = :ID"), &m_t);
        q.param(QStringLiteral("ID")).setInteger(idContaPagar);
        q.open();
        if (q.eof())
            falha();
        return int(q.field(0).asInteger());
    }

    // The complement the settlement wrote for the part not paid (it names the payable it continues).
    int complemento(int idContaPagar)
    {
        // An aggregate without grouping returns one row even when nothing matches, with a null in
        // it. The null test is what turns "no complement" into 0.
        Query q(m_c, QStringLiteral("select max(ID_CTAPAG) from TB_CONTA_PAGAR where ID_CTAPAG_ORIGEM = :ID"),
                &m_t);
        q.param(QStringLiteral("ID")).setInteger(idContaPagar);
        q.open();
        return q.eof() || q.field(0).isNull() ? 0 : int(q.field(0).asInteger());
    }

    // Callers treat a result of 0 as not written and abort the payment.
    int diario(int conta, const QString &tipo, Currency valor, const QString &historico)
    {
        return shared::InsereMovimentoDiario(m_c, conta, m_hora, platform::TDateTime(), historico, tipo,
                                             valor, -1, QString(), &m_t);
    }

    // The difference and the money side of the payment (T the total paid, C the sum settled).
    void lancaMovimento(Currency total, Currency totalPago, bool separadas)
    {
        // A zero sum means no payable is left to book money for, for instance when another station
        // paid them all meanwhile.
        if (totalPago.isZero())
            falha(kNaoGravou);
        const Currency diferenca = total - totalPago;
        // Uses the same 100 raw unit threshold as verifica. A total of 95 against a sum of 100
        // gives -5 and posts 5 as "C"; a total of 105 posts 5 as "D". The amount is stored without
        // sign, so the letter alone tells the direction.
        if (diferenca.abs() >= Currency::fromRaw(100) && !total.isZero()) {
            const bool menor = total <= totalPago;
            const int mov = diario(m_d.idContaDiferenca, menor ? QStringLiteral("C") : QStringLiteral("D"),
                                   diferenca.abs(), m_d.historicoDiferenca);
            if (mov == 0)
                falha(QStringLiteral("Não foi possível gravar no movimento diário."), MessageKind::Warning);
            // Ties the settlements to the difference movement, which needs its id and so can only
            // happen after that insert.
            for (const TContaAPagar &conta : m_d.contas) {
                Query q(m_c,
                        QStringLiteral(
                            "update TB_CTAPAG_BAIXA set ID_MOVDIARIO_DIF = :MOV where ID_CTAPAG = :ID"),
                        &m_t);
                q.param(QStringLiteral("MOV")).setInteger(mov);
                q.param(QStringLiteral("ID")).setInteger(conta.idContaPagar);
                q.execute();
            }
        }
        const int caixa = shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CAIXA"));
        if (m_forma == TFormaPagamento::Banco && !total.isZero()) {
            lancaBanco(total);
            return;
        }
        if (m_forma == TFormaPagamento::Adiantamento) {
            // the supplier's credit leaves its ledger and the payables account that holds it
            const std::vector<int> pagas = separadas ? std::vector<int>{m_idContaPagar} : m_res.pagas;
            // In separate mode the expense belongs to the current payable alone; passing
            // m_res.pagas would charge the rows of earlier passes again. In a combined posting it
            // covers the payables settled in this run.
            const int credito = shared::LancaCreditoFornecedorGasto(
                m_t, m_idFornecedor, m_idContaPagar, pagas, total,
                QStringLiteral("Pagto. Conta com crédito fornecedor, doc:") + m_res.documentos +
                    QLatin1Char('-') + m_res.fornecedor,
                QStringLiteral("Pag. Conta com crédito fornecedor doc: ") + m_res.documentos);
            // another station spent the credit since the check before the transaction: refused, shown
            // after the rollback
            if (credito == shared::kRecusaCreditoFornecedor) {
                shared::MostraMensagem(shared::UltimoErroFinanceiro(), MessageKind::Warning);
                throw TRecusaPagamento();
            }
            // Besides the explicit refusal, 0 means the expense was not stored. It carries no
            // text, so the user sees the general failure message.
            if (credito == 0)
                falha();
            return;
        }
        // Reached by cash and cheques: the money leaves the cash account with the full total.
        if (diario(caixa, QStringLiteral("C"), total, m_historico) == 0)
            falha();
    }

    void lancaBanco(Currency total)
    {
        // Tested this late because contaPlanoDaForma only records whether the account was found.
        if (!m_bancoExiste)
            falha(QStringLiteral("Conta não cadastrada."));
        // The bank movement takes the total with a minus sign, while the daily movement below
        // takes the same total as a positive "C". The history is cut to 100 characters before it
        // is trimmed.
        const int banco = shared::InsereMovimentoBancario(
            m_c, 0, m_d.idContaBancaria, platform::TDateTime(), m_historico.left(100).trimmed(),
            QStringLiteral("D"), -total,
            shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CTAS_PAGAR")), QStringLiteral("P"),
            m_dataPagamento.toString(QStringLiteral("dd/MM/yyyy")), &m_t);
        if (banco == 0)
            falha();
        const int mov = diario(m_contaPlano, QStringLiteral("C"), total, m_historico);
        if (mov == 0)
            falha(QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
        // Links the two movements, so both must already exist and have given their ids.
        Query q(m_c,
                QStringLiteral("insert into TB_BANCO_MOVDIARIO (ID_MOVTO, ID_MOVBCO) values (:MOV, :BCO)"),
                &m_t);
        q.param(QStringLiteral("MOV")).setInteger(mov);
        q.param(QStringLiteral("BCO")).setInteger(banco);
        q.execute();
    }

    Connection &m_c;
    Transaction &m_t;
    TDadosPagamento &m_d;
    const TRespostasPagamento &m_r;
    TResultadoPagamento &m_res;
    TFormaPagamento m_forma;
    QString m_hora;
    QString m_historico;
    QDate m_dataPagamento;
    int m_contaPlano = 0;
    int m_idFornecedor = 0;
    // The payable the loop reached last; in a combined posting that is the last one in the list.
    int m_idContaPagar = 0;
    // Meaningful for the bank form alone; for the others contaPlanoDaForma returns without
    // touching it.
    bool m_bancoExiste = false;
};

// The checks made before the transaction; false after the message.
bool verifica(TDadosPagamento &d)
{
    // Comes first because later code takes contas.front() without testing for an empty list.
    if (d.contas.empty()) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta foi selecionada."), MessageKind::Information);
        return false;
    }
    if (d.total > kTotalMaximoPagamento) {
        shared::MostraMensagem(QStringLiteral("Valor maior que o permitido."), MessageKind::Warning);
        d.foco = QStringLiteral("total");
        return false;
    }
    // Asked for here so that a difference known beforehand has an account to go to. Below 100 raw
    // units no difference is posted and no account is needed.
    if ((d.total - somaPago(d.contas)).abs() >= Currency::fromRaw(100) && d.idContaDiferenca <= 0) {
        shared::MostraMensagem(QStringLiteral("É necessário cadastrar uma conta para a diferença."),
                               MessageKind::Information);
        d.foco = QStringLiteral("diferenca");
        return false;
    }
    // Mixed suppliers matter just for supplier credit, where one balance, that of the first
    // payable's supplier, pays for everything.
    bool diferentes = false;
    for (const auto &c : d.contas)
        diferentes = diferentes || c.idFornecedor != d.contas.front().idFornecedor;
    if (diferentes && FormaPagamentoDoTexto(d.formaPagamento) == TFormaPagamento::Adiantamento) {
        shared::MostraMensagem(
            QStringLiteral("Não é possível pagar contas de fornecedores diferentes utilizando "
                           "crédito de fornecedor."),
            MessageKind::Information);
        d.foco = QStringLiteral("forma");
        return false;
    }
    return true;
}

} // namespace

QString TipoPagamentoConta(const TContaAPagar &conta)
{
    // With valor 100, pago 90 and desconto 10 the cover is 100 and the result "T". With pago 100
    // and acrescimo 5 the cover is 95, so it is "P": the addition has to be paid on top.
    return conta.valor <= conta.pago + conta.desconto - conta.acrescimo ? QStringLiteral("T")
                                                                        : QStringLiteral("P");
}

TFormaPagamento FormaPagamentoDoTexto(const QString &texto)
{
    // A blank choice counts as cash. The prefixes are compared with the untrimmed text, so a
    // leading space before "<Cheque(s)" would make it a bank account.
    if (texto.trimmed().isEmpty() || texto.startsWith(QLatin1String("<Dinheiro")))
        return TFormaPagamento::Dinheiro;
    if (texto.startsWith(QLatin1String("<Cheque(s)")))
        return TFormaPagamento::Cheques;
    if (texto.startsWith(QLatin1String("<Adiantamento")))
        return TFormaPagamento::Adiantamento;
    return TFormaPagamento::Banco;
}

bool ProcessaPagamento(Connection &conexao, TDadosPagamento &dados, const TRespostasPagamento &respostas,
                       TResultadoPagamento &resultado)
{
    // Clears what an earlier call left behind; the caller may pass the same objects again.
    resultado = TResultadoPagamento();
    dados.foco.clear();
    if (!verifica(dados))
        return false;
    // What the posting's routines say is shown once its transaction ended.
    std::optional<shared::TMensagensAdiadas> mensagens;
    std::optional<Transaction> t;
    bool gravou = false;
    TFalhaPagamento falhou;
    try {
        // The refusals and questions of a payment with the supplier's credit, before any row is locked.
        TPostagemPagamento::verificaCredito(conexao, dados, respostas);
        // Runs after the credit questions and before the transaction, so the user can take any
        // time over the dialog without holding locks.
        if (FormaPagamentoDoTexto(dados.formaPagamento) == TFormaPagamento::Cheques &&
            respostas.escolheCheques)
            respostas.escolheCheques(dados.total);
        // Must exist before the transaction and the posting, so that messages raised by the steps
        // are queued instead of stopping the run with rows locked.
        mensagens.emplace();
        t.emplace(conexao);
        TPostagemPagamento postagem(conexao, *t, dados, respostas, resultado);
        postagem.executa();
        t->commit();
        // Set right after the commit and before the messages. An exception caught below from
        // showing them then does not turn a stored payment into a failure.
        gravou = true;
        mensagens->Mostra();
    } catch (const TRecusaPagamento &) {
        // A refusal can come before the transaction exists, from the credit questions, or from
        // inside it, so both cases are tested. Locks are released before the queued messages wait
        // for the user.
        if (t && t->isActive())
            t->rollback();
        if (mensagens)
            mensagens->Mostra();
        resultado = TResultadoPagamento();
        return false;
    } catch (const TFalhaPagamento &f) {
        falhou = f;
    } catch (const DbError &e) {
        falhou = {e.message(), MessageKind::Error};
    } catch (const shared::ECredito &e) {
        falhou = {e.mensagem(), MessageKind::Error};
    } catch (const shared::ERecusaCheque &e) {
        // a chosen cheque another station moved meanwhile
        falhou = {e.mensagem, MessageKind::Information};
    }
    if (!gravou) {
        if (t && t->isActive())
            t->rollback();
        if (mensagens)
            mensagens->Mostra();
        if (!falhou.texto.isEmpty())
            shared::MostraMensagem(falhou.texto, falhou.tipo);
        // Saved first because the next line empties the result, and the audit text still needs the
        // documents.
        const QString documentos = resultado.documentos;
        resultado = TResultadoPagamento();
        // Documents are present once the loop has reached a payable. The audit row is written
        // after the rollback so that it survives. An earlier failure, such as an error while
        // reading a parameter, has no documents and gets just the general message.
        if (!documentos.isEmpty()) {
            shared::RegistraAuditoria(conexao, dados.caption + QLatin1Char(' ') + documentos,
                                      shared::VersaoBuildAtual(), shared::kAuditoriaErro,
                                      qint16(dados.idFuncionario), true);
            shared::MostraMensagem(kNaoGravou + QStringLiteral("\rUm registro de auditoria foi gravado."),
                                   MessageKind::Warning);
        } else if (dados.foco.isEmpty())
            shared::MostraMensagem(kNaoGravou, MessageKind::Warning);
        return false;
    }
    resultado.gravado = true;
    std::vector<TContaAPagar> restantes;
    // Payables not settled by this run stay listed, including those another station had paid. Rows
    // without a document or a valid settlement date are dropped.
    for (const auto &c : dados.contas)
        if (std::find(resultado.pagas.begin(), resultado.pagas.end(), c.idContaPagar) ==
                resultado.pagas.end() &&
            !c.documento.isEmpty() && c.dataBaixa.isValid())
            restantes.push_back(c);
    dados.contas = restantes;
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    return true;
}

} // namespace tavil::backoffice::pagar
