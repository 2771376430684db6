/*
 * Supplies the common ground of the purchasing tests: a known set of rows, short SQL helpers, PDF
 * text extraction and an application object without a screen. preparaCadastros first empties the
 * tables named by tabelasCompras and then inserts its rows through executa. Tests call it from
 * SetUp before adding rows of their own, because it wipes whatever was there. The functions are
 * inline, so several test files can include the header in one binary.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/test_database.h"

// The registrations the purchasing tests share: the company, two suppliers (5 with e-mail and mobile, 6
// without e-mail), two employees, three products (10, 20, 30), a payment condition, and helpers.
namespace tavil::test::compras {

// Runs the statement as it stands, without parameters, so values have to be written into the SQL
// text.
inline void executa(platform::db::Connection &c, const QString &sql)
{
    platform::db::Query(c, sql).execute();
}

// Detail tables stand before the tables they refer to, such as the order items before the orders,
// so deleting in list order leaves no row pointing at a missing one. A test that fills a further
// table has to empty it itself.
inline QStringList tabelasCompras()
{
    return {QStringLiteral("TB_PED_COMPRA_ORCAM_FORNEC_I"),
            QStringLiteral("TB_PED_COMPRA_COTACAO_FORNEC"),
            QStringLiteral("TB_PED_COMPRA_COTACAO_ITEM"),
            QStringLiteral("TB_PED_COMPRA_COTACAO"),
            QStringLiteral("TB_PED_COMPRA_ORDEM_ITEM"),
            QStringLiteral("TB_PED_COMPRA_ORDEM"),
            QStringLiteral("TB_NFC_ITEM"),
            QStringLiteral("TB_NFCOMPRA"),
            QStringLiteral("TB_EST_FORNECEDOR"),
            QStringLiteral("TB_ESTOQUE_FORNECEDOR"),
            QStringLiteral("TB_EST_PRODUTO"),
            QStringLiteral("TB_EST_IDENTIFICADOR"),
            QStringLiteral("TB_ESTOQUE"),
            QStringLiteral("TB_OUTROS_CONTATOS"),
            QStringLiteral("TB_FORNECEDOR"),
            QStringLiteral("TB_PARCELAMENTO"),
            QStringLiteral("TB_EMITENTE"),
            QStringLiteral("TB_FUNC_AUDITORIA_SIS"),
            QStringLiteral("TB_MENSAGENS_MESSENGER"),
            QStringLiteral("TB_EMAIL_ENVIADO"),
            QStringLiteral("TB_PARAMETRO")};
}

// TB_FUNCIONARIO is not among the emptied tables, which is why the two employees are written with
// "update or insert": a plain insert would collide with the rows left by the test before.
inline void preparaCadastros(TestDatabase &tdb)
{
    tdb.emptyTables(tabelasCompras());
    platform::db::Connection &c = tdb.connection();
    // Referenced rows come first: a stock row, then its identifier, then the product data.
    // Products 10, 20 and 30 belong to stock rows 1, 2 and 3, and tests use both kinds of number.
    const char *const linhas[] = {
        "insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ) values (1, 'LOJA MODELO LTDA', "
        "'LOJA MODELO', '11222333000181')",
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS, LIMITE, EMAIL_CONT, DDD_CELUL, FONE_CELUL, "
        "END_LOGRAD, END_NUMERO, END_BAIRRO) values (5, 'DISTRIBUIDORA SUL', 'A', 1500, 'vendas@sul.com.br', "
        "'49', '988887777', 'RUA DAS FLORES', '10', 'CENTRO')",
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS, LIMITE) values (6, 'ATACADO NORTE', 'A', 0)",
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS, LIMITE) values (7, 'COMERCIAL OESTE', 'A', 0)",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (3, 'ANA COMPRADORA', "
        "'A')",
        "update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (4, 'JOSE COMPRAS', 'A')",
        "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, STATUS) values (1, '30/60 DIAS', 'A')",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, PRC_VENDA) values (1, 'ARROZ "
        "TIPO "
        "1', 'PCT', 'A', 25)",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS) values (2, 'FEIJAO PRETO', 'KG', "
        "'A')",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS) values (3, 'CAFE MOIDO', 'UN', "
        "'A')",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (10, 1)",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (20, 2)",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (30, 3)",
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_MINIM, REFERENCIA) values (10, 4, 10, "
        "'REF-ARROZ')",
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_MINIM) values (20, 8, 0)",
        "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, QTD_MINIM) values (30, 12, 5)",
    };
    for (const char *l : linhas)
        executa(c, QString::fromUtf8(l));
}

// Reads the first field without testing for an empty result, so it suits select count(*), which
// returns one row even when nothing matches.
inline int conta(platform::db::Connection &c, const QString &sql)
{
    platform::db::Query q(c, sql);
    q.open();
    return q.field(0).asInteger();
}

// The final "-" makes pdftotext write to standard output, and -layout keeps a label and its amount
// on the same line. If the program cannot be started the result is empty, and the caller's text
// checks fail.
inline QString textoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace tavil::test::compras

#include <QGuiApplication>

namespace tavil::test::compras {

// The report engine measures texts: an offscreen QGuiApplication for the binary.
inline void garanteGui()
{
    // Qt permits one application object per process, so a second call must not create another.
    if (QGuiApplication::instance())
        return;
    // The application keeps referring to argc and argv for as long as it lives, so they are static
    // and not locals of this call.
    static int argc = 1;
    static char nome[] = "test_purchasing";
    static char *argv[] = {nome, nullptr};
    // The platform plugin is chosen while the application is constructed, so the variable has to
    // be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted: it serves the tests that follow until the process ends.
    new QGuiApplication(argc, argv);
}

} // namespace tavil::test::compras
