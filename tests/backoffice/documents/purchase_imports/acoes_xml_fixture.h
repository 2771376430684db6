/*
 * Seeds the test database through small SQL helpers, builds an NF-e in memory, writes it to disk
 * and loads it back through the intake into a TModeloXmlCompra. PreparaCadastros comes first, then
 * GravaDocumentoAcoes, whose returned path goes to CarregaDocumentoAcoes. Rows and document are
 * tied only by literals: the GTIN in kEanCamiseta, the supplier code L-10 and the recipient's CNPJ
 * appear on both sides and have to change together. The SQL helpers and the load share the one
 * connection of TestDatabase.
 */
#pragma once

// The documents and rows the import window's tests work on: a supplier (11.222.333/0001-81) with a second
// one, a colour/size product, a product linked by the supplier's code and a plain product, and a supplier's
// NF-e of three items written by the NF-e writer (one found by its GTIN, one not located, one linked).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/documents/purchase/imports/carrega_xml_nfe.h"
#include "backoffice/documents/purchase/imports/fornecedor_xml_compra.h"
#include "fiscal/nfe/xml/nfe_writer.h"
#include "nfe_writer_docs.h"
#include "platform/db/query.h"
#include "support/test_database.h"

namespace tavil::testes::importacao {

using backoffice::TModeloXmlCompra;
using platform::Currency;

// Returns a reference to the connection owned by the TestDatabase singleton, so the rows a test
// writes and the code it exercises use the same connection.
inline platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// Runs finished SQL without parameters; callers put the values into the text themselves, quotes
// included.
inline void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Gives the first column of the first row as trimmed text. No row and a null column both come back
// as a null QString, so a caller cannot tell them apart.
inline QString le(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

// Goes through le, and toInt turns an empty or non-numeric text into 0, so a query without rows
// counts as 0.
inline int conta(const QString &sql)
{
    return le(sql).toInt();
}

// An EAN-13 with its check digit.
inline QString Ean13(const QString &doze)
{
    // Weights alternate 1 and 3 from the left, and doze must hold at least 12 digits. For
    // 789000000030 the sum is 19 + 24 = 43, the check digit is 10 - 3 = 7 and the code is
    // 7890000000307. The outer % 10 turns the 10 of an exact multiple into 0.
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (doze.at(i).digitValue()) * (i % 2 ? 3 : 1);
    return doze + QString::number((10 - soma % 10) % 10);
}

// Used both for the product row and for item 1 of the document; sharing the constant is what keeps
// that match true.
inline const QString kEanCamiseta = Ean13(QStringLiteral("789000000030"));
// No product in PreparaCadastros carries this code, so item 2 has a valid taxable GTIN that leads
// to no registration.
inline const QString kEanCervejaUnidade = Ean13(QStringLiteral("789100010010"));

// Writes one sellable variation: the stock row, its identifier and its product data, in that order
// because each refers to the one before. The texts are placed between SQL quotes as they are, so
// they must contain no apostrophe.
inline void produto(int idEstoque, int idIdentificador, const QString &descricao, const QString &barra,
                    const QString &ncm, const QString &grade = QStringLiteral("N"), int nivel1 = 0,
                    int nivel2 = 0, const QString &unidade = QStringLiteral("UN"))
{
    // A second call with the same idEstoque adds only another variation; its descricao, unidade
    // and grade are then ignored, because the stock row already exists.
    if (conta(QStringLiteral("select count(*) from TB_ESTOQUE where ID_ESTOQUE = %1").arg(idEstoque)) == 0)
        executa(
            QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA, GRADE_SERIE) "
                           "values (%1, '%2', 'A', '%3', '%4')")
                .arg(idEstoque)
                .arg(descricao, unidade, grade));
    executa(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %2)")
                .arg(idIdentificador)
                .arg(idEstoque));
    // The number takes %1 and the four strings then fill the remaining markers in one pass. The
    // quotes around the barcode come with the argument, not the template, so that an empty barra
    // becomes a real null; a level of 0 becomes null too.
    executa(QStringLiteral(
                "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, COD_NCM, ID_NIVEL1, "
                "ID_NIVEL2) values (%1, 0, %2, '%3', %4, %5)")
                .arg(idIdentificador)
                .arg(barra.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + barra + QLatin1Char('\''),
                     ncm, nivel1 ? QString::number(nivel1) : QStringLiteral("null"),
                     nivel2 ? QString::number(nivel2) : QStringLiteral("null")));
}

// The registrations every test starts from.
inline void PreparaCadastros()
{
    auto &db = test::TestDatabase::instance();
    db.emptyTables({"TB_ESTOQUE_FORNECEDOR", "TB_EST_PRODUTO_COMBUSTIVEL", "TB_EST_SERVICO", "TB_EST_PRODUTO",
                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_EST_PROD_NIVEL1", "TB_EST_PROD_NIVEL2",
                    "TB_FOR_ADICIONAL", "TB_FORNECEDOR", "TB_ARQUIVOS", "TB_PARAMETRO", "TB_EMITENTE",
                    "TB_CFOP_CONV", "TB_CFOP_CST", "TB_FUNC_MOD_COLUNA_SIS", "TB_RANGE", "TB_MULTI_CONFIG"});
    executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ) values (1, '99.888.777/0001-00')"));
    executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, CNPJ) "
                           "values (1, 'A', 'FORNECEDOR', '11.222.333/0001-81')"));
    executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, CNPJ) "
                           "values (2, 'A', 'OUTRO FORNECEDOR', '44.555.666/0001-81')"));
    executa(QStringLiteral(
        "insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO, STATUS) values (1, 'AZUL', 'A')"));
    executa(QStringLiteral(
        "insert into TB_EST_PROD_NIVEL1 (ID_NIVEL1, DESCRICAO, STATUS) values (2, 'VERDE', 'A')"));
    executa(
        QStringLiteral("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO, STATUS) values (1, 'P', 'A')"));
    executa(
        QStringLiteral("insert into TB_EST_PROD_NIVEL2 (ID_NIVEL2, DESCRICAO, STATUS) values (2, 'M', 'A')"));
    // Both calls share stock 30: the first creates it with the blue variation 30, the second adds
    // the green variation 31. Only variation 30 has a barcode, so the GTIN of item 1 points to one
    // identifier.
    produto(30, 30, QStringLiteral("CAMISETA POLO"), kEanCamiseta, QStringLiteral("61051000"),
            QStringLiteral("G"), 1, 1);
    produto(30, 31, QStringLiteral("CAMISETA POLO"), QString(), QStringLiteral("61051000"),
            QStringLiteral("G"), 2, 1);
    produto(10, 10, QStringLiteral("CERVEJA PILSEN LATA"), Ean13(QStringLiteral("789100010099")),
            QStringLiteral("22030000"));
    produto(40, 40, QStringLiteral("ARROZ AGULHINHA 5KG"), Ean13(QStringLiteral("789400000040")),
            QStringLiteral("10063021"), QStringLiteral("N"), 0, 0, QStringLiteral("PC"));
    // L-10 is the cProd of item 3, which has to be found through this row of supplier 1. The row
    // also carries a unit, CST and CFOP, which the next one leaves out.
    executa(QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR, UNI_MEDIDA, CST, CFOP, STATUS) "
                           "values (1, 10, 1, 'L-10', 'UN', '060', '1403', 'A')"));
    // The same product under the other supplier with a different code, so a lookup that ignored
    // the supplier would have a second row to hit.
    executa(QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR, STATUS) values (2, 10, 2, 'X-99', 'A')"));
    // TB_UNI_MEDIDA is not among the tables emptied above, so a plain insert could meet an
    // existing unit. The 12 agrees with item 2 of the document: 2 boxes are 24 taxable units, and
    // 2 x 60 = 24 x 5 = 120.
    executa(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('CX', 1, 12, 'CAIXA', 'A') matching (UNIDADE)"));
    executa(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, DESCRICAO, STATUS) "
        "values ('PC', 1, 1, 'PECA', 'A') matching (UNIDADE)"));
    executa(QStringLiteral(
        "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
        "values (1, 'IMP_XML_SUGERIR_ITEM', 'S', 0) matching (INFORMACAO, ID_FUNCIONARIO)"));
    // gen_id with a step of 0 reads a sequence without advancing it. Sequences below 1000 are
    // lifted to 1000, clear of the fixed ids 1 to 40 used above; higher ones stay where they are.
    for (const char *g : {"GEN_TB_ESTOQUE_ID", "GEN_TB_EST_IDENTIFICADOR_ID", "GEN_TB_ESTOQUE_FORNECEDOR_ID"})
        if (conta(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(g))) < 1000)
            conexao().executeImmediate(
                QStringLiteral("alter sequence %1 restart with 1000").arg(QLatin1String(g)));
}

// The supplier's document: 1 "CAMISETA POLO MALHA" (C-01, 10 x 10,00, the GTIN of the colour/size product,
// another NCM, IPI 5 %), 2 "CERVEJA LATA CAIXA" (B-02, 2 boxes, no GTIN, a taxable GTIN), 3 "CERVEJA PILSEN"
// (L-10, linked by the supplier's code).
inline std::unique_ptr<fiscal::TNFe> DocumentoAcoes()
{
    using namespace fiscal;
    auto nfe = nfe::DocumentoBase();
    // The same CNPJ as the TB_EMITENTE row, here without punctuation: the document is addressed to
    // the company of the test database.
    nfe->Dest.CNPJCPF = QStringLiteral("99888777000100");
    nfe->Dest.xNome = QStringLiteral("LOJA DE TESTE LTDA");
    nfe->Det.Clear();
    // Each item is filled in completely before the next NovoItem call, so no reference is used
    // after the collection has grown.
    TDetCollectionItem &a = nfe::NovoItem(*nfe);
    a.Prod.cProd = QStringLiteral("C-01");
    a.Prod.xProd = QStringLiteral("CAMISETA POLO MALHA");
    a.Prod.cEAN = a.Prod.cEANTrib = kEanCamiseta;
    a.Prod.NCM = QStringLiteral("61091000");
    a.Prod.qCom = a.Prod.qTrib = 10;
    a.Prod.vProd = 100;
    a.Imposto.ICMS.CST = TfscCSTIcms::cst00;
    a.Imposto.IPI.cEnq = QStringLiteral("999");
    a.Imposto.IPI.CST = TfscCstIpi::ipi50;
    a.Imposto.IPI.vBC = 100;
    a.Imposto.IPI.pIPI = 5;
    a.Imposto.IPI.vIPI = 5;

    TDetCollectionItem &b = nfe::NovoItem(*nfe);
    b.Prod.cProd = QStringLiteral("B-02");
    b.Prod.xProd = QStringLiteral("CERVEJA LATA CAIXA");
    b.Prod.uCom = QStringLiteral("CX");
    b.Prod.qCom = 2;
    b.Prod.vUnCom = 60;
    b.Prod.vProd = 120;
    b.Prod.cEAN = QStringLiteral("SEM GTIN");
    b.Prod.cEANTrib = kEanCervejaUnidade;
    b.Prod.qTrib = 24;
    b.Prod.vUnTrib = 5;
    b.Prod.NCM = QStringLiteral("22030000");
    b.Imposto.ICMS.CST = TfscCSTIcms::cst00;

    TDetCollectionItem &c = nfe::NovoItem(*nfe);
    c.Prod.cProd = QStringLiteral("L-10");
    c.Prod.xProd = QStringLiteral("CERVEJA PILSEN");
    c.Prod.NCM = QStringLiteral("22030000");
    c.Imposto.ICMS.CST = TfscCSTIcms::cst00;
    // The first two items give 100 + 120, which leaves 10 for the third, whose value is not set
    // here. vNF adds the IPI of item 1: 230 + 5 = 235.
    nfe->Total.ICMSTot.vProd = 230;
    nfe->Total.ICMSTot.vNF = 235;
    return nfe;
}

// The document written to `pasta` (unsigned: the intake warns and loads it).
inline QString GravaDocumentoAcoes(const QTemporaryDir &pasta)
{
    auto nfe = DocumentoAcoes();
    fiscal::TNFeW w(*nfe);
    // EXPECT rather than ASSERT, because an ASSERT can only be used in a function returning void.
    // On failure the writer's alerts are printed.
    EXPECT_TRUE(w.GerarXml()) << qPrintable(w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')));
    const QString caminho = pasta.filePath(QStringLiteral("compra.xml"));
    // The file is closed when f leaves scope, so the content is on disk before the caller uses the
    // path. The path lasts only as long as pasta, which deletes its directory when destroyed.
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(w.Gerador.ArquivoFormatoXML.toUtf8());
    return caminho;
}

inline backoffice::TResultadoCargaXml CarregaDocumentoAcoes(const QString &caminho, TModeloXmlCompra &modelo)
{
    backoffice::TOpcoesCargaXml opcoes;
    opcoes.pastaSchemas = QDir(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")).absolutePath();
    // The callback receives only the model, so the lambda supplies the connection that
    // VerificaFornecedor also needs.
    opcoes.verificaFornecedor = [](TModeloXmlCompra &m) { backoffice::VerificaFornecedor(conexao(), m); };
    return backoffice::CarregaXMLNFe(conexao(), caminho, modelo, opcoes);
}

} // namespace tavil::testes::importacao
