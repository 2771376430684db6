// A CNAB 240 return of 10,000 and of 20,000 settled titles (every tenth of 200,000 open receivables): read
// and checked whole, the reference, then handed to the receiving list (aim: linear, 20,000 titles under 1 s).
//   build/bin/bench_retorno

#include <benchmark/benchmark.h>

#include <map>

#include <QCoreApplication>

#include "backoffice/finance/receivables/retorno/importacao_retorno.h"
#include "backoffice/finance/receivables/retorno/retorno_bancario.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

#include "bench_database_main.h"
#include "retorno_cnab240.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Times a bank return in two stages: BM_LeCnab240 reads the file alone, and
// BM_ImportaCnab240NaLista also matches it to the receivables in the database and fills the
// receiving list. Both take their bytes from Arquivo; criaContas, passed by main, makes the
// receivables. The file names every tenth receivable, so Contas has to stay at least ten times the
// largest Arg: 20,000 titles reach NF0200000-1, the last document made.
constexpr int Contas = 200000;

// The file of `titulos` titles, made once per size.
const QByteArray &Arquivo(int titulos)
{
    // The reference returned stays valid while other sizes are added, as std::map does not move
    // its elements; an empty entry means the file is still to be made.
    static std::map<int, QByteArray> feitos;
    auto &bytes = feitos[titulos];
    if (bytes.isEmpty())
        bytes = bench::RetornoCnab240(titulos);
    return bytes;
}

void criaContas()
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Query clientes(
        c, QStringLiteral(
               "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (1, 'CLIENTE DA LOJA', 'A')"));
    clientes.execute();
    // Document numbers must match those of RetornoCnab240: account 10 gets NF0000010-1, the file's
    // first title. Due dates run from 30 days ago to 29 days ahead.
    platform::db::Query q(
        c, QStringLiteral(
               "execute block as declare i integer = 1; begin while (i <= %1) do begin "
               "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
               "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE) values (:i, 'NF' || lpad(:i, 7, '0') || '-1', "
               "'Venda', current_date - 30, current_date + mod(:i, 60) - 30, 100, 'D', 1); i = i + 1; "
               "end end")
               .arg(Contas));
    q.execute();
}

void BM_LeCnab240(benchmark::State &state)
{
    // Every lookup is answered with an empty text and no query, so the database stays out of this
    // time.
    const retorno::TBuscaBoleto nada = [](const QString &, bool) { return QString(); };
    for (auto _ : state) {
        const auto r = retorno::LeCnab240(retorno::ArquivoDeBytes(Arquivo(int(state.range(0)))), nada, false);
        benchmark::DoNotOptimize(r.titulos.size());
        state.counters["titulos"] = double(r.titulos.size());
    }
}
BENCHMARK(BM_LeCnab240)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportaCnab240NaLista(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    auto hook = test::RecordingMessageHook::install();
    contas::TListaRecebimento lista;
    contas::TContextoRecebimento contexto;
    contexto.conexao = &c;
    retorno::TOpcoesImportacao opcoes;
    for (auto _ : state) {
        // Without this, rows of an earlier iteration would still be in the list and linhas could
        // count them too.
        lista.Limpa();
        const auto r = retorno::ImportaRetornoBancario(
            lista, contexto, retorno::ArquivoDeBytes(Arquivo(int(state.range(0)))), opcoes);
        benchmark::DoNotOptimize(r);
        state.counters["linhas"] = lista.TotalItens();
    }
}
BENCHMARK(BM_ImportaCnab240NaLista)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, criaContas);
}
