/*
 * Checks the document rules against known results: the code built for a receivable, the state of
 * invoices converted from coupons, who counts as a supervisor, the release of optical
 * prescriptions and the recognition of shipments under a tax benefit. The database tests empty the
 * tables they use and insert rows with fixed ids, so they do not depend on each other's data. The
 * benefit rule is tried both on an open query and on a dataset held in memory.
 */
#include "shared/routines/parameters/document_routines.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"

#include "parameters_test_db.h"

#include <gtest/gtest.h>

using namespace tavil::shared;

TEST(DocumentRoutines, DocumentCodeOfAReceivable)
{
    struct Caso
    {
        int numero;
        const char *modelo;
        const char *serie;
        const char *origem;
        const char *codigo;
    };
    // The code is a letter for the origin, the model, the series and the number padded to nine
    // digits: 123, "55", "1", NFVENDA gives N + 55 + 001 + 000000123. The series is padded to
    // three digits except for model NS and for the unknown origin OUTRA, where it stays "1". A
    // model "abc" becomes 00 and a series "x" becomes 000. A number of ten digits is kept whole,
    // which makes the code one character longer.
    const Caso casos[] = {
        {123, "55", "1", "NFVENDA", "N55001000000123"},
        {123, "GR", "1", "NFVENDA", "NGR001000000123"},
        {123, "NS", "1", "NFVENDA", "NNS1000000123"},
        {123, "abc", "x", "NFVENDA", "N00000000000123"},
        {7, "65", "2", "NFCECREDITO", "C65002000000007"},
        {7, "GR", "2", "NFCECREDITO", "CGR002000000007"},
        {7, "65", "12", "NFCEDEBITO", "B65012000000007"},
        {7, "GR", "2", "NFCEDEBITO", "BGR002000000007"},
        {123, "55", "1", "CTE", "R55001000000123"},
        {123, "57", "1", "LOCACAO", "F57001000000123"},
        {123, "55", "1", "OUTRA", "N551000000123"},
        {1234567890, "55", "1", "NFVENDA", "N550011234567890"},
    };
    // The origin decides the letter: C for NFCECREDITO, B for NFCEDEBITO, R for CTE, F for
    // LOCACAO, and N for both NFVENDA and the unknown origin.
    for (const Caso &caso : casos) {
        EXPECT_EQ(MontaDocumentoTitulo(caso.numero, QString::fromUtf8(caso.modelo),
                                       QString::fromUtf8(caso.serie), QString::fromUtf8(caso.origem)),
                  QString::fromUtf8(caso.codigo));
    }
}

TEST(DocumentRoutines, ConvertedInvoicesAndTheirPayments)
{
    paramtest::esvazia({"TB_GR_CONVERTIDO", "TB_NFVENDA_FMAPAGTO_NFCE"});
    paramtest::executa(QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (1)"));
    paramtest::executa(QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (2)"));
    paramtest::executa(QStringLiteral("insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (3)"));
    paramtest::executa(
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA) values (50, 2)"));
    // A payment row whose ID_NUMPAG is 0 does not count as a payment, so invoice 3 is still
    // reported as unpaid below, like invoice 1, which has no row.
    paramtest::executa(
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA) values (0, 3)"));

    auto &conexao = paramtest::conexao();
    EXPECT_TRUE(NotaConvertidaDeCupom(conexao, 1));
    EXPECT_FALSE(NotaConvertidaDeCupom(conexao, 9));
    EXPECT_TRUE(NotaConvertidaSemPagamento(conexao, 1));
    EXPECT_FALSE(NotaConvertidaSemPagamento(conexao, 2));
    EXPECT_TRUE(NotaConvertidaSemPagamento(conexao, 3));
    // Invoice 9 has no payment either, but it was never converted, and the answer is true only for
    // converted ones.
    EXPECT_FALSE(NotaConvertidaSemPagamento(conexao, 9));
}

TEST(DocumentRoutines, SupervisorsAndTheOpticalStore)
{
    paramtest::esvazia({"TB_FUNCIONARIO", "TB_FUNC_PAPEL", "TB_FUNC_PAPEL_TIPO_SIS", "TB_EMITENTE"});
    // A supervisor must be active and hold both roles, 4 and 5. Employee 1 meets this; each of the
    // others misses one condition, so dropping any part of the rule would turn one of the expected
    // answers.
    const char *const linhas[] = {
        "insert into TB_FUNC_PAPEL_TIPO_SIS (ID_PAPEL) values (4)",
        "insert into TB_FUNC_PAPEL_TIPO_SIS (ID_PAPEL) values (5)",
        "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS) values (1, 'A')", // roles 4 and 5
        "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS) values (2, 'A')", // role 4 only
        "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS) values (3, 'I')", // inactive
        "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, STATUS) values (4, 'A')", // role 5 only
        "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (1, 4)",
        "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (1, 5)",
        "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (2, 4)",
        "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (3, 4)",
        "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (3, 5)",
        "insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (4, 5)",
    };
    for (const char *sql : linhas)
        paramtest::executa(QString::fromUtf8(sql));

    auto &conexao = paramtest::conexao();
    EXPECT_TRUE(FuncionarioSupervisor(conexao, 1));
    EXPECT_FALSE(FuncionarioSupervisor(conexao, 2));
    EXPECT_FALSE(FuncionarioSupervisor(conexao, 3));
    EXPECT_FALSE(FuncionarioSupervisor(conexao, 4));
    // An employee who does not exist is simply no supervisor.
    EXPECT_FALSE(FuncionarioSupervisor(conexao, 99));

    // With no issuer row the answer is false rather than an error; after that only ID_RAMO 26
    // gives true.
    EXPECT_FALSE(EmitenteRamoOtica(conexao));
    paramtest::executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, ID_RAMO) values (1, 26)"));
    EXPECT_TRUE(EmitenteRamoOtica(conexao));
    paramtest::executa(QStringLiteral("update TB_EMITENTE set ID_RAMO = 25"));
    EXPECT_FALSE(EmitenteRamoOtica(conexao));
}

TEST(DocumentRoutines, PrescriptionsOfACancelledDocumentAreReleased)
{
    paramtest::esvazia({"TB_OTICARECEITA"});
    paramtest::executa(QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, IMPORTADO, "
                                      "ID_DOC_IMPORTADO) values (1, 2, 'S', 40)"));
    paramtest::executa(QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, IMPORTADO, "
                                      "ID_DOC_IMPORTADO) values (2, 2, 'S', 40)"));
    paramtest::executa(QStringLiteral("insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO, IMPORTADO, "
                                      "ID_DOC_IMPORTADO) values (3, 2, 'S', 41)"));

    // Releasing document 40 resets its two prescriptions: situation back to 1, IMPORTADO to 'N'
    // and the document id to null. All three are checked in one condition, so a half-reset row
    // would not be counted.
    EXPECT_TRUE(LiberaReceitasOticasDoDocumento(paramtest::conexao(), 40));
    EXPECT_EQ(paramtest::conta(QStringLiteral("select * from TB_OTICARECEITA where ID_SITUACAO = 1 and "
                                              "IMPORTADO = 'N' and ID_DOC_IMPORTADO is null")),
              2);
    // Prescription 3 belongs to document 41 and must keep its link.
    EXPECT_EQ(paramtest::valor(
                  QStringLiteral("select ID_DOC_IMPORTADO from TB_OTICARECEITA where ID_OTICARECEITA = 3")),
              QStringLiteral("41"));
    // Returns false now, because the first call cleared the links and no prescription of document
    // 40 is left to release.
    EXPECT_FALSE(LiberaReceitasOticasDoDocumento(paramtest::conexao(), 40));
}

TEST(DocumentRoutines, ShipmentOfBenefitRS052999)
{
    struct Caso
    {
        const char *select;
        bool esperado;
    };
    // True needs CFOP 5949, the benefit RS052999 and a receivable id other than 0. The benefit may
    // come in COD_BENEFICIO or COD_BENEF. The last two cases leave out a column altogether, which
    // must give false and not an error.
    const Caso casos[] = {
        {"select '5949' as CFOP, 'RS052999' as COD_BENEFICIO, 8 as ID_CTAREC_NFCE5949", true},
        {"select '5949' as cfop, 'RS052999' as COD_BENEF, 8 as ID_CTAREC_NFCE5949", true},
        {"select '5949' as CFOP, 'RS052999' as COD_BENEFICIO, 0 as ID_CTAREC_NFCE5949", false},
        {"select '5102' as CFOP, 'RS052999' as COD_BENEFICIO, 8 as ID_CTAREC_NFCE5949", false},
        {"select '5949' as CFOP, 'RS052998' as COD_BENEFICIO, 8 as ID_CTAREC_NFCE5949", false},
        {"select '5949' as CFOP, 8 as ID_CTAREC_NFCE5949", false},
        {"select 'RS052999' as COD_BENEF, 8 as ID_CTAREC_NFCE5949", false},
    };
    for (const Caso &caso : casos) {
        // RDB$DATABASE is Firebird's system table with a single row, so each select yields exactly
        // one item built from constants.
        tavil::platform::db::Query itens(paramtest::conexao(), QString::fromUtf8(caso.select) +
                                                                   QStringLiteral(" from RDB$DATABASE"));
        itens.open();
        EXPECT_EQ(RemessaCFOP5949Beneficiada(itens), caso.esperado) << caso.select;
    }
}

TEST(DocumentRoutines, ShipmentOfBenefitRS052999InAnyRowOfAnItemsDataset)
{
    using tavil::platform::ftInteger;
    using tavil::platform::ftString;
    using tavil::platform::dataset::ClientDataSet;
    // Takes the same dataset through its states: closed, open without rows, one row that does not
    // match, then a second that does.
    ClientDataSet itens;
    EXPECT_FALSE(RemessaCFOP5949Beneficiada(itens)); // closed
    itens.addField(QStringLiteral("CFOP"), ftString, 4);
    itens.addField(QStringLiteral("COD_BENEF"), ftString, 10);
    itens.addField(QStringLiteral("ID_CTAREC_NFCE5949"), ftInteger);
    itens.createDataSet();
    EXPECT_FALSE(RemessaCFOP5949Beneficiada(itens)); // empty
    // Benefit and receivable id fit, but CFOP 5102 does not.
    itens.appendRows({{QStringLiteral("5102"), QStringLiteral("RS052999"), 8}});
    EXPECT_FALSE(RemessaCFOP5949Beneficiada(itens));
    itens.appendRows({{QStringLiteral("5949"), QStringLiteral("RS052999"), 8}});
    // Puts the cursor on the row that does not match, so a true answer proves that all rows are
    // searched and not just the current one.
    itens.setRecNo(1);
    EXPECT_TRUE(RemessaCFOP5949Beneficiada(itens));
    // The search has to put the cursor back where the caller left it, although the match was found
    // in row 2.
    EXPECT_EQ(itens.recNo(), 1);
}
