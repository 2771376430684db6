// Applying a tax-rule answer of 2,000 products with at most 8 writer connections: the pending mark, the
// request to a local stand-in, the rate choices and the writes, until every writer ended. Aim: under 5 s.
// Run with the writers the run chooses (two on the embedded engine) and with eight.
//   build/bin/bench_imendes

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "backoffice/registrations/taxdata/imendes_sanitation.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "standins/https_standin.h"
#include "support/test_database.h"

using namespace tavil;

namespace {

// Each run rebuilds its tables, starts a local HTTPS server that answers for whatever products it
// is asked about, and points the configuration at it. The timed part is then one Saneamento call
// per pass, made by a new object that gets the main connection, a function that opens further
// connections and the limit of writers. Setup lies outside the loop, so the three passes work on
// the same products.
constexpr int Produtos = 2000;

void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

// Keeps an unattended run from stopping at a dialog: messages are dropped and each question is
// answered yes.
class SemMensagens : public platform::MessageHook
{
public:
    void showMessage(const QString &, platform::MessageKind, const QString &) override {}
    int ask(const QString &, const QString &, int) override { return platform::AnswerYes; }
};

void BM_AplicaRespostaIMendes(benchmark::State &state)
{
    auto &tdb = test::TestDatabase::instance();
    // Must precede the first exec, which dereferences this pointer.
    shared::ConexaoPrincipal = &tdb.connection();
    platform::installMessageHook(std::make_shared<SemMensagens>());
    // The benchmark runs once per argument and inserts fixed ids, so the rows of the earlier run
    // have to go first. The product tables are listed from the dependent one to TB_ESTOQUE.
    tdb.emptyTables({"TB_PARAMETRO", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_TAXA_UF",
                     "TB_EMITENTE"});
    // TB_CIDADE_SIS is not among the emptied tables, so only this benchmark's own city is removed
    // before it is inserted again.
    exec("delete from TB_CIDADE_SIS where ID_CIDADE = 990001");
    exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (990001, 'SAO PAULO', 'SP')");
    exec("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, ID_CIDADE, SIMPLES, CNAE) values (1, '11222333000181', "
         "990001, 'N', '4711302')");
    exec("insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMS_ST, UF_SP) values ('018', 'T18', "
         "100, 0, 18)");
    // The '2000' is a literal equal to Produtos; changing the constant does not change it.
    exec("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
         "(gen_id(GEN_TB_PARAMETRO_ID, 1), 'IMENDES_QTD_LOTE', '2000', 0) matching (INFORMACAO, "
         "ID_FUNCIONARIO)");
    // Products start with CST '000' while the server answers '060', so the answer differs from
    // what is stored at the start.
    exec(QStringLiteral(
             "execute block as declare i integer = 1; begin while (i <= %1) do begin "
             "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS) values (:i, 'P' || :i, 0, "
             "'A'); "
             "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
             "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST) values (:i, '000'); i = i + 1; end end")
             .arg(Produtos));

    test::HttpsStandIn servidor;
    // Returns one entry for each requested id, all with the same tax values, and takes both header
    // counts from the entries built: 2,000 ids give 2000 and 2000. A body that is not JSON yields
    // an empty list and counts of 0.
    servidor.setHandler([](const test::ReceivedRequest &r) {
        QJsonArray produtos;
        for (const QJsonValue &v : QJsonDocument::fromJson(r.body).object().value("produto").toArray())
            produtos.append(QJsonObject{{"id", v.toObject().value("id")},
                                        {"ncm", "22021000"},
                                        {"cst", "060"},
                                        {"simbPDV", "T"},
                                        {"pICMSPDV", 18},
                                        {"pICMS", 18},
                                        {"cstSai", "01"},
                                        {"cfopVenda", "5405"}});
        QJsonObject cab{{"mensagem", "OK"}, {"prodEnv", produtos.size()}, {"prodRet", produtos.size()}};
        return test::HttpsStandIn::Answer{
            200, QJsonDocument(QJsonObject{{"cabecalho", cab}, {"produto", produtos}}).toJson()};
    });
    backoffice::TConfigIMendes config;
    config.endereco = servidor.baseUrl();
    config.caBundle = servidor.caBundle();
    backoffice::setConfigIMendes(config);
    QTemporaryDir pasta;
    backoffice::setPastaTrabalhoIMendes(pasta.path());

    for (auto _ : state) {
        // The lambda opens a new connection on each call, so writers need not share the main one.
        backoffice::TSaneamentoIMendes run(
            *shared::ConexaoPrincipal, [&tdb] { return tdb.connect(); }, int(state.range(0)));
        const auto r = run.Saneamento(QStringLiteral("Total"));
        benchmark::DoNotOptimize(r.requisicoes);
    }
}

// Argument: the writers at most (0: the run's own choice, two on the embedded engine).
BENCHMARK(BM_AplicaRespostaIMendes)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
