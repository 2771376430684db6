// A day's acquirer statement of 10,000 captured transactions of 3 instalments each (one with a chargeback
// in ten) read into its model (aim: under 1 s).
//   build/bin/bench_acquirer_statement

#include <benchmark/benchmark.h>

#include <QByteArray>

#include "shared/payments/acquirer/stone_extrato.h"

using namespace tavil::shared::acquirer;

namespace {

// Builds one large XML text in memory and then times only the reading of it: extrato() is called
// before the loop, so its string work stays out of the figure. Each pass gives the same text to
// LerTextoXML of a new TStone_ExtratoAgenda and compares the number of FinancialTransactions with
// this constant, which also drives the loop that writes them. The size of the text is reported as
// a counter beside the time.
constexpr int Transacoes = 10000;

QByteArray extrato()
{
    QByteArray x =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Conciliation><Header><StoneCode>123</StoneCode>"
        "<ReferenceDate>20240305</ReferenceDate></Header><FinancialTransactions>";
    // Each transaction has a key of its own with a constant length of nine digits: 100000000 for
    // the first, 100009999 for the last.
    for (int i = 0; i < Transacoes; ++i) {
        x += "<Transaction><Events><CancellationCharges>0</CancellationCharges><Cancellations>0</"
             "Cancellations>"
             "<Captures>1</Captures><ChargebackRefunds>0</ChargebackRefunds><Chargebacks>0</Chargebacks>"
             "<Payments>0</Payments></Events><AcquirerTransactionKey>" +
             QByteArray::number(100000000 + i) +
             "</AcquirerTransactionKey><InitiatorTransactionKey>INI</InitiatorTransactionKey>"
             "<AuthorizationDateTime>20240305101112</AuthorizationDateTime>"
             "<CaptureLocalDateTime>20240305101115</CaptureLocalDateTime><Poi><PoiType>1</PoiType>"
             "<SerialNumber>12345678</SerialNumber></Poi><EntryMode>1</EntryMode><AccountType>2</AccountType>"
             "<InstallmentType>2</InstallmentType><NumberOfInstallments>3</NumberOfInstallments>"
             "<AuthorizedAmount>300.00</AuthorizedAmount><CapturedAmount>300.00</CapturedAmount>"
             "<CanceledAmount>0</CanceledAmount><AuthorizationCurrencyCode>986</AuthorizationCurrencyCode>"
             "<IssuerAuthorizationCode>A1B2C3</IssuerAuthorizationCode><International>false</International>"
             "<BrandId>1</BrandId><CardNumber>516292******1234</CardNumber><Installments>";
        // Three instalments of 100.00 add up to the 300.00 and the NumberOfInstallments of 3
        // written above, so those literals change together with this limit.
        for (int p = 1; p <= 3; ++p) {
            x += "<Installment><InstallmentNumber>" + QByteArray::number(p) +
                 "</InstallmentNumber><GrossAmount>100.00</GrossAmount><NetAmount>97.50</NetAmount>"
                 "<PrevisionPaymentDate>20240405</PrevisionPaymentDate><OriginalPaymentDate>20240405"
                 "</OriginalPaymentDate><AdvanceRateAmount>0</AdvanceRateAmount>"
                 "<AdvancedReceivableOriginalPaymentDate></AdvancedReceivableOriginalPaymentDate>"
                 "<PaymentDate></PaymentDate><PaymentId>P" +
                 QByteArray::number(i) + "</PaymentId>";
            // The first instalment alone gets the chargeback: i = 0, 10, 20 and so on up to 9990,
            // which makes 1,000 of them in the 30,000 instalments.
            if (i % 10 == 0 && p == 1)
                x += "<Chargebacks><Chargeback><PaymentId>1</PaymentId><Id>" +
                     QByteArray::number(900000000 + i) +
                     "</Id><Amount>100.00</Amount><Date>20240320</Date><ChargeDate>20240321</ChargeDate>"
                     "<ReasonCode>4837</ReasonCode></Chargeback></Chargebacks>";
            x += "</Installment>";
        }
        x += "</Installments></Transaction>";
    }
    // The quantity in the trailer is a literal, so it has to be changed by hand together with
    // Transacoes.
    x += "</FinancialTransactions><FinancialEventAccounts/><Payments><Payment><Id>1</Id><TotalAmount>10.00"
         "</TotalAmount></Payment></Payments><Trailer><CapturedTransactionsQuantity>10000"
         "</CapturedTransactionsQuantity></Trailer></Conciliation>";
    return x;
}

void BM_LerExtratoStone(benchmark::State &state)
{
    const QByteArray xml = extrato();
    for (auto _ : state) {
        // Declared inside the loop, so no pass finds records of the one before; making and
        // destroying the model is therefore part of the time.
        TStone_ExtratoAgenda e;
        e.LerTextoXML(xml);
        // A reading that lost transactions would look faster, so a wrong count is reported as an
        // error.
        if (e.FinancialTransactions.Count() != Transacoes)
            state.SkipWithError("not every transaction was read");
        benchmark::DoNotOptimize(e.Trailer.CapturedTransactionsQuantity);
    }
    state.counters["MB"] = double(xml.size()) / (1024 * 1024);
}
BENCHMARK(BM_LerExtratoStone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
