#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"
#include "backoffice/finance/boleto/registration/resultados_ws.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "backoffice/finance/boleto/composition/composicao_boleto.h"
#include "platform/db/query.h"
#include "shared/routines/finance/finance_fixture.h"
#include "standins/boleto_bancos_standin.h"
#include "standins/test_pki.h"

using namespace tavil::backoffice;
using namespace tavil::backoffice::classe_boleto_ws;
using tavil::backoffice::boleto::TArgumentosBoleto;
using tavil::backoffice::boleto::TBoletoFR;
using tavil::backoffice::boleto::TComposicaoBoleto;
using tavil::test::BoletoBancosStandIn;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

const tavil::test::TestPki &Autoridade()
{
    static const tavil::test::TestPki pki;
    return pki;
}

const QByteArray kBoletosSicredi = "/cobranca/boleto/v1/boletos";

// The store, the two banks, a Sicredi wallet (1) and a Sicoob wallet (2), both registering by API, with
// the stand-in's credentials; three receivables of one customer.
class RegistroWS : public FinanceTest
{
protected:
    BoletoBancosStandIn banco{Autoridade()};
    QTemporaryDir pasta;

    void SetUp() override
    {
        FinanceTest::SetUp();
        ASSERT_TRUE(banco.isRunning());
        const auto cert = Autoridade().client(QStringLiteral("11222333000181"));
        for (const char *nome : {"SicrediCertificado.pem", "SicoobCertificado.pem"})
            ASSERT_TRUE(
                tavil::test::TestPki::writeFile(cert.certificatePEM, pasta.filePath(QLatin1String(nome))));
        for (const char *nome : {"SicrediChavePrivada.key", "SicoobChavePrivada.key"})
            ASSERT_TRUE(tavil::test::TestPki::writeFile(cert.keyPEM, pasta.filePath(QLatin1String(nome))));
        exec(QStringLiteral("delete from TB_EMITENTE"));
        exec(QStringLiteral(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, END_TIPO, END_LOGRAD, END_NUMERO, "
            "END_BAIRRO, END_CEP) values (1, 'Mercado Modelo Ltda', 'Mercado Modelo', '11222333000181', "
            "'Rua', "
            "'Sete', '77', 'Centro', '90010-000')"));
        exec(QStringLiteral(
            "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '748', 'Sicredi')"));
        exec(QStringLiteral(
            "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (2, '756', 'Sicoob')"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, AGENCIA, CONTA, STATUS) values (1, 1, "
            "'0100', '54321-0', 'A')"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, AGENCIA, CONTA, STATUS) values (2, 2, "
            "'4321-0', '12.345-6', 'A')"));
        carteira(1, QStringLiteral("1"), QString::fromLatin1(BoletoBancosStandIn::kSicrediUsuario),
                 QString::fromLatin1(BoletoBancosStandIn::kSicrediSenha),
                 QString::fromLatin1(BoletoBancosStandIn::kSicrediApiKey), QStringLiteral("02"),
                 QStringLiteral("12345"));
        carteira(2, QStringLiteral("1"), QString::fromLatin1(BoletoBancosStandIn::kSicoobClientId), QString(),
                 QString(), QString(), QStringLiteral("9876"));
        cliente(1, QStringLiteral("0"));
        for (int id = 1; id <= 3; ++id)
            contaReceber(id, 1, QStringLiteral("99,90").replace(u',', u'.'),
                         QStringLiteral("500-0%1").arg(id));
    }

    static void carteira(int id, const QString &carteiraBanco, const QString &clientId,
                         const QString &segredo, const QString &chave, const QString &posto,
                         const QString &cedente)
    {
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, CARTEIRA) values (%1, '%2')")
                 .arg(id)
                 .arg(carteiraBanco));
        tavil::platform::db::Query q(
            conexao(),
            QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, CLIENT_ID, "
                           "CLIENT_SECRET, DEVELOPER_KEY, POSTO_BENEFICIARIO, COD_CEDENTE, JUROS, "
                           "MULTA, TIPO_GERACAO, FAIXA_ATU, FAIXA_FIM, JUROS_TIPO) values (:ID, 1, "
                           ":CID, :SEG, :CHAVE, :POSTO, :CED, 1, 2, 1, 14, 99999, 'M')"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("CID")).setString(clientId);
        q.param(QStringLiteral("SEG")).setString(segredo);
        q.param(QStringLiteral("CHAVE")).setString(chave);
        q.param(QStringLiteral("POSTO")).setString(posto);
        q.param(QStringLiteral("CED")).setString(cedente);
        q.execute();
        exec(QStringLiteral(
                 "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (%1, %1, %1)")
                 .arg(id));
    }

    std::unique_ptr<TBoletoWS> novoWS(int idCarteira)
    {
        auto ws = std::make_unique<TBoletoWS>();
        ws->pastaArquivos = pasta.path();
        ws->hoje = [] { return QDate(2025, 3, 5); };
        ws->enderecos.SicrediAPI = ws->enderecos.SicrediEcomm = ws->enderecos.SicoobProducao =
            ws->enderecos.SicoobSandbox = ws->enderecos.SicoobAutenticacao = banco.baseUrl();
        ws->enderecos.CaBundle = banco.caBundle();
        ws->CriarBanco(LeEmitenteWS(conexao()), LeCarteiraWS(conexao(), idCarteira));
        return ws;
    }

    static TArgumentosBoleto argumentos(const TLinhaCarteiraWS &c, int idCtaRec)
    {
        TArgumentosBoleto a;
        a.sCedente = QStringLiteral("Mercado Modelo Ltda");
        a.sCodAgencia = c.AGENCIA;
        a.sCodBanco = c.COD_BANCO;
        a.scodcedente = c.COD_CEDENTE;
        a.sCodConta = c.CONTA;
        a.dtDocumento = QDate(2025, 3, 1);
        a.sNumeroDocumento = QStringLiteral("500-0%1").arg(idCtaRec);
        a.sSacado = QStringLiteral("000001 José da Conceição");
        a.sTipoLogradouro = QStringLiteral("Rua");
        a.sLogradouro = QStringLiteral("das Flores");
        a.sNumero = QStringLiteral("100");
        a.sBairro = QStringLiteral("Centro");
        a.sMunicipio = QStringLiteral("Porto Alegre");
        a.sUF = QStringLiteral("RS");
        a.sCEP = QStringLiteral("90010-000");
        a.rValorTitulo = reais("99,90");
        a.dtVencimento = QDate(2025, 4, 10 + idCtaRec);
        a.sCPF = QStringLiteral("12345678909");
        a.iid_carteira = c.ID_CTA_CART;
        a.iid_ctarec = idCtaRec;
        a.sEspecieDoc = QStringLiteral("02");
        a.sAceite = QStringLiteral("N");
        a.sEspecie = QStringLiteral("R$");
        a.bWebService = true;
        return a;
    }

    // Composes the receivables and hands the unregistered ones to a new registration; the receivables whose
    // boleto is stored keep it (as the issue forms read them back).
    struct Envio
    {
        std::unique_ptr<TBoletoWS> ws;
        std::unique_ptr<TComposicaoBoleto> composicao;
        TLinhaCarteiraWS carteira;
    };
    Envio compoe(int idCarteira, std::initializer_list<int> receber)
    {
        Envio e;
        e.carteira = LeCarteiraWS(conexao(), idCarteira);
        e.ws = novoWS(idCarteira);
        e.composicao = std::make_unique<TComposicaoBoleto>(conexao());
        for (int id : receber) {
            TArgumentosBoleto a = argumentos(e.carteira, id);
            a.sNossoNumero = valorOuVazio(
                QStringLiteral("select NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = %1").arg(id));
            a.sLinhaDigitavel = valorOuVazio(
                QStringLiteral("select LINHA_DIGITAVEL from TB_CTAREC_BOLETO where ID_CTAREC = %1").arg(id));
            EXPECT_TRUE(e.composicao->PreparaBoletoFR(a));
            const TBoletoFR &b = e.composicao->boletos().back();
            if (b.linhaDigitavel.isEmpty()) {
                EXPECT_TRUE(e.ws->CriarBoleto(e.carteira, b));
            }
        }
        return e;
    }
    static QString valorOuVazio(const QString &sql)
    {
        const QString v = valor(sql);
        return v.startsWith(u'<') ? QString() : v;
    }
};

TEST(ChaveBoletoAPI, KeysOfTheTwoBanks)
{
    struct Caso
    {
        int banco;
        const char *nosso, *chave;
    };
    for (const Caso &c :
         {Caso{748, "242000157", "00015"}, Caso{748, "252001234", "00123"}, Caso{756, "00000150", "0000015"},
          Caso{756, "1234", "0000123"}, Caso{756, "x", "0000000"}, Caso{1, "242000157", ""}})
        EXPECT_EQ(ChaveBoletoAPI(c.banco, QLatin1String(c.nosso)), QLatin1String(c.chave)) << c.nosso;
}

TEST_F(RegistroWS, AssignorAndTitleAsTheWalletsGiveThem)
{
    struct Caso
    {
        const char *codBanco, *agencia, *posto, *conta;
        double juros;
        const char *jurosTipo, *agenciaEsperada, *digitoEsperado, *contaEsperada, *contaDigito;
        tavil::backoffice::boleto::TFscCodigoJuros codigo;
    };
    using tavil::backoffice::boleto::TFscCodigoJuros;
    for (const Caso &c :
         {Caso{"756", "12345-6", "", "12.345-6", 1, "M", "1234", "6", "12345", "6",
               TFscCodigoJuros::cjTaxaMensal},
          Caso{"756", "4321", "", "99-1", 0, "D", "4321", "1", "99", "1", TFscCodigoJuros::cjIsento},
          Caso{"748", "0100", "02", "54321-0", 2, "D", "0100", "02", "54321", "0",
               TFscCodigoJuros::cjValorDia},
          Caso{"748", "ab", "03", "7", 0, "M", "0000", "03", "", "7", TFscCodigoJuros::cjIsento}}) {
        TLinhaCarteiraWS w;
        w.COD_BANCO = QLatin1String(c.codBanco);
        w.AGENCIA = QLatin1String(c.agencia);
        w.POSTO_BENEFICIARIO = QLatin1String(c.posto);
        w.CONTA = QLatin1String(c.conta);
        w.CLIENT_ID = QStringLiteral("id-1");
        w.CLIENT_SECRET = QStringLiteral("segredo");
        w.JUROS = c.juros;
        w.JUROS_TIPO = QLatin1String(c.jurosTipo);
        w.CARTEIRA = QStringLiteral("1");
        TBoletoWS ws;
        ws.pastaArquivos = pasta.path();
        ws.CriarBanco(LeEmitenteWS(conexao()), w);
        EXPECT_EQ(ws.Banco().Cedente.Agencia, QLatin1String(c.agenciaEsperada)) << c.agencia;
        EXPECT_EQ(ws.Banco().Cedente.AgenciaDigito, QLatin1String(c.digitoEsperado)) << c.agencia;
        EXPECT_EQ(ws.Banco().Cedente.Conta, QLatin1String(c.contaEsperada)) << c.conta;
        EXPECT_EQ(ws.Banco().Cedente.ContaDigito, QLatin1String(c.contaDigito)) << c.conta;
        EXPECT_EQ(ws.Banco().Cedente.Endereco, QStringLiteral("Rua Sete 77"));
        EXPECT_EQ(ws.Banco().Cedente.CEP, QStringLiteral("90010000"));
        // Sicoob sends its client id as the secret.
        EXPECT_EQ(ws.Banco().ClientSecret,
                  w.COD_BANCO == u"756" ? QStringLiteral("id-1") : QStringLiteral("segredo"));

        TBoletoFR b;
        b.idCtaRec = 7;
        b.carteira = QStringLiteral("1");
        b.valorTitulo = reais("10,00");
        b.nossoNumero = w.COD_BANCO == u"748" ? QStringLiteral("00015") : QStringLiteral("0000015");
        b.dtVencimento = QDate(2025, 4, 1);
        b.nomeSacado = QStringLiteral("Joaquim José da Silva Xavier Sobrenome Comprido Sim");
        b.cpf = QStringLiteral("123.456.789-09");
        b.cnpj = QStringLiteral("11222333000181");
        b.logradouro = QStringLiteral("Avenida Presidente Getúlio Vargas");
        b.numero = QStringLiteral("1234567");
        b.bairro = QStringLiteral("São João");
        b.municipio = QStringLiteral("Criciúma");
        b.uf = QStringLiteral("SC");
        b.cep = QStringLiteral("88800-000");
        ASSERT_TRUE(ws.CriarBoleto(w, b));
        ASSERT_EQ(ws.QtdeBoletos(), 1);
        const auto &t = *ws.Componente().ListadeBoletos().GetObject(0);
        EXPECT_EQ(t.CodigoMoraJuros, c.codigo) << c.codBanco << " " << c.juros;
        EXPECT_EQ(t.Sacado.CNPJCPF, QStringLiteral("12345678909"));
        EXPECT_EQ(t.SeuNumero, QStringLiteral("7"));
        EXPECT_EQ(t.Sacado.Bairro, QStringLiteral("Sao Joao"));
        if (w.COD_BANCO == u"748") {
            EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("Joaquim Jose da Silva Xavier Sobrenome C"));
            EXPECT_EQ(t.Sacado.Numero, QStringLiteral("12345"));
            EXPECT_EQ(t.Sacado.Logradouro, QStringLiteral(" Avenida Presidente Getulio Vargas").left(35));
        } else {
            EXPECT_EQ(t.Sacado.NomeSacado,
                      QStringLiteral("Joaquim Jose da Silva Xavier Sobrenome Comprido Sim"));
        }
    }
}

TEST_F(RegistroWS, RefusedBoletosShowTheirMessageAndAddNothing)
{
    const TLinhaCarteiraWS w = LeCarteiraWS(conexao(), 1);
    TBoletoFR ok;
    ok.carteira = QStringLiteral("1");
    ok.valorTitulo = reais("10,00");
    ok.logradouro = QStringLiteral("Sete");
    ok.numero = QStringLiteral("1");
    ok.bairro = QStringLiteral("Centro");
    ok.municipio = QStringLiteral("Porto Alegre");
    ok.uf = QStringLiteral("RS");
    ok.cep = QStringLiteral("90010-000");
    struct Caso
    {
        std::function<void(TBoletoFR &, TLinhaCarteiraWS &)> muda;
        const char *mensagem;
    };
    const Caso casos[] = {
        {[](TBoletoFR &b, TLinhaCarteiraWS &) { b.carteira.clear(); },
         "Não encontramos a carteira para geração do boleto."},
        {[](TBoletoFR &b, TLinhaCarteiraWS &) { b.valorTitulo = {}; },
         "O valor precisa ser maior que zero, para geração do boleto."},
        {[](TBoletoFR &, TLinhaCarteiraWS &c) { c.COD_BANCO.clear(); },
         "Não encontramos o código do banco para geração do boleto."},
        {[](TBoletoFR &b, TLinhaCarteiraWS &) { b.logradouro.clear(); },
         "Não encontramos o Tipo do Logradouro/ Logradouro para geração do boleto.\rInforme do cadastro no "
         "cliente."},
        {[](TBoletoFR &b, TLinhaCarteiraWS &) { b.numero.clear(); },
         "Não encontramos o número do logradouro para geração do boleto.\rInforme no cadastro do cliente."},
        {[](TBoletoFR &b, TLinhaCarteiraWS &) { b.bairro.clear(); },
         "Não encontramos o Bairro para geração do boleto.\rInforme do cadastro no cliente."},
        {[](TBoletoFR &b, TLinhaCarteiraWS &) { b.municipio.clear(); },
         "Não encontramos o Município para geração do boleto.\rInforme no cadastro do cliente."},
        {[](TBoletoFR &b, TLinhaCarteiraWS &) { b.uf.clear(); },
         "Não encontramos a UF do Logradouro para geração do boleto.\rInforme do cadastro no cliente."},
        {[](TBoletoFR &b, TLinhaCarteiraWS &) { b.cep.clear(); },
         "Não encontramos o CEP do logradouro para geração do boleto.\rInforme no cadastro do cliente."},
    };
    for (const Caso &c : casos) {
        auto ws = novoWS(1);
        TBoletoFR b = ok;
        TLinhaCarteiraWS cw = w;
        c.muda(b, cw);
        hook->clear();
        EXPECT_FALSE(ws->CriarBoleto(cw, b));
        EXPECT_EQ(ws->QtdeBoletos(), 0);
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    // A street type alone, without the street, passes.
    TBoletoFR so = ok;
    so.logradouro.clear();
    so.tipoLogradouro = QStringLiteral("Rua");
    EXPECT_TRUE(novoWS(1)->ValidaBoletos(w, so));
}

TEST_F(RegistroWS, ThreeBoletosRegisteredAndStoredAtBothBanks)
{
    for (int idCarteira : {1, 2}) {
        exec(QStringLiteral("delete from TB_CTAREC_BOLETO"));
        Envio e = compoe(idCarteira, {1, 2, 3});
        ASSERT_EQ(e.ws->QtdeBoletos(), 3);
        EXPECT_TRUE(e.ws->Enviar()) << hook->texts().join(u'|').toStdString();
        ASSERT_EQ(e.ws->ListaRetornoWS().Count(), 3);
        const TResultadoRegistroWS r = GravaRegistrosWS(conexao(), *e.ws, e.carteira, e.composicao->boletos(),
                                                        QStringLiteral("11222333000181"));
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.gravados, 3);
        EXPECT_EQ(
            contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO where INV_TRANSMIT = 'S' and "
                                    "LINHA_DIGITAVEL is not null and CODIGO_BARRAS is not null and "
                                    "DT_TRANSMIT is not null and ID_CTA_CART = %1")
                         .arg(idCarteira)),
            3);
        for (const TBoletoFR &b : e.composicao->boletos()) {
            EXPECT_EQ(valor(QStringLiteral("select NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = %1")
                                .arg(b.idCtaRec)),
                      b.nossoNumero);
            EXPECT_EQ(ChaveBoletoAPI(e.carteira.COD_BANCO.toInt(), b.nossoNumero), b.idBoletoApi);
            EXPECT_FALSE(b.linhaDigitavel.isEmpty());
        }
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    }
}

TEST_F(RegistroWS, HybridBoletoStoresThePixText)
{
    exec(QStringLiteral("update TB_BANCO_CARTEIRA set BOLETO_HIBRIDO = '1' where ID_CTA_CART = 1"));
    Envio e = compoe(1, {1});
    ASSERT_TRUE(e.ws->Enviar());
    GravaRegistrosWS(conexao(), *e.ws, e.carteira, e.composicao->boletos(), QStringLiteral("11222333000181"));
    EXPECT_TRUE(valor(QStringLiteral("select URL_PIX from TB_CTAREC_BOLETO where ID_CTAREC = 1"))
                    .startsWith(QStringLiteral("00020101021226930014br.gov.bcb.pix")));
}

TEST_F(RegistroWS, OneRejectedOfThreeStoresTheOthersAndTheRetrySendsOnlyIt)
{
    // The bank refuses the second title (range number 15 is the first: 16 is the second).
    int pedidos = 0;
    banco.rota(kBoletosSicredi, [&pedidos](const tavil::test::ReceivedRequest &r) {
        ++pedidos;
        const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
        const QString nosso = corpo.value(QStringLiteral("nossoNumero")).toString();
        if (nosso.mid(3, 5) == QStringLiteral("00016") && pedidos <= 3)
            return tavil::test::HttpsStandIn::Answer{
                422,
                QJsonDocument(QJsonObject{{"error", "UNPROCESSABLE_ENTITY"},
                                          {"message", "CEP do pagador inválido"},
                                          {"status", "422"}})
                    .toJson(QJsonDocument::Compact),
                "application/json"};
        return tavil::test::HttpsStandIn::Answer{
            201,
            QJsonDocument(QJsonObject{{"linhaDigitavel", "74891125110061420512803153351030188640000009990"},
                                      {"codigoBarras", "74891886400000099901125100614205120315335103"},
                                      {"nossoNumero", nosso}})
                .toJson(QJsonDocument::Compact),
            "application/json"};
    });
    {
        Envio e = compoe(1, {1, 2, 3});
        EXPECT_FALSE(e.ws->Enviar());
        EXPECT_EQ(e.ws->ListaRetornoWS().Count(), 3);
        const TResultadoRegistroWS r = GravaRegistrosWS(conexao(), *e.ws, e.carteira, e.composicao->boletos(),
                                                        QStringLiteral("11222333000181"));
        EXPECT_EQ(r.gravados, 2);
        EXPECT_EQ(r.rejeitados,
                  QStringList{QStringLiteral("500-02: UNPROCESSABLE_ENTITY - CEP do pagador inválido")});
        EXPECT_EQ(hook->texts(),
                  QStringList{QStringLiteral("Ocorreu uma falha ao enviar os boletos! \r\n500-02: "
                                             "UNPROCESSABLE_ENTITY - CEP do pagador inválido")});
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO where INV_TRANSMIT = 'S'")),
                  2);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CTAREC_BOLETO where ID_CTAREC = 2")),
                  QStringLiteral("0"));
    }
    hook->clear();
    Envio retry = compoe(1, {1, 2, 3});
    EXPECT_EQ(retry.ws->QtdeBoletos(), 1);
    EXPECT_TRUE(retry.ws->Enviar());
    EXPECT_EQ(pedidos, 4);
    const TResultadoRegistroWS r = GravaRegistrosWS(
        conexao(), *retry.ws, retry.carteira, retry.composicao->boletos(), QStringLiteral("11222333000181"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO where INV_TRANSMIT = 'S'")), 3);
}

TEST_F(RegistroWS, QueryGivesThePaidValueAndState)
{
    banco.roteiro(kBoletosSicredi,
                  {200,
                   QJsonDocument(QJsonObject{{"nossoNumero", "252000157"},
                                             {"situacao", "Liquidado"},
                                             {"valorNominal", 99.9},
                                             {"dadosLiquidacao",
                                              QJsonObject{{"valor", 101.5}, {"data", "2025-03-04"}}}})
                       .toJson(QJsonDocument::Compact),
                   "application/json"});
    auto ws = novoWS(1);
    ws->CriarBoletoRet(QStringLiteral("00015"), QDate(2025, 3, 1));
    EXPECT_TRUE(ws->BaixarRetorno()) << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(ws->ListaRetornoWS().Count(), 1);
    const TRetornoWS &r = *ws->ListaRetornoWS().GetObject(0);
    EXPECT_EQ(r.Situacao, QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(r.ValorPago, reais("101,50"));
    EXPECT_EQ(r.NossoNumero, QStringLiteral("252000157"));
}

TEST_F(RegistroWS, AnUnreachableBankShowsTheFailureAndStoresNothing)
{
    Envio e = compoe(1, {1});
    e.ws->enderecos.SicrediAPI = QStringLiteral("https://127.0.0.1:1");
    EXPECT_THROW(e.ws->Enviar(), tavil::backoffice::boleto::EFscBoleto);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().at(0).startsWith(QStringLiteral("Ocorreu uma falha ao enviar os boletos! \r\nErro: ")))
        << hook->texts().at(0).toStdString();
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO where INV_TRANSMIT = 'S'")), 0);
}

} // namespace
