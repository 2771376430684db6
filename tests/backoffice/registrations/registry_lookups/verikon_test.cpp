/*
 * Checks the paid registry query from the request to the columns of a customer or supplier record.
 * The pure functions for the body, the address and the field formats are tested alone; the fixture
 * then adds an HTTPS server and a city table with one row. EnviaConsultaVerikon returns the
 * answer's text, LeRetornoVerikon turns it into named display fields with a balance and flags, and
 * UtilizaDadosVerikon maps those fields to columns, which differ between "Cliente" and
 * "Fornecedor".
 */
#include <gtest/gtest.h>

#include "backoffice/registrations/registry_lookups/verikon.h"
#include "platform/db/query.h"
#include "standins/https_standin.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using namespace backoffice;

TEST(Verikon, CorpoEEnderecoDaConsulta)
{
    // The asking company comes first in the call but last in the JSON, so the two are easily
    // swapped. Both lose their punctuation, and the comparison is byte for byte, spaces included.
    EXPECT_EQ(CorpoConsultaVerikon("99.888.777/0001-66", "529.982.247-25"),
              QByteArray(R"({"documento": "52998224725","emitente": "99888777000166"})"));
    TServicosConsulta s;
    // One address ends in a slash and the other doesn't; both must give a path with exactly one
    // slash after the host.
    s.urlVerikon = "https://servico.exemplo/";
    s.urlVerikonHomologacao = "https://teste.exemplo";
    EXPECT_EQ(UrlConsultaVerikon(s), "https://servico.exemplo/api/verikon/consulta");
    // The flag changes both the host and the path, which gains /homolog.
    s.verikonHomologacao = true;
    EXPECT_EQ(UrlConsultaVerikon(s), "https://teste.exemplo/api/homolog/verikon/consulta");
}

TEST(Verikon, FormatosDosCampos)
{
    // A value without a decimal point is read as cents, so 150000 is 1.500,00, while 1500.5 is
    // taken as a plain amount and gives 1.500,50.
    EXPECT_EQ(FormataValor("150000"), "1.500,00");
    EXPECT_EQ(FormataValor("1500.5"), "1.500,50");
    // The area code is split off first; a mobile number is then cut as five and four digits, a
    // fixed line as four and four.
    EXPECT_EQ(FormataTelefone("11987654321", "MOVEL"), "11 98765 4321");
    EXPECT_EQ(FormataTelefone("1132654321", "FIXO"), "11 3265 4321");
    // a company's phone carries no type: ten digits as a fixed line, eleven as a mobile, no digit lost
    EXPECT_EQ(FormataTelefone("1132654321", ""), "11 3265 4321");
    EXPECT_EQ(FormataTelefone("11987654321", ""), "11 98765 4321");
    // A type that is given but not known yields an empty text, whereas a missing type is worked
    // out from the length.
    EXPECT_EQ(FormataTelefone("11987654321", "SATELITE"), "");
    EXPECT_EQ(FormataData("2001-02-03T00:00:00"), "03/02/2001");
    EXPECT_EQ(FormataCEP("01310100"), "01310-100");
    EXPECT_EQ(ConversaoTipo("R"), "RUA");
    EXPECT_EQ(ConversaoSexo("F"), "FEMININO");
    // Empty input must stay empty and not turn into a zero amount or bare separators.
    for (const auto &vazio :
         {FormataValor(""), FormataData(""), FormataCEP(""), FormataTelefone("", "MOVEL")})
        EXPECT_TRUE(vazio.isEmpty());
    const QString json = R"({"emails":["a@x.com",null,"c@x.com"],"obj":{"m":null,"n":"v"},"nulo":null})";
    EXPECT_EQ(LeValorJson(json, "emails", "", 1), "a@x.com"); // the last non-null up to the index
    // Index 1 holds null and falls back to index 0, but index 5 lies beyond the three entries and
    // gives an empty text with no fallback.
    EXPECT_EQ(LeValorJson(json, "emails", "", 5), "");
    EXPECT_EQ(LeValorJson(json, "obj", "n"), "v");
    // A null member and an absent one read the same, as an empty text.
    EXPECT_EQ(LeValorJson(json, "obj", "m"), "");
    EXPECT_EQ(LeValorJson(json, "nulo"), "");
    EXPECT_EQ(LeValorJson(json, "ausente"), "");
}

class VerikonDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        tdb.emptyTables({"TB_CIDADE_SIS"});
        platform::db::Query q(tdb.connection(),
                              "insert into TB_CIDADE_SIS values (3550308, 'São Paulo', 'SP')");
        q.execute();
        ASSERT_TRUE(https.isRunning());
        servicos.urlVerikon = https.baseUrl();
        servicos.arquivoCAs = https.caBundle();
    }
    HttpsStandIn https;
    TServicosConsulta servicos;
};

TEST_F(VerikonDb, Resposta402MostraMsgEDesabilitaUtilizar)
{
    https.setHandler([](const ReceivedRequest &) {
        return HttpsStandIn::Answer{
            402,
            R"({"creditos":0.5,"error":"Saldo insuficiente","status":402,"url":"https://loja.exemplo/creditos","msg":"Sem créditos para a consulta."})",
            "application/json"};
    });
    const QString resposta = EnviaConsultaVerikon("99888777000166", "11222333000181", servicos);
    ASSERT_EQ(https.requests().size(), 1u);
    // The flag for the other environment isn't set in the fixture, so the request goes to the
    // production path.
    EXPECT_EQ(https.requests()[0].path, QByteArray("/api/verikon/consulta"));
    EXPECT_EQ(https.requests()[0].body, CorpoConsultaVerikon("99888777000166", "11222333000181"));
    const auto r = LeRetornoVerikon("11222333000181", resposta);
    // A 402 still carries a readable body, so the view opens with the message and balance, but
    // there is no data to use.
    EXPECT_TRUE(r.exibir);
    EXPECT_FALSE(r.utilizar);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Sem créditos para a consulta."));
    EXPECT_EQ(r.saldo, "Saldo R$ 0,50");
    EXPECT_EQ(r.erro, "Saldo insuficiente");
    EXPECT_EQ(r.urlErro, "https://loja.exemplo/creditos");

    // Another HTTP error gives an empty answer: a clear message and no view.
    https.setHandler([](const ReceivedRequest &) {
        // The body isn't JSON either, so the reader gets nothing it could show and has to supply a
        // message of its own.
        return HttpsStandIn::Answer{500, "falhou", "text/plain"};
    });
    const auto vazio =
        LeRetornoVerikon("11222333000181", EnviaConsultaVerikon("1", "11222333000181", servicos));
    EXPECT_FALSE(vazio.exibir);
    EXPECT_FALSE(vazio.mensagem.isEmpty());
}

TEST_F(VerikonDb, PessoaTelefonesEmailsEUtilizar)
{
    const QString resposta = QString::fromUtf8(
        R"({"creditos":12,"nome":"MARIA","rg":"123","sexo":"F","dataNascimento":"1980-05-04","emails":["a@x.com","","c@x.com"],
            "rendaPresumida":{"faixaRenda":"B","origemRenda":"SALARIO"},
            "enderecos":[{"tipoLogradouro":"R","logradouro":"DAS FLORES","numero":"1","bairro":"SE","cidade":"São Paulo","uf":"SP","cep":"01001000"}],
            "telefones":[{"tipo":"MOVEL","numero":"11987654321"},{"tipo":"FIXO","numero":"1132654321"}]})");
    const auto r = LeRetornoVerikon("52998224725", resposta);
    ASSERT_TRUE(r.exibir);
    EXPECT_FALSE(r.pessoaJuridica);
    EXPECT_TRUE(r.utilizar);
    // Phones fill numbered fields in the order of the answer; the third exists as a field but
    // stays empty.
    EXPECT_EQ(r.campos.value("Telefone 1"), "11 98765 4321");
    EXPECT_EQ(r.campos.value("Telefone 2"), "11 3265 4321");
    EXPECT_EQ(r.campos.value("Telefone 3"), "");
    EXPECT_EQ(r.campos.value("E-mails"), "a@x.com;c@x.com");
    EXPECT_EQ(r.campos.value("Sexo"), "FEMININO");
    EXPECT_EQ(r.campos.value("Tipo"), "RUA");
    // Credits are whole units: 12 gives 12,00, unlike FormataValor, where digits without a point
    // are cents.
    EXPECT_EQ(r.saldo, "Saldo R$ 12,00");

    auto &conexao = TestDatabase::instance().connection();
    const auto cliente = UtilizaDadosVerikon(conexao, r, "Cliente", "obs ");
    EXPECT_EQ(cliente.colunas.value("EMAIL_CONT").toString(), "a@x.com");
    EXPECT_EQ(cliente.colunas.value("EMAIL_ADIC").toString(), "c@x.com");
    // The displayed "11 98765 4321" is split again into the area code and the nine digits without
    // a space.
    EXPECT_EQ(cliente.colunas.value("DDD_COMER").toString(), "11");
    EXPECT_EQ(cliente.colunas.value("FONE_COMER").toString(), "987654321");
    EXPECT_EQ(cliente.colunas.value("DT_NASCTO").toDate(), QDate(1980, 5, 4));
    // The text already in the record is kept in front, and the added parts are separated by a lone
    // carriage return.
    EXPECT_EQ(cliente.colunas.value("OBSERVACAO").toString(),
              "obs Classe Faixa Renda: B\rOrigem Renda: SALARIO");
    EXPECT_EQ(cliente.idCidade, 3550308);
    // For a supplier the second e-mail goes to EMAIL_NFE instead of EMAIL_ADIC, and the identity
    // number is left out.
    const auto fornecedor = UtilizaDadosVerikon(conexao, r, "Fornecedor", "");
    EXPECT_EQ(fornecedor.colunas.value("EMAIL_NFE").toString(), "c@x.com");
    EXPECT_FALSE(fornecedor.colunas.contains("IDENTIDADE"));

    // A city written otherwise than TB_CIDADE_SIS leaves the municipality alone.
    auto outra = r;
    // The comparison is exact, without regard for accents or case being close; 0 means that no
    // city was found.
    outra.campos["Cidade"] = "SAO PAULO";
    EXPECT_EQ(UtilizaDadosVerikon(conexao, outra, "Cliente", "").idCidade, 0);
}

TEST_F(VerikonDb, EmpresaComDuasContasDeEmailECapital)
{
    const QString resposta = QString::fromUtf8(
        R"({"creditos":3,"razaoSocial":"EMPRESA","capitalSocial":150000,"cnaePrincipal":"4751201","descricaoCnaePrincipal":"Varejo",
            "emails":["a@x.com","b@x.com"],"telefones":["11987654321"],"socios":[{"nome":"JOSE"}]})");
    const auto r = LeRetornoVerikon("11222333000181", resposta);
    EXPECT_TRUE(r.pessoaJuridica);
    EXPECT_EQ(r.campos.value("Capital Social"), "1.500,00");
    // Here the phones are plain strings and not objects with a type, so the eleven digits alone
    // mark it as a mobile.
    EXPECT_EQ(r.campos.value("Telefone 1"), "11 98765 4321");
    EXPECT_EQ(r.campos.value("Sócio"), "JOSE");
    auto &conexao = TestDatabase::instance().connection();
    const auto u = UtilizaDadosVerikon(conexao, r, "Fornecedor", "");
    EXPECT_EQ(u.colunas.value("EMAIL_CONT").toString(), "a@x.com");
    EXPECT_EQ(u.colunas.value("EMAIL_NFE").toString(), "b@x.com");
    // the company's mobile reaches the registration whole
    EXPECT_EQ(u.colunas.value("DDD_COMER").toString(), "11");
    EXPECT_EQ(u.colunas.value("FONE_COMER").toString(), "987654321");
    // With no earlier note passed in, the text starts directly with the activity code, joined to
    // its description by a hyphen.
    EXPECT_EQ(u.colunas.value("OBSERVACAO").toString(), "CNAE: 4751201 - Varejo");
}

} // namespace
} // namespace tavil::test
