/*
 * Settles a list of receivables in one database transaction and posts the money that paid for
 * them. ProcessaRecebimento copies the list, runs the checks and the dialogs, and only then opens
 * the transaction, so that a user's answer is not awaited while rows are locked. TPostagem settles
 * row by row and writes the money entry, one per row or one for the whole list, followed by any
 * cheques. Failures inside travel as exceptions back to ProcessaRecebimento, which rolls back,
 * puts the list rows back and tells the user; success is flagged only after the commit.
 * InstalaPostagemRecebimento plugs this path into the receipt hook, with the dialogs installed
 * beforehand.
 */
#include "backoffice/finance/receivables/posta_recebimento.h"

#include <algorithm>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <optional>

#include "backoffice/finance/receivables/inclusao_recebimento.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/verifica_recebimento.h"
#include "platform/core/format.h"
#include "platform/core/percentage.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_cliente_gasto.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/system/system_info.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Shown for failures that carry no error text, such as a refused row or an exhausted lock wait;
// the others get the message built by MensagemFalhaGravacao.
const QString kNaoFoiPossivelGravar = QStringLiteral("Não foi possível gravar os dados.");

// One row of the list as the posting reads it.
struct TLinha
{
    int id = 0;
    QString documento;
    int idCliente = 0;
    QString cliente;
    // When one money entry covers several rows, the date of the last row is the one given to that
    // entry.
    QDate baixa;
    Currency nominal, atual, juro, desconto, acrescimo, recebido, taxaLinha;
    // Zero means the row has no status to record, and gravaStatus is then not called.
    int idStatus = 0;
    QDate dtStatus;
    QString portador;
};

// Whether the row's receipt settles all it owes ("T"); else it is partial ("P") and leaves a complement.
bool recebeTudo(const TDadosProcessar &d, const TLinha &l)
{
    // With interest included, the current value is compared: 100 owed, 95 received and 5 discount
    // gives 100 <= 100, so the row is settled in full. Otherwise interest is taken off what came
    // in and the nominal value is compared: nominal 100, interest 2 and 101 received gives 100 <=
    // 99, which is false, so the receipt is partial.
    return d.lista->regras.receberComJuros ? l.atual <= l.recebido - l.acrescimo + l.desconto
                                           : l.nominal <= l.recebido - l.acrescimo - l.juro + l.desconto;
}

// The due date of each partial receipt's complement of a past-due receivable is asked before the
// posting's transaction opens (nothing is asked while rows are locked).
void antecipaVencimentosComplemento(Connection &conexao, const TDadosProcessar &d,
                                    const std::vector<TLinha> &linhas)
{
    const QDate hoje = shared::financeiro::DataServidor(conexao);
    for (const TLinha &l : linhas) {
        // The same test decides "T" or "P" in TPostagem::executa. Keep both on recebeTudo, or a
        // complement could be created during the posting without its due date having been asked
        // for here.
        if (recebeTudo(d, l))
            continue;
        Query q(conexao, QStringLiteral("select DT_VENCTO from TB_CONTA_RECEBER where ID_CTAREC = :ID"));
        q.param(QStringLiteral("ID")).setInteger(l.id);
        q.open();
        // A receivable that is not found yields an invalid date, which is passed on as such.
        const QDate vencimento = q.eof() ? QDate() : q.field(0).asDate();
        q.close();
        shared::AntecipaVencimentoComplemento(l.id, vencimento, hoje);
    }
}

// Takes a snapshot in list order. ProcessaRecebimento takes it before the verification runs, so a
// later change to the list does not reach the posting. The position in this vector is also the
// index that TPostagem uses to match rows with settlements.
std::vector<TLinha> leLinhas(TListaRecebimento &lista)
{
    auto &c = lista.contas();
    std::vector<TLinha> r;
    const int atual = c.recNo();
    for (c.first(); !c.eof(); c.next()) {
        TLinha l;
        l.id = c.fieldByName(QStringLiteral("ID_CTAREC")).asInteger();
        l.documento = c.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        l.idCliente = c.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
        l.cliente = c.fieldByName(QStringLiteral("CLIENTE")).asString();
        l.baixa = c.fieldByName(QStringLiteral("DT_BAIXA")).asDate();
        l.nominal = c.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency();
        l.atual = c.fieldByName(QStringLiteral("VLR_ATUAL")).asCurrency();
        l.juro = c.fieldByName(QStringLiteral("VLR_JURO")).asCurrency();
        l.desconto = c.fieldByName(QStringLiteral("VLR_DESC")).asCurrency();
        l.acrescimo = c.fieldByName(QStringLiteral("VLR_ACRESC")).asCurrency();
        l.recebido = c.fieldByName(QStringLiteral("VLR_RECEB")).asCurrency();
        l.taxaLinha = c.fieldByName(QStringLiteral("VLR_TAXA_CARTAO")).asCurrency();
        l.idStatus = c.fieldByName(QStringLiteral("ID_STATUS")).asInteger();
        l.dtStatus = c.fieldByName(QStringLiteral("DT_STATUS")).asDate();
        l.portador = c.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed();
        r.push_back(l);
    }
    // The loop moved the cursor of a list that the caller also uses, so it goes back to the row it
    // was on.
    if (atual > 0)
        c.setRecNo(atual);
    return r;
}

// The rows of the list as they were, to be put back after a rollback.
struct TCopiaLista
{
    std::vector<QVector<QVariant>> linhas;
    // Record number that was current when the copy was made; restaura reselects it only if it is
    // still within the reloaded rows.
    int atual = 0;

    explicit TCopiaLista(TListaRecebimento &lista)
    {
        auto &c = lista.contas();
        c.checkBrowseMode();
        atual = c.recNo();
        for (int i = 0; i < c.recordCount(); ++i) {
            QVector<QVariant> v;
            for (int f = 0; f < c.fieldCount(); ++f)
                v << c.valueAt(i, f);
            linhas.push_back(v);
        }
    }
    void restaura(TListaRecebimento &lista) const
    {
        auto &c = lista.contas();
        c.loadRows(linhas);
        if (atual > 0 && atual <= c.recordCount())
            c.setRecNo(atual);
    }
};

// A failure inside the transaction: `erro` (when not empty) goes to the audit row; `aviso` is shown once
// the transaction is rolled back (the rows it locked are free again).
struct TFalha
{
    QString erro;
    QString aviso;
    MessageKind tipo = MessageKind::Warning;
};

// The default covers a parameter whose text is not an integer, including an empty one. A parameter
// that holds "0" is a valid number and is returned as 0, not replaced by the default.
int parametroConta(Connection &c, const QString &nome, int padrao)
{
    bool ok = false;
    const int v = shared::LeParametro(c, nome).trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Each settlement of the posting linked to the point of sale's register movement.
void vinculaAoCaixa(Transaction &t, int movimento, const std::vector<TContaRecebida> &recebidas)
{
    Query q(t.connection(),
            QStringLiteral("insert into TB_PDV_CTAREC_BAIXA (ID_PDV_MOV, ID_BAIXA) values (:MOV, :BAIXA)"),
            &t);
    for (const TContaRecebida &r : recebidas) {
        // Zero is the initial value of idBaixa in executa, so it means the settlement reported no
        // id. Throwing here undoes the whole posting, including the links already inserted.
        if (r.idBaixa == 0)
            throw TFalha{QStringLiteral("A conta %1 não tem baixa para vincular ao caixa.").arg(r.documento)};
        q.param(QStringLiteral("MOV")).setInteger(movimento);
        q.param(QStringLiteral("BAIXA")).setInteger(r.idBaixa);
        q.execute();
    }
}

// Finds the lowest id among the active entries for a code; a null status counts as active. Answers
// 0 when there is none, which is also the value of idFormaNfce when no form applies.
int formaNfce(Transaction &t, const QString &codigo)
{
    Query q(t.connection(),
            QStringLiteral("select first 1 ID_FMANFCE from TB_FORMA_PAGTO_NFCE where ID_NFCE = :C and "
                           "coalesce(STATUS, 'A') = 'A' order by ID_FMANFCE"),
            &t);
    q.param(QStringLiteral("C")).setString(codigo);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// The bank account's chart entry, -1 when the account does not exist.
int contaPlanoDoBanco(Transaction &t, int idConta)
{
    Query q(t.connection(), QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA where ID_CONTA = :C"), &t);
    q.param(QStringLiteral("C")).setInteger(idConta);
    q.open();
    // Keeps two cases apart: -1 for an account that does not exist and 0 for one without a chart
    // entry. lancaDinheiro refuses only the first.
    return q.eof() ? -1 : (q.field(0).isNull() ? 0 : q.field(0).asInteger());
}

// The posting of one run, over the caller's transaction.
class TPostagem
{
public:
    // Keeps references to what it is given, the vector of rows included, so those objects must
    // outlive the posting and the vector must not change while it runs.
    TPostagem(Connection &c, Transaction &t, TDadosProcessar &d, const TRespostasRecebimento &r,
              TResultadoRecebimento &res, const std::vector<TLinha> &linhas)
        : m_c(c), m_t(t), m_d(d), m_r(r), m_res(res), m_linhas(linhas),
          m_tipo(TipoPagamento(d.formaPagamento))
    {
    }

    // This and the following public fields are filled in by the caller between construction and
    // executa.
    TDadosCartao cartao;
    // Set by the caller for cards and by executa for Pix; it stays 0 for the other payment types.
    // It goes into each settlement and also chooses the prefix of the bank history.
    int idFormaNfce = 0;
    int idContaBanco = 0;
    // Sum of the list as worked out by the verification. It becomes the received total of a single
    // money entry, and a zero there makes lancaDinheiro refuse the posting.
    Currency totalLista;
    // The receivable being settled, set before its first write so that the error handling in
    // ProcessaRecebimento can name it. It stays 0 until the first row and keeps the last id after
    // the loop.
    int idAtual = 0;

    void executa()
    {
        const QString hora = shared::financeiro::HoraServidor(m_c);
        // Separate entries make sense only from two rows up; with one row, the whole-list path
        // gives a single entry for that row.
        const bool separadas = m_d.lista->regras.contasSeparadas && m_linhas.size() > 1;
        // These three start with the values for the whole list. With separate accounts, each pass
        // of the loop replaces them before lancaDinheiro reads them.
        m_total = m_d.total;
        m_totalRecebido = totalLista;
        m_historico = m_d.historico;
        // the chart account of the money is the same for every row of one posting: read once
        const int contaPlano = contaPlanoDoDinheiro();
        int feito = 0;
        for (const TLinha &l : m_linhas) {
            idAtual = l.id;
            const bool total = recebeTudo(m_d, l);
            const Currency taxa = taxaDaLinha(l);
            if (m_tipo == TTipoPagamento::Pix) {
                idFormaNfce = formaNfce(m_t, QStringLiteral("17"));
                idContaBanco = m_d.codigoFormaPagamento.toInt();
            }
            // Both are reset for each row because the call below fills them in; a complement of 0
            // then means that this row left none.
            int complemento = 0;
            int idBaixa = 0;
            const int r = shared::LancaBaixaContaReceber(
                m_t, l.id, l.baixa, hora, l.recebido, l.juro, l.desconto, l.acrescimo, contaPlano, taxa,
                total ? QStringLiteral("T") : QStringLiteral("P"), QString(), idFormaNfce, idContaBanco,
                &complemento, &idBaixa);
            // A failure of the routine itself carries its error text, so it is audited. The
            // refusal below, for a row already received or repeated in the list, has an empty
            // error and is only shown to the user.
            if (r == shared::kBaixaTituloFalhou)
                throw TFalha{
                    shared::UltimoErroFinanceiro(),
                    QStringLiteral("Não foi possível receber a conta ") + l.documento +
                        QStringLiteral(".\r\nPode haver outro usuário fazendo o processo.\r\nVerifique.")};
            if (r != shared::kBaixaTituloFeita)
                throw TFalha{QString(), QStringLiteral("Não foi possível receber a conta ") + l.documento +
                                            QStringLiteral(".\rConta já recebida ou duplicada na relação de "
                                                           "contas informadas.")};
            LiberaConsignacaoDevolvida(m_t, l.id);
            if (m_tipo == TTipoPagamento::Cartao)
                GravaBandeiraCartao(m_t, l.id, cartao);
            if (complemento > 0)
                m_res.idComplemento = complemento;

            // In separate mode, the entry takes the row's own received value on both sides, so no
            // difference can arise between them, and the history gains the customer's name, cut to
            // 60 characters.
            if (separadas) {
                m_totalRecebido = l.recebido;
                m_total = l.recebido;
                m_historico = (m_d.historico + QStringLiteral(" - ") + l.cliente).left(60);
            }
            // The first name is kept while the following rows repeat it. Rows of A, B and A end as
            // "VÁRIOS", since once set, that text is replaced only by itself.
            if (m_res.cliente.isEmpty())
                m_res.cliente = l.cliente;
            else if (m_res.cliente != l.cliente)
                m_res.cliente = QStringLiteral("VÁRIOS");
            m_res.documentos += QLatin1Char(' ') + l.documento;
            m_res.recebidas.push_back({l.id, l.cliente, l.documento, l.recebido, idBaixa});
            // One element goes into m_baixas and one into m_taxas for each row, in the order of
            // m_linhas. The three must keep the same index, because debitaCredito and lancaTaxas
            // read them side by side.
            m_baixas.push_back(idBaixa);
            m_taxas.push_back({taxa, l.documento});
            // Has to be set before lancaDinheiro, which takes the date and the customer from it.
            m_ultima = &l;

            marcaSelecao(l.id);
            if (l.idStatus > 0)
                gravaStatus(l);
            // Written through the posting's transaction, so a rollback also removes the record
            // that the account was received.
            shared::GravaAuditoria(m_c,
                                   QStringLiteral("Conta recebida: ") + l.documento +
                                       QStringLiteral(" - R$ ") +
                                       platform::FormatFloat(QStringLiteral("#,##0.00"), l.recebido) +
                                       QStringLiteral(" - Cliente ") + QString::number(l.idCliente),
                                   shared::VersaoBuildAtual(), 11, qint16(m_r.idFuncionario), &m_t);
            // Must come after the row has been added to m_baixas: the money entry covers whatever
            // was added since the previous one.
            if (separadas)
                lancaDinheiro();
            if (m_r.progresso)
                m_r.progresso(++feito, int(m_linhas.size()));
        }
        // With a single entry, the money waits until the loop has filled in the settlements,
        // documents and customer name that its history and links use.
        if (!separadas)
            lancaDinheiro();
        if (m_tipo == TTipoPagamento::ChequePre)
            lancaCheques();
        Query limite(m_c, QStringLiteral(" select * from SP_MULTI_ATU_LIMITE(:cliente)  "), &m_t);
        limite.param(QStringLiteral("cliente")).setInteger(m_ultima->idCliente);
        limite.open();
        limite.close();
    }

private:
    Connection &m_c;
    Transaction &m_t;
    TDadosProcessar &m_d;
    const TRespostasRecebimento &m_r;
    TResultadoRecebimento &m_res;
    const std::vector<TLinha> &m_linhas;
    const TTipoPagamento m_tipo;
    Currency m_total, m_totalRecebido;
    QString m_historico;
    // Points into the caller's vector. The loop sets it for each row, and what follows the loop
    // dereferences it, so a posting needs at least one row.
    const TLinha *m_ultima = nullptr;
    std::vector<int> m_baixas; // the settlement rows this posting wrote
    struct TTaxa
    {
        Currency valor;
        QString documento;
    };
    std::vector<TTaxa> m_taxas; // the card fee of each of them
    // Moves forward at each call of lancaDinheiro, so that no settlement belongs to two money
    // entries.
    size_t m_primeira = 0;      // the first of them the next money entry is for

    // The chart account the money goes to (0 for a bank account that does not exist: refused later).
    int contaPlanoDoDinheiro()
    {
        // Cash and post-dated cheques share the cash account, and a customer advance has its own.
        // Cards, Pix and banks fall to the default, where the payment form's code is read as the
        // bank account id.
        switch (m_tipo) {
        case TTipoPagamento::Dinheiro:
        case TTipoPagamento::ChequePre:
            return parametroConta(m_c, QStringLiteral("CTA_CAIXA"), 5);
        case TTipoPagamento::Adiantamento:
            return parametroConta(m_c, QStringLiteral("CTA_ADIANT_CLIENTE"), 76);
        default: {
            const int c = contaPlanoDoBanco(m_t, m_d.codigoFormaPagamento.toInt());
            return c < 0 ? 0 : c;
        }
        }
    }

    // Finds the fee by precedence: a reconciliation brings it in the list, and other receipts have
    // one only under the instalacaoInterna rule. There, the list's own lookup comes first, then a
    // percentage from a parameter for one particular portador. Card accounts still without a fee
    // are noted in semTaxa, and the posting goes on with a zero fee.
    Currency taxaDaLinha(const TLinha &l)
    {
        if (m_d.conciliacao)
            return l.taxaLinha;
        if (!m_d.lista->regras.instalacaoInterna)
            return Currency();
        Currency taxa = m_d.lista->TaxaCartao(l.id);
        if (!taxa.isZero())
            return taxa;
        if (l.portador == QStringLiteral("Cartão American")) {
            Currency perc;
            Currency::tryParse(shared::LeParametro(m_c, QStringLiteral("TAXA_AMERICAN")).trimmed(), &perc);
            return platform::PercentageOf(l.nominal, perc);
        }
        // Only collects text here; the file and the message come after the commit, so a missing
        // fee never stops the posting.
        if (ContaEhCartao(m_c, l.id))
            m_res.semTaxa += l.portador + QStringLiteral(" - ") + l.documento + QLatin1Char('\n');
        return Currency();
    }

    // Runs inside the posting's transaction, so the mark is undone along with the rest. A database
    // error becomes a TFalha to give the user a specific notice as well as an audited error text.
    void marcaSelecao(int id)
    {
        try {
            Query q(m_c,
                    QStringLiteral("execute procedure SP_ATUALIZA_MARCADO :ID, :FUNC, :MODULO, 'S', 'N'"),
                    &m_t);
            q.param(QStringLiteral("ID")).setInteger(id);
            q.param(QStringLiteral("FUNC")).setInteger(m_r.idFuncionario);
            q.param(QStringLiteral("MODULO")).setInteger(m_r.modulo);
            shared::ExecSQLComRetentativa(q, 50, 200);
        } catch (const DbError &e) {
            throw TFalha{e.message(),
                         QStringLiteral("Não foi possível atualizar a seleção de registros em exibição."),
                         MessageKind::Information};
        }
    }

    void gravaStatus(const TLinha &l)
    {
        try {
            Query q(m_c,
                    QStringLiteral(
                        "update or insert into TB_CTAREC_ADIC (ID_CTAREC, ID_STATUS, DT_STATUS) values "
                        "(:ID_CTAREC, :ID_STATUS, :DT_STATUS) matching(ID_CTAREC)"),
                    &m_t);
            q.param(QStringLiteral("ID_CTAREC")).setInteger(l.id);
            q.param(QStringLiteral("ID_STATUS")).setInteger(l.idStatus);
            // The parameter is given a value only when the row has a valid date; an invalid one is
            // not sent as a date.
            if (l.dtStatus.isValid())
                q.param(QStringLiteral("DT_STATUS")).setDate(l.dtStatus);
            shared::ExecSQLComRetentativa(q, 50, 200);
        } catch (const DbError &e) {
            throw TFalha{QStringLiteral("Inserir TB_CTAREC_ADIC - ") + e.message()};
        }
    }

    // Answers the id of the daily movement, or 0 when it could not be written. Callers must turn 0
    // into an exception, since nothing else would stop the commit.
    int movimento(int conta, const QString &historico, const QString &tipo, Currency valor,
                  const QString &dataReal)
    {
        return shared::InsereMovimentoDiario(m_c, conta, shared::financeiro::HoraServidor(m_c),
                                             platform::TDateTime(), historico, tipo, valor, -1, dataReal,
                                             &m_t);
    }

    // Writes the money side for the settlements added since its last call. Reconciliation fees and
    // any remaining difference go first, then the money itself by one of three routes: bank
    // account, customer credit or cash account. The bank and credit routes return early, so the
    // cash movement at the end is not written on top of them.
    void lancaDinheiro()
    {
        if (m_totalRecebido.isZero()) {
            const QString texto =
                QStringLiteral("Valor zerado ao receber contas.\rReinicie o sistema e tente novamente.");
            throw TFalha{texto, texto};
        }
        // Answers where this entry begins and moves the mark to the end. Three rows with separate
        // accounts give 0, 1 and 2, one row each; a single entry gives 0 and covers the whole
        // list.
        const size_t primeira = std::exchange(m_primeira, m_baixas.size());
        const QString dataBaixa = m_ultima->baixa.toString(QStringLiteral("dd/MM/yyyy"));
        // A card-reconciliation write-off: what the acquirer kept of each receivable (its fee) is a row of
        // its own on the difference account, named by the receivable's settlement; the lot's difference
        // entry holds only what is left.
        Currency taxas;
        // For example, 1000 received in the list against 970 paid in leaves at most 30 for fees.
        // With fees adding up to 20, lista becomes 980 and the difference entry is a debit of 10.
        // Fees adding up to 30 or more use up the whole gap and leave no difference entry.
        if (m_d.conciliacao && m_d.idContaDiferenca > 0 && m_total < m_totalRecebido)
            taxas = lancaTaxas(primeira, m_totalRecebido - m_total, dataBaixa);
        const Currency lista = m_totalRecebido - taxas;
        const Currency diferenca = m_total - lista;
        if (diferenca.abs() >= Currency::fromRaw(100) && !m_total.isZero() && !m_totalRecebido.isZero()) {
            // Less money than the settlements add up to is a debit on the difference account; more
            // money is a credit. The entry is written with the absolute value, so the letter alone
            // carries the direction.
            const bool debito = m_total <= lista;
            const int id =
                movimento(m_d.idContaDiferenca, m_d.historicoDiferenca,
                          debito ? QStringLiteral("D") : QStringLiteral("C"), diferenca.abs(), dataBaixa);
            if (id == 0) {
                const QString texto =
                    QStringLiteral("Não foi possível gravar no movimento diário no recebimento "
                                   "de contas.\rReinicie o sistema e tente novamente.");
                throw TFalha{texto, texto};
            }
            // the settlements this posting wrote, never an earlier one of the same account
            Query q(m_c,
                    QStringLiteral("update TB_CTAREC_BAIXA set ID_MOVDIARIO_DIF = :id_movdiario_dif where "
                                   "ID_BAIXA = :id_baixa"),
                    &m_t);
            // A difference arises only in a single money entry, since separate ones have equal
            // totals. That is why the loop can take the whole of m_baixas instead of starting at
            // primeira.
            for (const int idBaixa : m_baixas) {
                q.param(QStringLiteral("id_movdiario_dif")).setInteger(id);
                q.param(QStringLiteral("id_baixa")).setInteger(idBaixa);
                shared::ExecSQLComRetentativa(q, 50, 200);
            }
        }
        // Cards and Pix are posted as bank movements too; their account id also comes from
        // codigoFormaPagamento.
        const bool banco = m_tipo == TTipoPagamento::Banco || m_tipo == TTipoPagamento::Pix ||
                           m_tipo == TTipoPagamento::Cartao;
        if (banco && !m_total.isZero()) {
            const int idConta = m_d.codigoFormaPagamento.toInt();
            // Looked up again because contaPlanoDoDinheiro turns a missing account into 0, which
            // here could not be told from an account without a chart entry.
            const int contaPlano = contaPlanoDoBanco(m_t, idConta);
            if (contaPlano < 0) {
                const QString texto = QStringLiteral("Conta de Banco não cadastrada:") + m_d.formaPagamento +
                                      QLatin1Char('/') + m_d.codigoFormaPagamento;
                throw TFalha{texto, texto};
            }
            if (!shared::LancaMovimentoBancario(
                    m_t, idConta, contaPlano, parametroConta(m_c, QStringLiteral("CTA_CTAS_RECEBER"), 30),
                    shared::PrefixoHistoricoFormaPagamento(m_t, idFormaNfce) + m_historico.trimmed(),
                    QStringLiteral("C"), QStringLiteral("R"), m_total, m_ultima->baixa))
                throw TFalha{shared::UltimoErroFinanceiro()};
            return;
        }
        const int caixa = parametroConta(m_c, QStringLiteral("CTA_CAIXA"), 5);
        if (m_tipo == TTipoPagamento::Adiantamento) {
            debitaCredito(primeira);
            // The credit spent leaves the receivables account, which holds the customer's store credit (the
            // advance, a change or a return kept as credit put it there): no money comes in.
            const int id = movimento(parametroConta(m_c, QStringLiteral("CTA_CTAS_RECEBER"), 30),
                                     QStringLiteral("Rec. Conta com crédito cliente, doc:") +
                                         m_res.documentos + QLatin1Char('-') + m_res.cliente,
                                     QStringLiteral("D"), m_total, QString());
            if (id == 0)
                throw TFalha{QStringLiteral("Erro lacto. movimento diário (em adiantamento)")};
            // Lets each settlement lead to the movement that took the credit, even when one
            // movement serves several of them.
            ligaAsBaixas(primeira, QStringLiteral("ID_MOVDIARIO_CRED"), id);
            return;
        }
        if (movimento(caixa, m_historico, QStringLiteral("D"), m_total, dataBaixa) == 0)
            throw TFalha{QStringLiteral("Erro lacto. movimento diario (em dinheiro ou Cheque pre)")};
    }

    // The store credit spent is debited per receivable of this money entry (from `primeira` on), each for
    // what it received and the last for what the others leave of the total: reversing any one of them
    // gives back exactly its share.
    void debitaCredito(size_t primeira)
    {
        // With a total of 150 and rows that received 100 and 80, the first is debited 100 and the
        // last takes the remaining 50. A row never takes more than what is left, so the debits add
        // up to the total exactly.
        Currency resto = m_total;
        for (size_t i = primeira; i < m_baixas.size(); ++i) {
            const TLinha &l = m_linhas[i];
            Currency valor = resto;
            if (i + 1 < m_baixas.size() && l.recebido < resto)
                valor = l.recebido;
            resto -= valor;
            // Rows left with nothing are skipped. A refusal by the credit routine undoes the
            // posting and is shown to the user with the routine's own text, without an audit row.
            if (valor > Currency() &&
                shared::LancaCreditoClienteGasto(m_t, m_ultima->idCliente, l.id, valor,
                                                 shared::kObsRecebimentoComCredito + QLatin1Char(' ') +
                                                     l.documento) == shared::kRecusaCreditoCliente)
                throw TFalha{QString(), shared::UltimoErroFinanceiro()};
        }
    }

    // The settlement names a row the money entry posted for it (column of TB_CTAREC_BAIXA).
    void ligaABaixa(int idBaixa, const QString &coluna, int idMovimento)
    {
        // A column name cannot be a bound parameter, so it is placed in the statement text. It
        // must come from literals in the code, as it does for the credit and fee links.
        Query q(m_c,
                QStringLiteral("update TB_CTAREC_BAIXA set %1 = :MOV where ID_BAIXA = :BAIXA").arg(coluna),
                &m_t);
        q.param(QStringLiteral("MOV")).setInteger(idMovimento);
        q.param(QStringLiteral("BAIXA")).setInteger(idBaixa);
        shared::ExecSQLComRetentativa(q, 50, 200);
    }

    // Every settlement of this money entry (from `primeira` on) names its row.
    void ligaAsBaixas(size_t primeira, const QString &coluna, int idMovimento)
    {
        for (size_t i = primeira; i < m_baixas.size(); ++i)
            ligaABaixa(m_baixas[i], coluna, idMovimento);
    }

    // The fee of each settlement of this money entry, up to `limite` in all, posted as a debit on the
    // difference account and named by the settlement; answers what was posted.
    Currency lancaTaxas(size_t primeira, Currency limite, const QString &dataBaixa)
    {
        Currency soma;
        for (size_t i = primeira; i < m_baixas.size(); ++i) {
            // Each fee is cut to what remains of the limit. With a limit of 5 and fees of 3, 4 and
            // 2, the entries are 3 and 2, and the third row is skipped because nothing is left.
            const Currency taxa = std::min(m_taxas[i].valor, limite - soma);
            if (taxa <= Currency())
                continue;
            const int id =
                movimento(m_d.idContaDiferenca,
                          (QStringLiteral("Rec. taxa do cartão doc. ") + m_taxas[i].documento).left(60),
                          QStringLiteral("D"), taxa, dataBaixa);
            if (id == 0) {
                const QString texto = QStringLiteral("Não foi possível gravar no movimento diário a taxa do "
                                                     "cartão da conta ") +
                                      m_taxas[i].documento + QLatin1Char('.');
                throw TFalha{texto, texto};
            }
            ligaABaixa(m_baixas[i], QStringLiteral("ID_MOVDIARIO_TAXA"), id);
            soma += taxa;
        }
        return soma;
    }

    // The cheques collected before the transaction, recorded in it on the last receivable.
    void lancaCheques()
    {
        // Each element is a function kept from the dialog phase; the cheque is written when it is
        // called here with the open transaction.
        for (const GravaChequeColetado &grava : cheques)
            grava(m_t);
    }

public:
    std::vector<GravaChequeColetado> cheques;
};

// The post-dated cheques until they reach the total, asked before anything is locked; false when a
// dialog was closed without one (the posting is not started).
bool coletaCheques(Connection &c, const TDadosProcessar &d, const TRespostasRecebimento &r,
                   int idContaReceber, std::vector<GravaChequeColetado> &cheques)
{
    const Currency total = d.total;
    const int n = std::max(1, d.numeroCheques);
    // The suggested value of each cheque is an equal share, and a count below one is treated as
    // one.
    const Currency parte = total.divided(Currency(n)).rounded(2);
    Currency soma;
    // The loop ends by amount, not by number of cheques. For 100 in two cheques, 50 is suggested
    // first; if the user enters 70, the next suggestion is the remaining 30.
    while (soma < total) {
        const Currency restante = total - soma;
        GravaChequeColetado grava;
        // Without an installed cheque dialog the value is zero, which ends the collection just as
        // a closed dialog does.
        const Currency v =
            r.cheque ? r.cheque(c, idContaReceber, std::min(parte, restante), restante, grava) : Currency();
        // closed without a cheque: the cheques would never reach the total
        if (v <= Currency() || !grava)
            return false;
        cheques.push_back(std::move(grava));
        soma += v;
    }
    return true;
}

DialogoCartao g_cartao;
DialogoCheque g_cheque;

} // namespace

void InstalaDialogoCartao(DialogoCartao dialogo)
{
    g_cartao = std::move(dialogo);
}

void InstalaDialogoCheque(DialogoCheque dialogo)
{
    g_cheque = std::move(dialogo);
}

TRespostasRecebimento RespostasInstaladas()
{
    TRespostasRecebimento r;
    r.cartao = g_cartao ? g_cartao : DialogoCartao([](Currency, TDadosCartao &) {
        shared::MostraMensagem(QStringLiteral("Ainda não disponível nesta versão"), MessageKind::Information);
        return false;
    });
    r.cheque = g_cheque;
    return r;
}

// Classifies by the leading marker of the text. An empty text counts as cash, and whatever matches
// no marker is taken as a bank account, so a new kind of payment needs its own test before the
// last return. Only the Pix marker ignores case: "<pix>" is recognised, while "<cartão>" would
// fall through to the bank.
TTipoPagamento TipoPagamento(const QString &forma)
{
    if (forma.isEmpty() || forma.startsWith(QLatin1String("<Dinheiro")))
        return TTipoPagamento::Dinheiro;
    if (forma.startsWith(QStringLiteral("<Cheque Pré")))
        return TTipoPagamento::ChequePre;
    if (forma.startsWith(QLatin1String("<Adiantamento")))
        return TTipoPagamento::Adiantamento;
    if (forma.left(8) == QStringLiteral("<Cartão>"))
        return TTipoPagamento::Cartao;
    if (forma.left(5).toUpper() == QLatin1String("<PIX>"))
        return TTipoPagamento::Pix;
    return TTipoPagamento::Banco;
}

// Answers true only when the posting was committed. A stop in the checks or the cheque dialogs
// returns false before a transaction exists, with nothing to undo. A failure after that point
// rolls back, restores the list and clears resultado.
bool ProcessaRecebimento(Connection &conexao, TDadosProcessar &dados, const TRespostasRecebimento &pedidas,
                         TResultadoRecebimento &resultado)
{
    TRespostasRecebimento respostas = pedidas;
    // The caller's own progress function and employee come first, and those in dados fill the
    // gaps; the module always comes from dados.
    if (!respostas.progresso)
        respostas.progresso = dados.progresso;
    if (respostas.idFuncionario == 0)
        respostas.idFuncionario = dados.idFuncionario;
    respostas.modulo = dados.modulo;
    resultado = TResultadoRecebimento();
    dados.foco.clear();
    if (!dados.lista)
        return false;
    const TCopiaLista copia(*dados.lista);
    const std::vector<TLinha> linhas = leLinhas(*dados.lista);
    resultado.total = dados.total;
    for (const auto &l : linhas)
        resultado.ids.push_back(l.id);

    // A destructor does the clearing, so the due dates asked for this posting are forgotten on
    // success, on an early return and on an exception alike, and cannot serve a later posting.
    struct EsqueceVencimentos
    {
        ~EsqueceVencimentos() { shared::EsqueceVencimentosComplemento(); }
    } esqueceVencimentos;
    // Declared outside the try so that the handlers can read idAtual and roll back. The posting
    // comes after the transaction it refers to and is therefore destroyed first.
    std::optional<Transaction> t;
    std::optional<TPostagem> postagem;
    QString erro;
    TFalha falha;
    bool comErro = false;
    bool conexaoPerdida = false;
    bool gravou = false;
    try {
        // The card dialog and the questions are answered before any row is locked.
        TVerificacaoRecebimento verificacao;
        if (!VerificaRecebimento(conexao, dados, respostas, verificacao))
            return false;
        std::vector<GravaChequeColetado> cheques;
        // The cheques are tied to the last row of the list, so an empty list stops here before
        // back() is called.
        if (TipoPagamento(dados.formaPagamento) == TTipoPagamento::ChequePre &&
            (linhas.empty() || !coletaCheques(conexao, dados, respostas, linhas.back().id, cheques)))
            return false;
        antecipaVencimentosComplemento(conexao, dados, linhas);
        // Each wait for a row another station holds is bounded.
        t.emplace(conexao, shared::OpcoesTransacaoGravacao());
        postagem.emplace(conexao, *t, dados, respostas, resultado, linhas);
        postagem->totalLista = verificacao.totalLista;
        postagem->cartao = verificacao.cartao;
        postagem->idContaBanco = verificacao.idContaBanco;
        postagem->cheques = std::move(cheques);
        // The card operation chooses the form code: debit takes one and other card operations take
        // the other. It is looked up before executa because each settlement stores the resulting
        // id.
        if (postagem->cartao.Operacao == TPOSOperacao::posOpDebito &&
            TipoPagamento(dados.formaPagamento) == TTipoPagamento::Cartao)
            postagem->idFormaNfce = formaNfce(*t, QStringLiteral("04"));
        else if (TipoPagamento(dados.formaPagamento) == TTipoPagamento::Cartao)
            postagem->idFormaNfce = formaNfce(*t, QStringLiteral("03"));
        postagem->executa();
        if (dados.idMovimentoCaixa > 0)
            vinculaAoCaixa(*t, dados.idMovimentoCaixa, resultado.recebidas);
        if (!dados.codigoImportacao.isEmpty() &&
            !RegistraArquivoImportado(*t, dados.idPortadorImportacao, dados.idFuncionario,
                                      dados.codigoImportacao, dados.dataImportacao))
            throw TFalha{QStringLiteral("Não foi possível registrar o arquivo importado.")};
        for (const TRetornoImportado &arquivo : dados.retornosImportados)
            RegistraRetornoImportado(*t, arquivo, dados.idFuncionario);
        // Lets the caller write its own data under the same commit. A non-empty answer is an error
        // text and undoes the receipts as well; recebidas is filled only for the duration of this
        // call.
        if (dados.naMesmaTransacao) {
            dados.recebidas = resultado.recebidas; // what the posting settled, for what is written with it
            const QString falha = dados.naMesmaTransacao(*t, dados);
            dados.recebidas.clear();
            if (!falha.isEmpty())
                throw TFalha{falha};
        }
        t->commit();
        // Set after the commit, so a commit that throws is handled like any other failure.
        gravou = true;
    } catch (const TFalha &f) {
        erro = f.erro;
        falha = f;
        // Only a failure with error text is audited; one that carries just a notice is treated as
        // a refusal.
        comErro = !f.erro.isEmpty();
    } catch (const DbError &e) {
        erro = e.message();
        QString estacao;
        if (shared::EsperaTravaEsgotada(conexao, e, &estacao)) {
            // Told what it waited for; nothing went wrong, so no audit row.
            const int id = postagem ? postagem->idAtual : 0;
            // With no current id, because the wait ran out before the first row, the message
            // speaks of the list in general.
            falha.aviso = shared::MensagemEmUsoOutraEstacao(
                id > 0 ? QStringLiteral("A conta a receber de código %1").arg(id)
                       : QStringLiteral("Uma das contas da relação"),
                shared::EsperaTravaSegundos(), estacao);
        } else {
            comErro = true;
            conexaoPerdida = e.isLostConnection();
        }
    } catch (const shared::ECredito &e) {
        erro = e.mensagem();
        comErro = true;
    }
    if (!gravou) {
        // The transaction may not exist yet if the failure came during the checks, and may no
        // longer be active after a failed commit.
        if (t && t->isActive())
            t->rollback();
        copia.restaura(*dados.lista);
        // Clears the ids, documents and settlements gathered before the failure, so the caller
        // does not see accounts as received after they were rolled back.
        resultado = TResultadoRecebimento();
        if (!falha.aviso.isEmpty())
            shared::MostraMensagem(falha.aviso, falha.tipo);
        if (comErro) {
            // The audit row is told of only when it was written; a lost server is said to be out of reach.
            const bool auditada = !conexaoPerdida && shared::RegistraAuditoria(
                conexao,
                respostas.caption + QLatin1Char(' ') + QString::number(postagem ? postagem->idAtual : 0) +
                    QLatin1Char(' ') + shared::NomeComputador() + QStringLiteral(" - ") + erro,
                shared::VersaoBuildAtual(), shared::kAuditoriaErro, qint16(respostas.idFuncionario), true);
            shared::MostraMensagem(shared::MensagemFalhaGravacao(conexaoPerdida, auditada), MessageKind::Warning);
        } else
            shared::MostraMensagem(kNaoFoiPossivelGravar, MessageKind::Warning);
        shared::RegistraUsoRecurso(10, shared::trec91_Contas_Receber_RecebimentoContas);
        return false;
    }
    shared::RegistraUsoRecurso(10, shared::trec91_Contas_Receber_RecebimentoContas);
    resultado.gravado = true;
    // A single receivable partly paid with an advance hands its complement to the caller: nominal
    // 100 plus interest 2 against 60 received gives 102 > 60. In other cases idContaReceberNovo is
    // left as it was.
    if (TipoPagamento(dados.formaPagamento) == TTipoPagamento::Adiantamento && linhas.size() == 1 &&
        linhas.front().nominal + linhas.front().juro - linhas.front().desconto > linhas.front().recebido)
        dados.idContaReceberNovo = resultado.idComplemento;
    // The data is already committed here, so a missing fee is only reported and the result stays
    // true.
    if (!resultado.semTaxa.isEmpty()) {
        const QString arquivo = shared::PastaLocal + ArquivoSemTaxaCartao(QDateTime::currentDateTime());
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            f.write(resultado.semTaxa.toUtf8());
        shared::MostraMensagem(QStringLiteral("Não gravou taxas do cartão, verificar o arquivo ") + arquivo,
                               MessageKind::Information);
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    return true;
}

void InstalaPostagemRecebimento()
{
    InstalaProcessarRecebimento([](TDadosProcessar &dados) {
        // Without a connection in dados, the program's main one is used; with neither, the hook
        // answers false and touches nothing.
        Connection *conexao = dados.conexao ? dados.conexao : shared::ConexaoPrincipal;
        if (!conexao)
            return false;
        TResultadoRecebimento resultado;
        if (!ProcessaRecebimento(*conexao, dados, RespostasInstaladas(), resultado))
            return false;
        // On failure the function has already returned, so dados receives settlements from here
        // only once they are committed.
        dados.recebidas = resultado.recebidas;
        // At the register only the local receipt printer 0 prints the receipt here.
        if (dados.imprimirRecibo && !resultado.cliente.trimmed().isEmpty() &&
            (!dados.pontoDeVenda || ImpressoraDoRecibo(shared::ArquivoIniLocal) == 0))
            ImprimeReciboRecebimento(*conexao, resultado);
        // Receives the ids of the list as read before the posting and runs after the commit, so
        // its outcome does not affect the receipt.
        AvisaUltimaParcelaLocacao(*conexao, resultado.ids);
        return true;
    });
}

} // namespace tavil::backoffice::contas
