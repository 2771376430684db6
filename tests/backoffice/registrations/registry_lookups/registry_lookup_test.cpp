/*
 * Runs the company registry lookup from end to end against two local servers, one for the public
 * JSON service and one for the tax authority. The first fixture loads a small city table and
 * builds clients for the public service; the derived one adds a certificate, a service table and a
 * configuration for the authority. Data goes from an answer into TDadosConsulta, then through
 * DadosExibidos, which settles the municipality, and AplicaDadosConsulta, which gives the columns
 * to set. ExecutaConsultas drives the chosen sources in order and reports through callbacks, which
 * the tests record.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/registrations/registry_lookups/registry_apply.h"
#include "backoffice/registrations/registry_lookups/registry_lookup_run.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/query.h"
#include "standins/https_standin.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using namespace backoffice;

// %1 stands where the IBGE code goes, unquoted because it is a JSON number, so a test can choose a
// code that is or isn't in the city table. It must be filled before the text is valid JSON.
const QByteArray kEmpresa =
    R"({"cnpj":"11222333000181","razao_social":"EMPRESA MODELO LTDA","nome_fantasia":"MODELO",
"descricao_situacao_cadastral":"ATIVA","data_situacao_cadastral":"2005-11-03","data_inicio_atividade":"1999-01-20",
"email":null,"cnae_fiscal":4751201,"cnae_fiscal_descricao":"Comércio varejista","descricao_tipo_de_logradouro":"RUA",
"logradouro":"DAS FLORES","numero":"100","complemento":"SALA 2","bairro":"CENTRO","cep":"01310100","uf":"SP",
"municipio":"SAO PAULO","codigo_municipio_ibge":%1,"capital_social":1000})";

class RegistryLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // The table is emptied first so that the lookups by name see these three cities only,
        // whatever an earlier test has inserted.
        tdb.emptyTables({"TB_CIDADE_SIS"});
        for (const char *sql : {"insert into TB_CIDADE_SIS values (3550308, 'SÃO PAULO', 'SP')",
                                "insert into TB_CIDADE_SIS values (3509502, 'CAMPINAS', 'SP')",
                                "insert into TB_CIDADE_SIS values (1721000, 'PALMAS', 'TO')"}) {
            platform::db::Query q(tdb.connection(), QString::fromUtf8(sql));
            q.execute();
        }
        ASSERT_TRUE(https.isRunning());
    }

    // Each call gives a new client, so a test may change one, such as by clearing its authorities,
    // without touching the next. URLBase holds no path; the client adds /api/cnpj/v1/ and the
    // number.
    std::shared_ptr<TConsultaCadastroBrasilApi> brasilApi()
    {
        auto c = std::make_shared<TConsultaCadastroBrasilApi>();
        c->URLBase = https.baseUrl();
        c->ArquivoCAs = https.caBundle();
        return c;
    }

    HttpsStandIn https;
};

TEST_F(RegistryLookupTest, ConsultaNaAPIPublicaEAplicarPreencheNomeEnderecoEMunicipio)
{
    https.setHandler([](const ReceivedRequest &r) {
        HttpsStandIn::Answer a;
        // The path picks the municipality code: 11222333000181 ends in 181 and gets 3550308, which
        // is in the table, while 11222333000262 gets 9999999, which isn't.
        a.body = QString::fromUtf8(kEmpresa).arg(r.path.endsWith("181") ? "3550308" : "9999999").toUtf8();
        return a;
    });
    TDadosConsulta dados;
    // The record starts with a failure in it to show what a later success resets: the code returns
    // to 0.
    dados.codigoErro = 259;
    dados.descricaoErro = QStringLiteral("falha anterior");
    brasilApi()->consultaCadastro(QStringLiteral("11222333000181"), dados);
    EXPECT_EQ(dados.codigoErro, 0);
    EXPECT_EQ(dados.fonteDados, "API Brasil");
    EXPECT_EQ(dados.descricaoErro, "falha anterior"); // a success does not clear an earlier failure's text
    EXPECT_EQ(dados.razaoSocial, "EMPRESA MODELO LTDA");
    // The ISO date 1999-01-20 is turned into day, month and year.
    EXPECT_EQ(dados.dataInicioAtividade, "20/01/1999");
    EXPECT_EQ(dados.cnaeFiscal.cnae, "4751201");
    EXPECT_TRUE(dados.email.isEmpty()); // null member: empty
    ASSERT_EQ(https.requests().size(), 1u);
    EXPECT_EQ(https.requests()[0].path, QByteArray("/api/cnpj/v1/11222333000181"));
    // the client announces itself as the service expects a browser to
    EXPECT_EQ(https.requests()[0].header("User-Agent"),
              QByteArray("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0"));

    auto &conexao = TestDatabase::instance().connection();
    // DadosExibidos returns a record prepared for display: 01310100 gains its hyphen, and the
    // answer's "SAO PAULO" gives way to the accented name stored under code 3550308.
    const TDadosConsulta exibidos = DadosExibidos(conexao, dados);
    EXPECT_EQ(exibidos.endereco.cep, "01310-100");
    EXPECT_EQ(exibidos.endereco.municipio, QString::fromUtf8("SÃO PAULO")); // by the IBGE code
    // An empty current document that isn't read-only lets the answer's number be filled in, with
    // its punctuation.
    const TAplicacaoConsulta a = AplicaDadosConsulta(exibidos, QString(), false);
    EXPECT_EQ(a.documento, "11.222.333/0001-81");
    EXPECT_EQ(a.colunas.value("NOME").toString(), "EMPRESA MODELO LTDA");
    EXPECT_EQ(a.colunas.value("END_LOGRAD").toString(), "DAS FLORES");
    EXPECT_EQ(a.colunas.value("END_CEP").toString(), "01310-100");
    // A column that is present gets set even when its value is empty, as with the null e-mail;
    // INSC_ESTAD is absent because this answer has no state registration.
    EXPECT_TRUE(a.colunas.contains("EMAIL_CONT")); // emptied
    EXPECT_FALSE(a.colunas.contains("INSC_ESTAD"));
    // idCidade may hold no value, so it is checked before it is dereferenced.
    ASSERT_TRUE(a.idCidade);
    EXPECT_EQ(*a.idCidade, 3550308);
    EXPECT_EQ(a.uf, "SP");

    // An unknown IBGE code: the municipality is found by its name in the answer's state.
    TDadosConsulta outro;
    // This number gets code 9999999, which leaves only the name and the state to find the city by.
    brasilApi()->consultaCadastro(QStringLiteral("11222333000262"), outro);
    outro.endereco.municipio = QStringLiteral("CAMPINAS");
    EXPECT_EQ(DadosExibidos(conexao, outro).endereco.codigoMunicipioIbge, "3509502");
    // When the name isn't found either, the unknown code is cleared and not passed on.
    outro.endereco.municipio = QStringLiteral("NENHUMA");
    EXPECT_TRUE(DadosExibidos(conexao, outro).endereco.codigoMunicipioIbge.isEmpty());
    // The name of its own beats a name that merely contains it; accents and case aside; the state counts.
    for (const char *sql : {"insert into TB_CIDADE_SIS values (3507001, 'BOITUVA', 'SP')",
                            "insert into TB_CIDADE_SIS values (3523909, 'ITU', 'SP')",
                            "insert into TB_CIDADE_SIS values (4310207, 'ITU', 'RS')"}) {
        platform::db::Query q(conexao, QString::fromUtf8(sql));
        q.execute();
    }
    // One name and state with the code expected for them; an empty code means that no city may be
    // found.
    struct Caso
    {
        const char *municipio;
        const char *uf;
        const char *codigo;
    };
    // ITU in SP must give 3523909 although BOITUVA also contains "ITU", while TUVA has no city of
    // its own and falls back to BOITUVA, 3507001. ITU in TO finds nothing because the state must
    // match. An empty name must find nothing too, though every name contains it.
    for (const Caso &c :
         {Caso{"ITU", "SP", "3523909"}, Caso{"itu", "rs", "4310207"}, Caso{"Sao Paulo", "SP", "3550308"},
          Caso{"TUVA", "SP", "3507001"}, Caso{"ITU", "TO", ""}, Caso{"", "SP", ""}}) {
        outro.endereco.municipio = QString::fromUtf8(c.municipio);
        outro.endereco.uf = QString::fromUtf8(c.uf);
        // Each case starts from a code missing in the table; a known code would decide the city
        // before the name is looked at.
        outro.endereco.codigoMunicipioIbge = QStringLiteral("9999999");
        EXPECT_EQ(DadosExibidos(conexao, outro).endereco.codigoMunicipioIbge, QString::fromUtf8(c.codigo))
            << c.municipio << "/" << c.uf;
    }
    // Without a code nothing about the municipality changes; a read-only document keeps its text.
    TDadosConsulta semCodigo = dados;
    semCodigo.endereco.codigoMunicipioIbge.clear();
    // The name SAO PAULO is still in the record, but this step doesn't search by name; that
    // happens in DadosExibidos, which is left out here.
    const auto b = AplicaDadosConsulta(semCodigo, QStringLiteral("11.222.333/0001-81"), true);
    EXPECT_FALSE(b.idCidade);
    EXPECT_FALSE(b.colunas.contains("ID_CIDADE"));
}

// An answer nested deeper than any service's is refused by the one bounded reading: nothing of it is taken.
TEST_F(RegistryLookupTest, RespostaAninhadaDemaisNaoEhLida)
{
    https.setHandler([](const ReceivedRequest &) {
        HttpsStandIn::Answer a;
        // The brackets balance, so the JSON is well formed and only its depth of 100000 can cause
        // the refusal. The two members that matter come first, so a reader that kept what it had
        // seen before giving up would fail the checks below.
        a.body = QByteArray(R"({"cnpj":"11222333000181","razao_social":"EMPRESA MODELO LTDA","x":)") +
                 QByteArray(100000, '[') + QByteArray(100000, ']') + '}';
        return a;
    });
    TDadosConsulta dados;
    brasilApi()->consultaCadastro(QStringLiteral("11222333000181"), dados);
    EXPECT_TRUE(dados.razaoSocial.isEmpty());
    EXPECT_TRUE(dados.cnpjCpf.isEmpty());
}

TEST_F(RegistryLookupTest, ErroHTTPVoltaComoCodigoEMensagemEAplicarFicaDesabilitado)
{
    https.setHandler([](const ReceivedRequest &) {
        return HttpsStandIn::Answer{
            400, R"({"message":"CNPJ 52998224725 inválido.","name":"BadRequestError"})", "application/json"};
    });
    QStringList mensagens;
    TExecucaoConsulta ex;
    ex.cnpjCpf = QStringLiteral("52998224725");
    // The factory ignores the configuration it is given because only the public service is asked
    // in this run.
    ex.fontesMarcadas = {FonteBrasilApi()};
    ex.fabrica = [this](const TConfig &) { return brasilApi(); };
    ex.mensagem = [&](const QString &t) { mensagens << t; };
    const auto r = ExecutaConsultas(ex);
    EXPECT_FALSE(r.aplicar);
    // With no source having succeeded there is nothing to show or apply, so both flags stay false.
    EXPECT_FALSE(r.exibir);
    EXPECT_EQ(r.dados.codigoErro, 400);
    EXPECT_TRUE(r.dados.interromperConsultas);
    // Comparing the whole list also proves that the failure is reported once. The last line is the
    // message member of the JSON body, not the body itself.
    EXPECT_EQ(mensagens,
              QStringList{QString::fromUtf8("Retorno da Consulta: \r\nCódigo: 400\r\nMensagem: CNPJ "
                                            "52998224725 inválido.")});
}

TEST_F(RegistryLookupTest, OServicoSoEAlcancadoComTLSConferidoPelaAutoridadeDeTeste)
{
    https.setHandler([](const ReceivedRequest &) {
        return HttpsStandIn::Answer{200, QString::fromUtf8(kEmpresa).arg("3550308").toUtf8(),
                                    "application/json"};
    });
    auto semAutoridade = brasilApi();
    semAutoridade->ArquivoCAs.clear(); // only the system's authorities: the stand-in is not trusted
    TDadosConsulta dados;
    // The certificate is rejected during the TLS handshake, before any HTTP request is sent, which
    // is why the server has recorded none.
    semAutoridade->consultaCadastro(QStringLiteral("11222333000181"), dados);
    EXPECT_NE(dados.codigoErro, 0); // never a success without an answer
    EXPECT_TRUE(dados.interromperConsultas);
    EXPECT_TRUE(https.requests().empty());
    TDadosConsulta confiado;
    brasilApi()->consultaCadastro(QStringLiteral("11222333000181"), confiado);
    EXPECT_EQ(confiado.codigoErro, 0);
    // The count is 1 and not 2: only the client that knows the test authority got through.
    EXPECT_EQ(https.requests().size(), 1u);
}

TEST_F(RegistryLookupTest, ValidacoesDaConsulta)
{
    // ValidaConsulta returns the problem found, or nothing when the query may run. The state is
    // required only when the authority is among the sources; the calls below pass an empty one for
    // the public service without complaint.
    EXPECT_EQ(ValidaConsulta("11222333000181", {FonteSefaz()}, "")->mensagem,
              QString::fromUtf8(
                  "Para a consulta da SEFAZ é necessário informar a UF do documento a ser consultado!"));
    EXPECT_EQ(ValidaConsulta("11222333000181", {}, "")->mensagem, "Nenhuma Fonte para consulta selecionada!");
    // A single space counts as no document, so the message is the one for a missing number and not
    // the one for an invalid number.
    EXPECT_EQ(ValidaConsulta(" ", {FonteBrasilApi()}, "")->mensagem,
              QString::fromUtf8("CNPJ/CPF não informado!"));
    // Only the last check digit differs from the valid number ending in 81.
    EXPECT_EQ(ValidaConsulta("11222333000182", {FonteBrasilApi()}, "")->mensagem,
              QString::fromUtf8("CNPJ/CPF Inválido!"));
    // Punctuation in the number is accepted, and with a state given both sources pass together.
    EXPECT_FALSE(ValidaConsulta("11.222.333/0001-81", {FonteSefaz(), FonteBrasilApi()}, "SP"));
    EXPECT_EQ(NomeFonte(FonteSefaz()), "SEFAZ");
    EXPECT_EQ(NomeFonte(FonteBrasilApi()), "API Brasil");
}

// The taxpayer query through the tax-authority stand-in, for a store in RS.
class SefazLookupTest : public RegistryLookupTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the city table and the check of the public
        // service's server need this explicit call.
        RegistryLookupTest::SetUp();
        ASSERT_TRUE(sefaz.isRunning());
        ASSERT_TRUE(dir.isValid());
        pfx = dir.filePath(QStringLiteral("loja.pfx"));
        // The file must exist before a client uses config(), and its password must be the one set
        // there.
        ASSERT_TRUE(
            TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), QStringLiteral("s3nha"), pfx));
        // Every state's registry service in production at the stand-in, each at a path of its own.
        QString tabela;
        // The list of states is read before servicos.ini exists, so it doesn't depend on that
        // file. For RS this writes a section [NFe_RS_P] whose address ends in /RS; that last part
        // is how estadosPedidos later tells the states apart.
        for (const QString &uf : TConsultaCadastroSefaz(config()).ListaUFsConsulta())
            tabela += QStringLiteral("[NFe_%1_P]\nNfeConsultaCadastro_2.00=%2/%1\n")
                          .arg(uf, sefaz.url(QStringLiteral("CadConsultaCadastro4")));
        QFile f(dir.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is flushed and closed when f goes out of scope at the end of SetUp, so the test
        // body finds it complete.
        f.write(tabela.toUtf8());
    }

    // The issuer's state is fixed at RS and only the document's state varies. By default both are
    // RS, and it is then asked once.
    TConfig config(const QString &ufDocumento = QStringLiteral("RS"))
    {
        TConfig c;
        c.tipoConsulta = TTipoConsulta::tpSefaz;
        c.fsc.UFEmitente = QStringLiteral("RS");
        c.fsc.UFDocumento = ufDocumento;
        c.fsc.LeArqCert = true;
        c.fsc.ArquivoPFX = pfx;
        c.fsc.SenhaArquivoPFX = QStringLiteral("s3nha");
        c.fsc.PathSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
        c.fsc.IniServicos = dir.filePath(QStringLiteral("servicos.ini"));
        c.fsc.ArquivoCAs = sefaz.caFile();
        return c;
    }

    // Gives the states in the order they were asked, taken from the text after the last slash of
    // each request path.
    QStringList estadosPedidos() const
    {
        QStringList ufs;
        for (const auto &r : sefaz.requests())
            ufs << r.path.section(QLatin1Char('/'), -1);
        return ufs;
    }

    TestPki pki;
    // Built from pki, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    QTemporaryDir dir;
    QString pfx;
};

const QString kCadastroTO = QStringLiteral(
    "<infCad><IE>290000000</IE><CNPJ>11222333000181</CNPJ><UF>TO</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
    "<indCredCTe>4</indCredCTe><xNome>TOCANTINS COMERCIO LTDA</xNome><CNAE>4751201</CNAE>"
    "<dIniAtiv>2010-03-01</dIniAtiv><ender><xLgr>QUADRA 104</xLgr><nro>1</nro><xBairro>CENTRO</xBairro>"
    "<cMun>1721000</cMun><xMun>PALMAS</xMun><CEP>77001000</CEP></ender></infCad>");

TEST_F(SefazLookupTest, EstadosNaOrdemAteOCadastroEmTocantins)
{
    // Only TO knows the company, and TO comes last in the order, so the search has to pass through
    // all the other states.
    sefaz.registryIn(QStringLiteral("TO"), QStringLiteral("11222333000181"), {kCadastroTO});
    TConsultaCadastroSefaz consulta(config());
    EXPECT_EQ(consulta.ListaUFsConsulta().size(), 27);
    TDadosConsulta dados;
    consulta.consultaCadastro(QStringLiteral("11222333000181"), dados);
    EXPECT_EQ(dados.codigoErro, 0);
    EXPECT_EQ(dados.fonteDados, "SEFAZ");
    EXPECT_EQ(dados.razaoSocial, "TOCANTINS COMERCIO LTDA");
    EXPECT_EQ(dados.inscricaoEstadual, "290000000");
    // The postal code is still without its hyphen at this stage; DadosExibidos adds it for
    // display.
    EXPECT_EQ(dados.endereco.cep, "77001000");
    EXPECT_EQ(dados.endereco.codigoMunicipioIbge, "1721000");
    EXPECT_EQ(dados.dataInicioAtividade, "01/03/2010");
    // The issuer's state comes first, then the others in alphabetical order of their
    // abbreviations, without RS a second time.
    const QStringList esperado = {"RS", "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES",
                                  "GO", "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI",
                                  "PR", "RJ", "RN", "RO", "RR", "SC", "SE", "SP", "TO"};
    EXPECT_EQ(estadosPedidos(), esperado);
    // Each state's request is checked against the schema, not just the one that found the company.
    for (const auto &r : sefaz.requests())
        EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();

    // With TO as the document's state, TO is asked second.
    TConsultaCadastroSefaz direto(config(QStringLiteral("TO")));
    EXPECT_EQ(direto.ListaUFsConsulta().mid(0, 3), (QStringList{"RS", "TO", "AC"}));
}

TEST_F(SefazLookupTest, Codigo258NoPrimeiroEstadoEncerraABusca)
{
    // Unlike a state that merely doesn't know the company, a 258 rejects the number itself, and
    // the search ends with the message of that state.
    sefaz.registryStatus(QStringLiteral("RS"), 258, QStringLiteral("Rejeição: CNPJ da consulta inválido"));
    TConsultaCadastroSefaz consulta(config());
    TDadosConsulta dados;
    consulta.consultaCadastro(QStringLiteral("11222333000181"), dados);
    EXPECT_EQ(dados.codigoErro, 258);
    EXPECT_EQ(dados.descricaoErro, QString::fromUtf8("Rejeição: CNPJ da consulta inválido"));
    EXPECT_TRUE(dados.interromperConsultas);
    // A single entry proves that no other state was asked after the rejection.
    EXPECT_EQ(estadosPedidos(), QStringList{"RS"});
}

TEST_F(SefazLookupTest, EstadoComErroHTTPEPassadoAdiante)
{
    // AL is third in the order, so the search must get past RS, which finds nothing, and AC, which
    // fails. The scripted answers are used in the order of the requests; the default ones leave
    // the server's normal answer in place.
    sefaz.registryIn(QStringLiteral("AL"), QStringLiteral("11222333000181"), {kCadastroTO});
    // The second request (AC) fails with HTTP 500; the others answer.
    sefaz.script(QStringLiteral("CadConsultaCadastro4"),
                 {SefazAnswer{}, SefazAnswer{SefazAnswer::Kind::Http500Fault}, SefazAnswer{}});
    TConsultaCadastroSefaz consulta(config());
    TDadosConsulta dados;
    consulta.consultaCadastro(QStringLiteral("11222333000181"), dados);
    // The failure in AC leaves no trace in the result once AL has answered.
    EXPECT_EQ(dados.codigoErro, 0);
    EXPECT_EQ(estadosPedidos(), (QStringList{"RS", "AC", "AL"}));
}

TEST_F(SefazLookupTest, AmbasAsFontesAutoridadeNaoAchaEAPIPublicaAcha)
{
    https.setHandler([](const ReceivedRequest &) {
        return HttpsStandIn::Answer{200, QString::fromUtf8(kEmpresa).arg("3550308").toUtf8(),
                                    "application/json"};
    });
    QStringList mensagens;
    QStringList esperas;
    TExecucaoConsulta ex;
    ex.cnpjCpf = QStringLiteral("11222333000181");
    ex.fontesMarcadas = {FonteBrasilApi(), FonteSefaz()}; // asked in code order: the authority first
    ex.ufDocumento = QStringLiteral("RS");
    ex.config = config();
    // The return type is written out because the two branches return pointers to different
    // classes, from which the lambda couldn't deduce one type.
    ex.fabrica = [this](const TConfig &c) -> std::shared_ptr<IConsultaCadastro> {
        if (c.tipoConsulta == TTipoConsulta::tpSefaz)
            return std::make_shared<TConsultaCadastroSefaz>(c);
        return brasilApi();
    };
    ex.mensagem = [&](const QString &t) { mensagens << t; };
    ex.aguarde = [&](const QString &t) { esperas << t; };
    const auto r = ExecutaConsultas(ex);
    EXPECT_TRUE(r.aplicar);
    EXPECT_TRUE(r.exibir);
    // The authority's 259 is shown to the user, yet the run goes on to the next source, in
    // contrast to the 400 above, which interrupts it. The success that follows adds no message.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(
        mensagens[0].startsWith(QString::fromUtf8("Retorno da Consulta: \r\nCódigo: 259\r\nMensagem: ")))
        << mensagens[0].toStdString();
    EXPECT_EQ(r.dados.fonteDados, "API Brasil");
    EXPECT_EQ(r.dados.razaoSocial, "EMPRESA MODELO LTDA");
    // The public service is listed first in fontesMarcadas, so this shows that the order of the
    // list doesn't decide.
    EXPECT_EQ(esperas.first(), "Consultando dados SEFAZ");
    EXPECT_TRUE(esperas.contains("Consultando dados API Brasil"));
    // All 27 states were asked before the authority counted as having found nothing.
    EXPECT_EQ(sefaz.requests().size(), 27u);
}

} // namespace
} // namespace tavil::test
