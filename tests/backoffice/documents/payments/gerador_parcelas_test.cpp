/*
 * Checks the instalment generator at two levels. The first tests call the functions that work out
 * due dates, amounts, re-dated plans and cent alignment, feeding them plans and rules built by
 * small helpers. The later ones write a generated plan into a dataset, change one row and check
 * what happens to the rows around it. Those edits act on the dataset's current record, so the
 * tests place the cursor before a change and the column readers put it back after a scan. All
 * rules carry a fixed "today", which keeps the results independent of the clock.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/payments/edicao_parcelas.h"
#include "backoffice/documents/payments/formas_pagamento.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/data/field_totals.h"
#include "shared/routines/finance/gerador_parcelas.h"
#include "shared/routines/finance/instalments.h"
#include "support/recording_message_hook.h"

namespace {

using namespace tavil::backoffice::payments;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;

Currency R(const char *texto)
{
    return Currency::fromDouble(QString::fromLatin1(texto).toDouble());
}

// Takes day, month, year, the order in which the dates are written in the comments; QDate wants
// the reverse. An impossible date gives an invalid QDate, not an error.
QDate D(int d, int m, int a)
{
    return QDate(a, m, d);
}

// Builds the smallest plan the generator accepts: an instalment count, one three-digit day count
// per instalment separated by blanks, and "S" or "N" for a down payment. The id and the
// description also steer the generator, so tests that need another behaviour overwrite them
// afterwards, as the PIX and plan 1 cases do.
tavil::shared::TPlanoParcelas plano(int n, const QString &intervalos,
                                    const QString &entrada = QStringLiteral("N"))
{
    tavil::shared::TPlanoParcelas p;
    p.ID_PARCELA = 50;
    p.N_PARCELAS = n;
    p.INTERVALO_VAR = intervalos;
    p.ENTRADA = entrada;
    p.DESC_FORMAPAGAMENTO = QStringLiteral("Prazo");
    return p;
}

// One row of the due-date table. The whole vector is compared, so esperadas fixes how many
// instalments come out as well as their dates.
struct CasoDatas
{
    const char *nome;
    tavil::shared::TPlanoParcelas plano;
    QDate emissao;
    tavil::shared::TRegrasVencimento regras;
    std::vector<QDate> esperadas;
};

// diaUtil picks what happens to a due date on a non-working day: "P" moves it forward, "A" moves
// it back and an empty text leaves it. melhorDia 0 means no preferred day of the month.
tavil::shared::TRegrasVencimento regras(bool mesmoDia, const char *diaUtil, int melhorDia = 0,
                                        bool aposEntrada = false)
{
    tavil::shared::TRegrasVencimento r;
    r.bVenctoMesmoDia = mesmoDia;
    r.sVenctoParcela = QString::fromLatin1(diaUtil);
    r.diaMelhorVencto = melhorDia;
    r.melhorDiaAposEntrada = aposEntrada;
    // Fixed because the instant form is judged against today; the case that needs it sets another
    // date.
    r.hoje = D(1, 1, 2024);
    return r;
}

TEST(GeradorParcelas, DueDatesFollowThePlanAndTheSettings)
{
    // Entry "000" makes the instalment due on the emission date itself. The description is the
    // sole difference between this plan and the one checked after the loop, so it is what marks
    // the form as instant.
    tavil::shared::TPlanoParcelas pix = plano(1, QStringLiteral("000"));
    pix.DESC_FORMAPAGAMENTO = QStringLiteral("Pagamento Instantâneo (PIX)");
    tavil::shared::TRegrasVencimento hojeSabado = regras(false, "P");
    hojeSabado.hoje = D(13, 1, 2024); // a Saturday
    // Day counts run from the unmoved date. From 10/01, 30 days give 09/02, then 10/03 and 09/04;
    // with "P" the Sunday 10/03 becomes 11/03, yet the third stays 09/04 and does not slip to
    // 10/04. In the Good Friday case, 01/03 plus 30 days is Sunday 31/03, and going back passes
    // Saturday and the holiday to reach 28/03. With a best day the first date falls in the month
    // after the emission, even if that is less than 30 days: 25/01 gives 10/02.
    const std::vector<CasoDatas> casos = {
        {"plain 30 days",
         plano(3, "030 030 030"),
         D(10, 1, 2024),
         regras(false, ""),
         {D(9, 2, 2024), D(10, 3, 2024), D(9, 4, 2024)}},
        {"same day of the month",
         plano(3, "030 030 030"),
         D(10, 1, 2024),
         regras(true, ""),
         {D(9, 2, 2024), D(9, 3, 2024), D(9, 4, 2024)}},
        {"next working day (10/03 is a Sunday)",
         plano(3, "030 030 030"),
         D(10, 1, 2024),
         regras(false, "P"),
         {D(9, 2, 2024), D(11, 3, 2024), D(9, 4, 2024)}},
        {"previous working day",
         plano(3, "030 030 030"),
         D(10, 1, 2024),
         regras(false, "A"),
         {D(9, 2, 2024), D(8, 3, 2024), D(9, 4, 2024)}},
        {"Carnival Tuesday moves to Wednesday",
         plano(1, "029"),
         D(15, 1, 2024),
         regras(false, "P"),
         {D(14, 2, 2024)}},
        {"Good Friday moves back to Thursday",
         plano(1, "030"),
         D(1, 3, 2024),
         regras(false, "A"),
         {D(28, 3, 2024)}},
        {"down payment on the emission date, not moved",
         plano(3, "000 030 030", "S"),
         D(13, 1, 2024),
         regras(false, "P"),
         {D(13, 1, 2024), D(12, 2, 2024), D(13, 3, 2024)}},
        {"best day 15",
         plano(3, "030 030 030"),
         D(10, 1, 2024),
         regras(false, "", 15),
         {D(15, 2, 2024), D(15, 3, 2024), D(15, 4, 2024)}},
        {"best day 10 after the emission day",
         plano(2, "030 030"),
         D(25, 1, 2024),
         regras(false, "", 10),
         {D(10, 2, 2024), D(10, 3, 2024)}},
        {"best day 30 in February is its last day",
         plano(2, "030 030"),
         D(10, 1, 2024),
         regras(false, "", 30),
         {D(29, 2, 2024), D(30, 3, 2024)}},
        {"best day 31 from an emission in February",
         plano(2, "030 030"),
         D(5, 2, 2023),
         regras(false, "", 31),
         {D(31, 3, 2023), D(30, 4, 2023)}},
        {"best day after a down payment (billing grid)",
         plano(3, "000 030 030", "S"),
         D(10, 1, 2024),
         regras(false, "", 20, true),
         {D(10, 1, 2024), D(20, 2, 2024), D(20, 3, 2024)}},
        {"fewer entries than instalments",
         plano(6, "030 030 030"),
         D(10, 1, 2024),
         regras(false, ""),
         {D(9, 2, 2024), D(10, 3, 2024), D(9, 4, 2024)}},
        {"count 0 counts as one", plano(0, "000"), D(10, 1, 2024), regras(false, ""), {D(10, 1, 2024)}},
        {"instant form due today is not moved", pix, D(13, 1, 2024), hojeSabado, {D(13, 1, 2024)}},
    };
    // Expectations do not stop the loop, so the case name is what tells which row of the table
    // failed.
    for (const CasoDatas &c : casos)
        EXPECT_EQ(tavil::shared::VencimentosParcelas(c.plano, c.emissao, c.regras), c.esperadas) << c.nome;

    // The same Saturday for a form that is not instant moves to Monday.
    EXPECT_EQ(tavil::shared::VencimentosParcelas(plano(1, "000"), D(13, 1, 2024), hojeSabado),
              std::vector<QDate>{D(15, 1, 2024)});
}

TEST(GeradorParcelas, AmountsAddUpWithTheCentWhereTheFormWantsIt)
{
    // juros is a percentage of the total, added once. primeira chooses which instalment absorbs
    // the rounding difference: the first when true, the last when false.
    struct Caso
    {
        const char *total;
        int n;
        double juros;
        bool primeira;
        std::vector<const char *> esperados;
    };
    // Shares are rounded to the nearest cent, so the difference can go either way. 100 in 3 gives
    // 33.33 each and leaves a cent over, hence 33.34. 10 at 1.99% is 10.20 with interest; a
    // seventh rounds up to 1.46, six of those make 8.76, and the first instalment drops to 1.44.
    const std::vector<Caso> casos = {
        {"100", 3, 0, false, {"33.33", "33.33", "33.34"}},
        {"100", 3, 0, true, {"33.34", "33.33", "33.33"}},
        {"100", 2, 5, false, {"52.50", "52.50"}},
        {"100", 2, 2, false, {"51", "51"}},
        {"0.05", 5, 0, false, {"0.01", "0.01", "0.01", "0.01", "0.01"}},
        {"10", 7, 1.99, true, {"1.44", "1.46", "1.46", "1.46", "1.46", "1.46", "1.46"}},
    };
    for (const Caso &c : casos) {
        const auto valores = tavil::shared::ValoresParcelas(R(c.total), c.n, c.juros, c.primeira);
        // A fatal check, because the loop below uses the same index in both vectors.
        ASSERT_EQ(valores.size(), c.esperados.size()) << c.total;
        for (std::size_t i = 0; i < valores.size(); ++i)
            EXPECT_EQ(valores[i], R(c.esperados[i])) << c.total << " row " << i;
    }
    // An instalment needs at least one cent: 0.05 splits into five but not six, and 0.02 does not
    // split into three.
    EXPECT_FALSE(tavil::shared::DivisaoPossivel(6, R("0.05")));
    EXPECT_TRUE(tavil::shared::DivisaoPossivel(5, R("0.05")));
    EXPECT_FALSE(tavil::shared::DivisaoPossivel(3, R("0.02")));

    // Every split of every amount adds up to the amount plus its interest, in cents.
    for (const char *total : {"0.07", "1", "99.99", "100", "1234.56", "0.5"})
        for (int n = 1; n <= 12; ++n)
            for (double juros : {0.0, 1.99, 2.5, 5.0})
                for (bool primeira : {false, true}) {
                    // Combinations without a cent per instalment are left out; with 0.07 that
                    // concerns counts above 7.
                    if (!tavil::shared::DivisaoPossivel(n, R(total)))
                        continue;
                    Currency soma;
                    for (const Currency &v : tavil::shared::ValoresParcelas(R(total), n, juros, primeira)) {
                        // A correct sum alone would not be enough: one instalment could be zero or
                        // negative, or hold a fraction of a cent, and the others could still make
                        // up for it.
                        EXPECT_GT(v, Currency());
                        EXPECT_EQ(v, v.rounded(2));
                        soma += v;
                    }
                    // The interest comes from the same function callers use, so the split and
                    // JurosParcelamento must round it alike. For 10 at 1.99% both must arrive at
                    // 0.20.
                    EXPECT_EQ(soma, R(total) + tavil::shared::JurosParcelamento(R(total), juros))
                        << total << "/" << n;
                }
}

TEST(GeradorParcelas, GenerationRefusesOrSkipsWhereItMust)
{
    const tavil::shared::TRegrasVencimento r = regras(false, "");
    // Five cents over six instalments is refused as a whole, with its own result value. The next
    // call, with five instalments, is the last count that still works.
    EXPECT_EQ(
        tavil::shared::GeraParcelas(plano(6, "030 030 030 030 030 030"), D(10, 1, 2024), R("0.05"), false, r)
            .resultado,
        tavil::shared::TResultadoGeracao::DivisaoImpossivel);
    const tavil::shared::TGeracaoParcelas cinco =
        tavil::shared::GeraParcelas(plano(5, "030 030 030 030 030"), D(10, 1, 2024), R("0.05"), false, r);
    EXPECT_EQ(cinco.resultado, tavil::shared::TResultadoGeracao::Gerado);
    EXPECT_EQ(cinco.parcelas.size(), 5u);

    // Both plans below have a count of 0, which VencimentosParcelas counts as one date in the
    // table above. Here plan id 1, or UTILIZACAO "M" on a plan with the helper's id 50, leads to
    // SemParcelas instead.
    tavil::shared::TPlanoParcelas nenhum = plano(0, "000");
    nenhum.ID_PARCELA = 1;
    EXPECT_EQ(tavil::shared::GeraParcelas(nenhum, D(10, 1, 2024), R("10"), false, r).resultado,
              tavil::shared::TResultadoGeracao::SemParcelas);
    tavil::shared::TPlanoParcelas multiplas = plano(0, "000");
    multiplas.UTILIZACAO = QStringLiteral("M");
    EXPECT_EQ(tavil::shared::GeraParcelas(multiplas, D(10, 1, 2024), R("10"), false, r).resultado,
              tavil::shared::TResultadoGeracao::SemParcelas);

    // A plan with two entries and three instalments: two instalments sharing the whole amount.
    const tavil::shared::TGeracaoParcelas duas =
        tavil::shared::GeraParcelas(plano(3, "030 030"), D(10, 1, 2024), R("100"), false, r);
    // Must stop the test on failure, since the next line reads both elements. The sum proves that
    // 100 was divided by the two instalments produced and not by the three in the plan, which
    // would leave a third of it out.
    ASSERT_EQ(duas.parcelas.size(), 2u);
    EXPECT_EQ(duas.parcelas[0].valor + duas.parcelas[1].valor, R("100"));
}

TEST(GeradorParcelas, RedatingFollowsTheFirstDateWhileEntriesAre30)
{
    // Same day of the month plus next working day: from 05/02 the dates run 05/03, 05/04 and
    // 05/05, and the last, a Sunday, becomes 06/05.
    const tavil::shared::TRegrasVencimento r = regras(true, "P");
    // The current dates matter because instalments that do not follow keep them. In the second
    // call 09/04 and 09/05 come straight from this list.
    const std::vector<QDate> atuais = {D(9, 2, 2024), D(10, 3, 2024), D(9, 4, 2024), D(9, 5, 2024)};
    // The parentheses around the vector are needed: the macro would otherwise take the commas
    // between the braces as separators of its own arguments.
    EXPECT_EQ(tavil::shared::RedataParcelas(atuais, D(5, 2, 2024), plano(4, "030 030 030 030"), r),
              (std::vector<QDate>{D(5, 2, 2024), D(5, 3, 2024), D(5, 4, 2024), D(6, 5, 2024)}));
    // The second entry is not 30: only the second instalment follows.
    EXPECT_EQ(tavil::shared::RedataParcelas(atuais, D(5, 2, 2024), plano(4, "030 045 030 030"), r),
              (std::vector<QDate>{D(5, 2, 2024), D(5, 3, 2024), D(9, 4, 2024), D(9, 5, 2024)}));
}

TEST(GeradorParcelas, CentAlignmentAndTemporaryKeys)
{
    // A sum one cent away from the total, above or below, is returned as it is. At two cents,
    // 100.02 against 100, the total is returned instead.
    EXPECT_EQ(tavil::shared::AcertaCentavoTotal(R("100.01"), R("100")), R("100.01"));
    EXPECT_EQ(tavil::shared::AcertaCentavoTotal(R("99.99"), R("100")), R("99.99"));
    EXPECT_EQ(tavil::shared::AcertaCentavoTotal(R("100.02"), R("100")), R("100"));

    // Each object starts at -1 and counts down, so rows that share a dataset need keys from one
    // object to stay distinct.
    tavil::shared::TChavesTemporarias chaves;
    EXPECT_EQ(chaves.Nova(), -1);
    EXPECT_EQ(chaves.Nova(), -2);
}

// Creates a reduced receivables layout and returns the dataset it was given. The fields have to be
// declared before createDataSet. There is no NSU_CARTAO or DESCRICAO here; the editing test, which
// needs them, uses DefineCamposReceber.
ClientDataSet &receber(ClientDataSet &ds)
{
    using namespace tavil::platform;
    ds.addField(QStringLiteral("ID_CTAREC"), ftInteger);
    ds.addField(QStringLiteral("DOCUMENTO"), ftString, 25);
    ds.addField(QStringLiteral("HISTORICO"), ftString, 50);
    ds.addField(QStringLiteral("DT_EMISSAO"), ftDate);
    ds.addField(QStringLiteral("DT_VENCTO"), ftDate);
    ds.addField(QStringLiteral("VLR_CTAREC"), ftBCD);
    ds.addField(QStringLiteral("TIP_CTAREC"), ftString, 1);
    ds.addField(QStringLiteral("ID_CLIENTE"), ftInteger);
    ds.addField(QStringLiteral("ID_PORTADOR"), ftInteger);
    ds.addField(QStringLiteral("INV_REFERENCIA"), ftString, 18);
    ds.createDataSet();
    return ds;
}

TEST(GeradorParcelas, RowsAreWrittenAndAChangedInstalmentRecalculatesTheRest)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    ClientDataSet ds;
    receber(ds);
    tavil::shared::TPlanoParcelas p = plano(4, "030 030 030 030");
    // The bearer belongs to the plan, not to the destination, and is copied to the rows written.
    p.ID_PORTADOR = 3;
    const tavil::shared::TGeracaoParcelas g =
        tavil::shared::GeraParcelas(p, D(10, 1, 2024), R("100"), false, regras(false, ""));
    tavil::shared::TChavesTemporarias chaves;
    tavil::shared::TDestinoParcelas destino;
    destino.emissao = D(10, 1, 2024);
    destino.idPessoa = 7;
    destino.numeroDocumento = 123;
    destino.referenciaBase = QStringLiteral("NF123");
    // destino holds a pointer, not a copy, so the key source has to live until GravaParcelas has
    // returned.
    destino.chaves = &chaves;
    tavil::shared::GravaParcelas(ds, g.parcelas, p, destino);
    ASSERT_EQ(ds.recordCount(), 4);
    ds.first();
    // The document number is padded to seven digits and followed by a dash and the two-digit
    // instalment number: 123 becomes 0000123-01.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("0000123-01"));
    // The reference joins the base text and the two-digit instalment number. The blank at the end
    // is part of the expected value.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("INV_REFERENCIA")).asString(), QStringLiteral("NF12301 "));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID_CTAREC")).asInteger(), -1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID_PORTADOR")).asInteger(), 3);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(), 7);
    ds.last();
    // One key per row in writing order, -1 to -4.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ID_CTAREC")).asInteger(), -4);

    // The second of four changed from 25,00 to 40,00: the third and fourth share what is left.
    ds.setRecNo(2);
    ds.edit();
    ds.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R("40"));
    ds.post();
    // Called while the dataset stands on the changed row. Rows 1 and 2 keep 25 + 40 = 65, and the
    // remaining 35 is split as 17.50 each over rows 3 and 4.
    tavil::shared::AtualizaParcelas(ds, QStringLiteral("VLR_CTAREC"), true, true, 0, R("100"));
    std::vector<Currency> valores;
    for (ds.first(); !ds.eof(); ds.next())
        valores.push_back(ds.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency());
    EXPECT_EQ(valores, (std::vector<Currency>{R("25"), R("40"), R("17.5"), R("17.5")}));
    EXPECT_EQ(tavil::shared::SomaCampo(ds, QStringLiteral("VLR_CTAREC"), 0, true), R("100"));
}

} // namespace

namespace {

// Reads one field from first to last row as text, then restores the position. AlteraParcela and
// AlteraPortador work on the current record, so a check that moved the cursor would change what
// the next edit does.
std::vector<QString> coluna(ClientDataSet &ds, const char *campo)
{
    std::vector<QString> v;
    const int atual = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next())
        v.push_back(ds.fieldByName(QString::fromLatin1(campo)).asString());
    ds.setRecNo(atual);
    return v;
}

// Same scan for the due dates, shown as day and month because the dates in these tests stay within
// 2024.
std::vector<QString> datas(ClientDataSet &ds)
{
    std::vector<QString> v;
    const int atual = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next())
        v.push_back(ds.fieldByName(QStringLiteral("DT_VENCTO")).asDate().toString(QStringLiteral("dd/MM")));
    ds.setRecNo(atual);
    return v;
}

TEST(GeradorParcelas, TypedValuesFollowTheirColumnsRules)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    ClientDataSet ds;
    DefineCamposReceber(ds);
    const tavil::shared::TPlanoParcelas p = plano(4, "030 030 030 030");
    const tavil::shared::TRegrasVencimento r = regras(true, "P");
    tavil::shared::TDestinoParcelas destino;
    destino.emissao = D(10, 1, 2024);
    tavil::shared::GravaParcelas(
        ds, tavil::shared::GeraParcelas(p, D(10, 1, 2024), R("100"), false, r).parcelas, p, destino);
    // Holds what an edit needs besides the dataset: the plan and rules to date the other rows
    // again, and whether a zero amount is refused.
    TEdicaoParcelas e;
    e.plano = p;
    e.regras = r;
    e.recusaZero = true;
    // The total of the document is known here and not to AlteraParcela, which gets it through this
    // callback after an amount changes. The dataset is captured by reference, so the callback must
    // not be used after ds is gone.
    e.recalculaSeguintes = [&ds] {
        tavil::shared::AtualizaParcelas(ds, QStringLiteral("VLR_CTAREC"), true, true, 0, R("100"));
    };
    ASSERT_EQ(datas(ds), (std::vector<QString>{"09/02", "11/03", "09/04", "09/05"})); // 09/03 a Saturday

    // The first due date: the others follow one month apart (05/05/2024 is a Sunday); back to the first.
    ds.setRecNo(1);
    EXPECT_TRUE(AlteraParcela(ds, QStringLiteral("DT_VENCTO"), QStringLiteral("05/02/2024"), e));
    EXPECT_EQ(datas(ds), (std::vector<QString>{"05/02", "05/03", "05/04", "06/05"}));
    EXPECT_EQ(ds.recNo(), 1);
    // A later due date changes alone; a date that does not exist is refused.
    ds.setRecNo(3);
    EXPECT_TRUE(AlteraParcela(ds, QStringLiteral("DT_VENCTO"), QStringLiteral("20/04/2024"), e));
    EXPECT_FALSE(AlteraParcela(ds, QStringLiteral("DT_VENCTO"), QStringLiteral("31/04/2024"), e));
    // The refused 31/04 left the third row at 20/04, and the fourth did not move with the third.
    EXPECT_EQ(datas(ds), (std::vector<QString>{"05/02", "05/03", "20/04", "06/05"}));

    // The second of four becomes 40,00: the last two share what is left; 0 and text are refused.
    ds.setRecNo(2);
    EXPECT_TRUE(AlteraParcela(ds, QStringLiteral("VLR_CTAREC"), QStringLiteral("40,00"), e));
    EXPECT_FALSE(AlteraParcela(ds, QStringLiteral("VLR_CTAREC"), QStringLiteral("0"), e));
    EXPECT_FALSE(AlteraParcela(ds, QStringLiteral("VLR_CTAREC"), QStringLiteral("abc"), e));
    // The two refused entries did not disturb the 40 accepted before them. Amounts read back as
    // text use a decimal comma.
    EXPECT_EQ(coluna(ds, "VLR_CTAREC"), (std::vector<QString>{"25", "40", "17,5", "17,5"}));
    // Messages pile up in order since the start of the test: one per refused edit, none for the
    // accepted ones.
    EXPECT_EQ(hook->texts(), (QStringList{"Data inválida", "Não é permitido valor zerado para a parcela",
                                          "Valor inválido: abc"}));

    // The CV: cleared with the warning unless the payment is a card; a card's goes on to the rows after.
    hook->clear();
    // Receives the number the edit accepted, so the caller can keep it outside the dataset too.
    QString nsu;
    EXPECT_FALSE(AlteraParcela(ds, QStringLiteral("NSU_CARTAO"), QStringLiteral("123456"), e, &nsu));
    EXPECT_EQ(hook->texts(), QStringList{kMsgCvSomenteCartao});
    e.cartao = true;
    EXPECT_TRUE(AlteraParcela(ds, QStringLiteral("NSU_CARTAO"), QStringLiteral("123456"), e, &nsu));
    EXPECT_EQ(nsu, QStringLiteral("123456"));
    // The number spreads downwards from the current row; the first row, above it, stays blank.
    EXPECT_EQ(coluna(ds, "NSU_CARTAO"), (std::vector<QString>{"", "123456", "123456", "123456"}));
    EXPECT_EQ(ds.recNo(), 2);

    // A bearer chosen on the third row goes to the fourth, which has none.
    ds.setRecNo(3);
    AlteraPortador(ds, 7, QStringLiteral("Banco do Bairro"));
    // "0" is how a row without a bearer reads here. Rows above the current one keep it, and the
    // description travels together with the id.
    EXPECT_EQ(coluna(ds, "ID_PORTADOR"), (std::vector<QString>{"0", "0", "7", "7"}));
    EXPECT_EQ(coluna(ds, "DESCRICAO"), (std::vector<QString>{"", "", "Banco do Bairro", "Banco do Bairro"}));
    EXPECT_EQ(ds.recNo(), 3);
}

} // namespace
