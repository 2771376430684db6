// A remittance of 10,000 titles built in memory (GerarRemessaStream), CNAB 400 and CNAB 240, through a
// layout that writes its details from field tables, and through the Banestes CNAB 240 layout (the FEBRABAN
// frame and the bank's profile) written and read back field by field with the fixed-width fitter (figure:
// under 1 s per remittance).
//   build-release/bin/bench_boleto_remessa          (make bench)

#include <benchmark/benchmark.h>

#include <QBuffer>

#include "../tests/backoffice/finance/boleto/banco_teste.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "backoffice/finance/boleto/engine/fontes_registro.h"
#include "backoffice/finance/boleto/engine/layouts/banco_banestes.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

TValorCampo nossoNumero(const TContextoRegistro &c)
{
    return c.Titulo->NossoNumero();
}

const TCampoRegistro Detalhe400[] = {
    {1, 1, TTipoCampo::Numero, u"1"},
    {2, 7, TTipoCampo::Numero, nullptr, nossoNumero},
    {9, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {19, 6, TTipoCampo::Data, u"ddmmyy", fontes::vencimento},
    {25, 13, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {38, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {78, 317, TTipoCampo::Texto},
    {395, 6, TTipoCampo::Numero, nullptr, fontes::sequencia},
};

const TCampoRegistro Segmento240[] = {
    {1, 8, TTipoCampo::Numero, u"99900013"},
    {9, 7, TTipoCampo::Numero, nullptr, nossoNumero},
    {16, 10, TTipoCampo::Texto, nullptr, fontes::numeroDocumento},
    {26, 8, TTipoCampo::Data, u"ddmmyyyy", fontes::vencimento},
    {34, 15, TTipoCampo::Valor, nullptr, fontes::valorDocumento},
    {49, 40, TTipoCampo::Texto, nullptr, fontes::nomeSacado},
    {89, 152, TTipoCampo::Texto},
};

class TBancoBench : public TBancoTeste
{
public:
    using TBancoTeste::TBancoTeste;
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &remessa) override
    {
        TContextoRegistro c{this, &titulo, 0, int(remessa.size()) + 1, Agora(), &remessa};
        remessa.append(MontaRegistro(Detalhe400, c, 400));
    }
    QString GerarRegistroTransacao240(TFscTitulo &titulo) override
    {
        TContextoRegistro c{this, &titulo, 0, 0, Agora(), nullptr};
        const QString s = MontaRegistro(Segmento240, c, 240);
        fpQtdRegsLote += 3;
        ++fpQtdRegsCobranca;
        fpVlrRegsCobranca += titulo.ValorDocumento().toDouble();
        return s + QStringLiteral("\r\n") + s + QStringLiteral("\r\n") + s;
    }
};

std::unique_ptr<TFscBoleto> remessaDe(int titulos, TFscLayoutRemessa layout)
{
    auto boleto = BoletoTeste(QStringLiteral("/tmp"));
    RegistraLayoutBanco(CobrancaTeste, [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
        return std::make_unique<TBancoBench>(dono);
    });
    boleto->Banco().SetTipoCobranca(TFscTipoCobranca::cobNenhum);
    boleto->Banco().SetTipoCobranca(CobrancaTeste);
    boleto->LayoutRemessa = layout;
    boleto->NomeArqRemessa = QStringLiteral("bench.rem");
    for (int i = 0; i < titulos; ++i) {
        TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("DOC-%1").arg(i));
        t.Sacado.NomeSacado = QStringLiteral("Cliente número %1 da Associação").arg(i);
    }
    return boleto;
}

void BM_GerarRemessaStream(benchmark::State &state)
{
    auto boleto =
        remessaDe(int(state.range(0)), state.range(1) ? TFscLayoutRemessa::c240 : TFscLayoutRemessa::c400);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto->GerarRemessaStream(1, buffer);
        benchmark::DoNotOptimize(buffer.data().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GerarRemessaStream)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

std::unique_ptr<TFscBoleto> banestesDe(int titulos)
{
    RegistraLayoutBanestes();
    auto boleto = std::make_unique<TFscBoleto>();
    boleto->Relogio = Relogio;
    boleto->Banco().SetTipoCobranca(TFscTipoCobranca::cobBanestes);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja Modelo Ltda");
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("123"));
    c.SetConta(QStringLiteral("12345678"));
    c.ContaDigito = QStringLiteral("9");
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    for (int i = 0; i < titulos; ++i) {
        TFscTitulo &t = NovoTitulo(*boleto, QStringLiteral("NF-%1").arg(i, 6, 10, QLatin1Char('0')));
        t.SetCarteira(QStringLiteral("11"));
        t.SetNossoNumero(QString::number(10000 + i));
        t.Sacado.NomeSacado = QStringLiteral("Cliente número %1 da Associação").arg(i);
        t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
        t.Sacado.CEP = QStringLiteral("29000000");
        t.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois")};
    }
    return boleto;
}

// Written, then every segment P read back: its document, due date and amount.
void BM_Banestes240EscritaELida(benchmark::State &state)
{
    using namespace tavil::backoffice::bankfiles;
    auto boleto = banestesDe(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto->GerarRemessaStream(1, buffer);
        tavil::platform::Currency total;
        int lidos = 0;
        for (const QByteArray &l : buffer.data().split('\n')) {
            const QString linha = QString::fromLatin1(l).trimmed();
            if (LeCampo(linha, {14, 1}) != u"P")
                continue;
            benchmark::DoNotOptimize(LeCampo(linha, {63, 15}));
            benchmark::DoNotOptimize(LeCampo(linha, {78, 8}));
            total += LeCentavos(linha, {86, 15}).value_or(tavil::platform::Currency());
            ++lidos;
        }
        if (lidos != state.range(0))
            state.SkipWithError("segmentos P lidos de volta não conferem");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Banestes240EscritaELida)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
