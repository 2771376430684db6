#include <gtest/gtest.h>

#include <QStringList>
#include <QXmlStreamReader>

#include "preenche_spc.h"
#include "shared/spc/older_service/tipos_servico.h"

using namespace tavil::shared::spc;
using tavil::test::spc::Preenche;

namespace {

// The names of the root's child elements, in order.
QStringList Filhos(const QByteArray &documento)
{
    QStringList nomes;
    QXmlStreamReader leitor(documento);
    int profundidade = 0;
    while (!leitor.atEnd()) {
        const auto token = leitor.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++profundidade == 2)
                nomes << leitor.name().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            --profundidade;
        }
    }
    EXPECT_FALSE(leitor.hasError()) << documento.toStdString();
    return nomes;
}

template <class T> void VoltaIgual(int &tipos)
{
    SCOPED_TRACE(T::tipoXml);
    int n = 0;
    T objeto{};
    Preenche{n}(T::tipoXml, objeto);
    const QByteArray documento = EscreveDocumentoSpc(objeto, T::tipoXml);
    const T lido = LeDocumentoSpc<T>(documento);
    EXPECT_TRUE(lido == objeto) << documento.toStdString();
    // Every member travels: one element per value, list items one each without a wrapper.
    QStringList esperado;
    for (const auto &m : T::membros())
        for (int i = 0; i < ((m.flags & kIlimitado) ? 2 : 1); ++i)
            esperado << QString::fromLatin1(m.nomeXml);
    const QStringList filhos = Filhos(documento);
    EXPECT_EQ(filhos, esperado) << documento.toStdString();
    ++tipos;
}

template <class T> void NovoEscreveSoObrigatorios()
{
    SCOPED_TRACE(T::tipoXml);
    QStringList obrigatorios;
    for (const auto &m : T::membros())
        if (m.flags == kMembroObrigatorio)
            obrigatorios << QString::fromLatin1(m.nomeXml);
    EXPECT_EQ(Filhos(EscreveDocumentoSpc(T{}, T::tipoXml)), obrigatorios);
}

} // namespace

TEST(TiposServico, EveryTypeFilledInEveryMemberComesBackEqual)
{
    int tipos = 0;
#define TAVIL_VOLTA(T) VoltaIgual<T>(tipos);
    TAVIL_SPC_TIPOS_COMPLEXOS(TAVIL_VOLTA)
#undef TAVIL_VOLTA
    VoltaIgual<ConsultaSpcScWSFault>(tipos);
    EXPECT_EQ(tipos, 219);
}

TEST(TiposServico, ANewObjectWritesOnlyItsRequiredMembers)
{
#define TAVIL_NOVO(T) NovoEscreveSoObrigatorios<T>();
    TAVIL_SPC_TIPOS_COMPLEXOS(TAVIL_NOVO)
#undef TAVIL_NOVO
    EXPECT_EQ(EscreveDocumentoSpc(filtroConsultaChequeNacionalWS2{}, "f"),
              QByteArray("<f><cpfCnpj/><preDatadoAutomatico>false</preDatadoAutomatico></f>"));
    EXPECT_EQ(EscreveDocumentoSpc(confirmacaoVenda2{}, "c"),
              QByteArray("<c><statusVenda>false</statusVenda></c>"));
    EXPECT_EQ(EscreveDocumentoSpc(consumidorCiasc2{}, "c"), QByteArray("<c><rg>0</rg></c>"));
}

TEST(TiposServico, LocalTravelsAsLocal)
{
    informacaoFraudeVeiculo2 fraude;
    fraude.local_ = QStringLiteral("Rodovia BR-101");
    const QByteArray documento = EscreveDocumentoSpc(fraude, "informacaoFraudeVeiculo");
    EXPECT_EQ(documento,
              QByteArray("<informacaoFraudeVeiculo><local>Rodovia BR-101</local></informacaoFraudeVeiculo>"));
    const auto lido = LeDocumentoSpc<informacaoFraudeVeiculo2>(
        "<informacaoFraudeVeiculo><local>Centro</local><local_>outro</local_></informacaoFraudeVeiculo>");
    EXPECT_EQ(lido.local_, QStringLiteral("Centro"));
}

TEST(TiposServico, ListItemsCarryNoWrappingElement)
{
    RespostaConsultaSoProtestoPFPJ2 resposta;
    resposta.protestos.resize(2);
    resposta.protestos[0].cartorio = QStringLiteral("Blumenau");
    resposta.protestos[1].cartorio = QStringLiteral("Joinville");
    EXPECT_EQ(EscreveDocumentoSpc(resposta, "r"),
              QByteArray("<r><protestos><cartorio>Blumenau</cartorio></protestos>"
                         "<protestos><cartorio>Joinville</cartorio></protestos></r>"));
    associadoWS2 associado;
    associado.permissoes = {QStringLiteral("CONSULTA"), QStringLiteral("REGISTRO")};
    const QByteArray documento = EscreveDocumentoSpc(associado, "a");
    EXPECT_TRUE(documento.contains("<permissoes>CONSULTA</permissoes><permissoes>REGISTRO</permissoes>"))
        << documento.toStdString();
    EXPECT_FALSE(documento.contains("<numero>"));
    EXPECT_FALSE(documento.contains("<complemento>"));
}

TEST(TiposServico, ElementClassesAndListTypesAreTheirTypes)
{
    static_assert(std::is_same_v<RespostaConsultaSpcMix, RespostaConsultaSpcMix2>);
    static_assert(std::is_same_v<Consumidor, consumidor2>);
    static_assert(std::is_same_v<CEP, cep2>);
    static_assert(std::is_same_v<BINNacional, binNacional2>);
    static_assert(std::is_same_v<DadosBancarios, documento>);
    static_assert(std::is_same_v<ResumoRespostaSpcMixTop, resumoRespostaSpcMixTopPFPJ>);
    static_assert(
        std::is_same_v<FiltroConsultaSpcJuridicaRelatorioWS, filtroConsultaSpcPlusMasterProtestoSCPerfilWS>);
    static_assert(std::is_same_v<Array_Of_protesto, Lista<protesto2>>);
    static_assert(std::is_same_v<Array_Of_documento, Lista<documento>>);
    static_assert(std::is_same_v<Array_Of_string, ListaTexto>);
    static_assert(std::is_same_v<ConfirmacaoVendaConsulta, Lista<confirmacaoVenda2>>);
    // The summary member of the national answer with CCF keeps its name with the CCF summary's type.
    static_assert(std::is_same_v<decltype(RespostaConsultaSpcNacionalCCF2::resumoRespostaSPCNacional),
                                 Registro<resumoRespostaSPCNacionalCCF2>>);
    // Counts of queried phones go beyond 32 bits.
    static_assert(std::is_same_v<decltype(telefoneConsultado2::quantidadeConsulta), Inteiro64>);
    const auto telefone =
        LeDocumentoSpc<telefoneConsultado2>("<t><quantidadeConsulta>9000000000</quantidadeConsulta></t>");
    EXPECT_EQ(telefone.quantidadeConsulta, 9'000'000'000LL);
}
