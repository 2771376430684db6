/*
 * Reads a statement's XML into the lists, header and trailer of a TStone_ExtratoAgenda. LerXML
 * loads the bytes and LerTextoXML parses them into one document, then walks it block by block:
 * bloco finds a block, repetidos lists its elements, and a Campos over each element turns field
 * texts into values. Most readers are lenient and give zero or an empty value, while the strict
 * ones and malformed dates throw EExtratoStone and end the whole read. The node pointers are
 * borrowed from the parsed document, so they are usable just while LerTextoXML holds it.
 */
#include "shared/payments/acquirer/stone_extrato.h"
#include "shared/payments/acquirer/stone_xml.h"

#include <memory>

#include <QFile>

#include <libxml/tree.h>

// The statement's elements are located as the acquirer's file is laid out: a block is the first element of
// its name in the whole document; the n-th repeated element of a block is the n-th element of that name
// inside it; a field is the first element of its name, in any case, inside the current element.
namespace tavil::shared::acquirer {

namespace {

using No = xmlNode *;

// Text and comment nodes sit between the elements of the tree, so the type is tested before the
// name. Block and list names are compared exactly, field names with semCaixa set. `n` must not be
// null.
bool mesmoNome(No n, const char *nome, bool semCaixa)
{
    if (n->type != XML_ELEMENT_NODE)
        return false;
    const char *proprio = reinterpret_cast<const char *>(n->name);
    return semCaixa ? xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar *>(nome)) == 0
                    : qstrcmp(proprio, nome) == 0;
}

// The next node in document order after `n` and everything inside it, never leaving `limite`.
No aposSubarvore(No n, No limite)
{
    // Climbs until an ancestor has a next sibling. In <a><b><c/></b><d/></a> with `a` as the
    // limit, the node after `c` is found by going up to `b` and returning `d`; after `d` the climb
    // reaches `a` and the walk ends. Starting at the limit itself gives null at once.
    while (n && n != limite) {
        if (n->next)
            return n->next;
        n = n->parent;
    }
    return nullptr;
}

// A step of a depth-first walk without recursion: children come first, then whatever follows the
// subtree. Callers loop on it until null.
No proximoNaOrdem(No n, No limite)
{
    if (n->children)
        return n->children;
    return aposSubarvore(n, limite);
}

// The first element of that name inside `raiz` (not `raiz` itself), in document order.
No primeiroDentro(No raiz, const char *nome, bool semCaixa)
{
    // A null parent is accepted, so a lookup inside a missing element simply finds nothing.
    if (!raiz)
        return nullptr;
    // The search goes to any depth, not just direct children, so a nested element that comes
    // earlier wins over a later direct child of the same name.
    for (No n = raiz->children; n; n = proximoNaOrdem(n, raiz)) {
        if (mesmoNome(n, nome, semCaixa))
            return n;
    }
    return nullptr;
}

// The elements of that name inside `bloco`, in document order (one inside another counts once).
std::vector<No> repetidos(No bloco, const char *nome)
{
    std::vector<No> itens;
    // A missing block gives an empty list, which lets callers loop over the result without testing
    // the block first.
    if (!bloco)
        return itens;
    No n = bloco->children;
    while (n) {
        if (mesmoNome(n, nome, false)) {
            itens.push_back(n);
            // Skipping the whole subtree of a match is what keeps a same-named element nested in
            // it from becoming an item of its own.
            n = aposSubarvore(n, bloco);
        } else {
            n = proximoNaOrdem(n, bloco);
        }
    }
    return itens;
}

// The root may itself be the block, and primeiroDentro does not look at its starting node, so the
// root is tested separately. Null means the document has no root or no such block.
No bloco(xmlDoc *doc, const char *nome)
{
    No raiz = xmlDocGetRootElement(doc);
    if (!raiz)
        return nullptr;
    if (mesmoNome(raiz, nome, false))
        return raiz;
    return primeiroDentro(raiz, nome, false);
}

// A missing element and an empty one both read as empty text, and callers cannot tell them apart
// here. The content covers the text of all nested elements too.
QString textoNo(No n)
{
    if (!n)
        return {};
    // libxml2 returns a newly allocated copy, which has to be released with xmlFree after the
    // QString has taken its own.
    xmlChar *c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return t;
}

// The value readers of one element.
class Campos
{
public:
    // Keeps a borrowed pointer; the document must outlive this object.
    explicit Campos(No atual) : m_atual(atual) {}
    bool existe(const char *nome) const { return primeiroDentro(m_atual, nome, true) != nullptr; }
    // Null when there is no such element, so callers test the result before reading a group of
    // fields from it.
    No filho(const char *nome) const { return primeiroDentro(m_atual, nome, true); }
    QString texto(const char *nome) const { return textoNo(primeiroDentro(m_atual, nome, true)); }
    // Lenient: a missing, empty, non-numeric or out-of-range value gives 0, which cannot be told
    // from a real 0.
    int inteiro(const char *nome) const
    {
        bool ok = false;
        const int v = texto(nome).toInt(&ok);
        return ok ? v : 0;
    }
    // Unlike inteiro, a missing element also throws, because its empty text does not convert.
    int inteiroEstrito(const char *nome) const
    {
        const QString t = texto(nome);
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok)
            throw EExtratoStone(
                QStringLiteral("'%1' não é um número inteiro válido (%2).").arg(t, QLatin1String(nome)));
        return v;
    }
    // The 64-bit form of inteiroEstrito, for identifiers that may not fit in an int.
    qint64 inteiro64Estrito(const char *nome) const
    {
        const QString t = texto(nome);
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok)
            throw EExtratoStone(
                QStringLiteral("'%1' não é um número inteiro válido (%2).").arg(t, QLatin1String(nome)));
        return v;
    }
    // Accepts a comma or a dot as the decimal mark: "12,50" and "12.50" both give 12.5. Digit
    // grouping is not understood, so "1.234,56" turns into "1.234.56", does not convert and gives
    // 0.
    double decimal(const char *nome) const
    {
        QString t = texto(nome);
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? v : 0;
    }
    platform::Currency moeda(const char *nome) const { return platform::Currency::fromDouble(decimal(nome)); }
    // True for "true" in any case and for any non-zero number such as "1"; other words, an empty
    // text and a missing element are false.
    bool logico(const char *nome) const
    {
        const QString t = texto(nome).toLower();
        if (t == QLatin1String("true"))
            return true;
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok && v != 0;
    }
    // An absent date is allowed and gives a null QDate, but a text that is present and malformed
    // throws through dataDe.
    QDate data(const char *nome) const
    {
        const QString t = texto(nome);
        return t.isEmpty() ? QDate() : dataDe(t, nome);
    }
    // Reads yyyyMMddHHmmss: "20240315143005" is 2024-03-15 14:30:05. With fewer than 14 characters
    // the time is midnight, as for "20240315", and anything past the 14th character is ignored.
    QDateTime dataHora(const char *nome) const
    {
        const QString t = texto(nome);
        if (t.isEmpty())
            return {};
        const QDate d = dataDe(t, nome);
        QTime h(0, 0);
        if (t.size() >= 14) {
            // toInt gives 0 for text that is not a number, so "20240315ab3005" would pass as
            // 00:30:05; the digit test over the first 14 characters is what rejects it.
            h = QTime(t.mid(8, 2).toInt(), t.mid(10, 2).toInt(), t.mid(12, 2).toInt());
            if (!h.isValid() || !somenteDigitos(t.left(14)))
                throw EExtratoStone(
                    QStringLiteral("'%1' não é uma data e hora válida (%2).").arg(t, QLatin1String(nome)));
        }
        // No time zone is given, so the value is in the machine's local time.
        return QDateTime(d, h);
    }

private:
    // An empty text passes, so callers check the length before relying on this.
    static bool somenteDigitos(const QString &t)
    {
        for (QChar c : t) {
            if (!c.isDigit())
                return false;
        }
        return true;
    }
    // Takes the first 8 characters as yyyyMMdd and ignores the rest. "20240230" has the right
    // shape but is no calendar date and throws; "2024-03-15" throws because of its dashes.
    static QDate dataDe(const QString &t, const char *nome)
    {
        const QDate d = t.size() >= 8 && somenteDigitos(t.left(8))
                            ? QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt())
                            : QDate();
        if (!d.isValid())
            throw EExtratoStone(
                QStringLiteral("'%1' não é uma data válida (%2).").arg(t, QLatin1String(nome)));
        return d;
    }
    No m_atual;
};

// Holds what chargebacks and their refunds have in common; the date each one has of its own is
// read by the caller from the same element. Id is strict, so a single entry without a valid Id
// ends the read of the whole statement.
template <typename C> void leChargeback(No no, C &c)
{
    const Campos f(no);
    c.PaymentId = f.inteiro("PaymentId");
    c.Id = f.inteiro64Estrito("Id");
    c.Amount = f.decimal("Amount");
    c.Date = f.data("Date");
    c.ReasonCode = f.inteiro("ReasonCode");
}

// Fills the part shared by the transactions of FinancialTransactions and
// FinancialTransactionsAccounts. Events has to be read first, since its counts decide here whether
// cancellations are looked for, and in LerTextoXML whether the capture fields are read.
void leParteComum(No no, TTTransaction_Base &t)
{
    const Campos f(no);
    if (No ev = f.filho("Events")) {
        const Campos e(ev);
        t.Events.CancellationCharges = e.inteiro("CancellationCharges");
        t.Events.Cancellations = e.inteiro("Cancellations");
        t.Events.Captures = e.inteiro("Captures");
        t.Events.ChargebackRefunds = e.inteiro("ChargebackRefunds");
        t.Events.Chargebacks = e.inteiro("Chargebacks");
        t.Events.Payments = e.inteiro("Payments");
    }
    t.AcquirerTransactionKey = f.texto("AcquirerTransactionKey");
    t.InitiatorTransactionKey = f.texto("InitiatorTransactionKey");
    t.AuthorizationDateTime = f.dataHora("AuthorizationDateTime");
    t.CaptureLocalDateTime = f.dataHora("CaptureLocalDateTime");
    if (No poi = f.filho("Poi")) {
        const Campos p(poi);
        // The code is cast without a check, so a number outside the enumeration is kept as it
        // came, unlike EntryMode, which goes through a table.
        t.POI.PoiType = TPoiType(p.inteiro("PoiType"));
        t.POI.SerialNumber = p.texto("SerialNumber");
    }
    t.EntryMode = EntryModeDoCodigo(f.inteiro("EntryMode"));
    // Without a positive count the document is not searched for cancellations at all.
    if (t.Events.Cancellations > 0 || t.Events.CancellationCharges > 0) {
        t.Cancellations.Clear();
        // the first element of that name is the count inside Events
        std::vector<No> blocos;
        // Collects each element of that name at any depth and in any case, in document order,
        // because primeiroDentro would stop at the count.
        for (No n = no->children; n; n = proximoNaOrdem(n, no)) {
            if (mesmoNome(n, "Cancellations", true))
                blocos.push_back(n);
        }
        // Index 1 is the block with the Cancellation items. When just the count is present there
        // is no second element and the list stays empty.
        if (blocos.size() >= 2) {
            for (No c : repetidos(blocos[1], "Cancellation")) {
                const Campos cf(c);
                TCancellation *item = t.Cancellations.New();
                item->PaymentId = cf.texto("PaymentId");
                item->OperationKey = cf.texto("OperationKey");
                item->InstallmentNumber = cf.inteiro("InstallmentNumber");
                item->CancellationDateTime = cf.dataHora("CancellationDateTime");
                item->ReturnedAmount = cf.decimal("ReturnedAmount");
                if (No b = cf.filho("Billing")) {
                    const Campos bf(b);
                    item->Billing.ChargedAmount = bf.decimal("ChargedAmount");
                    item->Billing.PrevisionChargeDate = bf.data("PrevisionChargeDate");
                    item->Billing.ChargeDate = bf.data("ChargeDate");
                }
            }
        }
    }
    t.Installments.Clear();
    if (No parcelas = f.filho("Installments")) {
        for (No p : repetidos(parcelas, "Installment")) {
            const Campos pf(p);
            TInstallment *i = t.Installments.New();
            i->InstallmentNumber = pf.inteiro("InstallmentNumber");
            i->GrossAmount = pf.decimal("GrossAmount");
            i->NetAmount = pf.decimal("NetAmount");
            i->PrevisionPaymentDate = pf.data("PrevisionPaymentDate");
            i->OriginalPaymentDate = pf.data("OriginalPaymentDate");
            i->AdvanceRateAmount = pf.decimal("AdvanceRateAmount");
            i->AdvancedReceivableOriginalPaymentDate = pf.data("AdvancedReceivableOriginalPaymentDate");
            i->PaymentDate = pf.data("PaymentDate");
            i->PaymentId = pf.texto("PaymentId");
            i->Chargebacks.Clear();
            // The search starts at the installment, so it does not meet the Chargebacks count held
            // in the transaction's Events. An installment without the block gives no items, as
            // repetidos accepts null.
            for (No c : repetidos(pf.filho("Chargebacks"), "Chargeback")) {
                TChargeback *cb = i->Chargebacks.New();
                leChargeback(c, *cb);
                cb->ChargeDate = Campos(c).data("ChargeDate");
            }
            i->ChargebackRefunds.Clear();
            std::vector<No> estornos = repetidos(pf.filho("ChargebackRefunds"), "ChargebackRefund");
            // Refunds come either grouped under ChargebackRefunds or as a ChargebackRefund
            // directly in the installment. The lone form is looked up just when the group is
            // absent, so a grouped refund is not added twice.
            if (!pf.filho("ChargebackRefunds")) {
                if (No unico = pf.filho("ChargebackRefund"))
                    estornos.push_back(unico);
            }
            for (No c : estornos) {
                TChargebackRefund *cr = i->ChargebackRefunds.New();
                leChargeback(c, *cr);
                cr->PaymentDate = Campos(c).data("PaymentDate");
            }
        }
    }
}

// Shared by the two kinds of event item; their dates have different names, PrevisionPaymentDate
// and PaymentDate, and are read by the caller.
template <typename E> void leEvento(No no, E &e)
{
    const Campos f(no);
    e.EventId = f.texto("EventId");
    e.PaymentId = f.inteiro("PaymentId");
    e.Description = f.texto("Description");
    e._Type = TEventType(f.inteiro("Type"));
    e.Amount = f.decimal("Amount");
    e.LinkedMerchant = f.texto("LinkedMerchant");
}

} // namespace

// An explicit table rather than a cast: codes outside it, such as 6, and the 0 that inteiro gives
// for a missing element become tEntryModeDesconhecido.
TEntryMode EntryModeDoCodigo(int codigo)
{
    switch (codigo) {
    case 1:
        return tEntryMode1_Chip_Pin;
    case 2:
        return tEntryMode2_Magnetic_Stripe_Reader;
    case 3:
        return tEntryMode3_Bar_Code;
    case 4:
        return tEntryMode4_Optical_Character_Recognition;
    case 5:
        return tEntryMode5_Integrated_Circuit_Card1;
    case 7:
        return tEntryMode7_Proximity_Payment_Using_ICC_Data;
    case 80:
        return tEntryMode80_ICC_Fallback_To_Magnetic_Stripe;
    case 81:
        return tEntryMode81_Electronic_Commerce;
    case 90:
        return tEntryMode90_Complete_contents_magnetic_stripe;
    case 91:
        return tEntryMode91_Proximity_payment_using_magnetic_stripe_data;
    default:
        return tEntryModeDesconhecido;
    }
}

// Same approach as EntryModeDoCodigo: codes 5 to 9, and 0 for a missing element, end up as
// tAccountTypeDesconhecido.
TAccountType AccountTypeDoCodigo(int codigo)
{
    switch (codigo) {
    case 1:
        return tAccountType1_Debito;
    case 2:
        return tAccountType2_Credito;
    case 3:
        return tAccountType3_PrePago_Debito;
    case 4:
        return tAccountType4_PrePago_Credito;
    case 10:
        return tAccountType10_Boleto;
    default:
        return tAccountTypeDesconhecido;
    }
}

// Loads the whole file into memory. If it cannot be opened, the exception comes before LerTextoXML
// clears anything, so the previous contents stay.
void TStone_ExtratoAgenda::LerXML(const QString &sArquivo)
{
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EExtratoStone(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(sArquivo, f.errorString()));
    LerTextoXML(f.readAll());
}

void TStone_ExtratoAgenda::LerTextoXML(const QByteArray &xml)
{
    // The lists are emptied before parsing, so a second read does not add to the first. If the
    // read then throws, they hold whatever was filled up to that point. Header and Trailer are not
    // reset here; they are overwritten when their blocks are found.
    FinancialTransactions.Clear();
    FinancialEvents.Clear();
    FinancialTransactionsAccounts.Clear();
    FinancialEventAccounts.Clear();
    Payments.Clear();

    // Owns the tree that all the node pointers below refer to, so it has to stay in scope until
    // the end of the method.
    const DocStone doc = LeDocumentoStone(xml);

    if (No h = bloco(doc.get(), "Header")) {
        const Campos f(h);
        Header.GenerationDateTime = f.dataHora("GenerationDateTime");
        Header.StoneCode = f.texto("StoneCode");
        Header.LayoutVersion = f.inteiro("LayoutVersion");
        Header.FileId = f.texto("FileId");
        Header.ReferenceDate = f.data("ReferenceDate");
    }
    for (No n : repetidos(bloco(doc.get(), "FinancialTransactions"), "Transaction")) {
        TTransaction *t = FinancialTransactions.New();
        leParteComum(n, *t);
        // Card and amount fields are read for transactions with at least one capture; the others
        // keep just the common part.
        if (t->Events.Captures > 0) {
            const Campos f(n);
            t->AccountType = AccountTypeDoCodigo(f.inteiro("AccountType"));
            // The strict field of this group: a captured transaction without a valid
            // InstallmentType stops the read.
            t->InstallmentType = TInstallmentType(f.inteiroEstrito("InstallmentType"));
            t->NumberOfInstallments = f.inteiro("NumberOfInstallments");
            t->AuthorizedAmount = f.decimal("AuthorizedAmount");
            t->CapturedAmount = f.decimal("CapturedAmount");
            t->CanceledAmount = f.decimal("CanceledAmount");
            t->AuthorizationCurrencyCode = f.inteiro("AuthorizationCurrencyCode");
            t->IssuerAuthorizationCode = f.texto("IssuerAuthorizationCode");
            t->International = f.logico("International");
            t->BrandId = f.inteiro("BrandId");
            t->CardNumber = f.texto("CardNumber");
        }
    }
    for (No n : repetidos(bloco(doc.get(), "FinancialEvents"), "Event")) {
        TFinancialEventsItem *e = FinancialEvents.New();
        leEvento(n, *e);
        e->PrevisionPaymentDate = Campos(n).data("PrevisionPaymentDate");
    }
    for (No n : repetidos(bloco(doc.get(), "FinancialTransactionsAccounts"), "Transaction"))
        leParteComum(n, *FinancialTransactionsAccounts.New());
    // Kept in a variable because it is both the source of these events and the starting point of
    // the search for payments below.
    No contasEventos = bloco(doc.get(), "FinancialEventAccounts");
    for (No n : repetidos(contasEventos, "Event")) {
        TFinancialEventAccountsItem *e = FinancialEventAccounts.New();
        leEvento(n, *e);
        e->PaymentDate = Campos(n).data("PaymentDate");
    }

    // The payments block only after the event-accounts block: the transactions' counts share its name.
    if (!contasEventos)
        throw EExtratoStone(QStringLiteral("Não encontrado o bloco <Payments> no XML."));
    No raiz = xmlDocGetRootElement(doc.get());
    No pagamentos = nullptr;
    // Starts after the event-accounts subtree and runs to the end of the root. Asking bloco for
    // "Payments" would return the first one in the document, which can be a count such as
    // <Payments>1</Payments> inside a transaction's Events.
    for (No n = aposSubarvore(contasEventos, raiz); n; n = proximoNaOrdem(n, raiz)) {
        if (mesmoNome(n, "Payments", false)) {
            pagamentos = n;
            break;
        }
    }
    // If no Payments element follows, `pagamentos` is still null and the list is left empty
    // without an error.
    for (No n : repetidos(pagamentos, "Payment")) {
        const Campos f(n);
        TPayment *p = Payments.New();
        p->Id = f.texto("Id");
        p->WalletTypeId = TWalletType(f.inteiro("WalletTypeId"));
        p->TotalAmount = f.moeda("TotalAmount");
        p->TotalFinancialAccountsAmount = f.moeda("TotalFinancialAccountsAmount");
        p->LastNegativeAmount = f.moeda("LastNegativeAmount");
        if (No conta = f.filho("FavoredBankAccount")) {
            const Campos c(conta);
            p->FavoredBankAccount.BankCode = c.texto("BankCode");
            p->FavoredBankAccount.BankBranch = c.texto("BankBranch");
            p->FavoredBankAccount.BankAccountNumber = c.texto("BankAccountNumber");
        }
    }

    // The totals are stored as read; nothing here compares them with the lists filled above.
    if (No t = bloco(doc.get(), "Trailer")) {
        const Campos f(t);
        Trailer.CapturedTransactionsQuantity = f.inteiro("CapturedTransactionsQuantity");
        Trailer.CanceledTransactionsQuantity = f.inteiro("CanceledTransactionsQuantity");
        Trailer.PaidInstallmentsQuantity = f.inteiro("PaidInstallmentsQuantity");
        Trailer.ChargedCancellationsQuantity = f.inteiro("ChargedCancellationsQuantity");
        Trailer.ChargebacksQuantity = f.inteiro("ChargebacksQuantity");
        Trailer.ChargebacksRefundQuantity = f.inteiro("ChargebacksRefundQuantity");
        Trailer.ChargedChargebacksQuantity = f.inteiro("ChargedChargebacksQuantity");
        Trailer.PaidChargebacksRefundQuantity = f.inteiro("PaidChargebacksRefundQuantity");
        Trailer.PaidEventsQuantity = f.inteiro("PaidEventsQuantity");
        Trailer.ChargedEventsQuantity = f.inteiro("ChargedEventsQuantity");
    }
}

} // namespace tavil::shared::acquirer
