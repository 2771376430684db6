// A customs broker's import declaration read into the import model, on the real engine.
#include "backoffice/documents/purchase/imports/carrega_xml_di.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::backoffice;
using tavil::platform::Currency;

namespace {

void executa(const QString &sql)
{
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// Uses one id for the stock, identifier and product rows. Unit KG and NCM 84713012 differ on
// purpose from the zz and 84713019 of the declaration, so the test can tell which side a value
// came from.
void produto(int id, const QString &descricao)
{
    executa(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA) "
                           "values (%1, '%2', 'A', 'KG')")
                .arg(id)
                .arg(descricao));
    executa(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                .arg(id));
    executa(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM) "
                           "values (%1, 0, '84713012')")
                .arg(id));
}

// The unit is in lower case, while the test expects ZZ in the model. The description enters the
// XML unescaped: double quotes are fine there, but & or < would break the document.
QString mercadoria(const QString &descricao, const QString &quantidade)
{
    return QStringLiteral(
               "<mercadoria><descricaoMercadoria>%1</descricaoMercadoria><quantidade>%2</quantidade>"
               "<unidadeMedida>zz</unidadeMedida></mercadoria>")
        .arg(descricao, quantidade);
}

// Builds two additions of three goods each. Only the first good of the first addition resembles a
// registered product; the others become PECA 1-2, PECA 1-3, PECA 2-1 and so on.
QString declaracao()
{
    QString adicoes;
    for (int a = 1; a <= 2; ++a) {
        adicoes += QStringLiteral("<adicao><numeroAdicao>%1</numeroAdicao>"
                                  "<dadosMercadoriaCodigoNcm>84713019</dadosMercadoriaCodigoNcm>")
                       .arg(a);
        for (int m = 1; m <= 3; ++m)
            adicoes +=
                mercadoria(a == 1 && m == 1 ? QStringLiteral("NOTEBOOK \"ULTRA\" 14 POLEGADAS MODELO X")
                                            : QStringLiteral("PECA %1-%2").arg(a).arg(m),
                           QStringLiteral("150000"));
        adicoes += QStringLiteral("</adicao>");
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ListaDeclaracoes><declaracaoImportacao>"
                          "<importadorNumero>11222333000181</importadorNumero>"
                          "<importadorEnderecoUf>SP</importadorEnderecoUf>"
                          "<urfDespachoNome>PORTO DE SANTOS</urfDespachoNome><numeroDI>2412345678</numeroDI>"
                          "<dataRegistro>20240315</dataRegistro><dataDesembaraco>20240320</dataDesembaraco>"
                          "<viaTransporteCodigo>01</viaTransporteCodigo>") +
           adicoes + QStringLiteral("</declaracaoImportacao></ListaDeclaracoes>");
}

// Every test gets its own fixture object, so modelo starts empty and the temporary directory goes
// away with it.
class CarregaXmlDI : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_ESTOQUE_FORNECEDOR", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        // Kept in a member so that the messages of the load can still be read at the end of the
        // test.
        hook = tavil::test::RecordingMessageHook::install();
        caminho = pasta.filePath(QStringLiteral("di.xml"));
        // Local to SetUp, so the file is closed and complete before a test opens it.
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(declaracao().toUtf8());
    }
    QTemporaryDir pasta;
    QString caminho;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    TModeloXmlCompra modelo;
};

} // namespace

TEST_F(CarregaXmlDI, DuasAdicoesDeTresMercadoriasDaoSeisLinhas)
{
    // Both descriptions share the first 20 characters, "NOTEBOOK ULTRA 14 PO", with the one in the
    // file, and neither equals it in full. That makes the match ambiguous between ids 30 and 31.
    produto(30, QStringLiteral("NOTEBOOK ULTRA 14 POLEGADAS A"));
    produto(31, QStringLiteral("NOTEBOOK ULTRA 14 POLEGADAS B"));
    auto &conn = tavil::test::TestDatabase::instance().connection();
    ASSERT_EQ(CarregaXMLDI(conn, caminho, modelo, QStringLiteral("3102")), TResultadoCargaXml::Carregado);
    EXPECT_TRUE(modelo.aDI);
    EXPECT_FALSE(modelo.FImportando);
    ASSERT_EQ(modelo.CDSITEM.size(), 6);
    for (const auto &item : modelo.CDSITEM) {
        EXPECT_EQ(item.DI, u"S");
        EXPECT_EQ(item.QTD_ITEM, Currency::fromRaw(15000)); // 150000 with five implied decimals: 1.5
        // The declaration built above gives no prices, so unit value and total stay at zero.
        EXPECT_EQ(item.VLR_UNIT, Currency());
        EXPECT_EQ(item.VLR_TOTAL, Currency());
        EXPECT_EQ(item.NUM_DECL, u"2412345678");
        EXPECT_EQ(item.DT_REGDECL, QDate(2024, 3, 15));
        EXPECT_EQ(item.DT_DESEMB, QDate(2024, 3, 20));
        EXPECT_EQ(item.CNPJ, u"11222333000181");
        EXPECT_EQ(item.UF_TERCEIRO, u"SP");
        EXPECT_EQ(item.LOC_DESEMB, u"PORTO DE SANTOS");
        EXPECT_EQ(item.ID_VIA_TRANSP, u"01");
        EXPECT_EQ(item.UNI_XML, u"ZZ");
        EXPECT_EQ(item.NCM_FORNECEDOR, u"84713019");
    }
    // Lines follow the file's order: 0 to 2 belong to addition 1, and index 3 is the first of
    // addition 2.
    EXPECT_EQ(modelo.CDSITEM[3].NUM_ADICAO, u"2");
    const auto &a = modelo.CDSITEM[0];
    // The double quotes around ULTRA in the file are gone, which is also what lets the first 20
    // characters match the registered descriptions.
    EXPECT_EQ(a.DESCRICAO_FORNECEDOR, u"NOTEBOOK ULTRA 14 POLEGADAS MODELO X");
    // No exact description; the first 20 characters on two products: the higher id, named in the message.
    EXPECT_EQ(a.SITUACAO, 2);
    EXPECT_EQ(a.ID_IDENTIFICADOR, 31);
    EXPECT_EQ(a.UNI_MEDIDA, u"KG"); // "ZZ" is no unit of the system: the product's
    EXPECT_EQ(a.NCM, u"84713012");
    EXPECT_EQ(modelo.cdsNCMAtualiza.size(), 1);
    EXPECT_EQ(modelo.CDSITEM[1].SITUACAO, 1);
    // With an unknown unit and no product to take one from, the line falls back to UN.
    EXPECT_EQ(modelo.CDSITEM[1].UNI_MEDIDA, u"UN");
    // One message covers the whole load and lists the ambiguous descriptions, here just one.
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text,
              u"Mais de um produto encontrado para os itens: \r\rNOTEBOOK ULTRA 14 "
              u"POLEGADAS MODELO X\r\rO sistema selecionou o último item localizado.");
}

// The operation code decides: 3102, an entry from abroad, is accepted in the test above, while
// 1102, a purchase within the state, is refused with a message.
TEST_F(CarregaXmlDI, CompraQueNaoEImportacaoRecusa)
{
    auto &conn = tavil::test::TestDatabase::instance().connection();
    // A line put in beforehand makes it visible if a refused load were to clear the model or add
    // to it.
    modelo.CDSITEM.append(TItemXmlCompra());
    EXPECT_EQ(CarregaXMLDI(conn, caminho, modelo, QStringLiteral("1102")), TResultadoCargaXml::Recusado);
    EXPECT_EQ(modelo.CDSITEM.size(), 1); // left as it was
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, u"Para importar uma DI(Declaração de Importação) é obrigatório que a "
                                       u"Natureza da Operação seja de importação.");
}
