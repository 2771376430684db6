// 100,000 boletos through ComporCodigosBoleto: nosso número, free field, bar code and typeable line, over
// the banks of the table in turn (figure: under 1 s on one core).
//   build-release/bin/bench_boleto_digitos          (make bench)

#include <benchmark/benchmark.h>

#include <vector>

#include <QDate>

#include "backoffice/finance/boleto/digits/boleto_campos.h"

using namespace tavil::backoffice::boleto;

namespace {

// Lays down one record for each of eight bank codes and then times ComporCodigosBoleto over them.
// The list is made once, before the loop; each item takes the record at its index modulo the
// list's size, changes the amount of a copy and adds the length of the typeable line to a total.
// That total is handed to DoNotOptimize, so the compiler cannot drop the calls.
std::vector<TRegistroBoleto> boletos()
{
    std::vector<TRegistroBoleto> r;
    for (const char *banco : {"237", "341", "104", "748", "756", "033", "041", "422"}) {
        TRegistroBoleto b;
        b.banco = QString::fromLatin1(banco);
        b.carteira = QStringLiteral("09");
        b.tipoCarteira = QStringLiteral("101");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoConta = QStringLiteral("123456");
        b.codigoCedente = QStringLiteral("123456");
        b.codCedenteCarteira = QStringLiteral("1234567");
        b.convenio = QStringLiteral("1234567");
        b.postoBeneficiario = QStringLiteral("05");
        b.numeroDocumento = QStringLiteral("100-01");
        // Three of the banks get a number of their own, longer than the common one; 237, for
        // example, falls through to "123".
        b.nossoNumero = QString::fromLatin1(banco) == u"748"   ? QStringLiteral("252000421")
                        : QString::fromLatin1(banco) == u"341" ? QStringLiteral("109123456780")
                        : QString::fromLatin1(banco) == u"041" ? QStringLiteral("1234567890")
                                                               : QStringLiteral("123");
        b.dtVencimento = tavil::platform::TDateTime::fromDate(QDate(2025, 3, 10));
        b.valorTituloCentavos = 123456;
        r.push_back(b);
    }
    return r;
}

void BM_ComporCodigosBoleto(benchmark::State &state)
{
    const std::vector<TRegistroBoleto> lista = boletos();
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < state.range(0); ++i) {
            TRegistroBoleto b = lista[std::size_t(i) % lista.size()];
            // The amount differs in every call of a pass, from 123456 centavos (R$ 1,234.56) to
            // 223455 at i = 99999. The shared list stays as it was, because b is a copy.
            b.valorTituloCentavos += i;
            total += ComporCodigosBoleto(b).linhaDigitavel.size();
        }
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(BM_ComporCodigosBoleto)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
