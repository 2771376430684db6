// Saving a new sale invoice of 500 lines of distinct products (ICMS, PIS, COFINS and IPI rows on each, lots
// on 50 of them, a commission from each product's group, the approximate taxes from each product's NCM)
// billed in three instalments, on the embedded engine made as a store's installation makes it (forced writes
// on, the data folder's page cache; both printed), counting the wait popup's line steps, beside the
// reference: the raw insert of as many rows as the save wrote. The figure lines (interleaved rounds) give the
// save as a ratio to the raw insert (goal at most 2), the same invoice with one product on every line, and
// the save's growth from 100 to 2,000 lines as the exponent fitted to its times (goal at most 1.1: linear).
//   taskset -c 3 build/bin/bench_sale_save [--paginas_cache=256]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "../tests/backoffice/documents/sale_save/nfvenda_fixture.h"
#include "bench_database_main.h"
#include "insercao_bruta.h"
#include "platform/core/message_hook.h"
#include "platform/db/transaction.h"
#include "rodadas_intercaladas.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::sale_save;

namespace {

constexpr int Linhas = 500;
// The products registered: enough for every invoice of distinct products the benches save to have products
// of their own (none sold since its row was last written, as across a store's days).
constexpr int ProdutosCadastrados = 24000;
constexpr int PrimeiroProduto = 1001; // ID_ESTOQUE and ID_IDENTIFICADOR of the first product
qint64 g_linhasEscritas = 0;          // by the last save
qint64 g_transacoes = 0;              // started by the last save

class SemDialogos : public platform::MessageHook
{
public:
    void showMessage(const QString &, platform::MessageKind, const QString &) override {}
    int ask(const QString &, const QString &, int) override { return platform::AnswerYes; }
};

class ContaLinhas : public IObservadorGravacaoNFVenda
{
public:
    int linhas = 0;
    void Etapa(TEtapaGravacaoNFVenda etapa, int, int, const QString &) override
    {
        if (etapa == TEtapaGravacaoNFVenda::Item)
            ++linhas;
    }
};

// A new invoice of `linhas` lines as the window holds it before the save (three lines from the fixture, the
// rest copies of the first, every tenth with a lot), each line of a product of its own (`distintos`: the
// products after those of the last such invoice) or every line of the first product. Each invoice is of the
// day after the last one's, so that its products take their last sale's date, as on their first sale of a
// day.
void PreencheNota(TDadosNFVenda &d, TContextoGravacaoNFVenda &ctx, int linhas = Linhas, bool distintos = true)
{
    static int dias = 0;
    static int proximo = 0; // the first product of the next invoice of distinct products
    nfvenda_teste::PreencheNota(d, ctx, QDate::currentDate().addDays(dias++));
    for (int i = 3; i < linhas; ++i) {
        const int num = nfvenda_teste::CopiaPrimeiraLinha(d);
        if ((i - 3) % 10 == 0) { // 50 lines with a lot
            d.cdsLoteNFVenda.append();
            d.cdsLoteNFVenda.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(num);
            d.cdsLoteNFVenda.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(1);
            d.cdsLoteNFVenda.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(nfvenda_teste::R("10"));
            d.cdsLoteNFVenda.post();
        }
    }
    if (distintos && proximo + linhas > ProdutosCadastrados)
        proximo = 0;
    auto &it = d.cdsNFV_Item;
    int k = 0;
    for (it.first(); !it.eof(); it.next(), ++k) {
        const int produto = PrimeiroProduto + (distintos ? proximo + k : 0);
        it.edit();
        it.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(produto);
        it.fieldByName(QStringLiteral("ID_ESTOQUE")).setAsInteger(produto);
        it.post();
    }
    if (distintos)
        proximo += linhas;
}

// The products of a store's register: each active, of its own NCM with its rate row (some with an EX row
// beside it), the group's commission of 2 %, national or imported by its CST; the sale's nature records the
// approximate taxes and pays commission on the whole value.
void GravaProdutos(platform::db::Connection &c)
{
    nfvenda_teste::executa(c, QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, "
                                             "STATUS, CFOP, GRAVA_TOT_TRIBUTOS, BASE_COMISSAO) values (1, "
                                             "'VENDA', 'A', '5102', 'S', 100) matching (ID_NATOPE)"));
    platform::db::Transaction t(c);
    platform::db::Query estoque(c,
                                QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, "
                                               "STATUS, POR_COMISSAO) values (:ID, :DESCRICAO, 0, 'A', 2)"),
                                &t);
    platform::db::Query identificador(
        c,
        QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:ID, :ID)"),
        &t);
    platform::db::Query produto(c,
                                QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_NCM, CST, "
                                               "QTD_ATUAL) values (:ID, :NCM, :CST, 1000000)"),
                                &t);
    platform::db::Query aliquota(
        c,
        QStringLiteral("insert into TB_ALIQUOTAS_IBPT (CODIGO, EX, TABELA, ALIQNAC, ALIQIMP, ALIQNAC_IBPT, "
                       "ALIQIMP_IBPT, ALIQEST_IBPT, ALIQMUN_IBPT) values (:NCM, :EX, 0, 13.45, 21.3, 4.2, "
                       "12.05, 18, 0)"),
        &t);
    for (int i = 0; i < ProdutosCadastrados; ++i) {
        const int id = PrimeiroProduto + i;
        const QString ncm = QString::number(22000000 + 37 * i);
        estoque.param(QStringLiteral("ID")).setInteger(id);
        estoque.param(QStringLiteral("DESCRICAO")).setString(QStringLiteral("PRODUTO %1").arg(id));
        estoque.execute();
        identificador.param(QStringLiteral("ID")).setInteger(id);
        identificador.execute();
        produto.param(QStringLiteral("ID")).setInteger(id);
        produto.param(QStringLiteral("NCM")).setString(ncm);
        produto.param(QStringLiteral("CST"))
            .setString(i % 4 == 3 ? QStringLiteral("200") : QStringLiteral("000"));
        produto.execute();
        aliquota.param(QStringLiteral("NCM")).setString(ncm);
        aliquota.param(QStringLiteral("EX")).setNull();
        aliquota.execute();
        if (i % 10 == 0) {
            aliquota.param(QStringLiteral("NCM")).setString(ncm);
            aliquota.param(QStringLiteral("EX")).setString(QStringLiteral("01"));
            aliquota.execute();
        }
    }
    t.commit();
}

void PreparaBanco(platform::db::Connection &c)
{
    static bool pronto = false;
    if (pronto)
        return;
    pronto = true;
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA_GEN_ID"),
                                                QStringLiteral("TB_CLI_PF"), QStringLiteral("TB_CLIENTE"),
                                                QStringLiteral("TB_EMITENTE")});
    nfvenda_teste::GravaCadastros(c);
    GravaProdutos(c);
    bench::CriaTabelaInsercaoBruta(c);
}

void BM_GravaNotaDe500Linhas(benchmark::State &state)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    PreparaBanco(c);
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    ContaLinhas contador;
    for (auto _ : state) {
        state.PauseTiming();
        TDadosNFVenda d;
        TContextoGravacaoNFVenda ctx;
        PreencheNota(d, ctx);
        const qint64 antes = bench::LinhasEscritasPelaConexao(c);
        const qint64 transacao = bench::ProximaTransacao(c);
        state.ResumeTiming();
        TGravacaoNFVenda g(d, c, ctx, &contador);
        if (!g.Grava())
            state.SkipWithError("a gravação falhou");
        state.PauseTiming();
        g_linhasEscritas = bench::LinhasEscritasPelaConexao(c) - antes;
        g_transacoes = bench::ProximaTransacao(c) - transacao - 2; // less the counts' own
        state.ResumeTiming();
    }
    platform::installMessageHook(anterior);
    state.counters["linhas_informadas"] = contador.linhas;
    state.counters["linhas_escritas"] = double(g_linhasEscritas);
    state.counters["transacoes"] = double(g_transacoes);
}
BENCHMARK(BM_GravaNotaDe500Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: as many rows as the save wrote, inserted raw in one transaction.
void BM_ReferenciaInsercaoBruta(benchmark::State &state)
{
    bench::InsercaoBruta(state, test::TestDatabase::instance().connection(), g_linhasEscritas);
}
BENCHMARK(BM_ReferenciaInsercaoBruta)->Unit(benchmark::kMillisecond)->Iterations(3);

// A save of an invoice prepared untimed (the rounds' preparation), and the rows one such save writes.
struct GravacaoDaNota
{
    platform::db::Connection &c;
    benchmark::State &state;
    int linhas;
    bool distintos;
    std::unique_ptr<TDadosNFVenda> d;
    std::unique_ptr<TContextoGravacaoNFVenda> ctx;

    void prepara()
    {
        d = std::make_unique<TDadosNFVenda>();
        ctx = std::make_unique<TContextoGravacaoNFVenda>();
        PreencheNota(*d, *ctx, linhas, distintos);
    }
    void grava()
    {
        TGravacaoNFVenda g(*d, c, *ctx);
        if (!g.Grava())
            state.SkipWithError("a gravação falhou");
    }
    // One save outside the rounds: the rows it wrote.
    qint64 linhasEscritas()
    {
        prepara();
        const qint64 antes = bench::LinhasEscritasPelaConexao(c);
        grava();
        return bench::LinhasEscritasPelaConexao(c) - antes;
    }
};

// The figure: the save beside the raw insert of the rows it wrote, round after round (goal: at most twice
// the reference).
void GravacaoSobreInsercaoBruta(benchmark::State &state, bool distintos, const char *figura)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    PreparaBanco(c);
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    GravacaoDaNota nota{c, state, Linhas, distintos, {}, {}};
    const qint64 linhas = nota.linhasEscritas();
    bench::Comparacao comp;
    comp.figura = figura;
    comp.referencia = "a inserção bruta das mesmas linhas";
    comp.meta = "razão <= 2";
    comp.prepara = [&] { nota.prepara(); };
    comp.mede = [&] { nota.grava(); };
    comp.mideReferencia = [&] { bench::InsereLinhasBrutas(c, linhas); };
    bench::RodaIntercaladas(state, comp);
    platform::installMessageHook(anterior);
    state.counters["linhas_escritas"] = double(linhas);
}

void BM_GravacaoSobreInsercaoBruta(benchmark::State &state)
{
    GravacaoSobreInsercaoBruta(state, true, "Gravação da nota de 500 linhas de produtos distintos");
}
BENCHMARK(BM_GravacaoSobreInsercaoBruta)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void BM_GravacaoDeUmProdutoSobreInsercaoBruta(benchmark::State &state)
{
    GravacaoSobreInsercaoBruta(state, false, "Gravação da nota de 500 linhas de um só produto");
}
BENCHMARK(BM_GravacaoDeUmProdutoSobreInsercaoBruta)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

// The growth: invoices of 100 to 2,000 lines of distinct products, each size in rounds interleaved with the
// raw insert of the rows it wrote; the exponent fitted to the medians of the save (goal at most 1.1) and,
// beside it, of the reference.
void BM_CrescimentoDaGravacao(benchmark::State &state)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    PreparaBanco(c);
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    const int tamanhos[] = {100, 200, 500, 1000, 2000};
    constexpr int kRodadas = 3;
    std::vector<double> ns, gravacoes, referencias;
    std::string detalhe;
    for (auto _ : state) {
        for (const int n : tamanhos) {
            GravacaoDaNota nota{c, state, n, true, {}, {}};
            const qint64 linhas = nota.linhasEscritas();
            std::vector<double> g, r;
            for (int i = 0; i < kRodadas; ++i) {
                nota.prepara();
                g.push_back(bench::Mede([&] { nota.grava(); }).paredeMs);
                r.push_back(bench::Mede([&] { bench::InsereLinhasBrutas(c, linhas); }).paredeMs);
            }
            ns.push_back(n);
            gravacoes.push_back(bench::Mediana(g));
            referencias.push_back(bench::Mediana(r));
            char parte[96];
            std::snprintf(parte, sizeof parte, "%s%d: %.1f ms (%.2f×)", detalhe.empty() ? "" : ", ", n,
                          gravacoes.back(), gravacoes.back() / referencias.back());
            detalhe += parte;
        }
        state.SetIterationTime(gravacoes.back() / 1e3);
    }
    platform::installMessageHook(anterior);
    const double k = bench::ExpoenteAjustado(ns, gravacoes);
    const double kr = bench::ExpoenteAjustado(ns, referencias);
    std::printf(
        "Crescimento da gravação de 100 a 2.000 linhas de produtos distintos: expoente %.2f (a inserção "
        "bruta das mesmas linhas: %.2f); meta: expoente <= 1,1 (medianas de %d rodadas intercaladas; "
        "%s)\n",
        k, kr, kRodadas, detalhe.c_str());
    std::fflush(stdout);
    state.counters["expoente"] = k;
    state.counters["expoente_referencia"] = kr;
}
BENCHMARK(BM_CrescimentoDaGravacao)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBancoDaLoja<QCoreApplication>(argc, argv, [] {});
}
