// A DANFE NFC-e of 200 items on the 80 mm full layout, laid out and written as PDF (the target is under
// 1 s per receipt).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "pos/nfce/receipts/cupom_dados.h"
#include "pos/nfce/receipts/cupom_layouts.h"

using namespace tavil::pos;

namespace {

// Append opens a row in a data set and the Set calls after it fill that row, so an Append must
// come before the fields it belongs to.
void Preenche(TDadosCupom &d, int itens)
{
    d.Limpa();
    d.Emitente->Append();
    d.Emitente->Set(QStringLiteral("XNome"), QStringLiteral("EMPRESA DE TESTE LTDA"));
    d.Emitente->Set(QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
    for (int i = 1; i <= itens; ++i) {
        d.DadosProdutos->Append();
        // Pads the number to six digits: item 7 becomes "000007".
        d.DadosProdutos->Set(QStringLiteral("CProd"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        d.DadosProdutos->Set(QStringLiteral("XProd"),
                             QStringLiteral("PRODUTO DE TESTE NUMERO %1 COM DESCRICAO LONGA").arg(i));
        d.DadosProdutos->Set(QStringLiteral("UCom"), QStringLiteral("UN"));
        d.DadosProdutos->Set(QStringLiteral("QCom"), 1.0);
        d.DadosProdutos->Set(QStringLiteral("VUnCom"), 2.5);
        d.DadosProdutos->Set(QStringLiteral("VProd"), 2.5);
        d.DadosProdutos->Set(QStringLiteral("VLiquido"), 2.5);
    }
    d.Pagamento->Append();
    d.Pagamento->Set(QStringLiteral("tPag"), QStringLiteral("Dinheiro"));
    // The payment and both totals below come from the same product, so they agree for any item
    // count: 200 items at 2.5 give 500.
    d.Pagamento->Set(QStringLiteral("vPag"), itens * 2.5);
    d.Totais->Append();
    d.Totais->Set(QStringLiteral("NumTotalItens"), itens);
    d.Totais->Set(QStringLiteral("ValorTotal"), itens * 2.5);
    d.Totais->Set(QStringLiteral("TotalCupom"), itens * 2.5);
    d.Identificacao->Append();
    d.Identificacao->Set(QStringLiteral("Chave"),
                         QStringLiteral("3524 0311 2223 3300 0181 6500 1000 0001 2311 0203 1632"));
    d.Identificacao->Set(QStringLiteral("NNF"), QStringLiteral("000.000.123"));
    d.Processamento->Append();
    d.Processamento->Set(
        QStringLiteral("QRCode"),
        QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="
                       "35240311222333000181650010000001231020316320|2|2|1|0A1B2C3D4E5F6071829"));
    // These two data sets get one row with no field filled in.
    d.Consumidor->Append();
    d.CalculoImposto->Append();
}

} // namespace

// The data is filled once, outside the timing, and reused. The layout is built anew in each
// iteration, so its creation counts in the result along with preparation and PDF export.
static void BM_CupomNFCe200ItensPdf(benchmark::State &state)
{
    QTemporaryDir pasta;
    TDadosCupom dados;
    Preenche(dados, 200);
    int paginas = 0;
    for (auto _ : state) {
        auto r = LayoutNFCe();
        dados.Aplica(*r);
        // Choosing the page, switching the items on and adjusting the blocks all come before
        // prepare, which lays out the report as it stands at that moment. The export and the page
        // count then read the prepared result.
        MostraSoPagina(*r, QStringLiteral("Page1"));
        r->setVariable(QStringLiteral("bImprimeItens"), true);
        AjustaBlocosCupom(*r, dados);
        r->prepare();
        // The file name does not change, so every iteration writes to the same path, and the
        // folder goes away with pasta when the function returns.
        tavil::platform::report::exportPdf(r->prepared(), pasta.filePath(QStringLiteral("cupom.pdf")));
        paginas = r->prepared().pageCount();
    }
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_CupomNFCe200ItensPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Must be set before the application object exists, because Qt picks its platform plugin in
    // that constructor. With "offscreen" the benchmark runs on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text layout and fonts need a QGuiApplication, which has to live until the benchmarks end. It
    // takes its own options out of argc and argv first, and Initialize then reads what is left.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
