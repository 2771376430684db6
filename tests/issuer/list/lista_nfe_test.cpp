// The selections of the NF-e list over fixture rows of both environments, and the row colours.
#include "issuer/list/lista_nfe.h"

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

// One sale with its NF-e row: number = id, issued `dias` days before today.
void nota(int id, const char *status, const char *ambiente, int dias)
{
    // The id serves as the sale's number too, so the numbers expected in the tests are simply the
    // ids. As above a minus sign precedes the day count, so `dias` must not be negative.
    exec(QStringLiteral(
             "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
             "values (%1, %1, '1', '55', 'N', dateadd(-%2 day to current_date))")
             .arg(id)
             .arg(dias));
    // The quotes travel with the status value instead of standing in the SQL, because an empty
    // `status` has to become a bare null. So "100" gives '100' and "" gives null.
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, AMBIENTE, TIPO) "
                        "values (%1, %1, %2, 'desc %1', '%3', '1')")
             .arg(id)
             .arg(*status ? QStringLiteral("'%1'").arg(QLatin1String(status)) : QStringLiteral("null"))
             .arg(QLatin1String(ambiente)));
}

QList<int> numeros(const QList<TLinhaNFe> &linhas)
{
    QList<int> r;
    for (const TLinhaNFe &l : linhas)
        r << l.numero;
    return r;
}

class ListaNFe : public ::testing::Test
{
protected:
    // The rows are made once and the tests only read them, so the tests can run in any order.
    static void SetUpTestSuite()
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        conexao();
        tdb.emptyTables({"TB_NFE", "TB_NFV_ITEM", "TB_NFVENDA"});
        // Homologation: statuses empty, 100, 101, 155, 102, 302, 204, older than today; 8 is today's 100.
        const char *status[] = {"", "100", "101", "155", "102", "302", "204"};
        // The id is the array index plus one: 1 has no status, 2 is 100, 3 is 101, 4 is 155, 5 is
        // 102, 6 is 302 and 7 is 204. The limit 7 must follow the length of the array.
        for (int i = 0; i < 7; ++i)
            nota(i + 1, status[i], "2", 3);
        nota(8, "100", "2", 0);
        // Production rows that a homologation list never shows.
        nota(20, "", "1", 0);
        nota(21, "100", "1", 3);
    }
};

} // namespace

TEST_F(ListaNFe, EachSelectionListsItsRowsInOrder)
{
    TListaNFe lista(conexao());
    lista.DefineAmbiente(QStringLiteral("2"));
    struct Caso
    {
        TSelecaoNFe selecao;
        QList<int> esperado;
    };
    // The pending selection takes note 8 because it was issued today, although authorised, and the
    // older notes 7 and 1 because 204 and no status are still open. TodasDoDia goes by the date
    // alone and leaves those two out.
    const Caso casos[] = {
        {TSelecaoNFe::PendentesDiaAtual, {8, 7, 1}},
        {TSelecaoNFe::Autorizadas, {8, 2}},
        {TSelecaoNFe::Canceladas, {4, 3}},
        {TSelecaoNFe::InutilizadasDenegadas, {6, 5}},
        {TSelecaoNFe::TodasDoDia, {8}},
        {TSelecaoNFe::Todas, {8, 7, 6, 5, 4, 3, 2, 1}},
        {TSelecaoNFe::Ultimas, {8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(numeros(lista.Seleciona(k.selecao)), k.esperado) << TextoSelecao(k.selecao).toStdString();
    lista.DefineAmbiente(QStringLiteral("1"));
    EXPECT_EQ(numeros(lista.Seleciona(TSelecaoNFe::Todas)), (QList<int>{21, 20}));
    // Neither an unset environment nor "0" may fall back to showing every row; both give an empty
    // list.
    for (const char *a : {"0", ""}) {
        lista.DefineAmbiente(QString::fromLatin1(a));
        EXPECT_TRUE(lista.Seleciona(TSelecaoNFe::Todas).isEmpty());
        EXPECT_TRUE(lista.Seleciona(TSelecaoNFe::PendentesDiaAtual).isEmpty());
    }
}

TEST_F(ListaNFe, LatestKeepsThePreviousStatusFilterAndTakes35)
{
    TListaNFe lista(conexao());
    lista.DefineAmbiente(QStringLiteral("2"));
    // The order of these two calls matters: Ultimas changes the current selection but leaves the
    // status filter that Canceladas set.
    lista.Seleciona(TSelecaoNFe::Canceladas);
    lista.Seleciona(TSelecaoNFe::Ultimas);
    EXPECT_EQ(lista.Selecao(), TSelecaoNFe::Ultimas);
    EXPECT_EQ(lista.FiltroStatus(), TSelecaoNFe::Canceladas);
    // The limit is checked in the SQL text, because the fixture has only eight rows in this
    // environment and could not show a cut at 35.
    EXPECT_TRUE(TListaNFe::Sql(TSelecaoNFe::Ultimas).contains(QLatin1String("first 35")));
    EXPECT_TRUE(TListaNFe::Sql(TSelecaoNFe::Ultimas).contains(QLatin1String("order by ID_NFVENDA desc")));
    // A typed environment never becomes SQL.
    lista.DefineAmbiente(QStringLiteral("2' or '1'='1"));
    // Were the typed text pasted between quotes, its `or` would be true for every row and the list
    // would fill. An empty list shows it was compared as a plain value.
    EXPECT_TRUE(lista.Seleciona(TSelecaoNFe::Todas).isEmpty());
}

// Needs no database: the colour depends only on the status, the selected flag and the default
// colour passed in.
TEST(CoresNFe, TextColourByStatusSelectedAndNot)
{
    const QColor texto(Qt::black);
    struct Caso
    {
        const char *status;
        QColor normal, selecionada;
    };
    const QColor verde(0, 128, 0), vermelho(255, 0, 0), prata(192, 192, 192), branco(255, 255, 255);
    // Only the silver statuses change when selected, turning white. Green and red stay as they
    // are, and a status without a colour of its own, such as 204, gets the caller's text colour
    // back.
    const Caso casos[] = {
        {"100", verde, verde},       {"101", vermelho, vermelho}, {"151", vermelho, vermelho},
        {"155", vermelho, vermelho}, {"102", prata, branco},      {"110", prata, branco},
        {"302", prata, branco},      {"", texto, texto},          {"204", texto, texto},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(CorStatusNFe(QString::fromLatin1(k.status), false, texto), k.normal) << k.status;
        EXPECT_EQ(CorStatusNFe(QString::fromLatin1(k.status), true, texto), k.selecionada) << k.status;
    }
    TLinhaNFe l;
    l.status = QStringLiteral("100");
    l.descricaoStatus = QStringLiteral("Autorizado o uso da NF-e");
    EXPECT_EQ(TextoStatusLinha(l), QStringLiteral("100 - Autorizado o uso da NF-e"));
}
