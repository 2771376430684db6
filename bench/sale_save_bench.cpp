// Saving a new sale invoice of 500 lines of distinct products, registered through the product registration
// with their approximate-tax rates loaded from the state's rates file (ICMS, PIS, COFINS and IPI rows on
// each line, lots on 50 of them, a commission from each product, the approximate taxes from each product's
// NCM) billed in three instalments, on the embedded engine made as a store's installation makes it (forced
// writes on, the data folder's page cache; both printed), counting the wait popup's line steps, beside the
// reference: the raw insert of as many rows as the save wrote. The figure lines (interleaved rounds) give the
// save as a ratio to the raw insert (goal at most 2), the same invoice with one product on every line, and
// the save's growth from 100 to 2,000 lines as the exponent fitted to its times (goal at most 1.1: linear).
//   taskset -c 3 build/bin/bench_sale_save [--paginas_cache=256]

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../tests/backoffice/documents/sale_save/nfvenda_fixture.h"
#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_writer.h"
#include "bench_database_main.h"
#include "insercao_bruta.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/transaction.h"
#include "rodadas_intercaladas.h"
#include "shared/routines/taxes/ibpt.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::sale_save;

namespace {

constexpr int Linhas = 500;
// The products registered, each saved as the registration saves it (its own transaction under forced
// writes): enough for the largest invoice of distinct products; the invoices that follow take the products
// after the last one's, from the first again once all were sold, as across a store's days.
constexpr int ProdutosCadastrados = 2000;
// The products as the store registers them, in the order registered (each one's stock and identifier
// keys).
struct ProdutoCadastrado
{
    int idEstoque = 0, idIdentificador = 0;
};
std::vector<ProdutoCadastrado> g_produtos;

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
        const ProdutoCadastrado &produto = g_produtos.at(std::size_t(distintos ? proximo + k : 0));
        it.edit();
        it.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(produto.idIdentificador);
        it.fieldByName(QStringLiteral("ID_ESTOQUE")).setAsInteger(produto.idEstoque);
        it.post();
    }
    if (distintos)
        proximo += linhas;
}

// The products of a store's register, saved one by one through the product registration: each active, of
// its own NCM, a commission of 2 %, national or imported by its CST; then the approximate-tax rates of
// their NCMs (some with an EX row beside it) loaded from the state's rates file as at a program start. The
// sale's nature records the approximate taxes and pays commission on the whole value.
void GravaProdutos(platform::db::Connection &c)
{
    nfvenda_teste::executa(c, QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, "
                                             "STATUS, CFOP, GRAVA_TOT_TRIBUTOS, BASE_COMISSAO) values (1, "
                                             "'VENDA', 'A', '5102', 'S', 100) matching (ID_NATOPE)"));
    nfvenda_teste::executa(c, QStringLiteral("update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS, "
                                             "NOME) values (1, 'A', 'ANA') matching (ID_FUNCIONARIO)"));
    backoffice::TContextoGravacaoProduto contexto;
    contexto.conexao = &c;
    contexto.idFuncionario = 1;
    contexto.build = QStringLiteral("2024.1.76.0");
    QStringList aliquotas = {QStringLiteral("versao:24.1.A"), QStringLiteral("fonte:IBPT"),
                             QStringLiteral("chave:0A1B2C")};
    const QString linhaAliquota = QStringLiteral(
        "insert into TB_ALIQUOTAS_IBPT (CODIGO, EX, TABELA, ALIQNAC, ALIQIMP, ALIQNAC_IBPT, ALIQIMP_IBPT, "
        "ALIQEST_IBPT, ALIQMUN_IBPT) values ('%1', %2, 0, 13.45, 21.3, 4.2, 12.05, 18, 0);");
    g_produtos.reserve(ProdutosCadastrados);
    // The new product's defaults, read once: the products that follow take the same ones.
    const backoffice::TCadastroProduto novo = backoffice::NovoProduto(c, 2, false);
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < ProdutosCadastrados; ++i) {
        const QString ncm = QString::number(22000000 + 37 * i);
        auto p = novo;
        p.estoque.descricao = QStringLiteral("PRODUTO %1").arg(i + 1);
        p.estoque.idTipoItem = 0;
        p.estoque.prcVenda = platform::Currency(10);
        p.estoque.porComissao = platform::Currency(2);
        p.atual().cst = i % 4 == 3 ? QStringLiteral("200") : QStringLiteral("000");
        p.atual().codNcm = ncm;
        p.atual().qtdAtual = platform::Currency(1000000);
        const auto r = backoffice::GravaProduto(p, contexto);
        if (!r.sucesso) {
            std::fprintf(stderr, "O cadastro do produto %d falhou: %s%s\n", i + 1,
                         qPrintable(r.erroPrincipal), qPrintable(r.erroLinha));
            std::exit(1);
        }
        g_produtos.push_back({p.estoque.idEstoque, p.atual().idIdentificador});
        aliquotas << linhaAliquota.arg(ncm, QStringLiteral("null"));
        if (i % 10 == 0)
            aliquotas << linhaAliquota.arg(ncm, QStringLiteral("'01'"));
    }
    QTemporaryDir pasta;
    const QString programa = platform::programFolder();
    platform::setProgramFolder(pasta.path());
    QDir(pasta.path()).mkpath(QStringLiteral("aliquotas"));
    QFile arquivo(pasta.filePath(QStringLiteral("aliquotas/aliquotas_SP.txt")));
    if (!arquivo.open(QIODevice::WriteOnly))
        std::exit(1);
    arquivo.write(aliquotas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    arquivo.close();
    shared::GravaParametro(c, QStringLiteral("VERSAO_ALIQUOTAS_IBPT_VIGENTE"), QStringLiteral("24.1.A"),
                           QString());
    shared::AtualizaAliquotasIBPT();
    platform::setProgramFolder(programa);
    platform::db::Query linhas(c, QStringLiteral("select count(*) from TB_ALIQUOTAS_IBPT"));
    linhas.open();
    std::printf("Produtos cadastrados: %d em %.1f s, com %d alíquotas de seus NCMs\n", ProdutosCadastrados,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(),
                linhas.field(0).asInteger());
    std::fflush(stdout);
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
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    GravaProdutos(c);
    platform::installMessageHook(anterior);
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
