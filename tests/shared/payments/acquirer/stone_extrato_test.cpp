#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "shared/payments/acquirer/stone_extrato.h"

using namespace tavil;
using namespace tavil::shared::acquirer;

namespace {

const QString kGolden = QStringLiteral(TAVIL_SOURCE_DIR "/tests/shared/payments/acquirer/golden/extratos/");

QString d(const QDate &v)
{
    return v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("zero");
}
QString dh(const QDateTime &v)
{
    return v.isValid() ? v.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QStringLiteral("zero");
}
QString n(double v)
{
    return QString::number(v, 'f', 4);
}
QString m(platform::Currency v)
{
    return QString::number(v.toDouble(), 'f', 4);
}

void parteComum(QTextStream &s, const TTTransaction_Base &t)
{
    const auto &e = t.Events;
    s << "  Events " << e.CancellationCharges << ' ' << e.Cancellations << ' ' << e.Captures << ' '
      << e.ChargebackRefunds << ' ' << e.Chargebacks << ' ' << e.Payments << '\n';
    s << "  Chaves " << t.AcquirerTransactionKey << " | " << t.InitiatorTransactionKey << '\n';
    s << "  Datas " << dh(t.AuthorizationDateTime) << " | " << dh(t.CaptureLocalDateTime) << '\n';
    s << "  POI " << int(t.POI.PoiType) << ' ' << t.POI.SerialNumber << '\n';
    s << "  EntryMode " << int(t.EntryMode) << '\n';
    for (int i = 0; i < t.Cancellations.Count(); ++i) {
        const auto &c = t.Cancellations.Items(i);
        s << "  Cancellation " << c.PaymentId << ' ' << c.OperationKey << ' ' << c.InstallmentNumber << ' '
          << dh(c.CancellationDateTime) << ' ' << n(c.ReturnedAmount) << " Billing "
          << n(c.Billing.ChargedAmount) << ' ' << d(c.Billing.PrevisionChargeDate) << ' '
          << d(c.Billing.ChargeDate) << '\n';
    }
    for (int i = 0; i < t.Installments.Count(); ++i) {
        const auto &p = t.Installments.Items(i);
        s << "  Installment " << p.InstallmentNumber << ' ' << n(p.GrossAmount) << ' ' << n(p.NetAmount)
          << ' ' << d(p.PrevisionPaymentDate) << ' ' << d(p.OriginalPaymentDate) << ' '
          << n(p.AdvanceRateAmount) << ' ' << d(p.AdvancedReceivableOriginalPaymentDate) << ' '
          << d(p.PaymentDate) << ' ' << p.PaymentId << '\n';
        for (int j = 0; j < p.Chargebacks.Count(); ++j) {
            const auto &c = p.Chargebacks.Items(j);
            s << "    Chargeback " << c.PaymentId << ' ' << c.Id << ' ' << n(c.Amount) << ' ' << d(c.Date)
              << ' ' << d(c.ChargeDate) << ' ' << c.ReasonCode << '\n';
        }
        for (int j = 0; j < p.ChargebackRefunds.Count(); ++j) {
            const auto &c = p.ChargebackRefunds.Items(j);
            s << "    ChargebackRefund " << c.PaymentId << ' ' << c.Id << ' ' << n(c.Amount) << ' '
              << d(c.Date) << ' ' << d(c.PaymentDate) << ' ' << c.ReasonCode << '\n';
        }
    }
}

template <typename E> void evento(QTextStream &s, const E &e, const QDate &data)
{
    s << "  " << e.EventId << ' ' << e.PaymentId << " [" << e.Description << "] " << int(e._Type) << ' '
      << n(e.Amount) << ' ' << e.LinkedMerchant << ' ' << d(data) << '\n';
}

// The whole model as text, one line per object.
QString despeja(const TStone_ExtratoAgenda &x)
{
    QString texto;
    QTextStream s(&texto);
    s << "Header " << dh(x.Header.GenerationDateTime) << ' ' << x.Header.StoneCode << ' '
      << x.Header.LayoutVersion << ' ' << x.Header.FileId << ' ' << d(x.Header.ReferenceDate) << '\n';
    for (int i = 0; i < x.FinancialTransactions.Count(); ++i) {
        const auto &t = x.FinancialTransactions.Items(i);
        s << "Transaction " << i + 1 << '\n';
        parteComum(s, t);
        s << "  Conta " << int(t.AccountType) << ' ' << int(t.InstallmentType) << ' '
          << t.NumberOfInstallments << ' ' << n(t.AuthorizedAmount) << ' ' << n(t.CapturedAmount) << ' '
          << n(t.CanceledAmount) << ' ' << t.AuthorizationCurrencyCode << ' ' << t.IssuerAuthorizationCode
          << ' ' << t.International << ' ' << t.BrandId << " [" << t.CardNumber << "]\n";
    }
    for (int i = 0; i < x.FinancialEvents.Count(); ++i) {
        s << "FinancialEvent\n";
        evento(s, x.FinancialEvents.Items(i), x.FinancialEvents.Items(i).PrevisionPaymentDate);
    }
    for (int i = 0; i < x.FinancialTransactionsAccounts.Count(); ++i) {
        s << "TransactionAccount " << i + 1 << '\n';
        parteComum(s, x.FinancialTransactionsAccounts.Items(i));
    }
    for (int i = 0; i < x.FinancialEventAccounts.Count(); ++i) {
        s << "FinancialEventAccount\n";
        evento(s, x.FinancialEventAccounts.Items(i), x.FinancialEventAccounts.Items(i).PaymentDate);
    }
    for (int i = 0; i < x.Payments.Count(); ++i) {
        const auto &p = x.Payments.Items(i);
        s << "Payment " << p.Id << ' ' << int(p.WalletTypeId) << ' ' << m(p.TotalAmount) << ' '
          << m(p.TotalFinancialAccountsAmount) << ' ' << m(p.LastNegativeAmount) << " Banco "
          << p.FavoredBankAccount.BankCode << ' ' << p.FavoredBankAccount.BankBranch << ' '
          << p.FavoredBankAccount.BankAccountNumber << '\n';
    }
    const auto &t = x.Trailer;
    s << "Trailer " << t.CapturedTransactionsQuantity << ' ' << t.CanceledTransactionsQuantity << ' '
      << t.PaidInstallmentsQuantity << ' ' << t.ChargedCancellationsQuantity << ' ' << t.ChargebacksQuantity
      << ' ' << t.ChargebacksRefundQuantity << ' ' << t.ChargedChargebacksQuantity << ' '
      << t.PaidChargebacksRefundQuantity << ' ' << t.PaidEventsQuantity << ' ' << t.ChargedEventsQuantity
      << '\n';
    return texto;
}

QString le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each folder holds a statement and what reading it gives: the model's dump (esperado.txt), the start of the
// failure (erro.txt), or both (the model as far as it was read).
TEST(ExtratoStone, GoldenFolders)
{
    const QStringList casos = QDir(kGolden).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(casos.isEmpty());
    for (const QString &caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QString pasta = kGolden + caso + QLatin1Char('/');
        TStone_ExtratoAgenda extrato;
        QString erro;
        try {
            extrato.LerXML(pasta + QStringLiteral("extrato.xml"));
        } catch (const EExtratoStone &e) {
            erro = e.mensagem();
        }
        const QString esperadoErro = le(pasta + QStringLiteral("erro.txt")).trimmed();
        if (esperadoErro.isEmpty()) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        } else {
            EXPECT_TRUE(erro.startsWith(esperadoErro)) << erro.toStdString();
        }
        if (QFile::exists(pasta + QStringLiteral("esperado.txt"))) {
            EXPECT_EQ(despeja(extrato).toStdString(),
                      le(pasta + QStringLiteral("esperado.txt")).toStdString());
        } else if (qEnvironmentVariableIsSet("TAVIL_GRAVA_GOLDEN")) {
            QFile f(pasta + QStringLiteral("esperado.txt"));
            f.open(QIODevice::WriteOnly);
            f.write(despeja(extrato).toUtf8());
        }
    }
}

TEST(ExtratoStone, ReadingTwiceKeepsOneCopyOfEachList)
{
    TStone_ExtratoAgenda extrato;
    extrato.LerXML(kGolden + QStringLiteral("tres_transacoes/extrato.xml"));
    extrato.LerXML(kGolden + QStringLiteral("tres_transacoes/extrato.xml"));
    ASSERT_EQ(extrato.FinancialTransactions.Count(), 3);
    EXPECT_EQ(extrato.FinancialTransactions.Items(0).AcquirerTransactionKey, QStringLiteral("111"));
    EXPECT_EQ(extrato.FinancialTransactions.Items(2).AcquirerTransactionKey, QStringLiteral("333"));
    EXPECT_EQ(extrato.Payments.Count(), 2) << "the Payments counts of the transactions are no payments";
    EXPECT_EQ(extrato.Header.ReferenceDate, QDate(2024, 3, 5));
    const TTransaction &semCaptura = extrato.FinancialTransactions.Items(1);
    EXPECT_EQ(semCaptura.AccountType, tAccountTypeDesconhecido);
    EXPECT_TRUE(semCaptura.CardNumber.isEmpty());
    EXPECT_EQ(semCaptura.Cancellations.Count(), 0);
    EXPECT_EQ(extrato.FinancialTransactions.Items(0).EntryMode, tEntryModeDesconhecido);
    EXPECT_EQ(extrato.FinancialTransactions.Items(0).AccountType, tAccountType10_Boleto);
    EXPECT_THROW(extrato.FinancialTransactions.Items(3), std::out_of_range);
    // another file: the lists are emptied first, the header kept when the file has none
    extrato.LerXML(kGolden + QStringLiteral("marcador_vazio/extrato.xml"));
    EXPECT_EQ(extrato.FinancialTransactions.Count(), 1);
    EXPECT_EQ(extrato.FinancialEvents.Count(), 0);
    EXPECT_EQ(extrato.Header.StoneCode, QStringLiteral("123456789"));
}

TEST(ExtratoStone, MissingFileAndDocumentDeclarationsFail)
{
    TStone_ExtratoAgenda extrato;
    EXPECT_THROW(extrato.LerXML(QStringLiteral("/nao/existe.xml")), EExtratoStone);
    const QByteArray comEntidade =
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<Conciliation><Header><StoneCode>&e;</StoneCode></Header></Conciliation>";
    EXPECT_THROW(extrato.LerTextoXML(comEntidade), EExtratoStone);
    EXPECT_TRUE(extrato.Header.StoneCode.isEmpty());
}

TEST(ExtratoStone, StrictNumbersOfCapturedTransactionsAndChargebacks)
{
    struct Caso
    {
        const char *xml;
        const char *erro;
    };
    const Caso casos[] = {
        {"<C><FinancialTransactions><Transaction><Events><Captures>1</Captures></Events>"
         "<InstallmentType></InstallmentType></Transaction></FinancialTransactions><FinancialEventAccounts/"
         "></C>",
         "'' não é um número inteiro válido (InstallmentType)."},
        {"<C><FinancialTransactions><Transaction><Installments><Installment><Chargebacks><Chargeback><Id>x1</"
         "Id>"
         "</Chargeback></Chargebacks></Installment></Installments></Transaction></FinancialTransactions></C>",
         "'x1' não é um número inteiro válido (Id)."},
    };
    for (const auto &c : casos) {
        TStone_ExtratoAgenda extrato;
        try {
            extrato.LerTextoXML(c.xml);
            ADD_FAILURE() << c.erro;
        } catch (const EExtratoStone &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.erro));
        }
        EXPECT_EQ(extrato.FinancialTransactions.Count(), 1) << "what was read before stays";
    }
}

} // namespace
