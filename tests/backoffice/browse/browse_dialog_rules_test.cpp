/*
 * Exercises the rules behind the browse search and filter dialogs in two ways. The plain tests
 * pass values straight to conversion functions and need no database. The fixture tests write
 * preferences through the Grava functions, then check them twice: once by reading the raw column,
 * once through the matching read function. They work on rows kept per employee, mostly employee 3,
 * so within a test a later step sees what an earlier one stored.
 */
#include "backoffice/browse/browse_dialog_rules.h"

#include <gtest/gtest.h>

#include "backoffice/browse/browse_window_rules.h"
#include "browse_fixture.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

class BrowseDialogRulesTest : public test::BrowseEngineTest
{
protected:
    // The column name is pasted into the text because SQL cannot bind an identifier; the two keys
    // are bound. An invalid QVariant means either no row or a null column, and eof is tested first
    // so that no field is read without a row.
    static QVariant coluna(const char *nome, int modulo = 1, int funcionario = 3)
    {
        platform::db::Query q(conn(),
                              QStringLiteral("select %1 from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = :M "
                                             "and ID_FUNCIONARIO = :F")
                                  .arg(QLatin1String(nome)));
        q.param("M").setInteger(modulo);
        q.param("F").setInteger(funcionario);
        q.open();
        return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).asVariant();
    }
};

} // namespace

TEST(BrowseDialogRules, HistoryKeepsTheLastTenNewestInTheHighestColumn)
{
    // Eleven entries are one more than the ten columns, so "texto 0", the oldest, must fall out
    // and entries 1 to 10 remain.
    QStringList onze;
    for (int i = 0; i < 11; ++i)
        onze << QStringLiteral("texto %1").arg(i);
    QStringList esperado;
    for (int i = 1; i < 11; ++i)
        esperado << QStringLiteral("texto %1").arg(i);
    EXPECT_EQ(ColunasHistorico(onze), esperado);

    // three items: the newest in PESQUISA_2, a blank one leaves its column empty
    EXPECT_EQ(ColunasHistorico({"a", " ", "c"}), QStringList({"a", "", "c", "", "", "", "", "", "", ""}));
    // the column holds 60 characters
    EXPECT_EQ(ColunasHistorico({QString(70, QLatin1Char('x'))}).first().size(), 60);
}

TEST_F(BrowseDialogRulesTest, HistoryIsWrittenAndReadBackWithTheSearchSettings)
{
    // The apostrophe in every entry checks that a quote in the typed text survives the write and
    // the read.
    QStringList onze;
    for (int i = 0; i < 11; ++i)
        onze << QStringLiteral("d'água %1").arg(i);
    ASSERT_TRUE(GravaHistoricoPesquisa(conn(), 1, 3, onze, true));
    // With entry 0 dropped, entry 1 lands in PESQUISA_0 and entry 10 in PESQUISA_9.
    EXPECT_EQ(coluna("PESQUISA_9").toString(), "d'água 10");
    EXPECT_EQ(coluna("PESQUISA_0").toString(), "d'água 1");
    EXPECT_EQ(coluna("PESQUISA_TODAS").toString(), "S");
    // The search kind goes into the same module and employee after the history, so the read below
    // also proves that this write leaves the history columns alone.
    ASSERT_TRUE(GravaTipoPesquisa(conn(), 1, 3, 2));
    PreferenciasPesquisa p = LePreferenciasPesquisa(conn(), 1, 3);
    EXPECT_EQ(p.historico, onze.mid(1));
    EXPECT_TRUE(p.pesquisaTodas);
    EXPECT_EQ(p.tipoModulo, 2);

    // a shorter history empties the columns above it; the all-fields flag stays when not given
    ASSERT_TRUE(GravaHistoricoPesquisa(conn(), 1, 3, {"x"}));
    p = LePreferenciasPesquisa(conn(), 1, 3);
    EXPECT_EQ(p.historico, QStringList{"x"});
    EXPECT_TRUE(p.pesquisaTodas);
    // Reads as invalid because the one-entry history set the column to null; the row itself is
    // still there.
    EXPECT_FALSE(coluna("PESQUISA_1").isValid());

    // no row: the defaults
    p = LePreferenciasPesquisa(conn(), 2, 3);
    EXPECT_TRUE(p.historico.isEmpty());
    // An absent kind must stay distinct from 0, which is a real choice (mfIgual).
    EXPECT_FALSE(p.tipoModulo.has_value());
}

TEST_F(BrowseDialogRulesTest, FilterPreferencesAreStoredForTheEmployee)
{
    struct Caso
    {
        ModoTexto modo;
        bool sim;
        const char *tipo, *descricao, *total;
    };
    const Caso casos[] = {
        {ModoTexto::CampoInteiro, true, "INTEIRO", "Filtra pelo campo Inteiro", "S"},
        {ModoTexto::Contendo, false, "CONTENDO", "Filtra Contendo a informação", "N"},
        {ModoTexto::ComecandoCom, false, "COMEÇANDO", "Filtra por Começando com...", "N"},
    };
    // The three passes write for the same employee, so each one must replace the values left by
    // the pass before.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        GravaPreferenciasFiltro(conn(), 3, c.modo, c.sim);
        const QString tipo = shared::LeParametro(conn(), "TIPO_FILTRO", 3);
        EXPECT_EQ(tipo, QString::fromUtf8(c.tipo));
        // Maps the stored word back to the mode, which fails if the writer and the reader disagree
        // on the spelling, cedilla included.
        EXPECT_EQ(ModoTextoDoTipoFiltro(tipo), c.modo);
        EXPECT_EQ(shared::LeParametro(conn(), "FILTRO_TOTAL", 3), c.total);
        platform::db::Query q(conn(),
                              "select DESCRICAO from TB_PARAMETRO where INFORMACAO = 'TIPO_FILTRO' and "
                              "ID_FUNCIONARIO = 3");
        q.open();
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8(c.descricao));
    }
}

TEST(BrowseDialogRules, SearchModeComesFromTheRowOrTheParameter)
{
    // The row's number wins over the parameter: 0 with "CONTENDO" still gives mfIgual. The
    // parameter counts when there is no number, and an unknown word falls back to mfComecandoCom.
    EXPECT_EQ(ModoPesquisaInicial(0, "CONTENDO"), shared::mfIgual);
    EXPECT_EQ(ModoPesquisaInicial(1, ""), shared::mfComecandoCom);
    EXPECT_EQ(ModoPesquisaInicial(2, "INTEIRO"), shared::mfContendo);
    EXPECT_EQ(ModoPesquisaInicial(std::nullopt, "INTEIRO"), shared::mfIgual);
    EXPECT_EQ(ModoPesquisaInicial(std::nullopt, "CONTENDO"), shared::mfContendo);
    EXPECT_EQ(ModoPesquisaInicial(std::nullopt, "OUTRO"), shared::mfComecandoCom);
    EXPECT_EQ(TipoPesquisaGravar(shared::mfIgual), 0);
    EXPECT_EQ(TipoPesquisaGravar(shared::mfComecandoCom), 1);
    EXPECT_EQ(TipoPesquisaGravar(shared::mfContendo), 2);
}

TEST(BrowseDialogRules, TypedDatesTimesAndDocuments)
{
    // Today is fixed because a lone day such as "15" takes its month and year from it, giving 15
    // March 2026.
    const QDate hoje(2026, 3, 10);
    struct Caso
    {
        const char *texto;
        QDate data;
    };
    const Caso datas[] = {
        {"010224", QDate(2024, 2, 1)}, {"01022024", QDate(2024, 2, 1)}, {"15/03/2025", QDate(2025, 3, 15)},
        {"15", QDate(2026, 3, 15)},    {"31022024", QDate()},           {"abc", QDate()}};
    for (const Caso &c : datas) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(DataDigitada(c.texto, hoje), c.data);
    }
    // The first of a month runs to that month's last day. Other days move one month on, cut to the
    // month's length: 31 January gives 28 February.
    EXPECT_EQ(DataFinalAjustada(QDate(2026, 2, 1)), QDate(2026, 2, 28));
    EXPECT_EQ(DataFinalAjustada(QDate(2026, 1, 31)), QDate(2026, 2, 28));
    EXPECT_EQ(DataFinalAjustada(QDate(2026, 3, 10)), QDate(2026, 4, 10));

    // Blank seconds count as 00, but a blank inside the hour or minute rejects the whole text.
    EXPECT_EQ(HoraDigitada("08:05:00"), "08:05:00");
    EXPECT_EQ(HoraDigitada("08:05:  "), "08:05:00");
    EXPECT_EQ(HoraDigitada("8 :5 :00"), std::nullopt);
    EXPECT_EQ(HoraDigitada("25:00:00"), std::nullopt);

    EXPECT_EQ(DocumentoFormatado("11144477735"), "111.444.777-35");
    EXPECT_EQ(DocumentoFormatado("11.222.333/0001-81"), "11.222.333/0001-81");
    // Same first nine digits as the accepted number above, but the check digits 00 do not match
    // 35.
    EXPECT_EQ(DocumentoFormatado("11144477700"), std::nullopt);
    EXPECT_EQ(DocumentoFormatado("123"), std::nullopt);
}

TEST(BrowseDialogRules, FieldKindsAndTextLimits)
{
    EXPECT_EQ(TipoCampoDoDataSet(platform::ftBCD), TipoCampoFiltro::Decimal);
    EXPECT_EQ(TipoCampoDoDataSet(platform::ftSmallint), TipoCampoFiltro::Inteiro);
    EXPECT_EQ(TipoCampoDoDataSet(platform::ftDate), TipoCampoFiltro::Data);
    EXPECT_EQ(TipoCampoDoDataSet(platform::ftTime), TipoCampoFiltro::Hora);
    EXPECT_EQ(TipoCampoDoDataSet(platform::ftMemo), TipoCampoFiltro::Memo);
    EXPECT_EQ(TipoCampoDoDataSet(platform::ftString), TipoCampoFiltro::Texto);
    EXPECT_EQ(TipoCampoDoDataSet(platform::ftDateTime), std::nullopt);
    EXPECT_EQ(DecimaisDoCampo(TipoCampoFiltro::Decimal, ",0.000"), 3);
    EXPECT_EQ(DecimaisDoCampo(TipoCampoFiltro::Inteiro, ",0.000"), 0);
    // The limits equal the formatted lengths: 111.444.777-35 has 14 characters and
    // 11.222.333/0001-81 has 18. Other fields keep the size passed in.
    EXPECT_EQ(LimiteTextoCampo("cdsBrowseClienteCPF_CNPJ", 40), 14);
    EXPECT_EQ(LimiteTextoCampo("CNPJ", 40), 18);
    EXPECT_EQ(LimiteTextoCampo("NOME", 40), 40);
}
