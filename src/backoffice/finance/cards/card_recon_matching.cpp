// The matching of a day's acquirer statement with the rows of the day (MotorConciliacaoCartao::ConciliaDia).
#include <algorithm>

#include "backoffice/finance/cards/card_recon_engine.h"
#include "backoffice/finance/cards/card_recon_links.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/payments/acquirer/stone_extrato.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"

namespace tavil::backoffice {

using namespace shared::acquirer;
using platform::Currency;
using platform::db::Query;
using platform::db::Transaction;

namespace {

inline constexpr int kAuditoriaDiferencaPagamento = 11;
// Raw currency values count ten-thousandths, so raw 100 is 0.01.
const Currency kCentavo = Currency::fromRaw(100);

Currency moeda(double v) { return Currency::fromDouble(v); }
// Two digits with a leading zero: 3 gives "Parcela 03". DocumentoInclusao recognises this form
// when a receivable is later created from the row.
QString parcelaTexto(int n) { return QStringLiteral("Parcela %1").arg(n, 2, 10, QLatin1Char('0')); }

// The names double as search keys: VinculaContasPorNSU looks the row's brand up by this text in
// the brand table, so a changed spelling here breaks the link. An id outside the list gives an
// empty name.
QString NomeBandeira(int brandId)
{
    switch (brandId) {
    case 1: return QStringLiteral("VISA");
    case 2: return QStringLiteral("MASTERCARD");
    case 3: return QStringLiteral("AMEX");
    case 4: return QStringLiteral("CABAL");
    case 5: return QStringLiteral("UNIONPAY");
    case 9: return QStringLiteral("HIPERCARD");
    case 171: return QStringLiteral("ELO");
    default: return QString();
    }
}

int codigoConta(TAccountType t) { return int(t); }

// The pass over one statement: the engine, its transaction and the statement.
struct Passo
{
    // The pass only borrows the engine, the transaction and the statement, so it must not outlive
    // the ConciliaDia call that builds it. Rows are passed around as indexes into m.linhas(),
    // because adding a row can move the list and leave a held reference dangling.
    MotorConciliacaoCartao &m;
    Transaction &t;
    const TStone_ExtratoAgenda &extrato;
    QString adm;

    int feitos = 0;

    EstadoConciliacaoDia e() const { return m.estado(); }
    // One more transaction of the statement is being matched: the observer hears of it.
    void avanca()
    {
        // Counted before a transaction is examined, so skipped ones count too and the last call
        // reaches the total: 3 sales and 2 account entries report 1 of 5 up to 5 of 5.
        ++feitos;
        if (m.progresso)
            m.progresso(feitos, extrato.FinancialTransactions.Count() + extrato.FinancialTransactionsAccounts.Count());
    }
    void grava(const LinhaConciliacaoCartao &r) { m.GravaConciliacaoConta(t, r); }

    // Empty both for an empty code and for a code that is not registered; the caller keeps the
    // code itself either way.
    QString nomeBanco(const QString &codigo)
    {
        if (codigo.isEmpty())
            return QString();
        Query q(m.conexao(), QStringLiteral("select first 1 NOME from TB_BANCO_SIS where COD_BANCO = :COD"), &t);
        q.param(QStringLiteral("COD")).setString(codigo);
        q.open();
        return q.eof() ? QString() : q.field(0).asString();
    }

    void GravaStoneIdPagamento(int idNumpag, const QString &chave)
    {
        Query q(m.conexao(), QStringLiteral("update TB_NFCE_BANDEIRA set STONE_ID = :CHAVE where ID_NUMPAG = :ID"), &t);
        q.param(QStringLiteral("CHAVE")).setString(chave);
        q.param(QStringLiteral("ID")).setInteger(idNumpag);
        q.execute();
    }

    // Copies the acquirer's sale data into a row already found. A zero amount or an invalid date
    // means "not known" and leaves the row's value alone, which is how the cancellation paths call
    // it.
    void AtualizaVendaAdm(LinhaConciliacaoCartao &r, const TTTransaction_Base &tr, Currency liquido, Currency bruto,
                          const QDate &vencto)
    {
        // Has to come before the row's own key is filled at the end of this method; afterwards the
        // test would fail and the payment record would not receive the key.
        if (r.STONE_ID.isEmpty() && r.ID_NUMPAG > 0)
            GravaStoneIdPagamento(r.ID_NUMPAG, tr.AcquirerTransactionKey);
        r.ADM_DT_EMISSAO = tr.CaptureLocalDateTime.date();
        if (vencto.isValid())
            r.ADM_DT_VENCTO = vencto;
        if (bruto > Currency())
            r.ADM_VLR_PARCELA = bruto;
        // Once a payment date is present the net belongs to the receipt, set by pagamentos, and
        // the sale's net must not replace it.
        if (liquido > Currency() && !r.ADM_DT_PAGAMENTO.isValid())
            r.ADM_VLR_LIQ_RECEB = liquido;
        // A starting status; the callers run VerificaDivergencia on the row afterwards.
        r.STATUS_CONCILIACAO = r.vinculada() ? kConciliada : kNaoCadastrada;
        if (r.STONE_ID.isEmpty())
            r.STONE_ID = tr.AcquirerTransactionKey;
    }

    // Finds the registered instalment plan by description pattern and number of instalments,
    // taking the lowest id when several fit. An account type outside 1 to 4, or no fitting plan,
    // gives id 0 and an empty description.
    QPair<int, QString> ParcelamentoTransacao(const TTransaction &tr)
    {
        const int tipo = codigoConta(tr.AccountType);
        if (tipo < 1 || tipo > 4)
            return {0, QString()};
        Query q(m.conexao(), QStringLiteral("select id_parcela, descricao from tb_parcelamento where descricao like "
                                            ":DESCRICAO and n_parcelas = :PARCELAS order by id_parcela"), &t);
        // The percent signs not followed by a digit survive arg() as SQL wildcards: a credit sale
        // in 3 instalments searches for "Cartão %Crédito%3x".
        q.param(QStringLiteral("DESCRICAO"))
            .setString(tipo == 2 ? QStringLiteral("Cartão %Crédito%%1x").arg(tr.NumberOfInstallments)
                                 : QStringLiteral("Cartão %Débito%"));
        q.param(QStringLiteral("PARCELAS")).setInteger(tr.NumberOfInstallments);
        q.open();
        if (q.eof())
            return {0, QString()};
        return {q.field(0).asInteger(), q.field(1).asString()};
    }

    // Adds a row for a sale that no loaded or stored receivable matched, and answers its index,
    // which is the last one as AdicionaConta appends. The row has no receivable, so it lives in
    // memory only and starts as not registered.
    int InsereVendaAdm(const TTransaction &tr, int parcela, Currency liquido, Currency bruto, const QDate &vencto)
    {
        LinhaConciliacaoCartao r;
        r.DOCUMENTO = parcelaTexto(parcela);
        r.HR_SAIDA = tr.CaptureLocalDateTime.time();
        const auto plano = ParcelamentoTransacao(tr);
        r.ID_PARCELA = plano.first;
        r.PARCELAMENTO = plano.second;
        r.STONE_ID = tr.AcquirerTransactionKey;
        r.NUM_AUT = tr.IssuerAuthorizationCode;
        r.POS_SERIAL = tr.POI.SerialNumber;
        r.PARCELA = parcela;
        r.BANDEIRA = NomeBandeira(tr.BrandId);
        QString historico;
        switch (codigoConta(tr.AccountType)) {
        case 2: historico = QStringLiteral("Venda POS Stone cartão crédito "); break;
        case 3: historico = QStringLiteral("Venda POS Stone cartão pré-pago débito "); break;
        case 4: historico = QStringLiteral("Venda POS Stone cartão pré-pago crédito "); break;
        default: historico = QStringLiteral("Venda POS Stone cartão débito "); break;
        }
        r.HISTORICO = historico + r.BANDEIRA;
        r.STATUS_CONCILIACAO = kNaoCadastrada;
        r.ADM_DT_EMISSAO = tr.CaptureLocalDateTime.date();
        r.ADM_VLR_PARCELA = bruto;
        r.ADM_VLR_LIQ_RECEB = liquido;
        r.ADM_DT_VENCTO = vencto;
        m.AdicionaConta(r);
        return int(m.linhas().size()) - 1;
    }

    // For linked rows only: the stored procedure gets the receivable's id with this cancellation,
    // and the row takes back the date text and amounts it answers instead of the figures passed
    // in.
    void AtualizaCancelamentoConta(LinhaConciliacaoCartao &r, const QDate &dia, Currency bruto, Currency liquido)
    {
        Query q(m.conexao(), QStringLiteral("select O_DT_CANCELADO, O_VLR_CANCELADO, O_VLR_LIQ_CANC from "
                                            "SP_AT_TB_CTAREC_CONCIL_ADM_CANC(:ID, :DIA, :BRUTO, :LIQUIDO)"), &t);
        q.param(QStringLiteral("ID")).setInteger(r.ID_CTAREC);
        q.param(QStringLiteral("DIA")).setDate(dia);
        q.param(QStringLiteral("BRUTO")).setCurrency(bruto);
        q.param(QStringLiteral("LIQUIDO")).setCurrency(liquido);
        q.open();
        r.ADM_DT_CANCELADO = q.field(0).asString();
        r.ADM_VLR_CANCELADO = q.field(1).asCurrency();
        r.ADM_VLR_LIQ_CANC = q.field(2).asCurrency();
    }

    // Applies the sale's cancellations to one row in one of three ways: cancelled after payment,
    // one instalment cancelled, or the whole sale cancelled. The event counter decides first; at 0
    // the cancellation list is not read.
    void AplicaCancelamentos(LinhaConciliacaoCartao &r, const TTTransaction_Base &tr)
    {
        if (tr.Events.Cancellations <= 0)
            return;
        for (int i = 0; i < tr.Cancellations.Count(); ++i) {
            const TCancellation &c = tr.Cancellations.Items(i);
            // An instalment number of 0 stands for the whole sale and concerns each of its rows; a
            // positive one concerns only the row of that instalment.
            if (c.InstallmentNumber > 0 && c.InstallmentNumber != r.PARCELA)
                continue;
            const QDate dia = c.CancellationDateTime.date();
            // The row was paid before the day the cancellation is due to be charged, for example
            // paid on the 10th with the charge expected on the 20th. The cancellation then goes to
            // the separate post-payment fields and the ordinary cancelled amounts stay as they
            // are. Equal dates, or either date missing, take the ordinary path below.
            if (r.ADM_DT_PAGAMENTO.isValid() && c.Billing.PrevisionChargeDate.isValid()
                && r.ADM_DT_PAGAMENTO < c.Billing.PrevisionChargeDate) {
                if (r.ADM_VLR_PARCELA == Currency())
                    r.ADM_VLR_PARCELA = moeda(c.ReturnedAmount);
                r.ADM_VLR_CANC_POS_BX = r.ADM_VLR_PARCELA;
                r.ADM_DT_CANC_POS_BX = dia;
                continue;
            }
            // One instalment: the returned amount is the cancelled gross and the charged amount
            // the cancelled net, so a partial cancellation keeps its real size.
            if (c.InstallmentNumber > 0) {
                if (!r.vinculada()) {
                    r.ADM_VLR_CANCELADO = moeda(c.ReturnedAmount);
                    r.ADM_DT_CANCELADO = DataCancelamentoTexto(dia);
                    r.ADM_VLR_LIQ_CANC = moeda(c.Billing.ChargedAmount);
                } else {
                    AtualizaCancelamentoConta(r, dia, moeda(c.ReturnedAmount), moeda(c.Billing.ChargedAmount));
                }
                continue;
            }
            // Whole sale: the row's own gross and net are cancelled in full, so a row of 100.00
            // gross and 97.00 net records those two figures. A row still without a gross takes the
            // returned amount first, or the cancelled amount would be zero.
            if (r.ADM_VLR_PARCELA == Currency())
                r.ADM_VLR_PARCELA = moeda(c.ReturnedAmount);
            if (!r.vinculada()) {
                r.ADM_CANCELADA = true;
                r.ADM_DT_CANCELADO = DataCancelamentoTexto(dia);
                r.ADM_VLR_CANCELADO = r.ADM_VLR_PARCELA;
                r.ADM_VLR_LIQ_CANC = r.ADM_VLR_LIQ_RECEB;
            } else {
                AtualizaCancelamentoConta(r, dia, r.ADM_VLR_PARCELA, r.ADM_VLR_LIQ_RECEB);
            }
        }
    }

    // Last step for a sale row. Cancellations go first so that the divergence check sees the
    // cancelled amounts, and only a row with a receivable has something to be written to.
    void fechaVenda(int i, const TTTransaction_Base &tr)
    {
        LinhaConciliacaoCartao &r = m.linhas()[i];
        AplicaCancelamentos(r, tr);
        VerificaDivergencia(r, CampoStatus::Venda, false, e());
        if (r.vinculada())
            grava(r);
    }

    // Links receivables that carry this card number in nsu_cartao but have no card link yet, using
    // the row's card data. Answers whether a link was written, which tells vendas to search again.
    bool VinculaContasPorNSU(const LinhaConciliacaoCartao &r, const QString &nsu)
    {
        Query q(m.conexao(), QStringLiteral("select tcr.id_ctarec from tb_conta_receber tcr left join TB_CTAREC_BANDEIRA "
                                            "tcrb on tcr.id_ctarec = tcrb.id_ctarec where (tcr.nsu_cartao = cast(:NSU as varchar(255))) and "
                                            "(tcrb.id_ctarec is null)"), &t);
        q.param(QStringLiteral("NSU")).setString(nsu);
        // The ids are gathered and the query closed before any insert, because the inserts go into
        // the very table the query joins.
        QList<int> contas;
        for (q.open(); !q.eof(); q.next())
            contas.append(q.field(0).asInteger());
        q.close();
        bool vinculou = false;
        for (int idConta : contas) {
            const int idBandeira = IdBandeiraConciliacao(t, r.BANDEIRA);
            const int idAdm = IdAdministradoraConciliacao(t, adm);
            const QString aviso = AvisoCadastroCartao(idBandeira, r.BANDEIRA, idAdm, adm);
            // A missing brand or administrator does not stop the reconciliation: the message is
            // left in avisoVinculo, the receivable stays unlinked and the pass goes on.
            if (!aviso.isEmpty()) {
                m.avisoVinculo = aviso;
                return vinculou;
            }
            GravaVinculoBandeira(t, idConta, r, idBandeira, idAdm);
            vinculou = true;
        }
        return vinculou;
    }

    // Copies the account that received the payment. A payment with the right id but no bank code
    // is passed over, and when none qualifies the row's bank fields keep their values.
    void AtribuiContaBancariaPagamento(LinhaConciliacaoCartao &r, const QString &idPagamento)
    {
        for (int i = 0; i < extrato.Payments.Count(); ++i) {
            const TPayment &p = extrato.Payments.Items(i);
            if (p.Id != idPagamento || p.FavoredBankAccount.BankCode.isEmpty())
                continue;
            r.BANCO_BX_COD = p.FavoredBankAccount.BankCode;
            r.BANCO_BX_NOME = nomeBanco(r.BANCO_BX_COD);
            r.BANCO_BX_AGENCIA = p.FavoredBankAccount.BankBranch;
            r.BANCO_BX_CONTA = p.FavoredBankAccount.BankAccountNumber;
            return;
        }
    }

    // Matches the statement's sales with the rows, instalment by instalment. An instalment without
    // a match becomes a new row; a cancellation that comes without instalments is matched through
    // its own instalment number. Runs before pagamentos, which can then find these rows by
    // acquirer key.
    void vendas()
    {
        for (int k = 0; k < extrato.FinancialTransactions.Count(); ++k) {
            avanca();
            const TTransaction &tr = extrato.FinancialTransactions.Items(k);
            if (tr.Events.Captures <= 0 && tr.Events.Cancellations <= 0)
                continue;
            const QString &chave = tr.AcquirerTransactionKey;
            const QString &aut = tr.IssuerAuthorizationCode;
            // With a single cancellation and a list that starts later than instalment 1, the
            // earlier instalments have no entry of their own. If the first listed is 4, the rows
            // of 1, 2 and 3 are looked up and given the cancellation too. Amounts and due date are
            // passed as unknown, and no row is created for an instalment that is not found.
            if (tr.Installments.Count() > 0 && tr.Installments.Items(0).InstallmentNumber > 1
                && tr.Events.Cancellations == 1) {
                for (int n = 1; n < tr.Installments.Items(0).InstallmentNumber; ++n)
                    for (int i : m.LocalizaConta(t, adm, AbaConciliacao::Vendas, chave, aut, n)) {
                        AtualizaVendaAdm(m.linhas()[i], tr, Currency(), Currency(), QDate());
                        fechaVenda(i, tr);
                    }
            }
            for (int p = 0; p < tr.Installments.Count(); ++p) {
                const TInstallment &inst = tr.Installments.Items(p);
                // The original payment date has priority; the expected one serves only when it is
                // missing.
                const QDate vencto = inst.OriginalPaymentDate.isValid() ? inst.OriginalPaymentDate
                                                                        : inst.PrevisionPaymentDate;
                const Currency liq = moeda(inst.NetAmount), bruto = moeda(inst.GrossAmount);
                QList<int> achadas = m.LocalizaConta(t, adm, AbaConciliacao::Vendas, chave, aut, inst.InstallmentNumber);
                int atual = -1;
                if (!achadas.isEmpty()) {
                    atual = achadas.first();
                    AtualizaVendaAdm(m.linhas()[atual], tr, liq, bruto, vencto);
                } else {
                    atual = InsereVendaAdm(tr, inst.InstallmentNumber, liq, bruto, vencto);
                    // The sale may exist in the system without a card link. The authorisation code
                    // is tried as the card number, and a link written here sets
                    // FRefazerConciliacao.
                    if (VinculaContasPorNSU(m.linhas()[atual], aut)) {
                        m.FRefazerConciliacao = true;
                        achadas = m.LocalizaConta(t, adm, AbaConciliacao::Vendas, chave, aut, inst.InstallmentNumber);
                        // Only a row with a receivable may take the place of the one just
                        // inserted; if the new search brings none, the inserted row stays current
                        // and is closed below.
                        for (int i : achadas)
                            if (m.linhas()[i].vinculada()) {
                                atual = i;
                                AtualizaVendaAdm(m.linhas()[atual], tr, liq, bruto, vencto);
                                break;
                            }
                    }
                }
                fechaVenda(atual, tr);
            }
            // No instalments to walk, so each cancellation leads to its rows. Instalment number 0
            // makes LocalizaConta answer the rows of all instalments.
            if (tr.Events.Cancellations > 0 && tr.Installments.Count() == 0) {
                for (int c = 0; c < tr.Cancellations.Count(); ++c) {
                    const TCancellation &canc = tr.Cancellations.Items(c);
                    const QList<int> achadas =
                        m.LocalizaConta(t, adm, AbaConciliacao::Vendas, chave, aut, canc.InstallmentNumber);
                    for (int i : achadas) {
                        AtualizaVendaAdm(m.linhas()[i], tr, Currency(), Currency(), QDate());
                        fechaVenda(i, tr);
                    }
                    // A new row needs a definite instalment; a whole-sale cancellation without a
                    // match adds nothing. The row starts with zero amounts and AplicaCancelamentos
                    // fills the gross from the returned amount.
                    if (achadas.isEmpty() && canc.InstallmentNumber > 0) {
                        const int i = InsereVendaAdm(tr, canc.InstallmentNumber, Currency(), Currency(),
                                                     canc.Billing.PrevisionChargeDate);
                        AplicaCancelamentos(m.linhas()[i], tr);
                    }
                }
            }
        }
    }

    // A receipt row for an acquirer item without a receivable (status 3).
    static LinhaConciliacaoCartao linhaRecebimentoAdm(const TTTransaction_Base &tr, int parcela, const QString &historico)
    {
        LinhaConciliacaoCartao r;
        r.HR_SAIDA = tr.CaptureLocalDateTime.time();
        r.STONE_ID = tr.AcquirerTransactionKey;
        r.POS_SERIAL = tr.POI.SerialNumber;
        r.PARCELA = parcela;
        r.HISTORICO = historico;
        r.STATUS_CONCIL_BAIXA = kNaoCadastrada;
        r.ADM_DT_EMISSAO = tr.AuthorizationDateTime.date();
        return r;
    }

    // Matches the payments and cancellation discounts of the statement with the receipt rows. The
    // search goes by acquirer key alone, as no authorisation code is passed. Leaves in each row
    // the payment id that AjustaCentavosPagamentos groups by.
    void pagamentos()
    {
        for (int k = 0; k < extrato.FinancialTransactionsAccounts.Count(); ++k) {
            avanca();
            const TTTransaction_Base &tr = extrato.FinancialTransactionsAccounts.Items(k);
            // An entry with both a payment and a cancellation charge is left out whole, so neither
            // its instalments nor its cancellations touch a row.
            if (tr.Events.CancellationCharges > 0 && tr.Events.Payments > 0)
                continue;
            const QString &chave = tr.AcquirerTransactionKey;
            for (int p = 0; p < tr.Installments.Count(); ++p) {
                const TInstallment &inst = tr.Installments.Items(p);
                const QList<int> achadas =
                    m.LocalizaConta(t, adm, AbaConciliacao::Recebimentos, chave, QString(), inst.InstallmentNumber);
                int i = achadas.isEmpty() ? -1 : achadas.first();
                if (i < 0) {
                    LinhaConciliacaoCartao r = linhaRecebimentoAdm(tr, inst.InstallmentNumber,
                                                                   QStringLiteral("Venda POS Stone"));
                    r.DOCUMENTO = parcelaTexto(inst.InstallmentNumber);
                    m.AdicionaConta(r);
                    i = int(m.linhas().size()) - 1;
                } else {
                    LinhaConciliacaoCartao &r = m.linhas()[i];
                    r.STATUS_CONCIL_BAIXA = r.vinculada() ? kConciliada : kNaoCadastrada;
                    r.ADM_DT_EMISSAO = tr.CaptureLocalDateTime.date();
                }
                // Taken anew by index, because AdicionaConta may have moved the list.
                LinhaConciliacaoCartao &r = m.linhas()[i];
                // Unlike the sale update, this overwrites without testing for zero: the payment
                // entry decides the received figures.
                r.ADM_VLR_PARCELA = moeda(inst.GrossAmount);
                r.ADM_VLR_LIQ_RECEB = moeda(inst.NetAmount);
                r.ADM_ID_PAGAMENTO = inst.PaymentId;
                r.ADM_DT_PAGAMENTO = inst.PaymentDate;
                r.ADM_DT_PGTO_SEM_ANTECIPA = inst.AdvancedReceivableOriginalPaymentDate;
                r.ADM_V_TAXA_EXTRA_ANTECIPA = moeda(inst.AdvanceRateAmount);
                if (!inst.PaymentId.isEmpty())
                    AtribuiContaBancariaPagamento(r, inst.PaymentId);
                VerificaDivergencia(r, CampoStatus::Baixa, false, e());
                if (r.vinculada())
                    grava(r);
            }
            // Cancellations count as discounts only for an entry without instalments; otherwise
            // the loop above has dealt with it.
            if (tr.Installments.Count() > 0)
                continue;
            for (int c = 0; c < tr.Cancellations.Count(); ++c) {
                const TCancellation &canc = tr.Cancellations.Items(c);
                const QList<int> achadas =
                    m.LocalizaConta(t, adm, AbaConciliacao::Recebimentos, chave, QString(), canc.InstallmentNumber);
                const Currency cobrado = moeda(canc.Billing.ChargedAmount).rounded(2);
                for (int i : achadas) {
                    LinhaConciliacaoCartao &r = m.linhas()[i];
                    // Refreshes the emission date, the sale status and a missing key; the amounts
                    // are passed as unknown and stay.
                    AtualizaVendaAdm(r, tr, Currency(), Currency(), QDate());
                    r.ADM_DT_DESC_CANC = canc.Billing.ChargeDate;
                    // A filled discount payment id also turns the row's sign in
                    // AjustaCentavosPagamentos: its net is subtracted from that payment's sum.
                    r.ADM_ID_PGTO_DESC_CANC = canc.PaymentId;
                    if (r.ADM_VLR_PARCELA == Currency())
                        r.ADM_VLR_PARCELA = moeda(canc.ReturnedAmount);
                    // A net already known is kept; the charged amount only fills a missing one.
                    if (r.ADM_VLR_LIQ_RECEB <= Currency())
                        r.ADM_VLR_LIQ_RECEB = cobrado;
                    VerificaDivergencia(r, CampoStatus::Baixa, true, e());
                    if (r.vinculada())
                        grava(r);
                }
                if (achadas.isEmpty()) {
                    LinhaConciliacaoCartao r = linhaRecebimentoAdm(
                        tr, canc.InstallmentNumber,
                        QStringLiteral("Desconto de venda cancelada após a Stone já ter efetuado o pagamento"));
                    r.ADM_VLR_LIQ_RECEB = cobrado;
                    r.ADM_DT_DESC_CANC = canc.Billing.ChargeDate;
                    r.ADM_ID_PGTO_DESC_CANC = canc.PaymentId;
                    // The payment id goes into both fields: this one places the row in the
                    // payment, the discount one makes it count as negative there.
                    r.ADM_ID_PAGAMENTO = canc.PaymentId;
                    if (!canc.PaymentId.isEmpty())
                        AtribuiContaBancariaPagamento(r, canc.PaymentId);
                    m.AdicionaConta(r);
                }
            }
        }
    }

    // Compares each payment's total with the rounded nets of its rows and spreads the rounding
    // difference one cent per row. A payment of 100.00 over three rows of 33.33 sums to 99.99, so
    // one row becomes 33.34. Needs the payment ids and nets from pagamentos and must therefore run
    // after it.
    void AjustaCentavosPagamentos()
    {
        for (int k = 0; k < extrato.Payments.Count(); ++k) {
            const TPayment &p = extrato.Payments.Items(k);
            QList<int> rows;
            Currency soma;
            for (int i = 0; i < m.linhas().size(); ++i) {
                const LinhaConciliacaoCartao &r = m.linhas()[i];
                if (r.ADM_ID_PAGAMENTO != p.Id && r.ADM_ID_PGTO_DESC_CANC != p.Id)
                    continue;
                rows.append(i);
                const Currency v = ValorLiquidoRecebido(r).rounded(2);
                // Rows discounted from the payment for a cancellation count against it: 50.00
                // received and 20.00 discounted sum to 30.00.
                soma += r.ADM_ID_PGTO_DESC_CANC.isEmpty() ? v : -v;
            }
            Currency diferenca = p.TotalAmount - soma;
            if (diferenca == Currency())
                continue;
            // Largest gross first, where a cent weighs least; the stable sort keeps rows of equal
            // gross in list order, so the same input picks the same rows.
            std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
                return m.linhas()[a].ADM_VLR_PARCELA > m.linhas()[b].ADM_VLR_PARCELA;
            });
            for (int i : rows) {
                if (diferenca == Currency())
                    break;
                LinhaConciliacaoCartao &r = m.linhas()[i];
                // Raw 200 is 0.02: a row with a received net of 0.01 or less is not adjusted.
                if (ValorLiquidoRecebido(r) < Currency::fromRaw(200))
                    continue;
                if (diferenca > Currency()) {
                    r.ADM_VLR_LIQ_RECEB += kCentavo;
                    diferenca -= kCentavo;
                } else {
                    r.ADM_VLR_LIQ_RECEB -= kCentavo;
                    diferenca += kCentavo;
                }
                VerificaDivergencia(r, CampoStatus::Baixa, true, e());
                if (r.vinculada())
                    grava(r);
            }
            // Each row takes at most one cent per payment, so a larger gap remains: 0.05 over
            // three ordinary rows leaves 0.02. A payment without any row arrives here with its
            // full total. What is left goes to the audit, within the same transaction.
            if (diferenca != Currency()) {
                const auto texto = [](Currency v) { return QString::number(v.rounded(2).raw() / 10000.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
                shared::GravaAuditoria(m.conexao(),
                                       QStringLiteral("Diferença pagamento Stone: ") + m.dtDiaCarregado.toString(QStringLiteral("dd/MM/yyyy"))
                                           + QStringLiteral("\r\nTotal pago: ") + texto(p.TotalAmount)
                                           + QStringLiteral("\r\nSoma das contas: ") + texto(p.TotalAmount - diferenca),
                                       m.build, kAuditoriaDiferencaPagamento, m.idFuncionario, &t);
            }
        }
    }
};

// Instalment 3 looks for the ending "-03", the form DocumentoInclusao gives an instalment
// document.
bool terminaComParcela(const QString &documento, int parcela)
{
    return documento.endsWith(QStringLiteral("-%1").arg(parcela, 2, 10, QLatin1Char('0')));
}

} // namespace

// Answers the indexes of the rows for a sale, searching the loaded rows first and the database
// only when they yield nothing. A database hit is added to the loaded rows, so a call can grow the
// list and references to rows must be fetched again afterwards. Instalment 0 means no restriction
// by instalment.
QList<int> MotorConciliacaoCartao::LocalizaConta(Transaction &transacao, const QString &administradora,
                                                 AbaConciliacao aba, const QString &chave, const QString &autorizacao,
                                                 int parcela)
{
    QList<int> base;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (PassaFiltro(m_linhas[i], aba, true) && !chave.isEmpty() && m_linhas[i].STONE_ID == chave)
            base.append(i);
    // The authorisation code is a second choice and only for rows without a key; a row that
    // carries another key belongs to another sale even if the codes coincide.
    if (base.isEmpty() && !autorizacao.isEmpty())
        for (int i = 0; i < m_linhas.size(); ++i)
            if (PassaFiltro(m_linhas[i], aba, true) && m_linhas[i].STONE_ID.isEmpty()
                && m_linhas[i].NUM_AUT == autorizacao)
                base.append(i);
    QList<int> achadas = base;
    // Narrows to the instalment by number, then by document ending if no number fits. When both
    // fail the result is empty and the search goes on in the database, although the sale itself
    // was found.
    if (!base.isEmpty() && parcela > 0) {
        achadas.clear();
        for (int i : base)
            if (m_linhas[i].PARCELA == parcela)
                achadas.append(i);
        if (achadas.isEmpty())
            for (int i : base)
                if (terminaComParcela(m_linhas[i].DOCUMENTO, parcela))
                    achadas.append(i);
    }
    if (!achadas.isEmpty())
        return achadas;
    // The administrator's card receivables of any date carrying the key or, with no key recorded, the
    // authorisation code; those carrying the key come first.
    if (chave.isEmpty() && autorizacao.isEmpty())
        return achadas;
    CondicaoContas c;
    if (autorizacao.isEmpty()) {
        c.tipo = CondicaoContas::StoneId;
        c.texto = chave;
    } else if (chave.isEmpty()) {
        c.tipo = CondicaoContas::Autorizacao;
        c.texto = autorizacao;
    } else {
        c.tipo = CondicaoContas::ChaveOuAutorizacao;
        c.texto = chave;
        c.autorizacao = autorizacao;
    }
    QList<LinhaConciliacaoCartao> lidas = ConsultaContas(administradora, c, &transacao);
    if (!chave.isEmpty())
        std::stable_partition(lidas.begin(), lidas.end(),
                              [&chave](const LinhaConciliacaoCartao &r) { return r.STONE_ID == chave; });
    for (LinhaConciliacaoCartao &r : lidas) {
        // Here only the instalment number decides; the document ending is not tried.
        if (parcela > 0 && r.PARCELA != parcela)
            continue;
        // A receivable already loaded (its key was recorded during this pass) is the loaded row, never a copy.
        const auto carregada = std::find_if(m_linhas.begin(), m_linhas.end(), [&r](const LinhaConciliacaoCartao &x) {
            return x.ID_CTAREC == r.ID_CTAREC;
        });
        if (carregada != m_linhas.end()) {
            achadas.append(int(carregada - m_linhas.begin()));
            continue;
        }
        AdicionaConta(r);
        achadas.append(int(m_linhas.size()) - 1);
    }
    return achadas;
}

// Runs the whole pass in one transaction: initial statuses, sales, payments, cent adjustment, then
// the leftovers and the first and last reconciled day. A statement of another date is turned away
// before anything changes. Any exception undoes both the database work and the rows in memory, and
// is passed on to the caller.
ResultadoConciliacao MotorConciliacaoCartao::ConciliaDia(const TStone_ExtratoAgenda &extrato,
                                                         const QString &administradora)
{
    const QDate dia = dtDiaCarregado;
    if (extrato.Header.ReferenceDate != dia)
        return ResultadoConciliacao::OutraData;
    avisoVinculo.clear();
    // The rollback covers only the database, so the rows and the two dates are copied for the
    // catch block to put back.
    const QList<LinhaConciliacaoCartao> antes = m_linhas;
    const QDate primeiraAntes = dtPrimeira_Conciliacao, ultimoAntes = dtUltimoDia_Conciliado;
    dtDia_Conciliando = dia;
    Transaction t(m_conexao);
    try {
        for (LinhaConciliacaoCartao &r : m_linhas) {
            // Assumes the worst before matching: a linked row the acquirer has not reported is
            // marked as not found, for sales on its emission day and for receipts on its due day.
            // Matching then replaces the mark, so this loop must come first.
            if (r.vinculada() && !r.ADM_DT_EMISSAO.isValid()) {
                if (r.DT_EMISSAO == dia)
                    r.STATUS_CONCILIACAO = kNaoEncontradaAdm;
                if (r.DT_VENCTO == dia)
                    r.STATUS_CONCIL_BAIXA = kNaoEncontradaAdm;
            } else if (!r.vinculada()) {
                r.STATUS_CONCILIACAO = kNaoCadastrada;
                r.STATUS_CONCIL_BAIXA = kNaoCadastrada;
            }
        }
        Passo passo{*this, t, extrato, administradora};
        passo.vendas();
        passo.pagamentos();
        passo.AjustaCentavosPagamentos();
        // Taken after the three steps, so the check for expected but unpaid receipts works on the
        // matched rows.
        const EstadoConciliacaoDia e = estado();
        for (LinhaConciliacaoCartao &r : m_linhas)
            if (PagamentoPrevistoNaoRealizado(r, e)) {
                VerificaDivergencia(r, CampoStatus::Baixa, true, e);
                GravaConciliacaoConta(t, r);
            }
        // Rows still marked as not found were reached by no match, so their status is saved here.
        for (const LinhaConciliacaoCartao &r : m_linhas)
            if (r.STATUS_CONCILIACAO == kNaoEncontradaAdm || r.STATUS_CONCIL_BAIXA == kNaoEncontradaAdm)
                GravaConciliacaoConta(t, r);
        const auto dma = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
        // Set once: reconciling an earlier day later on does not move it back.
        if (!dtPrimeira_Conciliacao.isValid()) {
            dtPrimeira_Conciliacao = dia;
            shared::GravaParametroTransacao(m_conexao, t, QString::fromLatin1(kParamPrimeiroDia), dma(dia),
                                            QStringLiteral("%1 dia conciliado com a Stone").arg(QStringLiteral("Primeiro")));
        }
        // Only moves forward: with the 10th recorded, redoing the 8th leaves the 10th in place.
        if (!dtUltimoDia_Conciliado.isValid() || dia > dtUltimoDia_Conciliado) {
            dtUltimoDia_Conciliado = dia;
            shared::GravaParametroTransacao(m_conexao, t, QString::fromLatin1(kParamUltimoDia), dma(dia),
                                            QStringLiteral("%1 dia conciliado com a Stone").arg(QStringLiteral("Último")));
        }
        t.commit();
    } catch (...) {
        t.rollback();
        dtDia_Conciliando = QDate();
        dtPrimeira_Conciliacao = primeiraAntes;
        dtUltimoDia_Conciliado = ultimoAntes;
        FRefazerConciliacao = false;
        m_linhas = antes;
        throw;
    }
    dtDia_Conciliando = QDate();
    // An empty statement is still a finished pass: the not-found statuses and the day's parameters
    // have been committed, and only the answer differs.
    return extrato.FinancialTransactions.Count() + extrato.FinancialTransactionsAccounts.Count() > 0
               ? ResultadoConciliacao::Conciliado
               : ResultadoConciliacao::Vazio;
}

// A statement of another date gives an empty text, so the caller has to handle that result itself.
QString MotorConciliacaoCartao::MensagemConciliacao(ResultadoConciliacao resultado) const
{
    switch (resultado) {
    case ResultadoConciliacao::Conciliado:
        return QStringLiteral("O arquivo da Stone do dia ") + dtDiaCarregado.toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral(" foi conciliado.");
    case ResultadoConciliacao::Vazio: return QStringLiteral("Nenhuma venda ou baixa encontrada no arquivo da Stone desse dia.");
    case ResultadoConciliacao::OutraData: break;
    }
    return QString();
}

} // namespace tavil::backoffice
