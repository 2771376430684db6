// The NF-e series rules and their writes.
#include "issuer/settings/series_nfe.h"

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil::issuer;
using namespace tavil::test::emissor;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

// Checks which NF-e series are accepted and how they are stored in TB_NFVENDA_GEN_ID. The rules
// are tried without the database; inserting, editing and the homologation series are tried against
// it, comparing the whole table as short lines from series(). This helper replaces the issuer with
// a single row, whose CNPJ or CPF decides whether homologation uses series 99 or 969. The table of
// series is emptied before each scenario, because existing rows decide what may be created.
void emitente(const char *cnpj)
{
    tavil::test::TestDatabase::instance().emptyTables({"TB_EMITENTE"});
    exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '%1')")
             .arg(QLatin1String(cnpj)));
}

// Gives one line per row as series/model, next number, then type and status joined: "7/55 10 EA"
// is series 7 of model 55, next number 10, type E, status A. Rows inserted by the tests' own SQL
// have no type, so they end in a lone status, as in "99/55 5 A".
QStringList series()
{
    Transaction t(conexao());
    Query q(conexao(),
            QStringLiteral("select NF_SERIE, NF_MODELO, NF_PROXIMA, NF_TIPO, NF_STATUS, ID_SERMOD from "
                           "TB_NFVENDA_GEN_ID order by NF_MODELO, NF_SERIE"),
            &t);
    q.open();
    QStringList r;
    while (!q.eof()) {
        // A row whose ID_SERMOD is null or not positive gets the suffix " sem id", so every
        // expected line without it also checks that the row received an id.
        r << QStringLiteral("%1/%2 %3 %4%5%6")
                 .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                      q.field(3).asString(), q.field(4).asString(),
                      q.field(5).asInteger() > 0 ? QString() : QStringLiteral(" sem id"));
        q.next();
    }
    return r;
}

// Series and next number vary; the other fields keep their defaults, which the save stores as type
// E and status A.
TSerieNFe nova(const char *serie, int proxima = 1)
{
    TSerieNFe s;
    s.serie = QString::fromLatin1(serie);
    s.proxima = proxima;
    return s;
}

} // namespace

TEST(SeriesNFe, RulesOfThePanel)
{
    const QString faixa = QStringLiteral("A série deve estar dentro da faixa: 0 à 889 e 900 à 999.");
    const QString faixaCPF = QStringLiteral("A série deve estar dentro da faixa: 920 à 968.");
    struct Caso
    {
        const char *serie;
        int proxima;
        bool cpf;
        QString mensagem; // empty: accepted
        // Most refusals point at the series, so only the cases about the next number name another
        // field.
        TCampoSerie campo = TCampoSerie::Serie;
    };
    // The cases sit on both sides of each limit: 889 and 900 pass while 890 and 899 fail, and for
    // a CPF issuer 920 and 968 pass while 919 and 969 fail. "007" passes because the range looks
    // at the number, not the text.
    const Caso casos[] = {
        {"889", 1, false, {}},
        {"900", 1, false, {}},
        {"007", 1, false, {}},
        {"0", 1, false, {}},
        {"890", 1, false, faixa},
        {"899", 1, false, faixa},
        {"919", 1, true, faixaCPF},
        {"969", 1, true, faixaCPF},
        {"920", 1, true, {}},
        {"968", 1, true, {}},
        {"", 1, false, QStringLiteral("Campo Série não preenchido.")},
        {"1", 0, false, QStringLiteral("Numeração da próxima nota não permitida!"), TCampoSerie::Proxima},
        {"1", -3, false, QStringLiteral("Numeração da próxima nota não permitida!"), TCampoSerie::Proxima},
        {"AB", 1, false, QStringLiteral("Defina a série!")},
    };
    for (const Caso &k : casos) {
        const auto r = ValidaSerieNFe(nova(k.serie, k.proxima), k.cpf);
        if (k.mensagem.isEmpty()) {
            EXPECT_FALSE(r.has_value()) << k.serie << " " << (r ? r->mensagem.toStdString() : "");
        } else {
            ASSERT_TRUE(r.has_value()) << k.serie;
            EXPECT_EQ(r->mensagem, k.mensagem) << k.serie;
            EXPECT_EQ(r->campo, k.campo) << k.serie;
        }
    }
    // Leading zeros are dropped before storing, but a series made only of zeros must keep one, not
    // become empty.
    EXPECT_EQ(SerieArmazenada(QStringLiteral("007")), QStringLiteral("7"));
    EXPECT_EQ(SerieArmazenada(QStringLiteral("000")), QStringLiteral("0"));
    // The argument is the environment: 1 allows a new series, 2 refuses it with the message below.
    EXPECT_TRUE(RecusaInclusaoSerie(QStringLiteral("1")) == std::nullopt);
    EXPECT_EQ(RecusaInclusaoSerie(QStringLiteral("2")),
              QStringLiteral(
                  "Para incluir uma nova Série é necessário configurar o sistema em ambiente de Produção."));
}

TEST(SeriesNFe, InsertEditAndRepeatedSeries)
{
    tavil::test::TestDatabase::instance().emptyTables({"TB_NFVENDA_GEN_ID"});
    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
                        "values ('99', '55', 5, 'A')"));
    // The same series number under another model, to show that 1 can still be inserted for model
    // 55.
    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
                        "values ('1', '65', 9, 'A')"));
    ASSERT_TRUE(GravaSerieNFe(conexao(), nova("007", 10)));
    ASSERT_TRUE(GravaSerieNFe(conexao(), nova("1")));
    // "01" is reduced to 1 before the comparison, so it collides with the row just saved and
    // nothing is added.
    EXPECT_FALSE(GravaSerieNFe(conexao(), nova("01"))); // the same series of model 55
    EXPECT_EQ(series(), (QStringList{QStringLiteral("1/55 1 EA"), QStringLiteral("7/55 10 EA"),
                                     QStringLiteral("99/55 5 A"), QStringLiteral("1/65 9 A")}));

    // The list leaves out the homologation series and other models; an edit changes number and status.
    QList<TSerieNFe> lista = CarregaSeriesNFe(conexao());
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].serie, QStringLiteral("1"));
    EXPECT_EQ(lista[1].serie, QStringLiteral("7"));
    // Taking the entry from the loaded list makes the save an edit; a fresh entry with the same
    // series would be refused as a repeat, like "01" above.
    TSerieNFe s = lista[1];
    s.proxima = 42;
    s.status = QStringLiteral("I");
    ASSERT_TRUE(GravaSerieNFe(conexao(), s));
    // Loaded again from the database, so the check does not rest on the copy that was edited.
    EXPECT_EQ(CarregaSeriesNFe(conexao())[1].proxima, 42);
    EXPECT_EQ(CarregaSeriesNFe(conexao())[1].status, QStringLiteral("I"));
}

TEST(SeriesNFe, HomologationSeriesOfACpfIssuer)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    tdb.emptyTables({"TB_NFVENDA_GEN_ID"});
    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
                        "values ('99', '55', 5, 'A')"));
    // With a CNPJ issuer the adjustment has nothing to do: it returns false and 99 stays.
    emitente("11.222.333/0001-81");
    EXPECT_FALSE(EmitenteIdentificadoPorCPF(conexao()));
    EXPECT_FALSE(AjustaSerieHomologacaoCPF(conexao()));
    EXPECT_EQ(series(), QStringList{QStringLiteral("99/55 5 A")});

    // The same column holds either document; this one has the eleven digits of a CPF.
    emitente("529.982.247-25");
    EXPECT_TRUE(EmitenteIdentificadoPorCPF(conexao()));
    EXPECT_TRUE(AjustaSerieHomologacaoCPF(conexao()));
    // The existing row is renamed, not replaced: next number 5 and status A survive, only 99
    // becomes 969.
    EXPECT_EQ(series(), QStringList{QStringLiteral("969/55 5 A")});
    // Puts a 99 back beside the 969, so that adjusting again would produce two rows of the same
    // series.
    exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
                        "values ('99', '55', 1, 'A')"));
    EXPECT_FALSE(AjustaSerieHomologacaoCPF(conexao())); // 969 exists already
    tdb.emptyTables({"TB_EMITENTE"});
}

// Homologation's own series for a new database: created once, never over a series already there.
TEST(SeriesNFe, HomologationSeriesCreatedWhenMissing)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    const struct
    {
        const char *cnpj;
        // SQL values in the column order of the insert below: series, model, next number and
        // status.
        const char *existente; // a row already there, or null
        bool cria;
        QStringList depois;
    } casos[] = {
        {"11.222.333/0001-81", nullptr, true, {QStringLiteral("99/55 1 EA")}},
        {"529.982.247-25", nullptr, true, {QStringLiteral("969/55 1 EA")}},
        {"11.222.333/0001-81", "'99', '55', 7, 'I'", false, {QStringLiteral("99/55 7 I")}},
        {"11.222.333/0001-81", "'969', '55', 3, 'A'", false, {QStringLiteral("969/55 3 A")}},
        {"11.222.333/0001-81",
         "'1', '55', 10, 'A'",
         true,
         {QStringLiteral("1/55 10 A"), QStringLiteral("99/55 1 EA")}},
    };
    for (const auto &c : casos) {
        // The checks in the loop do not name their case, so the trace adds the issuer and the
        // existing row to any failure.
        SCOPED_TRACE(std::string(c.cnpj) + " " + (c.existente ? c.existente : "-"));
        tdb.emptyTables({"TB_NFVENDA_GEN_ID"});
        emitente(c.cnpj);
        if (c.existente)
            exec(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA, NF_STATUS) "
                                "values (%1)")
                     .arg(QLatin1String(c.existente)));
        // An inactive 99 still counts as present, and a 969 is enough even for a CNPJ issuer, who
        // would otherwise get 99. An ordinary series such as 1 does not count, so 99 is created
        // beside it.
        EXPECT_EQ(GaranteSerieHomologacao(conexao()), c.cria);
        EXPECT_EQ(series(), c.depois);
        // Whether the row was just created or already there, a second call must find it and report
        // that nothing was created.
        EXPECT_FALSE(GaranteSerieHomologacao(conexao())); // once
    }
    // Leaves no issuer or series behind for other tests that use the same database.
    tdb.emptyTables({"TB_EMITENTE", "TB_NFVENDA_GEN_ID"});
}
