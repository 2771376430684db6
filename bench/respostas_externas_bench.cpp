// What outside services answer, read by the routines production runs, each beside a raw scan of the same
// bytes in the same run (rounds that time the reading and then the scan, on the thread's CPU time): a normal
// TEF answer file (an approved credit sale with its 36-line receipt) read from its file, the PIX charge
// service's answer to the till's payment poll, and a CNAB 240 bank return of 100 settled titles. The raw
// scan walks every byte once (the TEF file read from disk too): the least any reading of those bytes does.
// The PIX answer's bounded reading is also put beside the library's parse alone: what the bounds on nesting
// and numbers add.
//   build-release/bin/bench_respostas_externas          (make bench)

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "backoffice/finance/receivables/retorno/linhas_retorno.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "razao_referencia.h"
#include "retorno_cnab240.h"
#include "shared/payments/tef/tef_resp_txt.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/bank_api/pix_client.h"

using namespace tavil;

namespace {

// Every byte once: the lines and the bytes that are not blanks.
long long varre(const QByteArray &bytes)
{
    long long linhas = 0, cheios = 0;
    for (const char c : bytes) {
        linhas += c == '\n';
        cheios += c != ' ';
    }
    return linhas * 1000003 + cheios;
}

QByteArray respostaTEF()
{
    QStringList l{QStringLiteral("000-000 = CRT"),
                  QStringLiteral("001-000 = 1234"),
                  QStringLiteral("002-000 = 000123"),
                  QStringLiteral("003-000 = 15990"),
                  QStringLiteral("004-000 = 0"),
                  QStringLiteral("009-000 = 0"),
                  QStringLiteral("010-000 = VISA"),
                  QStringLiteral("011-000 = 10"),
                  QStringLiteral("012-000 = 987654321"),
                  QStringLiteral("013-000 = 123456"),
                  QStringLiteral("015-000 = 0201120000"),
                  QStringLiteral("016-000 = 0201120000"),
                  QStringLiteral("017-000 = 0"),
                  QStringLiteral("018-000 = 0"),
                  QStringLiteral("022-000 = 02012025"),
                  QStringLiteral("023-000 = 120000"),
                  QStringLiteral("027-000 = 123456789012"),
                  QStringLiteral("028-000 = 36")};
    for (int i = 1; i <= 36; ++i)
        l << QStringLiteral("029-%1 = \"   LOJA EXEMPLO   COMPROVANTE DE VENDA  LINHA %2   \"")
                 .arg(i, 3, 10, QLatin1Char('0'))
                 .arg(i);
    l << QStringLiteral("030-000 = TRANSACAO APROVADA") << QStringLiteral("040-000 = VISA CREDITO")
      << QStringLiteral("999-999 = 0");
    return l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

void BM_RespostaTEF(benchmark::State &state)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("IntPos.001"));
    {
        QFile f(nome);
        f.open(QIODevice::WriteOnly);
        f.write(respostaTEF());
    }
    const auto le = [&] {
        shared::tef::TFscTEFDRespTXT r;
        r.LeArquivo(nome);
        if (!r.Recusa.isEmpty() || r.QtdLinhasComprovante != 36)
            state.SkipWithError("a resposta normal não foi lida");
        benchmark::DoNotOptimize(r.ValorTotal);
    };
    const auto bruto = [&] {
        QFile f(nome);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(varre(f.readAll()));
    };
    for (auto _ : state)
        le();
    const bench::Razao r = bench::MedeIntercalado(7, 200, 200, le, bruto);
    bench::AnotaRazao("Resposta normal do TEF (55 linhas, 36 de comprovante), lida do arquivo", r,
                      "varredura bruta do mesmo arquivo", "≤ 25 varreduras");
}

QByteArray respostaPix()
{
    const QByteArray pedido = R"({\"calendario\":{\"expiracao\":600},\"valor\":{\"original\":\"159.90\"},)"
                              R"(\"chave\":\"7d9f0335-8dcc-4054-9bf9-0dbd61d36906\",\"solicitacaoPagador\":)"
                              R"(\"Venda 123 PDV 1\"})";
    const QByteArray payload = "00020101021226900014br.gov.bcb.pix2568pix.example.com/qr/v2/cobv/"
                               "9d36b84fc70b478fb95c12729b90ca2552040000530398654061599005802BR5913LOJA "
                               "EXEMPLO6009SAO PAULO62070503***6304ABCD";
    return QByteArray(R"({"apiRequest":")") + pedido + R"(","apiResponse":")" + pedido +
           R"(","created_at":"2025-01-02T12:00:00.000Z","daysToExpire":0,"description":"Venda 123",)"
           R"("idBankAccount":12,"idClient":345,"idPixCharge":67890,"paidOut":true,"payloadQrCode":")" +
           payload +
           R"(","secondsToExpire":600,"sequence":3,"txId":"9d36b84fc70b478fb95c12729b90ca25",)"
           R"("updated_at":"2025-01-02T12:01:30.000Z","value":"159.90"})";
}

void BM_RespostaPix(benchmark::State &state)
{
    const QByteArray bytes = respostaPix();
    const QString texto = QString::fromUtf8(bytes);
    const auto le = [&] {
        shared::TConsultaQRCode c;
        if (!c.LeJson(texto) || !c.PaidOut)
            state.SkipWithError("a resposta normal não foi lida");
        benchmark::DoNotOptimize(c.IdPixCharge);
    };
    const auto bruto = [&] { benchmark::DoNotOptimize(varre(texto.toUtf8())); };
    for (auto _ : state)
        le();
    const bench::Razao r = bench::MedeIntercalado(7, 2000, 2000, le, bruto);
    bench::AnotaRazao("Resposta do serviço PIX à consulta da cobrança (" + std::to_string(bytes.size()) +
                          " bytes)",
                      r, "varredura bruta dos mesmos bytes", "≤ 50 varreduras");
    // What the bounds add to reading the answer: the bounded reading against the library's parse alone.
    const auto limitada = [&] {
        shared::json_campos::Json j;
        QString erro;
        benchmark::DoNotOptimize(shared::json_campos::leJson(bytes, j, erro));
    };
    const auto semLimites = [&] {
        benchmark::DoNotOptimize(
            shared::json_campos::Json::parse(bytes.constData(), bytes.constData() + bytes.size()).size());
    };
    bench::AnotaRazao("Leitura limitada da resposta PIX (aninhamento e números)",
                      bench::MedeIntercalado(7, 2000, 2000, limitada, semLimites),
                      "a mesma leitura sem os limites", "≤ 1,25");
}

void BM_RetornoBancario(benchmark::State &state)
{
    const QByteArray bytes = bench::RetornoCnab240(100);
    const backoffice::retorno::TBuscaBoleto nada = [](const QString &, bool) { return QString(); };
    const auto le = [&] {
        const auto r =
            backoffice::retorno::LeCnab240(backoffice::retorno::ArquivoDeBytes(bytes), nada, false);
        if (r.titulos.size() != 100)
            state.SkipWithError("o retorno normal não foi lido");
        benchmark::DoNotOptimize(r.titulos.size());
    };
    const auto bruto = [&] { benchmark::DoNotOptimize(varre(bytes)); };
    for (auto _ : state)
        le();
    const bench::Razao r = bench::MedeIntercalado(7, 20, 20, le, bruto);
    bench::AnotaRazao("Retorno CNAB 240 de 100 títulos liquidados", r, "varredura bruta dos mesmos bytes",
                      "≤ 60 varreduras");
}

} // namespace

BENCHMARK(BM_RespostaTEF)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RespostaPix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RetornoBancario)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksEImprimeRazoes(argc, argv);
}
