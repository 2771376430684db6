// Loading an IBPT rates file of 15,000 lines into the embedded engine (every line checked and written
// with bound parameters, in one transaction). Aim: under 10 s.
//   build/bin/bench_taxes

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/taxes/ibpt.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

constexpr int Lines = 15000;

// Goes through the global connection, so it can be called only after ConexaoPrincipal has been
// set.
void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

void BM_AtualizaAliquotasIBPT(benchmark::State &state)
{
    shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
    QTemporaryDir pasta;
    platform::setProgramFolder(pasta.path());
    QDir(pasta.path()).mkpath(QStringLiteral("aliquotas"));
    QStringList texto = {QStringLiteral("versao:24.1.A"), QStringLiteral("fonte: IBPT"),
                         QStringLiteral("chave: 0A1B")};
    // The codes run from 10000000 to 10014999, so no two lines share one; arg() fills both places
    // of %1 with the same number.
    for (int i = 0; i < Lines; ++i)
        texto << QStringLiteral(
                     "insert into TB_ALIQUOTAS_IBPT (CODIGO, EX, TABELA, DESCRICAO, ALIQNAC, ALIQIMP, "
                     "ALIQNAC_IBPT, ALIQIMP_IBPT, ALIQEST_IBPT, ALIQMUN_IBPT) values ('%1', null, 0, "
                     "'Descrição do item número %1', 13.45, 15.45, 7.85, 9.85, 17, 0);")
                     .arg(10000000 + i);
    // The SC in the name is the state of city 1, which issuer 1 is given in the rows inserted
    // below, so the file and the issuer agree.
    QFile f(pasta.filePath(QStringLiteral("aliquotas/aliquotas_SC.txt")));
    f.open(QIODevice::WriteOnly);
    f.write(texto.join(QStringLiteral("\r\n")).toUtf8());
    // Closing writes out what is still buffered, so the load finds the whole file.
    f.close();
    exec(QStringLiteral("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'Cidade', 'SC')"));
    exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, ID_CIDADE, SIMPLES) values (1, 1, 'N')"));
    exec(
        QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                       "(next value for GEN_TB_PARAMETRO_ID, 'VERSAO_ALIQUOTAS_IBPT_VIGENTE', '24.1.A', 0)"));
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts with no VERSAO_ALIQUOTAS_IBPT row, and the delete stays out of the
        // measured time. The comparison is on the exact name, so the VERSAO_ALIQUOTAS_IBPT_VIGENTE
        // row inserted above is not touched by it.
        exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT'"));
        state.ResumeTiming();
        shared::AtualizaAliquotasIBPT();
    }
    // The three passes load the same codes, so 15,000 rather than 45,000 also tells that a reload
    // leaves no duplicates.
    platform::db::Query conta(*shared::ConexaoPrincipal,
                              QStringLiteral("select count(*) from TB_ALIQUOTAS_IBPT"));
    conta.open();
    state.counters["linhas_gravadas"] = double(conta.field(0).asInteger()); // 15,000 when the load succeeded
    conta.close();
    shared::ConexaoPrincipal = nullptr;
}
BENCHMARK(BM_AtualizaAliquotasIBPT)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
