/*
 * Checks how report screens remember their ticks in TB_PARAMS_REL. Grava functions store a
 * checklist or a single option, and Carrega and Le functions put the stored state back into a
 * variable the caller passes in. The steps form one sequence in which later ones rely on the rows
 * saved before.
 */
#include "shared/routines/parameters/report_options.h"

#include "parameters_test_db.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

TEST(ReportOptions, TicksAreKeptPerScreenControlAndUser)
{
    paramtest::esvazia({"TB_PARAMS_REL"});
    auto &conexao = paramtest::conexao();
    const QString tela = QStringLiteral("formRelVendasFast");

    // Nothing stored: the screen's own ticks stay.
    QList<bool> itens = {true, false, true};
    // The list is both input and output: it arrives with the screen's defaults, and entries
    // without a stored row stay as they are.
    CarregaFiltrosRelatorio(conexao, QStringLiteral("chklbInformacoes"), itens, 7, tela);
    EXPECT_EQ(itens, (QList<bool>{true, false, true}));
    bool opcao = true;
    LeOpcaoRelatorio(conexao, QStringLiteral("chbxDocGR"), opcao, 7, tela);
    EXPECT_TRUE(opcao);

    GravaFiltrosRelatorio(conexao, QStringLiteral("chklbInformacoes"), {false, true, true}, 7, tela);
    GravaOpcaoRelatorio(conexao, QStringLiteral("chbxDocGR"), false, 7, tela);
    // Each item of a checklist has its own row, named by the control plus a zero-based index;
    // "chklbInformacoes1" is the second item, saved as true.
    EXPECT_EQ(
        paramtest::valor(QStringLiteral("select VALOR from TB_PARAMS_REL where CAMPO = 'chklbInformacoes1'")),
        QStringLiteral("S"));

    // The list now has four items but three were saved. The first three take the stored false,
    // true, true, and the fourth keeps its own true.
    itens = {true, false, false, true};
    CarregaFiltrosRelatorio(conexao, QStringLiteral("chklbInformacoes"), itens, 7, tela);
    EXPECT_EQ(itens, (QList<bool>{false, true, true, true}));
    LeOpcaoRelatorio(conexao, QStringLiteral("chbxDocGR"), opcao, 7, tela);
    EXPECT_FALSE(opcao);

    // Another user and another screen keep their own choices.
    opcao = true;
    LeOpcaoRelatorio(conexao, QStringLiteral("chbxDocGR"), opcao, 8, tela);
    EXPECT_TRUE(opcao);
    LeOpcaoRelatorio(conexao, QStringLiteral("chbxDocGR"), opcao, 7, QStringLiteral("formRelEstoqueFast"));
    EXPECT_TRUE(opcao);

    // Saving again updates the rows.
    GravaOpcaoRelatorio(conexao, QStringLiteral("chbxDocGR"), true, 7, tela);
    // The count must stay at 1: a second row for the same choice would leave it unclear which one
    // is restored.
    EXPECT_EQ(paramtest::conta(QStringLiteral("select * from TB_PARAMS_REL where CAMPO = 'chbxDocGR'")), 1);
    opcao = false;
    LeOpcaoRelatorio(conexao, QStringLiteral("chbxDocGR"), opcao, 7, tela);
    EXPECT_TRUE(opcao);

    // A stored value other than "S" restores unticked.
    paramtest::executa(QStringLiteral("update TB_PARAMS_REL set VALOR = 'x' where CAMPO = 'chbxDocGR'"));
    // Set to true first, so that the false below can come only from the stored 'x'.
    opcao = true;
    LeOpcaoRelatorio(conexao, QStringLiteral("chbxDocGR"), opcao, 7, tela);
    EXPECT_FALSE(opcao);
}
