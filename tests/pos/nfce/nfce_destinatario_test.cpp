// The NFC-e's recipient from a sale's value alone: the typed consumer, the pre-sale registration's address,
// the registered customer's address at home and abroad, and the refusal of a customer with no city.
#include "pos/nfce/nfce_destinatario.h"

#include <gtest/gtest.h>

#include "pos/nfce/nfce.h"

using tavil::pos::EGeracaoNFCe;
using tavil::pos::MontaDestinatarioNFCe;
using tavil::pos::TCadastroPreVendaPdv;
using tavil::pos::TConsumidorVendaPdv;
using tavil::pos::TDadosVendaPdv;
using tavil::pos::TEnderecoVendaPdv;

namespace {

// Several values are in raw form, which the recipient tests rely on: "SP " ends in a blank, the
// CEP has a hyphen, the area code has brackets and the country is in mixed case.
TEnderecoVendaPdv enderecoCliente()
{
    TEnderecoVendaPdv e;
    e.tipoLogradouro = QStringLiteral("AV.");
    e.logradouro = QStringLiteral("PAULISTA");
    e.numero = QStringLiteral("1000");
    e.complemento = QStringLiteral("CJ 12");
    e.bairro = QStringLiteral("BELA VISTA");
    e.cep = QStringLiteral("01310-100");
    e.idCidade = 3550308;
    e.cidade = QStringLiteral("SÃO PAULO");
    e.uf = QStringLiteral("SP ");
    e.idPais = 1058;
    e.pais = QStringLiteral("Brasil");
    e.ddd = QStringLiteral("(11)");
    e.telefone = QStringLiteral("3333-4444");
    return e;
}

// Country, CEP and phone stay at their defaults, so a test can tell what the builder fills in by
// itself from what it copies. An idCidade of 0 stands for a registration with no city.
TCadastroPreVendaPdv cadastroPreVenda(const char *tipo, int idCidade)
{
    TCadastroPreVendaPdv c;
    c.tipoPreVenda = QString::fromLatin1(tipo);
    c.endereco.logradouro = QStringLiteral("RUA A");
    c.endereco.numero = QStringLiteral("5");
    c.endereco.bairro = QStringLiteral("CENTRO");
    c.endereco.idCidade = idCidade;
    c.endereco.cidade = QStringLiteral("CAMPINAS");
    c.endereco.uf = QStringLiteral("SP");
    return c;
}

// Starts from a blank document, so whatever is found in Dest was put there by
// MontaDestinatarioNFCe. An exception passes through to the caller, which the refusal test depends
// on.
tavil::fiscal::TNFe monta(const TDadosVendaPdv &venda)
{
    tavil::fiscal::TNFe doc;
    MontaDestinatarioNFCe(doc, venda);
    return doc;
}

} // namespace

// A sale without a customer address is accepted and leaves the recipient blank. This differs from
// an address that is present but has no city, which is refused further down.
TEST(DestinatarioNFCe, ASaleWithNobodyNamedHasNoRecipient)
{
    const tavil::fiscal::TNFe doc = monta(TDadosVendaPdv());
    EXPECT_TRUE(doc.Dest.CNPJCPF.isEmpty());
    EXPECT_TRUE(doc.Dest.xNome.isEmpty());
    EXPECT_EQ(doc.Dest.EnderDest.cMun, 0);
    EXPECT_TRUE(doc.Dest.EnderDest.xLgr.isEmpty());
}

TEST(DestinatarioNFCe, TheTypedConsumerWithTheRegisteredCustomersAddress)
{
    TDadosVendaPdv venda;
    // The last two values, 0 and nullopt, say that there is no pre-sale registration, so the
    // address has to come from the customer. The 70-character e-mail is there to be cut to 60.
    venda.consumidor = TConsumidorVendaPdv{QStringLiteral("José D'Ávila"), QStringLiteral("123.456.789-09"),
                                           QString(70, QLatin1Char('e')), 0, std::nullopt};
    venda.enderecoCliente = enderecoCliente();
    const tavil::fiscal::TNFe doc = monta(venda);
    EXPECT_EQ(doc.Dest.CNPJCPF, QStringLiteral("12345678909"));
    // Only the absence of the apostrophe is required; what takes its place is left open.
    EXPECT_FALSE(doc.Dest.xNome.contains(QLatin1Char('\'')));
    EXPECT_EQ(doc.Dest.email.size(), 60);
    const tavil::fiscal::TenderDest &e = doc.Dest.EnderDest;
    // Street type and street name are joined with one blank.
    EXPECT_EQ(e.xLgr, QStringLiteral("AV. PAULISTA"));
    EXPECT_EQ(e.nro, QStringLiteral("1000"));
    EXPECT_EQ(e.xCpl, QStringLiteral("CJ 12"));
    EXPECT_EQ(e.xBairro, QStringLiteral("BELA VISTA"));
    EXPECT_EQ(e.cMun, 3550308);
    EXPECT_FALSE(e.xMun.isEmpty());
    // CEP is a number: "01310-100" loses its hyphen and, with it, the leading zero, giving
    // 1310100.
    EXPECT_EQ(e.CEP, 1310100);
    EXPECT_EQ(e.UF, QStringLiteral("SP"));
    EXPECT_EQ(e.cPais, 1058);
    EXPECT_EQ(e.xPais, QStringLiteral("BRASIL"));
    // Area code and phone are joined as digits only: "(11)" and "3333-4444" give 1133334444.
    EXPECT_EQ(e.fone, QStringLiteral("1133334444"));
}

// Abroad only the city and the country are given, the country by its code and its name.
TEST(DestinatarioNFCe, ACustomerAbroadGetsTheCountrysName)
{
    // City 9999999 is the code for a place abroad. Street and CEP are still filled in the input,
    // so their absence in the result shows that they were dropped.
    TDadosVendaPdv venda;
    TEnderecoVendaPdv e = enderecoCliente();
    e.idCidade = 9999999;
    e.cidade = QStringLiteral("BUENOS AIRES");
    e.idPais = 639;
    e.pais = QStringLiteral("Argentina");
    venda.enderecoCliente = e;
    // The reference binds to a member of the returned temporary, which the language then keeps
    // alive for the reference's scope. This holds for plain member access and would not if a
    // function call handed out the reference.
    const tavil::fiscal::TenderDest &d = monta(venda).Dest.EnderDest;
    EXPECT_EQ(d.cMun, 9999999);
    EXPECT_EQ(d.xMun, QStringLiteral("BUENOS AIRES"));
    EXPECT_EQ(d.cPais, 639);
    // A foreign country's name keeps its case, unlike "Brasil", which comes out as "BRASIL" for an
    // address at home.
    EXPECT_EQ(d.xPais, QStringLiteral("Argentina"));
    EXPECT_TRUE(d.xLgr.isEmpty());
    EXPECT_EQ(d.CEP, 0);
    // The phone is given for a customer abroad too.
    EXPECT_EQ(d.fone, QStringLiteral("1133334444"));
}

TEST(DestinatarioNFCe, ACustomerWithNoCityIsRefused)
{
    TDadosVendaPdv venda;
    TEnderecoVendaPdv e = enderecoCliente();
    // The address is present and complete apart from the city, so the city alone causes the
    // refusal.
    e.idCidade = 0;
    venda.enderecoCliente = e;
    try {
        monta(venda);
        ADD_FAILURE() << "sem recusa";
    } catch (const EGeracaoNFCe &erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("Cliente sem cidade associada, verifique o cadastro."));
    }
}

// The pre-sale registration's address stands in for the customer's only for a pre-sale of kind "P" with a
// city; otherwise the customer's address is given.
TEST(DestinatarioNFCe, ThePreSaleRegistrationOfKindPWithACityGivesTheAddress)
{
    struct Caso
    {
        const char *tipo;
        int idCidade;
        int idPvCadastro;
        bool daPreVenda;
    };
    // "P" and "P " both qualify, so a trailing blank in the kind does not count. Each of the other
    // rows breaks one condition: the kind is "D" or empty, the city is 0, or the registration id
    // is 0.
    for (const Caso &caso :
         {Caso{"P", 3509502, 9, true}, Caso{"P ", 3509502, 9, true}, Caso{"D", 3509502, 9, false},
          Caso{"", 3509502, 9, false}, Caso{"P", 0, 9, false}, Caso{"P", 3509502, 0, false}}) {
        SCOPED_TRACE(testing::Message() << caso.tipo << ' ' << caso.idCidade << ' ' << caso.idPvCadastro);
        TDadosVendaPdv venda;
        venda.consumidor = TConsumidorVendaPdv{QStringLiteral("MARIA"), QString(), QString(),
                                               caso.idPvCadastro, cadastroPreVenda(caso.tipo, caso.idCidade)};
        venda.enderecoCliente = enderecoCliente();
        const tavil::fiscal::TenderDest &e = monta(venda).Dest.EnderDest;
        if (caso.daPreVenda) {
            EXPECT_EQ(e.xLgr, QStringLiteral("RUA A"));
            EXPECT_EQ(e.nro, QStringLiteral("5"));
            EXPECT_EQ(e.xBairro, QStringLiteral("CENTRO"));
            EXPECT_EQ(e.cMun, 3509502);
            EXPECT_EQ(e.xMun, QStringLiteral("CAMPINAS"));
            EXPECT_EQ(e.UF, QStringLiteral("SP"));
            // The registration names no country, yet the recipient gets 1058 and BRASIL.
            EXPECT_EQ(e.cPais, 1058);
            EXPECT_EQ(e.xPais, QStringLiteral("BRASIL"));
            // CEP and phone stay empty although the customer has both: the two addresses are not
            // mixed field by field.
            EXPECT_EQ(e.CEP, 0);
            EXPECT_TRUE(e.fone.isEmpty());
        } else {
            EXPECT_EQ(e.xLgr, QStringLiteral("AV. PAULISTA"));
            EXPECT_EQ(e.cMun, 3550308);
        }
    }
    // With no customer on record a registration that does not qualify leaves no address.
    TDadosVendaPdv venda;
    venda.consumidor =
        TConsumidorVendaPdv{QStringLiteral("MARIA"), QString(), QString(), 9, cadastroPreVenda("D", 3509502)};
    // A city of 0 with no exception: the refusal for a missing city applies to a customer's
    // address, not to a registration that was passed over.
    EXPECT_EQ(monta(venda).Dest.EnderDest.cMun, 0);
}
