// The NF-e list's column filter (structured conditions bound as parameters) and the filter's customer
// search, on fixture rows.
#include <gtest/gtest.h>

#include "banco_teste.h"
#include "issuer/list/busca_cliente_nfe.h"
#include "issuer/list/lista_nfe.h"

using namespace tavil::issuer;
using namespace tavil::test::emissor;

namespace {

// One sale of customer `cliente` with its NF-e row: number `numero`, series `serie`, `dias` days ago.
void nota(int id, int numero, const char *serie, const char *status, int dias, int cliente)
{
    // The minus sign before %4 is part of the SQL text, so `dias` has to be zero or more: 40 gives
    // `dateadd(-40 day to current_date)`, forty days back. The sale's own STATUS is fixed at 'N';
    // the `status` argument goes only into the NF-e row below.
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                        "DT_EMISSAO, ID_CLIENTE) values (%1, %2, '%3', '55', 'N', "
                        "dateadd(-%4 day to current_date), %5)")
             .arg(id)
             .arg(numero)
             .arg(QLatin1String(serie))
             .arg(dias)
             .arg(cliente));
    // The NF-e row takes the sale's id both as its key and as its link to the sale, so one id
    // identifies the pair. An empty `status` is stored here as an empty string, not as null.
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, AMBIENTE, TIPO) "
                        "values (%1, %1, '%2', 'desc', '2', '1')")
             .arg(id)
             .arg(QLatin1String(status)));
}

// The name is read as UTF-8 so that accented fixtures such as JOÃO arrive intact. It is pasted
// between quotes in the SQL text, so a fixture name must not contain a single quote.
void cliente(int id, const char *nome, const char *status = "A")
{
    exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (%1, '%2', '%3')")
             .arg(id)
             .arg(QString::fromUtf8(nome), QLatin1String(status)));
}

// Keeps the order of the rows, so each comparison made through it checks the sorting as well as
// the content.
QList<int> numeros(const QList<TLinhaNFe> &linhas)
{
    QList<int> r;
    for (const TLinhaNFe &l : linhas)
        r << l.numero;
    return r;
}

// Keeps the order in which the search returned the customers, which the expected lists below rely
// on.
QList<int> codigos(const TResultadoBuscaCliente &r)
{
    QList<int> c;
    for (const TClienteBusca &k : r.clientes)
        c << k.idCliente;
    return c;
}

class FiltroNFe : public ::testing::Test
{
protected:
    // Runs once for the whole suite, so the tests share these rows. A test that adds rows has to
    // delete them again, or the exact lists expected by the others change.
    static void SetUpTestSuite()
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        conexao();
        tdb.emptyTables({"TB_NFE", "TB_NFV_ITEM", "TB_NFVENDA", "TB_CLI_PJ", "TB_CLI_PF", "TB_CLI_ADICIONAL",
                         "TB_CLIENTE"});
        // The id has five digits because the search reads a five-digit text as a customer code.
        cliente(12345, "JOÃO DA SILVA");
        cliente(2, "MARIA SOUZA COMERCIO");
        cliente(3, "MARIANA LIMA");
        // The inactive customer also starts with MARIA, so a search for "maria" shows whether
        // inactive customers are left out.
        cliente(4, "MARIA INATIVA", "I");
        cliente(5, "JOANA PEREIRA");
        // Area code and phone sit in two columns, and the phone has a blank in it. The search for
        // 1133334444 has to match 11 plus 3333 4444 in spite of that.
        exec(QStringLiteral("update TB_CLIENTE set DDD_COMER = '11', FONE_COMER = '3333 4444' "
                            "where ID_CLIENTE = 3"));
        exec(QStringLiteral("update TB_CLIENTE set FONE_CELUL = '49988776655' where ID_CLIENTE = 5"));
        // The CPF is stored with its punctuation, while the search is tried both with bare digits
        // and with the punctuated form.
        exec(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (12345, '123.456.789-09')"));
        exec(QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, NOME_FANTA) "
                            "values (2, '12.345.678/0001-95', 'MERCADINHO BOA VISTA')"));
        // Notes 1 and 2 share number 15 and differ in series, so a number alone finds two rows and
        // number plus series finds one. Notes 2 and 3 are ten days old and note 4 two days old,
        // which puts them on the edges of the period tested below.
        nota(1, 15, "1", "100", 40, 12345);
        nota(2, 15, "2", "100", 10, 2);
        nota(3, 16, "1", "101", 10, 3);
        nota(4, 17, "1", "", 2, 12345);
    }
};

} // namespace

TEST_F(FiltroNFe, AColumnKeepsOneConditionAndColumnsAccumulate)
{
    TListaNFe lista(conexao());
    lista.DefineAmbiente(QStringLiteral("2"));
    lista.Seleciona(TSelecaoNFe::Todas);
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("NF_NUMERO"), QStringLiteral("15")));
    // Adding the same condition again still returns true, but it replaces the first one, so the
    // count stays at 1.
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("NF_NUMERO"), QStringLiteral("15")));
    EXPECT_EQ(lista.CondicoesColunas().size(), 1);
    EXPECT_EQ(numeros(lista.AplicaFiltro()), (QList<int>{15, 15}));
    // The column name is given in lower case on purpose: it is accepted just like NF_SERIE.
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("nf_serie"), QStringLiteral("1")));
    EXPECT_EQ(lista.CondicoesColunas().size(), 2);
    const QList<TLinhaNFe> filtradas = lista.AplicaFiltro();
    ASSERT_EQ(filtradas.size(), 1);
    EXPECT_EQ(filtradas[0].idNFVenda, 1);
    // the number replaced, the series kept
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("NF_NUMERO"), QStringLiteral("16")));
    // Number 16 exists only as note 3, in series 1, so the kept series condition still lets it
    // through.
    EXPECT_EQ(numeros(lista.AplicaFiltro()), (QList<int>{16}));

    // "Limpar Filtro": every row again, no condition
    EXPECT_EQ(numeros(lista.LimpaFiltro()), (QList<int>{17, 16, 15, 15}));
    EXPECT_TRUE(lista.CondicoesColunas().isEmpty());
    EXPECT_EQ(lista.Selecao(), TSelecaoNFe::Todas);
}

TEST_F(FiltroNFe, ConditionsByKindAndTheStatusConditionKept)
{
    TListaNFe lista(conexao());
    lista.DefineAmbiente(QStringLiteral("2"));
    // the status column is a text: '100' matches exactly
    lista.Seleciona(TSelecaoNFe::Todas);
    // Notes 1 and 2 have status 100. Note 3 with 101 and note 4 with an empty status must stay
    // out.
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("STATUS"), QStringLiteral("100")));
    EXPECT_EQ(numeros(lista.AplicaFiltro()), (QList<int>{15, 15}));
    // a period of issue dates, both days included
    lista.Seleciona(TSelecaoNFe::Todas);
    // The period is built from the client's date, while the fixture rows were dated by the
    // database's current_date. The two have to agree, since the rows lie exactly on the first and
    // last day.
    const QDate hoje = QDate::currentDate();
    ASSERT_TRUE(
        lista.AdicionaCondicaoColuna(QStringLiteral("DT_EMISSAO"), hoje.addDays(-10), hoje.addDays(-2)));
    // Notes 2 and 3 lie on the first day and note 4 on the last; note 1, forty days old, falls
    // outside. The filtered rows come in ascending number, unlike a plain selection, which starts
    // with the highest.
    EXPECT_EQ(numeros(lista.AplicaFiltro()), (QList<int>{15, 16, 17}));
    // the customer's name as chosen by the search
    lista.Seleciona(TSelecaoNFe::Todas);
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("CLIENTE"), QStringLiteral("JOÃO DA SILVA")));
    EXPECT_EQ(numeros(lista.AplicaFiltro()), (QList<int>{15, 17}));

    // the selection's status condition stays under the columns' ones, also after "Últimas NFe"
    lista.Seleciona(TSelecaoNFe::Autorizadas);
    // Ultimas brings no status condition of its own, so the one from Autorizadas remains in force.
    lista.Seleciona(TSelecaoNFe::Ultimas);
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("CLIENTE"), QStringLiteral("JOÃO DA SILVA")));
    // The customer has notes 15 and 17, but 17 has an empty status. Its absence shows that the
    // authorised condition was still applied.
    EXPECT_EQ(numeros(lista.AplicaFiltro()), (QList<int>{15}));
    // a selection empties the column conditions
    lista.Seleciona(TSelecaoNFe::Todas);
    EXPECT_TRUE(lista.CondicoesColunas().isEmpty());
    // an empty list drops the status condition before filtering
    lista.Seleciona(TSelecaoNFe::InutilizadasDenegadas);
    // No fixture note has a status of this selection, which gives the empty list the next step
    // needs.
    ASSERT_TRUE(lista.Linhas().isEmpty());
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("NF_SERIE"), QStringLiteral("2")));
    // The note found in series 2 has status 100, so it could not appear if the selection's status
    // condition were still applied.
    EXPECT_EQ(numeros(lista.AplicaFiltro()), (QList<int>{15}));
}

TEST_F(FiltroNFe, RefusedConditionsAndTypedSqlStayValues)
{
    TListaNFe lista(conexao());
    lista.DefineAmbiente(QStringLiteral("2"));
    lista.Seleciona(TSelecaoNFe::Todas);
    struct Caso
    {
        const char *campo, *valor;
    };
    // Each pair is refused for its own reason: empty values, a number that is not made of digits
    // alone, columns that exist in TB_NFE but are not open to filtering, a column name with extra
    // text, and a date column given a text.
    const Caso recusados[] = {{"NF_NUMERO", ""},       {"NF_NUMERO", "1 or 1=1"}, {"NF_NUMERO", "-5"},
                              {"AMBIENTE", "1"},       {"ID_REGISTRO", "1"},      {"NF_SERIE", ""},
                              {"NF_SERIE; drop", "1"}, {"DT_EMISSAO", "x"}};
    for (const Caso &k : recusados)
        EXPECT_FALSE(lista.AdicionaCondicaoColuna(QString::fromLatin1(k.campo), QString::fromLatin1(k.valor)))
            << k.campo << " " << k.valor;
    // A refusal must leave no trace, otherwise the next AplicaFiltro would run with a half-made
    // condition.
    EXPECT_TRUE(lista.CondicoesColunas().isEmpty());
    // a quote in a text is part of the value: nothing found, nothing raised
    ASSERT_TRUE(lista.AdicionaCondicaoColuna(QStringLiteral("CLIENTE"), QStringLiteral("x' or '1'='1")));
    EXPECT_NO_THROW(lista.AplicaFiltro());
    EXPECT_TRUE(lista.Linhas().isEmpty());
    // SqlFiltro is static and builds the text from the selection and the conditions alone, so the
    // SQL can be checked without running it.
    const QString sql = TListaNFe::SqlFiltro(TSelecaoNFe::Todas, lista.CondicoesColunas());
    EXPECT_FALSE(sql.contains(QLatin1String("'1'='1")));
    // The text holds only the placeholder :C0; the typed value is bound to it when the query runs.
    EXPECT_TRUE(sql.contains(QLatin1String("(CLIENTE = :C0)")));
    EXPECT_TRUE(sql.endsWith(QLatin1String("order by NF_NUMERO, NF_SERIE")));
}

TEST_F(FiltroNFe, PacketsOfFiftyRows)
{
    tavil::test::TestDatabase::instance();
    // Ids 100 to 229 make 130 authorised notes. With notes 1 and 2 of the fixture, the authorised
    // selection has 132 rows, which come in packets of 50, 50 and 32.
    exec(QStringLiteral(
        "execute block as declare i integer = 100; begin while (i < 230) do begin "
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
        "values (:i, :i, '9', '55', 'N', current_date - 5); "
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, AMBIENTE, TIPO) "
        "values (:i, :i, '100', '2', '1'); i = i + 1; end end"));
    TListaNFe lista(conexao());
    lista.DefineAmbiente(QStringLiteral("2"));
    EXPECT_EQ(lista.Seleciona(TSelecaoNFe::Autorizadas).size(), TListaNFe::kLinhasPorPacote);
    EXPECT_TRUE(lista.TemMaisLinhas());
    EXPECT_EQ(lista.Linhas().first().numero, 229);
    EXPECT_EQ(lista.BuscaMaisLinhas(), 50);
    // A count of -1 reads everything that is left. The result is the number of rows added by this
    // call, 132 - 100 = 32, not the total.
    EXPECT_EQ(lista.BuscaMaisLinhas(-1), 130 + 2 - 100);
    EXPECT_FALSE(lista.TemMaisLinhas());
    EXPECT_EQ(lista.Linhas().size(), 132);
    EXPECT_EQ(lista.Linhas().last().numero, 15);
    // The checks above are EXPECTs, which carry on after a failure, so these deletes still run. An
    // ASSERT that failed there would leave 130 extra rows for the other tests of the suite.
    exec(QStringLiteral("delete from TB_NFE where ID_REGISTRO >= 100"));
    exec(QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA >= 100"));
}

TEST_F(FiltroNFe, CustomerSearchChoosesItsConditionByTheText)
{
    struct Caso
    {
        const char *texto;
        TModoBuscaCliente modo;
        bool fantasia;
        TCriterioBuscaCliente criterio;
        QList<int> esperado;
    };
    using M = TModoBuscaCliente;
    using C = TCriterioBuscaCliente;
    // Each row gives the typed text, the mode, whether the trade name is searched, the criterion
    // the search must report and the customers in order. The number of digits picks the criterion;
    // the mode matters only once the text is taken as a name.
    const Caso casos[] = {
        {"12345", M::ComecandoCom, false, C::Codigo, {12345}},    // 5 digits: the code
        {"1133334444", M::ComecandoCom, false, C::Telefone, {3}}, // 10 digits: area code and phone
        {"3333 4444", M::ComecandoCom, false, C::Nome, {}},       // 8 digits with a blank: a name
        {"12345678909", M::ComecandoCom, false, C::CPF, {12345}}, // 11 digits: CPF
        {"123.456.789-09", M::ComecandoCom, false, C::CPF, {12345}},
        {"12345678000195", M::ComecandoCom, false, C::CNPJ, {2}}, // 14 digits: CNPJ
        {"maria", M::ComecandoCom, false, C::Nome, {2, 3}},       // active ones, by name
        {"souza", M::ComecandoCom, false, C::Nome, {}},
        {"souza maria", M::Contendo, false, C::Nome, {2}}, // every word contained
        {"MARIANA LIMA", M::CampoInteiro, false, C::Nome, {3}},
        {"MARIANA", M::CampoInteiro, false, C::Nome, {}},
        {"joao", M::ComecandoCom, false, C::Nome, {12345}},  // accents do not matter
        {"mercadinho", M::ComecandoCom, true, C::Nome, {2}}, // "Procurar pelo Nome Fantasia"
        {"x' or '1'='1", M::Contendo, false, C::Nome, {}},   // a value, never SQL
        {"", M::ComecandoCom, false, C::Nenhum, {}},
    };
    for (const Caso &k : casos) {
        const QString texto = QString::fromUtf8(k.texto);
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in an inner block,
        // where a variable declared there would be lost to the checks below.
        TResultadoBuscaCliente r;
        ASSERT_NO_THROW(r = BuscaClientesFiltro(conexao(), texto, k.modo, k.fantasia)) << k.texto;
        EXPECT_EQ(r.criterio, k.criterio) << k.texto;
        // For "maria" the order is 2, 3, since MARIA SOUZA sorts before MARIANA LIMA.
        EXPECT_EQ(codigos(r), k.esperado) << k.texto;
    }
    // a code search shows its digits; the only exact row settles the search
    const TResultadoBuscaCliente codigo =
        BuscaClientesFiltro(conexao(), QStringLiteral("12345"), TModoBuscaCliente::ComecandoCom, false);
    EXPECT_EQ(codigo.textoEdit, QStringLiteral("12345"));
    EXPECT_TRUE(codigo.unicoExato);
    EXPECT_EQ(codigo.clientes.first().nome, QStringLiteral("JOÃO DA SILVA"));
    // Two active customers start with "maria", so the search cannot settle on one and the user
    // still has to choose.
    EXPECT_FALSE(
        BuscaClientesFiltro(conexao(), QStringLiteral("maria"), TModoBuscaCliente::ComecandoCom, false)
            .unicoExato);
    // Both the single and the double quote count, wherever they stand in the text.
    EXPECT_TRUE(TemAspas(QStringLiteral("D'ÁVILA")));
    EXPECT_TRUE(TemAspas(QStringLiteral("\"x")));
    EXPECT_FALSE(TemAspas(QStringLiteral("DAVILA")));
}
