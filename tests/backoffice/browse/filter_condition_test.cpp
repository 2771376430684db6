/*
 * Checks the life of a filter condition: built from typed values, turned into SQL with bound
 * parameters, described in Portuguese for the user, and read back from the text form in which
 * older rows were stored. Some tests compare strings and parsed fields alone; others run the
 * condition through TFiltroBrowse against the fixture's customers and compare the ids returned.
 * The list of fields in CamposBrowse is what conversion and reading check names against. Expected
 * results rely on the fixture holding customers 1 to 3, so rows added by a test are removed again.
 */
#include "browse_fixture.h"

#include "backoffice/browse/filter_storage.h"
#include "platform/core/currency.h"
#include "platform/db/db_error.h"

namespace tavil::test {

using backoffice::CondicaoFiltro;
using backoffice::ModoTexto;
using backoffice::TFiltroBrowse;
using backoffice::TipoCampoFiltro;
using platform::Currency;

namespace {

// Makes a text condition. The label for NOME is set in mixed case on purpose: descriptions print
// it in capitals, which the expected "NOME contendo" confirms.
CondicaoFiltro texto(const QString &campo, ModoTexto modo, const QString &v, bool excecao = false)
{
    CondicaoFiltro c;
    c.campo = campo;
    c.rotulo = campo == QLatin1String("NOME") ? QStringLiteral("Nome") : campo;
    c.tipo = TipoCampoFiltro::Texto;
    c.modo = modo;
    c.texto = v;
    c.excecao = excecao;
    return c;
}

// The customers a kept condition selects.
QStringList clientes(const CondicaoFiltro &c)
{
    TFiltroBrowse f(BrowseEngineTest::contextoPublico());
    f.CamposModulo(QStringLiteral("CLIENTES"));
    // The description and the condition are two parallel lists with one entry each. Both are set
    // before sWhereBrowse and sFiltrosAtivos are called to supply the arguments of Filtra.
    f.ListFiltros = {backoffice::DescricaoCondicao(c)};
    f.ListWhereBrowse = {c};
    // Ordering by ID_CLIENTE makes the ids come back in a fixed sequence, so callers can compare
    // whole lists without sorting them.
    f.Filtra(QStringLiteral("CLIENTES"), f.sWhereBrowse(), f.sFiltrosAtivos(), QStringLiteral("ID_CLIENTE"));
    QStringList r;
    // Reads the first column of the result as the id. A filter that matches nobody leaves the loop
    // at once and returns an empty list.
    for (auto *q = f.Consulta(); !q->eof(); q->next())
        r << q->field(0).asString();
    return r;
}

} // namespace

// The typed text has to travel as a parameter and never as part of the statement. For "contendo",
// d'agua becomes the value %D'AGUA%, with its quote left single, and the SQL holds just the
// placeholder.
TEST_F(BrowseEngineTest, TextConditionsBindTheTypedText)
{
    const backoffice::CamposBrowse campos{{QStringLiteral("NOME"), TipoCampoFiltro::Texto, 0}};
    const auto agua = texto(QStringLiteral("NOME"), ModoTexto::Contendo, QStringLiteral("d'agua"));
    // The prefix F0 names the parameters, here F0_0. A different prefix for each condition keeps
    // the names apart when several are joined in one statement.
    const auto sql = backoffice::CondicaoParaSQL(agua, QStringLiteral("F0"), campos);
    EXPECT_EQ(sql.SQL,
              QStringLiteral("NOME collate UNICODE_CI_AI like cast(:F0_0 as varchar(8191)) escape '\\'"));
    // Stops before Parametros[0] is read if nothing was bound.
    ASSERT_EQ(sql.Parametros.size(), 1);
    EXPECT_EQ(sql.Parametros[0].second.toString(), QStringLiteral("%D'AGUA%"));
    EXPECT_FALSE(sql.SQL.contains(QLatin1String("AGUA"), Qt::CaseInsensitive));
    EXPECT_EQ(backoffice::DescricaoCondicao(agua), QStringLiteral("NOME contendo 'd'agua'"));

    // The range runs from yesterday to tomorrow because the fixture's customer 3 is born today.
    // The exception removes that customer and keeps 1 and 2, whose dates are empty.
    CondicaoFiltro excecaoData;
    excecaoData.campo = QStringLiteral("DT_NASCTO");
    excecaoData.tipo = TipoCampoFiltro::Data;
    excecaoData.excecao = true;
    excecaoData.valor1 = QDate::currentDate().addDays(-1);
    excecaoData.valor2 = QDate::currentDate().addDays(1);
    CondicaoFiltro excecaoNumero;
    excecaoNumero.campo = QStringLiteral("LIMITE");
    excecaoNumero.tipo = TipoCampoFiltro::Decimal;
    excecaoNumero.excecao = true;
    excecaoNumero.valor1 = QVariant::fromValue(Currency(0));
    excecaoNumero.valor2 = QVariant::fromValue(Currency(10));
    // Pairs a condition with the ids it must select. The percent sign typed in "50%" counts as a
    // character and not as a wildcard: it finds customer 2, and the same condition as an exception
    // returns 1 and 3.
    struct Caso
    {
        CondicaoFiltro condicao;
        QStringList esperado;
    } casos[] = {
        {agua, {"1"}},
        {texto(QStringLiteral("NOME"), ModoTexto::Contendo, QStringLiteral("50%")), {"2"}},
        {texto(QStringLiteral("NOME"), ModoTexto::Contendo, QStringLiteral("jose")),
         {"3"}}, // accents and case ignored
        {texto(QStringLiteral("NOME"), ModoTexto::ComecandoCom, QStringLiteral("loja")), {"2"}},
        {texto(QStringLiteral("NOME"), ModoTexto::CampoInteiro, QStringLiteral("caixa d'agua")), {"1"}},
        {texto(QStringLiteral("NOME"), ModoTexto::Contendo, QStringLiteral("50%"), true), {"1", "3"}},
        {texto(QStringLiteral("EMAIL_CONT"), ModoTexto::Contendo, QString()), {"2", "3"}},
        {texto(QStringLiteral("NOME"), ModoTexto::Contendo, QStringLiteral("x'y''z")), {}},
        {excecaoData, {"1", "2"}}, // an empty date passes the exception
        {excecaoNumero, {}},       // an empty number counts as 0, inside the range
    };
    for (const Caso &c : casos) {
        // The description doubles as the trace, so a failure names the condition in readable form.
        SCOPED_TRACE(backoffice::DescricaoCondicao(c.condicao).toStdString());
        EXPECT_EQ(clientes(c.condicao), c.esperado);
    }
    // a field that is not in the module's dataset never reaches the statement
    EXPECT_THROW(backoffice::CondicaoParaSQL(
                     texto(QStringLiteral("NOME) or (1=1"), ModoTexto::Contendo, QStringLiteral("x")),
                     QStringLiteral("F0"), campos),
                 platform::db::DbError);
}

TEST_F(BrowseEngineTest, DescriptionsOfTheConditionForms)
{
    CondicaoFiltro dec;
    dec.campo = QStringLiteral("VLR");
    dec.rotulo = QStringLiteral("Valor");
    dec.tipo = TipoCampoFiltro::Decimal;
    dec.decimais = 3;
    dec.valor1 = QVariant::fromValue(Currency(1));
    // Raw values count ten-thousandths, so 25000 is 2.5 and is printed as 2,5 with a decimal
    // comma.
    dec.valor2 = QVariant::fromValue(Currency::fromRaw(25000));
    const backoffice::CamposBrowse campos{{QStringLiteral("VLR"), TipoCampoFiltro::Decimal, 3}};
    // The field's three decimals appear as the scale of the cast on both sides of the range, and
    // the two bounds take the suffixes _0 and _1.
    EXPECT_EQ(
        backoffice::CondicaoParaSQL(dec, QStringLiteral("F1"), campos).SQL,
        QStringLiteral("((Cast(VLR as numeric(18,3))>=:F1_0) and (Cast(VLR as numeric(18,3))<=:F1_1))"));
    EXPECT_EQ(backoffice::DescricaoCondicao(dec),
              QStringLiteral("VALOR Maior ou igual a 1 e VALOR Menor ou igual a 2,5"));
    // Turning the condition into an exception puts one "exceto" in front of the whole range, not
    // one for each bound.
    dec.excecao = true;
    EXPECT_EQ(backoffice::DescricaoCondicao(dec),
              QStringLiteral("exceto VALOR Maior ou igual a 1 e VALOR Menor ou igual a 2,5"));

    CondicaoFiltro data;
    data.campo = QStringLiteral("DT");
    data.rotulo = QStringLiteral("Emissão");
    data.tipo = TipoCampoFiltro::Data;
    data.valor1 = QDate(2024, 3, 5);
    data.valor2 = QDate(2024, 4, 1);
    // The text is compared exactly, including the two spaces after "menor".
    EXPECT_EQ(backoffice::DescricaoCondicao(data),
              QStringLiteral("EMISSÃO maior ou igual a 05/03/2024 e EMISSÃO menor  ou igual a 01/04/2024"));
    // 1 March lies before the start of 5 March, so the condition is refused with a message.
    data.valor2 = QDate(2024, 3, 1);
    EXPECT_EQ(backoffice::ErroCondicao(data), QStringLiteral("Data final menor que a data inicial"));
    // As a birthday range the same field is described by day and month, and the year is left out.
    data.aniversario = true;
    data.valor2 = QDate(2024, 4, 10);
    EXPECT_EQ(backoffice::DescricaoCondicao(data), QStringLiteral("Aniversariantes entre: 05/03 e 10/04"));

    // A condition whose ou list is filled acts as a group: its own field stays unset, and each
    // alternative is described in parentheses and joined with "ou".
    CondicaoFiltro ou;
    ou.ou = {texto(QStringLiteral("NOME"), ModoTexto::Contendo, QStringLiteral("ab")),
             texto(QStringLiteral("NOME"), ModoTexto::CampoInteiro, QStringLiteral("X"))};
    EXPECT_EQ(backoffice::DescricaoCondicao(ou),
              QStringLiteral("(NOME contendo 'ab') ou (NOME igual a 'X')"));
    // For TIPOSD the user sees signs while the data holds letters. The description drops the »
    // sort marker and turns D into +; in the other direction, a typed - becomes C.
    EXPECT_EQ(backoffice::FinalizaDescricao(QStringLiteral("»+/- igual a 'D'"), QStringLiteral("TIPOSD")),
              QStringLiteral("+/- igual a '+'"));
    EXPECT_EQ(backoffice::TextoDigitado(QStringLiteral("TIPOSD"), QStringLiteral("-")), QStringLiteral("C"));
}

// Checking day and month separately would lose customers. Between 20 March and 10 April, 25 March
// has a day above 10, yet it belongs in the range; taken together, 03-25 lies between 03-20 and
// 04-10.
TEST_F(BrowseEngineTest, BirthdaysCompareMonthAndDayTogether)
{
    exec(QStringLiteral("execute block as begin "
                        "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (201, 'A'); insert into TB_CLI_PF "
                        "(ID_CLIENTE, DT_NASCTO) values (201, '1980-03-25'); "
                        "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (202, 'B'); insert into TB_CLI_PF "
                        "(ID_CLIENTE, DT_NASCTO) values (202, '1990-04-05'); "
                        "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (203, 'C'); insert into TB_CLI_PF "
                        "(ID_CLIENTE, DT_NASCTO) values (203, '1970-12-31'); "
                        "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (204, 'D'); insert into TB_CLI_PF "
                        "(ID_CLIENTE, DT_NASCTO) values (204, '2000-01-02'); "
                        "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (205, 'E'); insert into TB_CLI_PF "
                        "(ID_CLIENTE, DT_NASCTO) values (205, '2000-06-15'); "
                        "end"));
    CondicaoFiltro c;
    c.campo = QStringLiteral("DT_NASCTO");
    c.tipo = TipoCampoFiltro::Data;
    c.aniversario = true;
    // The second range crosses the turn of the year, from 28 December to 5 January, so its end is
    // smaller than its start once years are ignored. 31 December and 2 January must both match.
    struct
    {
        QDate de, ate;
        QStringList esperado;
    } casos[] = {{QDate(2000, 3, 20), QDate(2000, 4, 10), {"201", "202"}},
                 {QDate(2000, 12, 28), QDate(2001, 1, 5), {"203", "204"}}};
    for (const auto &caso : casos) {
        c.valor1 = caso.de;
        c.valor2 = caso.ate;
        QStringList r = clientes(c);
        r.removeAll(QStringLiteral("3")); // the fixture's customer born today
        EXPECT_EQ(r, caso.esperado);
    }
    // Ids above 200 belong to this test, so the cleanup leaves the fixture's customers alone. The
    // loop uses EXPECT and not ASSERT, so a mismatch still reaches these deletes.
    exec(QStringLiteral("delete from TB_CLI_PF where ID_CLIENTE > 200"));
    exec(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE > 200"));
}

// Old rows hold two texts: descriptions separated by | and a where clause joined with "and".
// Reading has to pair them up again, although one description may cover two comparisons.
TEST_F(BrowseEngineTest, RowsStoredTheOldWayAreReadBackOrDropped)
{
    const backoffice::CamposBrowse campos{{QStringLiteral("A"), TipoCampoFiltro::Inteiro, 0},
                                          {QStringLiteral("B"), TipoCampoFiltro::Inteiro, 0},
                                          {QStringLiteral("NOME"), TipoCampoFiltro::Texto, 0},
                                          {QStringLiteral("VLR"), TipoCampoFiltro::Decimal, 3},
                                          {QStringLiteral("DT_NASCTO"), TipoCampoFiltro::Data, 0}};
    auto r = backoffice::DecodificaFiltros(QStringLiteral("A de 1 a 5|B igual a 2"),
                                           QStringLiteral("A >= 1 and A <= 5 and B = 2"), campos);
    // Three comparisons become two conditions: A >= 1 and A <= 5 merge into one range from 1 to 5,
    // matching "A de 1 a 5".
    ASSERT_EQ(r.condicoes.size(), 2);
    EXPECT_EQ(r.condicoes[0].valor1.toLongLong(), 1);
    EXPECT_EQ(r.condicoes[0].valor2.toLongLong(), 5);
    EXPECT_EQ(r.condicoes[1].campo, QStringLiteral("B"));
    EXPECT_EQ(r.descricoes, (QStringList{"A de 1 a 5", "B igual a 2"}));

    // a text that does not read is dropped with its description
    r = backoffice::DecodificaFiltros(QStringLiteral("estranho|NOME contendo 'D''AGUA'"),
                                      QStringLiteral("1=1) or (1=1 and UPPER(NOME) like '%D''AGUA%'"),
                                      campos);
    // The fragment 1=1) or (1=1 does not read as a condition, so it goes together with "estranho"
    // and the NOME entry keeps its own description.
    ASSERT_EQ(r.condicoes.size(), 1);
    EXPECT_EQ(r.descricoes, QStringList{"NOME contendo 'D''AGUA'"});
    // Reading undoes the SQL form: the doubled quote becomes single and the surrounding % signs
    // turn into the mode Contendo.
    EXPECT_EQ(r.condicoes[0].texto, QStringLiteral("D'AGUA"));
    EXPECT_EQ(r.condicoes[0].modo, ModoTexto::Contendo);

    // the dialog's forms
    const auto dec = backoffice::LeCondicaoAntiga(
        QStringLiteral("((Cast(VLR as numeric(18,3))>=1.000) and (Cast(VLR as numeric(18,3))<=2.500))"),
        QString(), campos);
    ASSERT_TRUE(dec);
    // The literal 2.500 is read as the exact amount 2.5, the same raw 25000 used for the
    // descriptions.
    EXPECT_EQ(dec->valor2.value<Currency>(), Currency::fromRaw(25000));
    // A birthday was stored as four comparisons joined with "and". The split must keep them as one
    // piece, so this text gives two pieces and not five.
    const auto aniv = backoffice::DivideCondicoesAntigas(QStringLiteral(
        "extract(day from DT_NASCTO) >='05' and extract(day from DT_NASCTO) <='20' and extract(month from "
        "DT_NASCTO) >='01' and extract(month from DT_NASCTO) <='03' and UPPER(NOME) ='X'"));
    ASSERT_EQ(aniv.size(), 2);
    const auto lido = backoffice::LeCondicaoAntiga(aniv[0], QString(), campos);
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->aniversario);
    // Day and month are recombined by bound: 05 and 01 form the start, 20 and 03 the end. The two
    // checks take one part from each date.
    EXPECT_EQ(lido->valor1.toDate().month(), 1);
    EXPECT_EQ(lido->valor2.toDate().day(), 20);
    const auto ou = backoffice::LeCondicaoAntiga(
        QStringLiteral("((UPPER(NOME) ='A') or (UPPER(NOME) starting with 'B'))"),
        QStringLiteral("(NOME igual a 'A') ou (NOME começando com 'B')"), campos);
    // The optional is tested before it is dereferenced, and the size before ou[1] is read.
    // "starting with" maps to the mode ComecandoCom.
    ASSERT_TRUE(ou);
    ASSERT_EQ(ou->ou.size(), 2);
    EXPECT_EQ(ou->ou[1].modo, ModoTexto::ComecandoCom);
    EXPECT_FALSE(
        backoffice::LeCondicaoAntiga(QStringLiteral("not (Coalesce(NOME,'') ='A')"), QString(), campos));
    // OUTRO is well formed but absent from campos, so the reader returns nothing rather than a
    // condition on an unknown field.
    EXPECT_FALSE(backoffice::LeCondicaoAntiga(QStringLiteral("OUTRO = 1"), QString(), campos));
}

} // namespace tavil::test
