/*
 * Runs two registry queries through one ConsultaCadastro object and checks both ends, the request
 * that reached the sefaz test service and the answer read back from it. The fixture's URL table
 * sends SP and MT to the same address, so the different body element of the two requests comes
 * from the state and not from the endpoint. Both queries share the object, which makes clearing it
 * between them part of what is tested.
 */
#include <gtest/gtest.h>

#include "fiscal/webservices/nfe_consulta_cadastro.h"
#include "fixture_webservices.h"

namespace tavil::testes {
namespace {

// The 13-digit CNPJ and the hyphen in the CEP are deliberate: they must be read as 14 digits and
// as the number 78005000.
const QString kInfCad1 = QStringLiteral(
    "<infCad><IE>131234567</IE><CNPJ>1222333000181</CNPJ><UF>MT</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
    "<indCredCTe>4</indCredCTe><xNome>LOJA MODELO LTDA</xNome><xRegApur>NORMAL</xRegApur><CNAE>4751201</CNAE>"
    "<dIniAtiv>2010-03-01</dIniAtiv><ender><xLgr>RUA UM</xLgr><nro>10</nro><xBairro>CENTRO</xBairro>"
    "<cMun>5103403</cMun><xMun>CUIABA</xMun><CEP>78005-000</CEP></ender></infCad>");
// Has no address block, so it shows what absent elements become: cMun reads as 0 and xLgr as
// empty.
const QString kInfCad2 = QStringLiteral(
    "<infCad><IE>139999999</IE><CNPJ>01222333000181</CNPJ><UF>MT</UF><cSit>0</cSit><indCredNFe>0</indCredNFe>"
    "<indCredCTe>4</indCredCTe><xNome>LOJA MODELO LTDA FILIAL</xNome></infCad>");

class CadastroFixture : public WebServicesFixture
{
public:
    void SetUp() override
    {
        // The base set-up goes first because the table below is built from sefaz, dir and nfe,
        // which belong to the base class.
        WebServicesFixture::SetUp();
        QString tabela;
        for (const QString &uf : {QStringLiteral("SP"), QStringLiteral("MT")})
            tabela += QStringLiteral("[NFe_%1_H]\nNfeConsultaCadastro_2.00=").arg(uf) +
                      sefaz.url(QStringLiteral("CadConsultaCadastro4")) + QLatin1Char('\n');
        usaTabela(*nfe, dir.path(), tabela);
    }
};

TEST_F(CadastroFixture, MatoGrossoQueryIsWrappedAndTwoRegistrationsAreReadInOrder)
{
    sefaz.registry(QStringLiteral("01222333000181"), {kInfCad1, kInfCad2});
    auto &consulta = nfe->WebServices().ConsultaCadastro;
    // Setting the CNPJ afterwards empties the IE, so the request carries one search key.
    consulta.setIE(QStringLiteral("131234567"));
    consulta.setCNPJ(QStringLiteral("01222333000181"));
    EXPECT_TRUE(consulta.IE().isEmpty());
    // Lower case on purpose: the request must still say MT.
    consulta.UF = QStringLiteral("mt");

    EXPECT_TRUE(consulta.Executar());

    EXPECT_EQ(consulta.cStat, 112);
    const auto pedidos = sefaz.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].bodyElement, QStringLiteral("consultaCadastro"));
    EXPECT_TRUE(pedidos[0].body.contains("<nfeDadosMsg><ConsCad ")) << pedidos[0].body.toStdString();
    EXPECT_EQ(pedidos[0].messageRoot, QStringLiteral("ConsCad"));
    EXPECT_TRUE(pedidos[0].schemaValid) << pedidos[0].schemaMessage.toStdString();
    EXPECT_EQ(pedidos[0].headerCUF, QString());
    ASSERT_EQ(sefaz.registryLog().size(), 1u);
    EXPECT_TRUE(sefaz.registryLog()[0].contains(
        QLatin1String("<infCons><xServ>CONS-CAD</xServ><UF>MT</UF><CNPJ>01222333000181</CNPJ></infCons>")));
    const auto &cad = consulta.RetConsCad().InfCad;
    ASSERT_EQ(cad.size(), 2u);
    EXPECT_EQ(cad[0].IE, QStringLiteral("131234567"));
    EXPECT_EQ(cad[0].CNPJ, QStringLiteral("01222333000181")); // 13 digits get a zero in front
    EXPECT_EQ(cad[0].CEP, 78005000);
    EXPECT_EQ(cad[0].cMun, 5103403);
    EXPECT_EQ(cad[0].CNAE, 4751201);
    EXPECT_EQ(cad[1].xNome, QStringLiteral("LOJA MODELO LTDA FILIAL"));
    EXPECT_EQ(cad[1].cMun, 0);
    EXPECT_TRUE(cad[1].xLgr.isEmpty());

    // The next query, for another state, uses the ordinary body element again.
    consulta.Clear();
    consulta.UF = QStringLiteral("SP");
    consulta.setCPF(QStringLiteral("12345678909"));
    EXPECT_FALSE(consulta.Executar());
    EXPECT_EQ(consulta.cStat, 259);
    EXPECT_EQ(consulta.Msg,
              QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"));
    // The two records of the first query must not survive into a rejected one.
    EXPECT_TRUE(consulta.RetConsCad().InfCad.empty());
    // Requests accumulate in the service, so the new one is at index 1.
    const auto todos = sefaz.requests();
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[1].bodyElement, QStringLiteral("nfeDadosMsg"));
    EXPECT_EQ(todos[1].messageRoot, QStringLiteral("ConsCad"));
    EXPECT_TRUE(todos[1].schemaValid) << todos[1].schemaMessage.toStdString();
}

} // namespace
} // namespace tavil::testes
