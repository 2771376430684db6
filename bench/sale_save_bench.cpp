// Saving a new sale invoice of 500 lines of distinct products, registered through the product registration
// with their approximate-tax rates loaded from the state's rates file (ICMS, PIS, COFINS and IPI rows on
// each line, lots on 50 of them, a commission from each product, the approximate taxes from each product's
// NCM) billed in three instalments, on the embedded engine made as a store's installation makes it (forced
// writes on, the data folder's page cache; both printed), counting the wait popup's line steps, beside the
// reference: the same rows written raw. The figure lines (interleaved rounds) give the save as a ratio to
// the raw insert of the same rows (goal at most 2): the rows of the lines and of their tables, read back
// from what the save wrote, inserted again under new keys into the same tables, and the same stock rows
// given the same last sale's date, each table's statement prepared once, in one transaction, the few other
// rows (header, instalments) as rows of ten columns; then the same invoice with one product on every line,
// the save beside as many rows of ten columns in one table (the reference of the earlier rounds: other
// tables, other rows), and the save's growth from 100 to 2,000 lines as the exponent fitted to its times
// (goal at most 1.1: linear).
//   taskset -c 3 build/bin/bench_sale_save [--paginas_cache=256]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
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
#include "platform/db/active_transactions.h"
#include "platform/db/field_value.h"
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

// The rows a save wrote, read back from the engine, for the reference that writes them again: every row
// of the invoice's lines and of the lines' tables (each table's columns but the computed ones, in its
// order), the stock rows whose last sale the save dated, and how many rows the save wrote besides.
struct TabelaCopiada
{
    QString insercao; // the table's insert, a parameter per column in their order
    int chave = 0;    // the column of the line's key
    std::vector<std::vector<platform::db::Param>> linhas;
};

struct LinhasDaGravacao
{
    std::vector<TabelaCopiada> tabelas; // TB_NFV_ITEM first: the others refer to its rows
    std::vector<int> estoques;
    QDate ultimaVenda;
    qint64 outras = 0;
};

// The columns a statement can write (the computed ones left out), in the table's order.
const QStringList &ColunasGravaveis(platform::db::Connection &c, const QString &tabela)
{
    static std::map<QString, QStringList> lidas;
    QStringList &colunas = lidas[tabela];
    if (colunas.isEmpty()) {
        platform::db::Query q(c,
                              QStringLiteral("select trim(R.RDB$FIELD_NAME) from RDB$RELATION_FIELDS R "
                                             "join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                             "where R.RDB$RELATION_NAME = :T and F.RDB$COMPUTED_BLR is null "
                                             "order by R.RDB$FIELD_POSITION"));
        q.param(QStringLiteral("T")).setString(tabela);
        for (q.open(); !q.eof(); q.next())
            colunas << q.field(0).asString();
    }
    return colunas;
}

// The tables of a line's rows: every table (not a view) with the line's key, but the lines' own.
const QStringList &TabelasDasLinhas(platform::db::Connection &c)
{
    static QStringList tabelas;
    if (tabelas.isEmpty()) {
        platform::db::Query q(
            c,
            QStringLiteral("select trim(R.RDB$RELATION_NAME) from RDB$RELATION_FIELDS F join RDB$RELATIONS "
                           "R on R.RDB$RELATION_NAME = F.RDB$RELATION_NAME where F.RDB$FIELD_NAME = "
                           "'ID_NFVITEM' and R.RDB$VIEW_BLR is null and R.RDB$RELATION_NAME <> 'TB_NFV_ITEM' "
                           "order by 1"));
        for (q.open(); !q.eof(); q.next())
            tabelas << q.field(0).asString();
    }
    return tabelas;
}

// The rows of `tabela` that `filtro` selects, with the insert that writes them again.
TabelaCopiada CopiaTabela(platform::db::Connection &c, const QString &tabela, const QString &filtro, int id)
{
    const QStringList &colunas = ColunasGravaveis(c, tabela);
    TabelaCopiada t;
    QStringList params;
    for (int k = 0; k < colunas.size(); ++k)
        params << QStringLiteral(":P%1").arg(k);
    t.insercao = QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(tabela, colunas.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    t.chave = int(colunas.indexOf(QStringLiteral("ID_NFVITEM")));
    platform::db::Query q(
        c, QStringLiteral("select %1 from %2 where %3").arg(colunas.join(QLatin1Char(',')), tabela, filtro));
    q.param(QStringLiteral("ID")).setInteger(id);
    for (q.open(); !q.eof(); q.next()) {
        std::vector<platform::db::Param> linha;
        linha.reserve(std::size_t(colunas.size()));
        for (int k = 0; k < colunas.size(); ++k)
            platform::db::bindFieldValue(linha.emplace_back(), q.field(k));
        t.linhas.push_back(std::move(linha));
    }
    return t;
}

// What the save of invoice `idNFVenda`, which wrote `escritas` rows, wrote: read back untimed.
LinhasDaGravacao LeLinhasDaGravacao(platform::db::Connection &c, int idNFVenda, qint64 escritas)
{
    LinhasDaGravacao r;
    r.tabelas.push_back(
        CopiaTabela(c, QStringLiteral("TB_NFV_ITEM"), QStringLiteral("ID_NFVENDA = :ID"), idNFVenda));
    for (const QString &tabela : TabelasDasLinhas(c)) {
        TabelaCopiada t = CopiaTabela(
            c, tabela,
            QStringLiteral("ID_NFVITEM in (select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = :ID)"),
            idNFVenda);
        if (!t.linhas.empty())
            r.tabelas.push_back(std::move(t));
    }
    // Every product of an invoice of the bench takes the invoice's date (each invoice is of a new day). The
    // stock rows themselves are not read: a read would collect their old versions, which the save's
    // update collects.
    platform::db::Query estoques(
        c,
        QStringLiteral("select distinct I.ID_ESTOQUE, N.DT_EMISSAO from TB_NFV_ITEM L join "
                       "TB_EST_IDENTIFICADOR I on I.ID_IDENTIFICADOR = L.ID_IDENTIFICADOR join TB_NFVENDA N "
                       "on N.ID_NFVENDA = L.ID_NFVENDA where L.ID_NFVENDA = :ID"));
    estoques.param(QStringLiteral("ID")).setInteger(idNFVenda);
    for (estoques.open(); !estoques.eof(); estoques.next()) {
        r.estoques.push_back(estoques.field(0).asInteger());
        r.ultimaVenda = estoques.field(1).asDate();
    }
    qint64 copiadas = qint64(r.estoques.size());
    for (const TabelaCopiada &t : r.tabelas)
        copiadas += qint64(t.linhas.size());
    r.outras = std::max<qint64>(0, escritas - copiadas);
    return r;
}

// The reference: the rows read back written again raw in one transaction, the lines under new keys (the
// generator's, drawn untimed by the caller from `primeiraChave` on), their tables' rows under the same new
// keys, the stock rows given the same date, the other rows as rows of ten columns; then the commit.
void EscreveAsMesmasLinhas(platform::db::Connection &c, const LinhasDaGravacao &l, int primeiraChave)
{
    platform::db::Transaction t(c);
    std::map<qint64, qint64> novaChave; // of each line
    for (std::size_t k = 0; k < l.tabelas.size(); ++k) {
        const TabelaCopiada &tabela = l.tabelas[k];
        platform::db::Query q(c, tabela.insercao, &t);
        std::vector<platform::db::Param *> params;
        for (const QString &nome : q.paramNames())
            params.push_back(&q.param(nome));
        for (const auto &linha : tabela.linhas) {
            for (std::size_t i = 0; i < params.size(); ++i)
                *params[i] = linha[i];
            const qint64 antiga = linha[std::size_t(tabela.chave)].integer();
            if (k == 0)
                novaChave[antiga] = primeiraChave + qint64(novaChave.size());
            params[std::size_t(tabela.chave)]->setInteger(novaChave.at(antiga));
            q.execute();
        }
    }
    if (!l.estoques.empty()) {
        platform::db::Query q(c, QStringLiteral("update TB_ESTOQUE set ULT_VENDA = :D where ID_ESTOQUE = :E"),
                              &t);
        for (const int e : l.estoques) {
            q.param(QStringLiteral("D")).setDate(l.ultimaVenda);
            q.param(QStringLiteral("E")).setInteger(e);
            q.execute();
        }
    }
    if (l.outras > 0)
        bench::InsereLinhasBrutas(t, l.outras);
    t.commit();
}

// Keys for `n` lines drawn from the lines' generator: the first of them.
int ChavesDeLinhas(platform::db::Connection &c, int n)
{
    platform::db::Query q(c,
                          QStringLiteral("select gen_id(GEN_TB_NFV_ITEM_ID, %1) from RDB$DATABASE").arg(n));
    q.open();
    return q.field(0).asInteger() - n + 1;
}

// A save of an invoice prepared untimed (the rounds' preparation), and the rows one such save writes.
struct GravacaoDaNota
{
    platform::db::Connection &c;
    benchmark::State &state;
    int linhas;
    bool distintos;
    std::unique_ptr<TDadosNFVenda> d;
    std::unique_ptr<TContextoGravacaoNFVenda> ctx;
    int idNFVenda = 0; // of the last save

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
        idNFVenda = g.IdNFVenda();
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

// The figure: the save beside the raw insert of the same rows, round after round (goal: at most twice the
// reference); with `dezColunas` beside as many rows of ten columns in one table instead.
void GravacaoSobreInsercaoBruta(benchmark::State &state, bool distintos, const char *figura,
                                bool dezColunas = false)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    PreparaBanco(c);
    auto anterior = platform::installMessageHook(std::make_shared<SemDialogos>());
    GravacaoDaNota nota{c, state, Linhas, distintos, {}, {}};
    const qint64 linhas = nota.linhasEscritas();
    LinhasDaGravacao mesmas;
    int chaves = 0;
    bench::Comparacao comp;
    comp.figura = figura;
    comp.referencia = dezColunas ? "a inserção bruta de tantas linhas de dez colunas numa tabela"
                                 : "a escrita bruta das mesmas linhas";
    comp.meta = dezColunas ? "nenhuma (outras linhas, outras tabelas)" : "razão <= 2";
    comp.prepara = [&] { nota.prepara(); };
    comp.mede = [&] { nota.grava(); };
    if (dezColunas) {
        comp.mideReferencia = [&] { bench::InsereLinhasBrutas(c, linhas); };
    } else {
        comp.entre = [&] {
            mesmas = LeLinhasDaGravacao(c, nota.idNFVenda, linhas);
            chaves = ChavesDeLinhas(c, int(mesmas.tabelas.front().linhas.size()));
        };
        comp.mideReferencia = [&] { EscreveAsMesmasLinhas(c, mesmas, chaves); };
    }
    bench::RodaIntercaladas(state, comp);
    platform::installMessageHook(anterior);
    state.counters["linhas_escritas"] = double(linhas);
    if (!dezColunas) {
        // The rows the reference wrote as the save did (in the same tables, the same stock rows).
        double mesmasTabelas = double(mesmas.estoques.size());
        for (const TabelaCopiada &t : mesmas.tabelas)
            mesmasTabelas += double(t.linhas.size());
        state.counters["linhas_nas_mesmas_tabelas"] = mesmasTabelas;
    }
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

void BM_GravacaoSobreLinhasDeDezColunas(benchmark::State &state)
{
    GravacaoSobreInsercaoBruta(state, true, "Gravação da nota de 500 linhas de produtos distintos", true);
}
BENCHMARK(BM_GravacaoSobreLinhasDeDezColunas)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The growth: invoices of 100 to 2,000 lines of distinct products, each size in rounds interleaved with the
// raw insert of as many rows of ten columns as it wrote; the exponent fitted to the medians of the save (goal
// at most 1.1) and, beside it, of the reference.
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
        "bruta de tantas linhas de dez colunas: %.2f); meta: expoente <= 1,1 (medianas de %d rodadas "
        "intercaladas; "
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
    // The tests' watch of the books reads the ledger on the committing connection after every commit: the
    // store's program has none, so neither the save nor its reference pays it here.
    return bench::RodaBenchmarksNoBancoDaLoja<QCoreApplication>(
        argc, argv, [] { platform::db::SetWriteCommitObserver(nullptr); });
}
