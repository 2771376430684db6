/*
 * Checks what RegistraConsultaSpcscService puts into the two shared registries: the types with
 * their members, and the service interface with its operations. Most tests read the type registry
 * in registration order, because the position tells a complex type from an element class that
 * reuses it. The figures cross-check each other, so adding or removing a type, member or operation
 * means updating several of them together.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "shared/spc/older_service/interface_servico.h"
#include "shared/spc/older_service/tipos_servico.h"

using namespace tavil::shared::spc;

namespace {

const QString kHost = QStringLiteral("https://consulta.spc.exemplo");

// Totals over the registry; the second row counts members, the first counts registrations by kind.
struct Contagem
{
    int complexos = 0, comSufixo = 0, elementos = 0, listas = 0, falhas = 0, nomesMembro = 0;
    int membros = 0, opcionais = 0, listasMembro = 0, obrigatorios = 0;
};

// Depends on registration order: the first class entry for a C++ type counts as its complex type
// or fault, and any later one for the same type as an element class.
Contagem Conta(const RegistroTiposSoap &registro)
{
    Contagem c;
    std::set<std::type_index> vistos;
    for (const RegistroSoap &r : registro.registros()) {
        // Lists and member names are set aside before the type is looked up, so they never mark a
        // type as seen.
        if (r.genero == GeneroRegistroSoap::Lista) {
            ++c.listas;
            continue;
        }
        if (r.genero == GeneroRegistroSoap::NomeMembro) {
            ++c.nomesMembro;
            continue;
        }
        if (!vistos.insert(r.tipo).second) {
            ++c.elementos; // a later registration of the same type: an element class
            continue;
        }
        r.falha ? ++c.falhas : ++c.complexos;
        // An external name marks a type whose registered name differs from its XML name; the
        // naming test ties this to the final 2.
        if (!r.falha && !r.nomeExterno.isEmpty())
            ++c.comSufixo;
        // Element classes have already been skipped, so the members of a type are counted once.
        // The fault's members are included.
        for (const InfoMembroSoap &m : r.membros) {
            ++c.membros;
            // Compares the whole flag value, so a member with any other combination would be in
            // none of the three counts and the sums would no longer agree.
            c.opcionais += m.flags == kMembroOpcional;
            c.listasMembro += m.flags == kMembroLista;
            c.obrigatorios += m.flags == kMembroObrigatorio;
        }
    }
    return c;
}

class RegistroServico : public ::testing::Test
{
protected:
    // The registries are filled before the first test of the suite runs.
    static void SetUpTestSuite() { RegistraConsultaSpcscService(kHost); }
    // Refers to the shared registry, not to a copy, so RegistersOnlyOnce can see whether a second
    // registration adds to it.
    const RegistroTiposSoap &tipos = RegistroTiposRemotos();
};

} // namespace

TEST_F(RegistroServico, HoldsEveryTypeAndMemberOfTheService)
{
    const Contagem c = Conta(tipos);
    EXPECT_EQ(c.complexos, 218);
    EXPECT_EQ(c.comSufixo, 210);
    EXPECT_EQ(c.elementos, 213);
    EXPECT_EQ(c.listas, 41);
    EXPECT_EQ(c.falhas, 1);
    EXPECT_EQ(c.nomesMembro, 1);
    // The three member kinds add up to this: 1297 + 405 + 124 = 1826.
    EXPECT_EQ(c.membros, 1826);
    EXPECT_EQ(c.opcionais, 1297);
    EXPECT_EQ(c.listasMembro, 405);
    EXPECT_EQ(c.obrigatorios, 124);
    // The kinds of registration add up to the total: 218 + 213 + 41 + 1 + 1 = 474.
    EXPECT_EQ(tipos.registros().size(), 474u);
}

TEST_F(RegistroServico, RunsTheFiveStepsInOrderWithAtMostOneHundredEach)
{
    std::vector<std::pair<QString, int>> passos;
    for (const RegistroSoap &r : tipos.registros()) {
        // Opens a new entry whenever the step changes. A step that came back later would thus
        // appear twice and fail the comparison, which makes this a check of order as well as of
        // size.
        if (passos.empty() || passos.back().first != r.passo)
            passos.push_back({r.passo, 0});
        ++passos.back().second;
    }
    const std::vector<std::pair<QString, int>> esperado{{QStringLiteral("RegistraTiposSoapSpc1"), 100},
                                                        {QStringLiteral("RegistraTiposSoapSpc2"), 100},
                                                        {QStringLiteral("RegistraTiposSoapSpc3"), 100},
                                                        {QStringLiteral("RegistraTiposSoapSpc4"), 100},
                                                        {QStringLiteral("RegistraTiposSoapSpc5"), 74}};
    EXPECT_EQ(passos, esperado);
    const auto &r = tipos.registros();
    EXPECT_EQ(r.front().nome, QStringLiteral("Array_Of_mensagemScoring"));
    // Pins a position in the middle too, so that a swap within a step is more likely to be
    // noticed.
    EXPECT_EQ(r[39].nome, QStringLiteral("RespostaConsultaSpcMixTopPFPJ2"));
    EXPECT_EQ(r.back().nome, QStringLiteral("FiltroConsultaCheckautoSeniorWS"));
}

TEST_F(RegistroServico, NamesFollowTheNamingRule)
{
    const QString espaco = kHost + QStringLiteral("/sispc/consulta");
    std::map<std::type_index, const RegistroSoap *> complexo;
    int exatos = 0, capitalizados = 0, outros = 0;
    for (size_t i = 0; i < tipos.registros().size(); ++i) {
        const RegistroSoap &r = tipos.registros()[i];
        SCOPED_TRACE(r.nome.toStdString());
        // The one list of plain strings belongs to the XML Schema namespace; the other entries use
        // the service's namespace.
        if (r.nome == QLatin1String("Array_Of_string")) {
            EXPECT_EQ(r.espaco, kNamespaceEsquemaXml);
            EXPECT_EQ(r.tipoItem, std::type_index(typeid(QString)));
        } else {
            EXPECT_EQ(r.espaco, espaco);
        }
        if (r.genero != GeneroRegistroSoap::Classe)
            continue;
        const auto anterior = complexo.find(r.tipo);
        if (anterior == complexo.end()) {
            complexo[r.tipo] = &r;
            // The final 2 belongs to the C++ name alone. For example confirmacaoVenda2 has the
            // external name confirmacaoVenda, while documento needs none.
            if (r.nome.endsWith(QLatin1Char('2')))
                EXPECT_EQ(r.nomeExterno, r.nome.chopped(1));
            else
                EXPECT_TRUE(r.nomeExterno.isEmpty());
            continue;
        }
        // An element class: registered after its complex type, under its own name, no external name.
        EXPECT_TRUE(r.nomeExterno.isEmpty());
        // Both pointers lead into the same registry, so the lower address is the earlier
        // registration. They stay valid because nothing is registered during the loop.
        EXPECT_LT(anterior->second, &r);
        // Uses the XML name, without the final 2, because the element class is compared with what
        // appears in the XML.
        const QString xmlTipo = anterior->second->nomeXml();
        if (r.nomeXml() == xmlTipo)
            ++exatos;
        else if (r.nomeXml() == xmlTipo.left(1).toUpper() + xmlTipo.mid(1))
            ++capitalizados;
        else
            ++outros;
    }
    // The three groups cover every element class: 53 + 154 + 6 = 213, the number counted in the
    // first test.
    EXPECT_EQ(exatos, 53);
    EXPECT_EQ(capitalizados, 154);
    EXPECT_EQ(outros, 6); // CEP, BINNacional, DadosBancarios and three more of another name
    const RegistroSoap *dadosBancarios = tipos.procura(QStringLiteral("DadosBancarios"));
    ASSERT_TRUE(dadosBancarios);
    // An element class under an unrelated name still has to lead to the C++ type it shares, here
    // documento.
    EXPECT_EQ(dadosBancarios->tipo, std::type_index(typeid(documento)));
    EXPECT_TRUE(tipos.procura(QStringLiteral("documento"))->nomeExterno.isEmpty());
    EXPECT_EQ(tipos.procura(QStringLiteral("Array_Of_documento"))->tipoItem,
              std::type_index(typeid(documento)));
    // This entry bears an operation's name but describes the list that is its parameter, so its
    // item type is the single confirmation.
    EXPECT_EQ(tipos.procura(QStringLiteral("ConfirmacaoVendaConsulta"))->tipoItem,
              std::type_index(typeid(confirmacaoVenda2)));
    const RegistroSoap *falha = tipos.procura(QStringLiteral("ConsultaSpcScWSFault"));
    ASSERT_TRUE(falha);
    EXPECT_TRUE(falha->falha);
    EXPECT_EQ(falha->membros.size(), 2u);
}

TEST_F(RegistroServico, TheMemberLocalIsKnownAsLocal)
{
    const auto &r = tipos.registros();
    // The name alone is not enough, because the search wants the class entry and not an entry of
    // another kind.
    const auto dono = std::find_if(r.begin(), r.end(), [](const RegistroSoap &x) {
        return x.nome == QLatin1String("informacaoFraudeVeiculo2") && x.genero == GeneroRegistroSoap::Classe;
    });
    ASSERT_NE(dono, r.end());
    // The member name entry has to come directly after its class.
    const RegistroSoap &seguinte = *(dono + 1);
    EXPECT_EQ(seguinte.genero, GeneroRegistroSoap::NomeMembro);
    EXPECT_EQ(seguinte.membro, QStringLiteral("local_"));
    EXPECT_EQ(seguinte.nomeExterno, QStringLiteral("[ExtName=\"local\"]"));
    bool achou = false;
    for (const InfoMembroSoap &m : dono->membros)
        if (m.nome == QLatin1String("local_")) {
            // The C++ member is local_, yet the XML element must be local, without the underscore.
            EXPECT_EQ(m.nomeXml, QStringLiteral("local"));
            achou = true;
        }
    EXPECT_TRUE(achou);
}

TEST_F(RegistroServico, TheInterfaceHoldsTheFortyNineOperationsInOrder)
{
    const InterfaceSoap *i = RegistroInvocaveisSoap().interface(QStringLiteral("ConsultaSpcScWSService"));
    ASSERT_TRUE(i);
    EXPECT_EQ(i->guid, QStringLiteral("{D1F0AC94-3E05-945F-5F3D-372A5812615E}"));
    EXPECT_EQ(i->espaco, kHost + QStringLiteral("/sispc/consulta"));
    EXPECT_EQ(i->codificacao, QStringLiteral("UTF-8"));
    EXPECT_TRUE(i->acaoPadrao.isEmpty());
    EXPECT_TRUE(i->documento);
    ASSERT_EQ(i->operacoes.size(), 49u);
    struct Caso
    {
        size_t posicao;
        const char *nome, *externo, *parametro;
    };
    // A sample by position, so an operation that is moved or inserted shows up. A null parametro
    // means the operation takes no input.
    for (const Caso &c : std::vector<Caso>{
             {0, "SPCSenior_03", "SPCSenior-03", "filtroConsultaSpcSeniorWS"},
             {3, "CancelarAssociado", "CancelarAssociado", "codigoAssociado"},
             {13, "SpcMix_59", "SpcMix-59", "filtroConsultaSpcMixJWS"},
             {20, "SPCSENIORPLUSPJ_36", "SPCSENIORPLUSPJ-36", "filtroConsultaSpcSeniorPlusPJlWS"},
             {21, "PerfilSPCPlusMaster_79", "PerfilSPCPlusMaster-79", "arg0"},
             {23, "ListarPassagemAConfirmar", "ListarPassagemAConfirmar", nullptr},
             {33, "ConfirmacaoVendaConsulta", "ConfirmacaoVendaConsulta", "confirmacoesVenda"},
             {48, "SPCPlusMasterProtestoNacional_64", "SPCPlusMasterProtestoNacional-64",
              "filtroConsultaSpcPlusMasterProtestoNacionalWS"}}) {
        const OperacaoSoap &o = i->operacoes[c.posicao];
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(o.nome, QLatin1String(c.nome));
        EXPECT_EQ(o.nomeXml(), QLatin1String(c.externo));
        const ParametroSoap *p = o.parametroPedido();
        if (c.parametro) {
            ASSERT_TRUE(p);
            EXPECT_EQ(p->nome, QLatin1String(c.parametro));
        } else {
            EXPECT_FALSE(p);
        }
    }
    for (const OperacaoSoap &o : i->operacoes) {
        SCOPED_TRACE(o.nome.toStdString());
        EXPECT_EQ(o.flags, 0x9u);
        EXPECT_EQ(o.retorno, QStringLiteral("[ReturnName=\"resultado\"]"));
        ASSERT_FALSE(o.parametros.empty());
        // The result is listed as the last parameter, so even ListarPassagemAConfirmar has one
        // entry while parametroPedido gives null for it.
        EXPECT_EQ(o.parametros.back().nome, QStringLiteral("resultado"));
        EXPECT_EQ(o.parametros.back().flags, 0x8u);
        const bool numerada = o.nome.contains(QLatin1Char('_'));
        // Operations with an underscore need an external name, and those without one must not have
        // any.
        EXPECT_EQ(o.nomeExterno.isEmpty(), !numerada);
        if (numerada) {
            QString externo = o.nome;
            // The last underscore becomes a hyphen: SpcMix_59 gives SpcMix-59.
            externo[externo.lastIndexOf(QLatin1Char('_'))] = QLatin1Char('-');
            EXPECT_EQ(o.nomeExterno, externo);
        }
        const ParametroSoap *p = o.parametroPedido();
        // The one operation whose input is a list. Its item name is what makes each confirmation
        // go out as a confirmacoesVenda element.
        if (o.nome == QLatin1String("ConfirmacaoVendaConsulta")) {
            EXPECT_EQ(p->flags, 0xau);
            EXPECT_EQ(p->item, QStringLiteral("[ArrayItemName=\"confirmacoesVenda\"]"));
        } else if (p) {
            EXPECT_EQ(p->flags, 0x8u);
            EXPECT_TRUE(p->item.isEmpty());
        }
    }
}

TEST_F(RegistroServico, RegistersOnlyOnce)
{
    const size_t antes = tipos.registros().size();
    // A second call with another host changes nothing: the count stays the same and the namespace
    // keeps the first host. The host of the first registration therefore holds for the rest of the
    // process.
    RegistraConsultaSpcscService(QStringLiteral("https://outro.exemplo"));
    EXPECT_EQ(tipos.registros().size(), antes);
    EXPECT_EQ(RegistroInvocaveisSoap().interface(QStringLiteral("ConsultaSpcScWSService"))->espaco,
              kHost + QStringLiteral("/sispc/consulta"));
}
