// 500 boletos (a fifth of them hybrid, with the PIX QR code) on the standard page, prepared and written to
// one PDF file (figure: under 20 s).
//   build-release/bin/bench_boleto_pdf          (make bench)

#include <benchmark/benchmark.h>

#include <vector>

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "backoffice/finance/boleto/digits/boleto_campos.h"
#include "backoffice/finance/boleto/printing/emissao_boleto.h"

using namespace tavil::backoffice::boleto;

namespace {

// Makes complete records for printing and then times ExportaPDFBoleto writing them all to one file
// in a temporary folder. For each record the printed fields are filled first; those the codes
// depend on are copied to a TRegistroBoleto, and the bar code, typeable line and formatted numbers
// worked out from it come back into the record, so what is printed as text and as bars agrees. The
// list is made before the loop and is not part of the time.
std::vector<TBoletoFR> boletos(int quantos)
{
    std::vector<TBoletoFR> lista;
    for (int i = 0; i < quantos; ++i) {
        TBoletoFR b;
        b.cedente = QStringLiteral("Loja Modelo Ltda");
        b.codigoBanco = QStringLiteral("104");
        b.codigoBancoModulo11 = QStringLiteral("0");
        b.codigoAgencia = QStringLiteral("1234");
        b.codigoCedente = QStringLiteral("123456");
        b.carteira = QStringLiteral("SR");
        // Twelve digits with zeros in front: the first record has 000000001000.
        b.nossoNumero = QString::number(1000 + i).rightJustified(12, u'0');
        b.numeroDocumento = QStringLiteral("%1-01").arg(i + 1);
        b.numeroDocumentoFormatado = b.numeroDocumento;
        b.dtDocumento = QDate(2025, 2, 1);
        // Due dates run over 60 days, from 10 March to 8 May 2025, and then start again.
        b.dtVencimento = QDate(2025, 3, 10).addDays(i % 60);
        // Amounts grow by 37 centavos, from 100.00 to 284.63 at the 500th record.
        b.valorTitulo = tavil::platform::Currency::fromDouble(100 + i * 0.37);
        b.sacado =
            QStringLiteral("%1 Cliente %2 - CPF: 123.456.789-09").arg(i + 1, 6, 10, QChar(u'0')).arg(i + 1);
        b.enderecoSacado = QStringLiteral("Rua das Flores, %1 - Centro").arg(i + 1);
        b.municipio = QStringLiteral("Chapecó");
        b.uf = QStringLiteral("SC");
        b.cep = QStringLiteral("89801-000");
        b.textoCedente = QStringLiteral("Não receber após o vencimento.\nMulta de 2% após o vencimento.");
        b.localPagamento = QStringLiteral("Pagável preferencialmente nas casas lotéricas");
        b.especieDoc = QStringLiteral("DM");
        b.especie = QStringLiteral("R$");
        TRegistroBoleto r;
        r.banco = b.codigoBanco;
        r.nossoNumero = b.nossoNumero;
        r.carteira = b.carteira;
        r.codigoAgencia = b.codigoAgencia;
        r.codigoCedente = b.codigoCedente;
        r.dtVencimento = tavil::platform::TDateTime::fromDate(b.dtVencimento);
        // Rounding to centavos comes first, so the integer division cuts nothing off. It takes
        // raw() as ten-thousandths: 100.37 is 1003700 and becomes 10037.
        r.valorTituloCentavos = b.valorTitulo.rounded(2).raw() / 100;
        const TCodigosBoleto codigos = ComporCodigosBoleto(r);
        b.codigoBarra = codigos.codigoBarras;
        b.linhaDigitavel = codigos.linhaDigitavel;
        b.nossoNumeroFormatado = FormataNossoNumero(r);
        b.agenciaCodigoCedente = AgenciaCodigoBeneficiario(r);
        // Records 0, 5, 10 and so on get the PIX text, 100 of the 500; the others keep qrCodePix
        // as it was constructed.
        if (i % 5 == 0)
            b.qrCodePix =
                QStringLiteral("00020101021226830014br.gov.bcb.pix2561qrpix.banco.test/v2/cobv/%1").arg(i);
        lista.push_back(b);
    }
    return lista;
}

void BM_BoletosPdf(benchmark::State &state)
{
    const std::vector<TBoletoFR> lista = boletos(int(state.range(0)));
    TEmitenteBoleto emitente;
    emitente.nome = QStringLiteral("LOJA MODELO LTDA");
    emitente.cnpj = QStringLiteral("11.222.333/0001-81");
    QTemporaryDir pasta;
    for (auto _ : state) {
        const bool ok = ExportaPDFBoleto(TModeloBoleto::Padrao, lista, emitente, false,
                                         pasta.filePath(QStringLiteral("boletos.pdf")));
        if (!ok)
            state.SkipWithError("PDF não gerado");
    }
}

} // namespace

// The export runs once, so the figure is a single run and no average.
BENCHMARK(BM_BoletosPdf)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // Fonts and painting in Qt need a QGuiApplication that exists before them, hence a main of its
    // own here instead of BENCHMARK_MAIN.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
