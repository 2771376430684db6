#pragma once

// The bank-interface tests' world: one test authority for the binary, the banks' stand-in demanding the
// store's client certificate, a component on Sicredi or Sicoob with an injected clock, and readers of the
// log and of the stand-in's requests.

#include <memory>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/ws/boleto_ws.h"
#include "standins/boleto_bancos_standin.h"
#include "standins/test_pki.h"

namespace tavil::backoffice::boleto::teste {

using platform::TDateTime;
using test::BoletoBancosStandIn;
using test::ReceivedRequest;

// Takes day, month, year, the reverse of QDate's order, so Dia(5, 3, 2024) is 5 March 2024. The
// arguments are plain ints, and swapping them compiles without complaint.
inline TDateTime Dia(int d, int m, int a)
{
    return TDateTime::fromDate(QDate(a, m, d));
}

inline const test::TestPki &Autoridade()
{
    static const test::TestPki pki;
    return pki;
}

class BoletoWSTeste : public ::testing::Test
{
protected:
    BoletoBancosStandIn banco{Autoridade()};
    // Holds the certificate, the key and the log, and is removed with the fixture, so no test
    // reads the log of another.
    QTemporaryDir pasta;
    // Shared with the clock of each component built here. Assign through the pointer (*agora =
    // ...) to move the time of existing components; replacing the pointer itself would leave them
    // on the old one.
    std::shared_ptr<TDateTime> agora =
        std::make_shared<TDateTime>(TDateTime::fromDateTime(QDate(2025, 3, 5), QTime(14, 30, 15)));

    void SetUp() override
    {
        ASSERT_TRUE(banco.isRunning());
        // The same digits as the beneficiary's CNPJ set in sicredi() and sicoob(),
        // 11.222.333/0001-81.
        const test::TestCertificate cliente = Autoridade().client(QStringLiteral("11222333000181"));
        ASSERT_TRUE(test::TestPki::writeFile(cliente.certificatePEM, arquivoCertificado()));
        ASSERT_TRUE(test::TestPki::writeFile(cliente.keyPEM, arquivoChave()));
        InstalaBoletoWSBancos(enderecos());
    }

    QString arquivoCertificado() const { return pasta.filePath(QStringLiteral("Certificado.pem")); }
    QString arquivoChave() const { return pasta.filePath(QStringLiteral("ChavePrivada.key")); }
    QString pastaLog() const { return pasta.filePath(QStringLiteral("log")); }
    QString arquivoLog() const { return QDir(pastaLog()).filePath(QStringLiteral("ArqBoletoWS.log")); }

    TEnderecosBoletoWS enderecos() const
    {
        TEnderecosBoletoWS e;
        e.SicrediAPI = e.SicrediEcomm = e.SicoobProducao = e.SicoobSandbox = e.SicoobAutenticacao =
            banco.baseUrl();
        e.SicoobTokenSandbox = QString::fromLatin1(BoletoBancosStandIn::kSicoobTokenSandbox);
        e.CaBundle = banco.caBundle();
        return e;
    }

    std::unique_ptr<TFscBoleto> componente(TFscTipoCobranca tipo)
    {
        auto boleto = std::make_unique<TFscBoleto>();
        // The lambda holds its own copy of the pointer rather than the fixture's this, so the
        // clock stays valid for as long as the component keeps it.
        auto relogio = agora;
        boleto->Relogio = [relogio] { return *relogio; };
        boleto->Banco().SetTipoCobranca(tipo);
        TFscConfiguracoesLog(*boleto);
        TFscWebService &ws = boleto->Configuracoes().WebService;
        ws.ArquivoCRT = arquivoCertificado();
        ws.ArquivoKEY = arquivoChave();
        ws.TimeOut = 10000;
        return boleto;
    }

    void TFscConfiguracoesLog(TFscBoleto &boleto)
    {
        TFscArquivos &a = boleto.Configuracoes().Arquivos;
        a.LogNivel = TNivelLog::logSimples;
        a.PathGravarRegistro = pastaLog();
        a.NomeArquivoLog = QStringLiteral("ArqBoletoWS.log");
    }

    // Sicredi, V2 unless told otherwise, in the sandbox: cooperative 0100, station 02, beneficiary 12345.
    std::unique_ptr<TFscBoleto> sicredi(const QString &versao = QStringLiteral("V2"))
    {
        auto boleto = componente(TFscTipoCobranca::cobSicred);
        boleto->Banco().SetTamanhoMaximoNossoNum(5);
        boleto->Configuracoes().WebService.VersaoDF = versao;
        TFscCedente &c = boleto->Cedente();
        c.Nome = QStringLiteral("Mercado Modelo Ltda");
        c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c.SetAgencia(QStringLiteral("0100"));
        c.AgenciaDigito = QStringLiteral("02");
        c.SetConta(QStringLiteral("54321"));
        c.ContaDigito = QStringLiteral("0");
        c.CodigoCedente = QStringLiteral("12345");
        TFscCedenteWS &ws = c.CedenteWS();
        // "V2" and "v2" as well as "2" take the user, password, API key and scope. Any other
        // version, such as "V1", gets the access code alone and leaves those other fields as they
        // were.
        if (versao.compare(QStringLiteral("V2"), Qt::CaseInsensitive) == 0 || versao == QStringLiteral("2")) {
            ws.ClientID = QString::fromLatin1(BoletoBancosStandIn::kSicrediUsuario);
            ws.ClientSecret = QString::fromLatin1(BoletoBancosStandIn::kSicrediSenha);
            ws.KeyUser = QString::fromLatin1(BoletoBancosStandIn::kSicrediApiKey);
            ws.Scope = QStringLiteral("cobranca");
        } else {
            ws.ClientID = QString::fromLatin1(BoletoBancosStandIn::kSicrediCodigoAcesso);
        }
        return boleto;
    }

    // Sicoob in production: agency 4321, contract 9876, account 12345-6.
    std::unique_ptr<TFscBoleto> sicoob()
    {
        auto boleto = componente(TFscTipoCobranca::cobBancoob);
        TFscWebService &ws = boleto->Configuracoes().WebService;
        ws.Ambiente = fiscal::TfscTipoAmbiente::taProducao;
        TFscCedente &c = boleto->Cedente();
        c.Nome = QStringLiteral("Mercado Modelo Ltda");
        c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c.SetAgencia(QStringLiteral("4321"));
        c.AgenciaDigito = QStringLiteral("0");
        c.SetConta(QStringLiteral("12345"));
        c.ContaDigito = QStringLiteral("6");
        c.CodigoCedente = QStringLiteral("9876");
        TFscCedenteWS &cws = c.CedenteWS();
        cws.ClientID = QString::fromLatin1(BoletoBancosStandIn::kSicoobClientId);
        // This flow has no secret of its own in the tests; the field repeats the client id so that
        // it is not empty.
        cws.ClientSecret = cws.ClientID;
        cws.Scope =
            QStringLiteral("cobranca_boletos_consultar cobranca_boletos_incluir cobranca_boletos_baixa");
        return boleto;
    }

    // The title is created in the component's own list and returned by reference, so the component
    // must outlive it. Its due date, 20 March 2025, is 15 days after the fixture's initial clock.
    static TFscTitulo &titulo(TFscBoleto &boleto, const QString &nossoNumero, const QString &documento)
    {
        TFscTitulo &t = boleto.CriarTituloNaLista();
        t.NumeroDocumento = documento;
        t.SeuNumero = documento;
        t.SetNossoNumero(nossoNumero);
        t.DataDocumento = Dia(5, 3, 2024);
        t.SetVencimento(Dia(20, 3, 2025));
        t.SetValorDocumento(platform::Currency::fromRaw(999000));
        TFscSacado &s = t.Sacado;
        s.NomeSacado = QStringLiteral("José da Silva");
        s.CNPJCPF = QStringLiteral("123.456.789-09");
        s.Logradouro = QStringLiteral("Rua das Flores");
        s.Numero = QStringLiteral("100");
        s.Bairro = QStringLiteral("Centro");
        s.Cidade = QStringLiteral("Porto Alegre");
        s.UF = QStringLiteral("RS");
        s.CEP = QStringLiteral("90010-000");
        return t;
    }

    QString log() const
    {
        QFile f(arquivoLog());
        // A log that was not written reads as empty text, the same as an empty file, so a test
        // expecting no log can compare with an empty string.
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(f.readAll());
    }

    std::vector<ReceivedRequest> pedidos(const QByteArray &caminho) const { return banco.requests(caminho); }
};

// The message of the engine's failure, or empty when nothing was raised.
template <typename F> QString ErroDe(F &&acao)
{
    try {
        acao();
    } catch (const EFscBoleto &e) {
        // Other exception types are not caught and fail the test. A failure raised with an empty
        // message would look the same as no failure.
        return e.mensagem();
    }
    return QString();
}

} // namespace tavil::backoffice::boleto::teste

namespace platform = tavil::platform;
namespace fiscal = tavil::fiscal;
namespace test = tavil::test;
