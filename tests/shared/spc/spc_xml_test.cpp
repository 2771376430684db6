#include <gtest/gtest.h>

#include "shared/spc/spc_registros.h"

using namespace tavil::shared::spc;

namespace {

TEST(SpcTipos, TheMemberTableFollowsTheDeclaration)
{
    const auto &m = consumidor2::membros();
    ASSERT_EQ(m.size(), 23u);
    EXPECT_STREQ(m.front().nome, "cpfCnpj");
    EXPECT_STREQ(m[11].nome, "consumidorEndereco");
    EXPECT_EQ(m[11].tipo, TipoMembro::Registro);
    EXPECT_EQ(m[19].tipo, TipoMembro::ListaTexto);
    EXPECT_EQ(m[19].flags, kMembroLista);
    EXPECT_EQ(m[5].tipo, TipoMembro::DataHora);
    EXPECT_EQ(m[5].flags, kMembroOpcional);
    for (size_t i = 0; i < m.size(); ++i)
        EXPECT_EQ(m[i].ordem, int(i));
    EXPECT_EQ(participacaoEmpresa2::membros()[2].tipo, TipoMembro::Lista);
    EXPECT_EQ(registroCheque2::membros()[1].tipo, TipoMembro::Decimal);
    EXPECT_EQ(consumidorEndereco2::membros()[2].tipo, TipoMembro::Inteiro);
    EXPECT_STREQ(consumidor2::tipoXml, "consumidor");
}

TEST(SpcTipos, OnlyPresentMembersAreWrittenInDeclarationOrder)
{
    EXPECT_EQ(EscreveDocumentoSpc(protesto2{}, "protesto"), QByteArray("<protesto/>"));
    protesto2 p;
    p.mensagemInativo = QString(); // an empty text set counts as present
    p.cartorio = QStringLiteral("1º <&> Tabelião");
    p.quantidade = 2;
    p.data = QDate(1980, 3, 15);
    EXPECT_EQ(EscreveDocumentoSpc(p, "protesto").toStdString(),
              std::string("<protesto><cartorio>1º &lt;&amp;&gt; Tabelião</cartorio><data>1980-03-15</data>"
                          "<quantidade>2</quantidade><mensagemInativo/></protesto>"));
}

TEST(SpcTipos, ListsAreItemsWithoutWrapperAndReadBackEqual)
{
    participacaoEmpresa2 p;
    p.nome = QStringLiteral("EMPRESA A");
    socio2 s1, s2;
    s1.nome = QStringLiteral("ANA");
    s1.dataEntrada = QDate(2015, 1, 1);
    s2.participacao = QStringLiteral("50");
    p.socios = {s1, s2};
    const QByteArray xml = EscreveDocumentoSpc(p, "participacaoEmpresa");
    EXPECT_EQ(xml,
              QByteArray("<participacaoEmpresa><nome>EMPRESA A</nome><socios><nome>ANA</nome><dataEntrada>"
                         "2015-01-01</dataEntrada></socios><socios><participacao>50</participacao></socios>"
                         "</participacaoEmpresa>"));
    EXPECT_EQ(LeDocumentoSpc<participacaoEmpresa2>(xml), p);

    consumidor2 c;
    c.atividadesSecundarias = {QStringLiteral("A"), QStringLiteral("B")};
    consumidorEndereco2 e;
    e.numero = 12;
    c.consumidorEndereco = e;
    const QByteArray xc = EscreveDocumentoSpc(c, "consumidor");
    EXPECT_EQ(xc, QByteArray("<consumidor><consumidorEndereco><numero>12</numero></consumidorEndereco>"
                             "<atividadesSecundarias>A</atividadesSecundarias><atividadesSecundarias>B"
                             "</atividadesSecundarias></consumidor>"));
    const consumidor2 lido = LeDocumentoSpc<consumidor2>(xc);
    EXPECT_EQ(lido, c);
    EXPECT_FALSE(lido.nome.has_value());
}

TEST(SpcTipos, TheReaderSkipsUnknownElementsAndRefusesBadValues)
{
    const auto r = LeDocumentoSpc<riskScoring2>("<riskScoring><outro>x</outro><fatorPrinad>1.50</"
                                                "fatorPrinad><fatorHorizonteTempo>3</fatorHorizonteTempo>"
                                                "</riskScoring>");
    EXPECT_EQ(r.fatorPrinad, XsDecimal{QStringLiteral("1.50")});
    EXPECT_EQ(r.fatorHorizonteTempo, 3);
    EXPECT_THROW(LeDocumentoSpc<riskScoring2>("<riskScoring><fatorHorizonteTempo>3x</fatorHorizonteTempo>"
                                              "</riskScoring>"),
                 ErroXmlSpc);
    EXPECT_THROW(LeDocumentoSpc<protesto2>("<protesto><data>ontem</data></protesto>"), ErroXmlSpc);
    EXPECT_THROW(LeDocumentoSpc<protesto2>("<protesto>"), ErroXmlSpc);
}

TEST(SpcTipos, RequiredMembersAreAlwaysWritten)
{
    EXPECT_EQ(EscreveDocumentoSpc(confirmacaoVenda2{}, "confirmacaoVenda").toStdString(),
              "<confirmacaoVenda><statusVenda>false</statusVenda></confirmacaoVenda>");
    EXPECT_EQ(EscreveDocumentoSpc(ConfirmacaoPassagemAConfirmar2{}, "x").toStdString(),
              "<x><erro>false</erro></x>");
    EXPECT_EQ(EscreveDocumentoSpc(consumidorCiasc2{}, "consumidorCiasc").toStdString(),
              "<consumidorCiasc><rg>0</rg></consumidorCiasc>");
    EXPECT_EQ(consumidorCiasc2::membros()[7].flags, kMembroObrigatorio);
    EXPECT_EQ(telefoneConsultado2::membros()[3].tipo, TipoMembro::Inteiro64);
    telefoneConsultado2 t;
    t.quantidadeConsulta = 5000000000LL; // beyond 32 bits
    EXPECT_EQ(LeDocumentoSpc<telefoneConsultado2>(EscreveDocumentoSpc(t, "t")), t);
    const auto v =
        LeDocumentoSpc<confirmacaoVenda2>("<c><protocolo>9</protocolo><statusVenda>true</statusVenda></c>");
    EXPECT_TRUE(v.statusVenda);
    EXPECT_EQ(v.protocolo, QStringLiteral("9"));
    // A record member holds the record it was given; setting it again replaces it.
    agencia2 a;
    endereco2 e;
    e.numero = QStringLiteral("12B"); // a string here, an integer in consumidorEndereco2
    a.endereco = e;
    EXPECT_EQ(EscreveDocumentoSpc(a, "agencia").toStdString(),
              "<agencia><endereco><numero>12B</numero></endereco></agencia>");
}

} // namespace
