/*
 * Turns the public fields a caller has filled in into cash-back postings, computes a customer's
 * balance from the stored ones and words amounts for messages and receipts. GravaDadosCashbackCli
 * checks the fields first, then emOperacao supplies the transaction in which gravaLancamento
 * writes the row. The balance query goes through transacaoLeitura, so during an operation it sees
 * rows that are not yet committed. Validar_Cashback builds on that balance and on the conversions
 * between points and money to accept or refuse a payment. The free functions at the end read the
 * flags that say whether a programme is active and whether a payment earns cash-back.
 */
#include "shared/routines/finance/cashback.h"

#include <cstdlib>

#include <QDateTime>
#include <QVariant>

#include "platform/core/format.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/finance_transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/dates.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kQuebra = QStringLiteral("\r\n");

// The money side of the texts: money not inverted, or points inverted.
bool ladoDinheiro(TOper_Cashback tFator, bool bInvertido)
{
    // The comparison works as an exclusive or: for points with bInvertido set it is false != true,
    // so the money side is chosen; for money with bInvertido set it is true != true, so the points
    // side is.
    return (tFator == tocash_Cashback) != bInvertido;
}

void informa(const QString &texto)
{
    MostraMensagem(texto, MessageKind::Information);
}

} // namespace

// The connection is resolved once here, so conexao() can dereference the pointer without a check.
// The object does not own it, and the connection must outlive the object.
TCashbackCliGravacao::TCashbackCliGravacao(platform::db::Connection *conexao)
    : m_conexao(&ConexaoOuPrincipal(conexao))
{
}

TCashbackCliGravacao::~TCashbackCliGravacao()
{
    desfazPropria();
}

// --- transactions ---------------------------------------------------------------------------------

Transaction *TCashbackCliGravacao::transacaoAtual() const
{
    // The order decides where a posting lands: the object's own open transaction wins, then the
    // operation under way, then the caller's. An own transaction that was rolled back is still
    // held but inactive, so it is passed over.
    if (m_propria && m_propria->isActive())
        return m_propria.get();
    if (m_operacao)
        return m_operacao;
    return Transacao;
}

Transaction *TCashbackCliGravacao::transacaoLeitura() const
{
    if (Transaction *t = transacaoAtual())
        return t;
    // The shared read transaction serves only when it belongs to this object's connection; a
    // statement cannot run in a transaction of another connection.
    if (TransacaoLeitura && &TransacaoLeitura->connection() == m_conexao)
        return TransacaoLeitura;
    return nullptr;
}

// Runs from the destructor and from the error path of emOperacao. An exception leaving it would
// end the program in the first case and replace the original error in the second, so a failing
// rollback is swallowed. m_propria stays set but inactive, and FinalizarTransacao drops it later.
void TCashbackCliGravacao::desfazPropria()
{
    if (!m_propria || !m_propria->isActive())
        return;
    try {
        m_propria->rollback();
    } catch (...) {
        // A lost connection already took the work back.
    }
}

void TCashbackCliGravacao::IniciarTransacao()
{
    // Work pending in an earlier own transaction is committed here, not discarded, before the new
    // one replaces it.
    FinalizarTransacao();
    m_propria = std::make_unique<Transaction>(conexao());
}

void TCashbackCliGravacao::FinalizarTransacao()
{
    if (!m_propria)
        return;
    // After a failed operation the own transaction is already rolled back, so there is nothing to
    // commit and it is only released. If the commit itself throws, the reset is not reached and
    // the destructor still rolls back whatever is active.
    if (m_propria->isActive())
        m_propria->commit();
    m_propria.reset();
}

void TCashbackCliGravacao::emOperacao(const std::function<void(Transaction &)> &corpo)
{
    TransacaoFinanceira operacao(conexao(), transacaoAtual(), QStringLiteral("CASHBACK"));
    // The previous value is kept so that an operation started inside another one hands the outer
    // transaction back when it ends. While the body runs, m_operacao lets transacaoAtual find the
    // transaction even when neither the object nor the caller supplied one.
    Transaction *anterior = m_operacao;
    m_operacao = &operacao.transacao();
    try {
        corpo(operacao.transacao());
        m_operacao = anterior;
        // Confirmation comes last and inside the try, so a failure to confirm is undone in the
        // same way as a failure of the body.
        operacao.confirma();
    } catch (...) {
        // m_operacao must be restored before anything else, because the transaction it points to
        // ends with this call. The operation is undone first and then the object's own
        // transaction, if one is open; the caller's transaction is not rolled back as a whole
        // here.
        m_operacao = anterior;
        try {
            operacao.desfaz();
        } catch (...) {
            // The transaction is gone with the connection.
        }
        desfazPropria();
        // Rethrows the error of the body or of the confirmation; one raised by the undo was
        // already absorbed by the inner handler.
        throw;
    }
}

// Tries the program's own error types first because they carry their text as a QString; any other
// exception has only what(), which is read as UTF-8.
QString TCashbackCliGravacao::textoDoErro(const std::exception &erro)
{
    if (const auto *e = dynamic_cast<const ECashback *>(&erro))
        return e->message();
    if (const auto *e = dynamic_cast<const platform::db::DbError *>(&erro))
        return e->message();
    return QString::fromUtf8(erro.what());
}

void TCashbackCliGravacao::registraFalha(const QString &rotina, const QString &erro) const
{
    RegistraAuditoria(conexao(), rotina + QStringLiteral(" - ") + erro, VersaoBuildAtual(), kAuditoriaErro,
                      CodigoFuncionarioLogado, true);
}

// Clears only the amounts and the validity days. Customer, programme, document, texts and
// id_cashback_cli stay, so a write that follows without resetting the key updates the same row
// instead of adding one.
void TCashbackCliGravacao::limpaValores()
{
    vlr_Cred_Cash = Currency();
    Vlr_Deb_Cash = Currency();
    Vlr_Cred_Pontos = 0;
    Vlr_Deb_Pontos = 0;
    Dias_Validade = 0;
}

// --- one posting ----------------------------------------------------------------------------------

void TCashbackCliGravacao::validaLancamento()
{
    // Signs are dropped in the fields themselves, and the caller sees the changed values. The
    // direction comes from the field used, not from the sign: a credit of -5.00 is written as a
    // credit of 5.00, not as a debit.
    vlr_Cred_Cash = vlr_Cred_Cash.abs();
    Vlr_Deb_Cash = Vlr_Deb_Cash.abs();
    Vlr_Cred_Pontos = std::abs(Vlr_Cred_Pontos);
    Vlr_Deb_Pontos = std::abs(Vlr_Deb_Pontos);

    // With the signs gone the two sides cannot cancel out, so a zero sum proves that both are
    // zero. Without the step above, +5.00 and -5.00 would pass for an empty posting.
    const Currency dinheiro = vlr_Cred_Cash + Vlr_Deb_Cash;
    const int pontos = Vlr_Cred_Pontos + Vlr_Deb_Pontos;
    if (dinheiro.isZero() && pontos == 0)
        throw ECashback(QStringLiteral("Nenhum Cashback ou Pontuação informados."));
    if (dinheiro > 0 && pontos >= 1)
        throw ECashback(QStringLiteral("Informe apenas Cashback ou Pontuação."));
    const bool credito = vlr_Cred_Cash > 0 || Vlr_Cred_Pontos > 0;
    const bool debito = Vlr_Deb_Cash > 0 || Vlr_Deb_Pontos > 0;
    if (credito && debito)
        throw ECashback(QStringLiteral("Informe apenas Crédito ou Débito."));
    // Reached with exactly one amount filled in. Debits need no validity days, as they do not
    // expire.
    if (credito && Dias_Validade < 1 && !bDiferenca)
        throw ECashback(QStringLiteral("Informe os dias de validade do Cashback."));
}

int TCashbackCliGravacao::gravaLancamento(Transaction &t)
{
    // The new key is stored in the object before the insert, so calling again with the same object
    // addresses the same row. With a key already set, the statement below overwrites that row,
    // including its DATA, which becomes the current time.
    if (id_cashback_cli < 1)
        id_cashback_cli = GeraNovoCodigo(t, QStringLiteral("GEN_TB_CASHBACK_CLI_ID"));

    Query q(t.connection(),
            QStringLiteral(
                "update or insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, "
                "OBSERVACAO, VLR_CRED_CASH, VLR_DEB_CASH, VLR_CRED_PONTOS, VLR_DEB_PONTOS, DATA, "
                "VALIDADE, OBS_SIS, ID_NFVENDA) values (:ID_CASHBACK_CLI, :ID_CLIENTE, :ID_CASHBACK, "
                ":OBSERVACAO, :VLR_CRED_CASH, :VLR_DEB_CASH, :VLR_CRED_PONTOS, :VLR_DEB_PONTOS, :DATA, "
                ":VALIDADE, :OBS_SIS, :ID_NFVENDA) matching (ID_CASHBACK_CLI)"),
            &t);
    q.param(QStringLiteral("ID_CASHBACK_CLI")).setInteger(id_cashback_cli);
    q.param(QStringLiteral("ID_CLIENTE")).setInteger(id_cliente);
    q.param(QStringLiteral("ID_CASHBACK")).setInteger(id_cashback);
    q.param(QStringLiteral("OBSERVACAO")).setString(obs);
    q.param(QStringLiteral("VLR_CRED_CASH")).setCurrency(vlr_Cred_Cash);
    q.param(QStringLiteral("VLR_DEB_CASH")).setCurrency(Vlr_Deb_Cash);
    q.param(QStringLiteral("VLR_CRED_PONTOS")).setInteger(Vlr_Cred_Pontos);
    q.param(QStringLiteral("VLR_DEB_PONTOS")).setInteger(Vlr_Deb_Pontos);
    q.param(QStringLiteral("DATA")).setDateTime(QDateTime::currentDateTime());
    const bool credito = vlr_Cred_Cash > 0 || Vlr_Cred_Pontos > 0;
    // Only a credit with validity days gets a date. A difference credit may arrive with zero days;
    // its VALIDADE is not assigned, and the balance counts a credit whose VALIDADE is null without
    // any time limit.
    if (credito && Dias_Validade > 0)
        q.param(QStringLiteral("VALIDADE")).setDate(getValidade(Dias_Validade));
    // The system note is cut to its first 500 characters, whereas the user's note in OBSERVACAO is
    // passed as it is.
    if (!obs_sis.isEmpty())
        q.param(QStringLiteral("OBS_SIS")).setString(obs_sis.left(500));
    if (id_nfvenda > 0)
        q.param(QStringLiteral("ID_NFVENDA")).setInteger(id_nfvenda);
    q.execute();

    // Marks the reversed credit in the same transaction as the debit, so neither can be stored
    // without the other. The amounts accumulate: reversals of 3.00 and then 2.00 leave 5.00 on the
    // credit. They are taken from the debit fields, so the posting has to be a debit for the total
    // to move.
    if (id_cashback_cli_ESTORNO > 0) {
        Query estorno(
            t.connection(),
            QStringLiteral("update TB_CASHBACK_CLI set ESTORNADO = 'S', VLR_ESTORNO_CASH = "
                           "VLR_ESTORNO_CASH + :VLR_ESTORNO_CASH, VLR_ESTORNO_PONTOS = VLR_ESTORNO_PONTOS "
                           "+ :VLR_ESTORNO_PONTOS where ID_CASHBACK_CLI = :ID_CASHBACK_CLI"),
            &t);
        estorno.param(QStringLiteral("VLR_ESTORNO_CASH")).setCurrency(Vlr_Deb_Cash);
        estorno.param(QStringLiteral("VLR_ESTORNO_PONTOS")).setInteger(Vlr_Deb_Pontos);
        estorno.param(QStringLiteral("ID_CASHBACK_CLI")).setInteger(id_cashback_cli_ESTORNO);
        estorno.execute();
    }
    return id_cashback_cli;
}

int TCashbackCliGravacao::GravaDadosCashbackCli()
{
    // Validation stays outside emOperacao on purpose of order: a refusal raised here leaves an
    // open own transaction untouched, while a failure inside the operation rolls it back.
    validaLancamento();
    emOperacao([this](Transaction &t) { gravaLancamento(t); });
    return id_cashback_cli;
}

// --- balance --------------------------------------------------------------------------------------

TSaldo_Cash TCashbackCliGravacao::GetSaldoCliente_Vazio()
{
    return TSaldo_Cash();
}

// Sums the customer's postings across programmes, but takes the unit and the point value from the
// programme the customer has now. For an expired credit of 10.00 with 4.00 used and the matching
// debit of 4.00, the sum is 4.00 - 4.00 = 0, so the unused 6.00 lapses without a posting of its
// own. While the credit is valid the same rows give 10.00 - 4.00 = 6.00.
TSaldo_Cash TCashbackCliGravacao::GetSaldoCliente()
{
    TSaldo_Cash saldo = GetSaldoCliente_Vazio();
    // An expired credit counts only with what was used or reversed of it; a reversed one counts in full
    // against its reversal. The document left out is left out of the join, so that a customer whose only
    // postings belong to it still shows the programme.
    QString sql = QStringLiteral(
        "select cli.ID_CASHBACK, cash.FATOR, cash.VLR_RESGATE_1PONTO, "
        "coalesce(sum(case when t.VALIDADE is null or t.VALIDADE >= current_date or t.ESTORNADO = 'S' "
        "then t.VLR_CRED_CASH else t.VLR_CRED_CASH_USADO + t.VLR_ESTORNO_CASH end - t.VLR_DEB_CASH), 0) "
        "as SALDO_CASH, "
        "coalesce(sum(case when t.VALIDADE is null or t.VALIDADE >= current_date or t.ESTORNADO = 'S' "
        "then t.VLR_CRED_PONTOS else t.VLR_CRED_PONTOS_USADO + t.VLR_ESTORNO_PONTOS end - t.VLR_DEB_PONTOS), "
        "0) as SALDO_PONTOS, "
        "coalesce(sum(case when t.ID_NFVENDA > 0 and t.ID_NFVENDA = :ID_NFVENDA then 1 else 0 end), 0) "
        "as REGISTROS_DANF "
        "from TB_CLIENTE cli "
        "left join TB_CASHBACK_CLI t on t.ID_CLIENTE = cli.ID_CLIENTE");
    // The coalesce keeps postings that have no document: comparing a null ID_NFVENDA with <> would
    // yield null and drop them from the balance.
    if (id_nfvenda_Ignorar >= 1)
        sql += QStringLiteral(" and coalesce(t.ID_NFVENDA, 0) <> :IGNORAR");
    sql += QStringLiteral(" left join TB_CASHBACK cash on cash.ID_CASHBACK = cli.ID_CASHBACK "
                          "where cli.ID_CLIENTE = :ID_CLIENTE "
                          "group by cli.ID_CASHBACK, cash.FATOR, cash.VLR_RESGATE_1PONTO");
    try {
        Query q(conexao(), sql, transacaoLeitura());
        q.param(QStringLiteral("ID_NFVENDA")).setInteger(id_nfvenda);
        if (id_nfvenda_Ignorar >= 1)
            q.param(QStringLiteral("IGNORAR")).setInteger(id_nfvenda_Ignorar);
        q.param(QStringLiteral("ID_CLIENTE")).setInteger(id_cliente);
        q.open();
        // Both joins are left joins, so a customer without postings or programme still yields a
        // row. No row means that the customer does not exist, and the empty balance is answered.
        if (q.eof())
            return saldo;
        saldo.Saldo_Cash = q.field(QStringLiteral("SALDO_CASH")).asCurrency();
        saldo.Saldo_Pontos = int(q.field(QStringLiteral("SALDO_PONTOS")).asInt64());
        saldo.Vlr_Resgate_1Ponto = q.field(QStringLiteral("VLR_RESGATE_1PONTO")).asCurrency();
        saldo.ID_Cashback = q.field(QStringLiteral("ID_CASHBACK")).asInteger();
        // Whatever is not the points value counts as money, so FatorCadastro holds one of the two
        // known kinds.
        saldo.FatorCadastro =
            q.field(QStringLiteral("FATOR")).asInteger() == tocash_Pontos ? tocash_Pontos : tocash_Cashback;
        if (id_nfvenda > 0)
            saldo.Registros_DaNF = int(q.field(QStringLiteral("REGISTROS_DANF")).asInt64());
    } catch (const std::exception &) {
        throw ECashback(QStringLiteral("Não foi possível consultar o Cashback do cliente."));
    }
    // The Saldo_FatorCadastro pair is filled only from a positive balance, while Saldo_Cash and
    // Saldo_Pontos keep the signed sums. With 150 points worth 0.05 each, Saldo_FatorCadastro is
    // 150 and Saldo_FatorCadastroRS is 7.50.
    if (saldo.FatorCadastro == tocash_Cashback && saldo.Saldo_Cash > 0) {
        saldo.Saldo_FatorCadastro = saldo.Saldo_Cash;
        saldo.Saldo_FatorCadastroRS = saldo.Saldo_Cash;
    } else if (saldo.FatorCadastro == tocash_Pontos && saldo.Saldo_Pontos > 0) {
        saldo.Saldo_FatorCadastro = Currency(saldo.Saldo_Pontos);
        saldo.Saldo_FatorCadastroRS = Pontos_ToValor(Currency(saldo.Saldo_Pontos), saldo.Vlr_Resgate_1Ponto);
    }
    return saldo;
}

QDate TCashbackCliGravacao::getValidade(int Dias_Validade)
{
    return getValidade(Dias_Validade, QDate::currentDate());
}

QDate TCashbackCliGravacao::getValidade(int Dias_Validade, const QDate &hoje)
{
    // Calendar days are added first and only the result is moved to a working day, so weekends and
    // holidays in between do not lengthen the term. Taking the start day as a parameter makes the
    // result independent of the clock.
    const platform::TDateTime data = platform::TDateTime::fromDate(hoje.addDays(Dias_Validade));
    return AjustaDiaUtil(QStringLiteral("PROXIMO"), data).date();
}

// --- units and texts ------------------------------------------------------------------------------

QString TCashbackCliGravacao::Fator(TOper_Cashback tFator, bool bInvertido, bool bSingular)
{
    if (ladoDinheiro(tFator, bInvertido))
        return QStringLiteral("R$");
    return bSingular ? QStringLiteral("ponto") : QStringLiteral("pontos");
}

QString TCashbackCliGravacao::Fmt(TOper_Cashback tFator, bool bInvertido)
{
    return ladoDinheiro(tFator, bInvertido) ? QStringLiteral(",#0.00") : QStringLiteral("0");
}

// Money puts the unit before the number and points put it after: 15 points use the mask 0
// "pontos". The singular is chosen from the whole units of the amount, and Fator ignores it when
// the money side is shown.
QString TCashbackCliGravacao::FmtFator(TOper_Cashback tFator, Currency cValor, bool bInvertido)
{
    // The unit goes into the mask quoted, so that none of its letters is read as a mask character.
    const bool singular = tFator == tocash_Pontos && cValor.units() == 1;
    const QString unidade = QLatin1Char('"') + Fator(tFator, bInvertido, singular) + QLatin1Char('"');
    const QString mascara = ladoDinheiro(tFator, bInvertido)
                                ? unidade + QLatin1Char(' ') + Fmt(tFator, bInvertido)
                                : Fmt(tFator, bInvertido) + QLatin1Char(' ') + unidade;
    return platform::FormatCurr(mascara, cValor);
}

int TCashbackCliGravacao::Valor_ToPontos(Currency Vlr, Currency Vlr_Gerar01)
{
    // The fraction of a point is lost, never rounded up: 10.00 at 3.00 a point is 3.3333 and gives
    // 3 points. Validar_Cashback relies on this to find the nearest redeemable amount below a
    // payment.
    return int(Vlr.divided(Vlr_Gerar01).units());
}

Currency TCashbackCliGravacao::Pontos_ToValor(Currency Vlr, Currency Vlr_Gerar01)
{
    // Half-even rounding applies only to exact halves: 5 points at 0.025 make 0.125, which becomes
    // 0.12.
    return Vlr.multiplied(Vlr_Gerar01).rounded(2, platform::RoundingMode::HalfEven);
}

QString TCashbackCliGravacao::Msg_Gerado(TOper_Cashback Fator, Currency cValor)
{
    // The sign is removed, so a negative amount prints like a positive one.
    return QStringLiteral("Cashback gerado: ") + FmtFator(Fator, cValor.abs(), false) +
           QStringLiteral(" (vide regulamento)");
}

// --- validation of a payment ----------------------------------------------------------------------

bool TCashbackCliGravacao::Validar_Cashback(int id_cliente, int id_nfvenda_Ignorar, TSaldo_Cash Saldo,
                                            Currency cVlr_Pgto, Currency cVlr_PgtoCashANT,
                                            bool bSugereMultiplas)
{
    if (id_cliente <= 0) {
        informa(QStringLiteral("Informe um cliente."));
        return false;
    }
    // This refusal leaves by an exception rather than by false, so the caller's flow is cut off
    // even where the result is not tested.
    if (cVlr_Pgto <= 0) {
        informa(QStringLiteral("Valor do pagamento com Cashback não informado."));
        throw platform::dataset::Abort();
    }
    // A balance without a programme counts as not supplied. The one read here uses a new object on
    // the main connection without the caller's transaction, so a caller that needs its own
    // uncommitted postings counted has to pass Saldo. A supplied balance must already leave out
    // id_nfvenda_Ignorar, since it is not recomputed.
    if (Saldo.ID_Cashback < 1) {
        TCashbackCliGravacao leitura;
        leitura.id_cliente = id_cliente;
        leitura.id_nfvenda_Ignorar = id_nfvenda_Ignorar;
        Saldo = leitura.GetSaldoCliente();
    }
    // Tested again because the balance just read may also show a customer with no programme.
    if (Saldo.ID_Cashback < 1) {
        informa(QStringLiteral("Cliente não possui Cashback configurado."));
        return false;
    }
    const bool diferenca = cVlr_PgtoCashANT > 0;
    if (Saldo.Saldo_FatorCadastro <= 0) {
        informa(QStringLiteral("Cliente sem saldo em Cashback (") + Fator(Saldo.FatorCadastro, false, false) +
                QStringLiteral(") para o pagamento") +
                (diferenca ? QStringLiteral(" da diferença") : QString()) + QStringLiteral("."));
        return false;
    }

    // Points are turned into money for the comparison, so payment and balance are both in money
    // below.
    const bool pontos = Saldo.FatorCadastro == tocash_Pontos;
    const Currency disponivel = pontos ? Pontos_ToValor(Saldo.Saldo_FatorCadastro, Saldo.Vlr_Resgate_1Ponto)
                                       : Saldo.Saldo_FatorCadastro;
    // When an edited document's postings are still in the balance, its earlier cash-back payment
    // is already deducted and only the increase must be covered. When they are left out, the whole
    // payment is compared. With 30.00 paid before, 50.00 now and 25.00 left, the first way tests
    // 20.00 against 25.00 and the second 50.00 against 55.00, with the same outcome.
    const Currency pagamento = id_nfvenda_Ignorar < 1 ? cVlr_Pgto - cVlr_PgtoCashANT : cVlr_Pgto;
    if (disponivel < pagamento) {
        const QString d = diferenca && id_nfvenda_Ignorar < 1 ? QStringLiteral("da diferença ") : QString();
        QString texto = QStringLiteral("O valor ") + d +
                        QStringLiteral("do pagamento em Cashback excede o saldo do cliente.") + kQuebra +
                        QStringLiteral("Valor ") + d + QStringLiteral("do pagamento: ") +
                        FmtFator(tocash_Cashback, pagamento) + QStringLiteral(".") + kQuebra +
                        QStringLiteral("Saldo do Cashback do cliente: ") +
                        FmtFator(Saldo.FatorCadastro, Saldo.Saldo_FatorCadastro);
        // A points balance is shown in both units, for example 150 points followed by R$ 7,50; the
        // inverted flag selects the money format.
        if (pontos)
            texto += QStringLiteral(" ou ") + FmtFator(tocash_Pontos, disponivel, true) + QStringLiteral(".");
        if (bSugereMultiplas)
            texto += kQuebra + QStringLiteral("Utilize a opção Múltiplas ou troque a forma de pagamento.");
        informa(texto);
        return false;
    }

    // A points programme can redeem only whole points, so the payment is converted to points and
    // back and must return to nearly the same amount. The full cVlr_Pgto is tested here, not just
    // the difference. At 0.50 a point, 10.30 gives 20 points and comes back as 10.00, so it is
    // refused with the suggestions 10.00 for 20 points and 10.50 for 21.
    if (pontos) {
        const Currency umPonto = Saldo.Vlr_Resgate_1Ponto;
        const int inteiros = Valor_ToPontos(cVlr_Pgto, umPonto);
        if ((Pontos_ToValor(Currency(inteiros), umPonto) - cVlr_Pgto).abs() > Currency::fromRaw(100)) {
            const auto linha = [&](int quantidade) {
                return QStringLiteral("Para resgatar ") + FmtFator(tocash_Pontos, Currency(quantidade)) +
                       QStringLiteral(" informe ") +
                       FmtFator(tocash_Cashback, Pontos_ToValor(Currency(quantidade), umPonto)) +
                       QStringLiteral(".") + kQuebra;
            };
            QString texto =
                QStringLiteral("O valor do pagamento de ") + FmtFator(tocash_Cashback, cVlr_Pgto) +
                QStringLiteral(" em Cashback não pode ser convertido para pontos.") + kQuebra + kQuebra;
            // A payment worth less than one point has no lower suggestion: 0.30 at 0.50 a point
            // gives 0 points, and only the line for 1 point is shown.
            if (inteiros >= 1)
                texto += linha(inteiros);
            texto += linha(inteiros + 1);
            texto += QStringLiteral("Ou informe valores múltiplos de ") + FmtFator(tocash_Cashback, umPonto) +
                     QStringLiteral(".");
            informa(texto);
            return false;
        }
    }
    return true;
}

// The row's presence is the answer, so a programme that does not exist and one that is not active
// both give false.
bool ProgramaCashbackAtivo(platform::db::Connection &conexao, int idCashback)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select 1 from TB_CASHBACK where STATUS = 'A' and ID_CASHBACK = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCashback);
    q.open();
    return !q.eof();
}

namespace {

// Shared by the two lookups below, whose keys differ in type: an int is bound as an integer and
// any other value as text. The SQL must name its parameter :ID and return the flag as its first
// column. A form that is not found earns nothing, and the flag is trimmed so that blank padding
// does not defeat the comparison.
bool geraCashback(platform::db::Transaction &transacao, const QString &sql, const QVariant &id)
{
    platform::db::Query q(transacao.connection(), sql, &transacao);
    if (id.typeId() == QMetaType::Int)
        q.param(QStringLiteral("ID")).setInteger(id.toInt());
    else
        q.param(QStringLiteral("ID")).setString(id.toString());
    q.open();
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
}

} // namespace

bool FormaPagamentoGeraCashback(platform::db::Transaction &transacao, int idFmaNfce)
{
    return geraCashback(transacao,
                        QStringLiteral("select GERA_CASHBACK from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = :ID"),
                        idFmaNfce);
}

bool FormaSistemaGeraCashback(platform::db::Transaction &transacao, const QString &idFmaPgto)
{
    return geraCashback(transacao,
                        QStringLiteral("select GERA_CASHBACK from TB_FORMA_PAGTO_SIS where ID_FMAPGTO = :ID"),
                        idFmaPgto);
}

} // namespace tavil::shared
