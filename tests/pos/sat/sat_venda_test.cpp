// A sale and a cancellation through the stand-in library: documents decoded, filed and still verifying,
// the sent data saved, the log lines; malformed answers; the activation codes kept out of the log.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "cfe_fixture.h"
#include "sat_fixture.h"
#include "standins/sat_signer.h"

namespace tavil::pos::sat::testes {
namespace {

using Venda = SatFixture;

TEST_F(Venda, SaleIsDecodedFiledAndStillVerifies)
{
    standin.instalaDispositivo();
    sat.ConfigArquivos.SalvarCFe = true;
    sat.ConfigArquivos.SalvarEnvio = true;
    sat.ConfigArquivos.SepararPorCNPJ = true;
    sat.ConfigArquivos.SepararPorAno = true;
    sat.ConfigArquivos.setSepararPorMes(true);
    sat.Relogio = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 1)); };
    sat.Inicializar();
    PreparaVenda(sat);
    const QString resposta = sat.EnviarDadosVenda();

    const QString chave = test::ChaveDispositivoSAT(1);
    EXPECT_TRUE(resposta.startsWith(QString::number(sat.numeroSessao()) + QStringLiteral("|06000|0000|")));
    EXPECT_EQ(sat.Resposta.codigoDeRetorno, 6000);
    EXPECT_EQ(sat.CFe.infCFe.ID, chave);
    EXPECT_EQ(sat.CFe.ide.nserieSAT, 900012345);
    EXPECT_EQ(sat.CFe.ide.nCFe, 1);
    EXPECT_FALSE(sat.CFe.Total.vCFe.isZero());

    // the sent data: the request with its declaration, as the library received it
    const QString enviado = standin.argumento("EnviarDadosVenda", 1);
    EXPECT_TRUE(enviado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>")));
    EXPECT_EQ(standin.argumento("EnviarDadosVenda", 0), QStringLiteral("12345678"));
    const QString pastaEnvio = pasta(QStringLiteral("Enviado/11222333000181/2024/03/"));
    const QString nomeEnvio =
        QStringLiteral("AD20240305140701-%1-env.xml").arg(sat.numeroSessao(), 6, 10, QLatin1Char('0'));
    EXPECT_EQ(QString::fromUtf8(LeBytes(pastaEnvio + nomeEnvio)), enviado);

    // the returned document, filed under its key with the bytes the device signed
    const QString arquivo =
        pasta(QStringLiteral("Vendas/11222333000181/2024/03/AD") + chave + QStringLiteral(".xml"));
    const QByteArray gravado = LeBytes(arquivo);
    ASSERT_FALSE(gravado.isEmpty()) << arquivo.toStdString();
    const QByteArray doDispositivo = QByteArray::fromBase64(sat.Resposta.RetornoLst.at(6).toLatin1());
    EXPECT_EQ(gravado, doDispositivo);
    QString msg;
    EXPECT_TRUE(test::AssinadorDispositivoSAT().verify(QString::fromUtf8(gravado), &msg))
        << msg.toStdString();

    // the log, in order
    const int s = sat.numeroSessao();
    const QStringList esperadas = {
        QStringLiteral("NumeroSessao: %1 - Comando: EnviarDadosVenda( <?xml").arg(s),
        QStringLiteral("  Gravando XML Venda enviado: ") + pastaEnvio + nomeEnvio,
        QStringLiteral("  Inicio do Envio"),
        QStringLiteral("  Tempo de Processamento: "),
        QStringLiteral("NumeroSessao: %1 - Resposta:%1|06000|0000|").arg(s),
        QStringLiteral("  Gravando XML Venda recebido: ") + arquivo,
    };
    int de = 0;
    for (const QString &e : esperadas) {
        int achada = -1;
        for (int i = de; i < log.size(); ++i)
            if (log.at(i).startsWith(e)) {
                achada = i;
                break;
            }
        EXPECT_GE(achada, 0) << e.toStdString() << "\n" << log.join(QLatin1Char('\n')).toStdString();
        if (achada >= 0)
            de = achada + 1;
    }
    EXPECT_TRUE(
        linhasCom(QStringLiteral("Tempo de Processamento:")).at(0).endsWith(QStringLiteral(" segundos")));
}

TEST_F(Venda, CancellationIsDecodedAndFiled)
{
    standin.instalaDispositivo();
    sat.ConfigArquivos.SalvarCFeCanc = true;
    sat.ConfigArquivos.SalvarEnvio = true;
    sat.Inicializar();
    PreparaVenda(sat);
    sat.EnviarDadosVenda();
    const QString chaveVenda = sat.CFe.infCFe.ID;
    const QString r = sat.CancelarUltimaVenda();
    EXPECT_TRUE(r.contains(QStringLiteral("|07000|")));
    EXPECT_EQ(standin.argumento("CancelarUltimaVenda", 1), QStringLiteral("CFe") + chaveVenda);
    EXPECT_TRUE(
        standin.argumento("CancelarUltimaVenda", 2).contains(QStringLiteral("chCanc=\"CFe") + chaveVenda));
    const QString chave = test::ChaveDispositivoSAT(2);
    EXPECT_EQ(sat.CFeCanc.infCFe.ID, chave);
    EXPECT_EQ(sat.CFeCanc.infCFe.chCanc, QStringLiteral("CFe") + chaveVenda);
    const QString arquivo = pasta(QStringLiteral("Cancelamentos/ADC") + chave + QStringLiteral(".xml"));
    const QByteArray gravado = LeBytes(arquivo);
    ASSERT_FALSE(gravado.isEmpty());
    QString msg;
    EXPECT_TRUE(test::AssinadorDispositivoSAT().verify(QString::fromUtf8(gravado), &msg))
        << msg.toStdString();
    EXPECT_EQ(linhasCom(QStringLiteral("  Gravando XML Cancelamento recebido: ") + arquivo).size(), 1);
    EXPECT_EQ(linhasCom(QStringLiteral("  Gravando XML Cancelamento enviado: ")).size(), 1);
}

TEST_F(Venda, EndToEndTestAndTheDeviceLogs)
{
    sat.ConfigArquivos.SalvarCFe = true;
    sat.ConfigArquivos.SalvarEnvio = true;
    sat.Inicializar();
    PreparaVenda(sat);
    const QString dados = sat.CFe.GerarXML(true);
    const QString documento = test::RespostaVendaDispositivoSAT(1, dados).split(QLatin1Char('|')).at(6);
    standin.responder("TesteFimAFim", QStringLiteral("{sessao}|09000|Emitido com sucesso|0||") + documento +
                                          QStringLiteral("|20240305140709"));
    sat.TesteFimAFim(dados);
    EXPECT_EQ(standin.argumento("TesteFimAFim", 1), dados); // unchanged
    EXPECT_EQ(sat.CFe.infCFe.ID, test::ChaveDispositivoSAT(1));
    const QString arquivo =
        pasta(QStringLiteral("Vendas/AD") + test::ChaveDispositivoSAT(1) + QStringLiteral("-teste.xml"));
    EXPECT_FALSE(LeBytes(arquivo).isEmpty());
    EXPECT_EQ(linhasCom(QStringLiteral("  Gravando XML TesteFimAFim recebido: ") + arquivo).size(), 1);
    EXPECT_EQ(linhasCom(QStringLiteral("  Gravando XML TesteFimAFim enviado: ")).size(), 1);
    EXPECT_TRUE(linhasCom(QStringLiteral("  Gravando XML TesteFimAFim enviado: "))
                    .at(0)
                    .endsWith(QStringLiteral("-teste-env.xml")));

    const QString logs = QString::fromLatin1(QByteArray("linha 1\r\nlinha 2\r\n").toBase64());
    standin.responder("ExtrairLogs", QStringLiteral("{sessao}|15000|Transferência completa|0||") + logs);
    QStringList linhas;
    sat.ExtrairLogs(linhas);
    EXPECT_EQ(linhas, QStringList({QStringLiteral("linha 1"), QStringLiteral("linha 2")}));
    standin.responder("ExtrairLogs", QStringLiteral("{sessao}|15000|Transferência completa|0||") + logs);
    sat.ExtrairLogs(pasta(QStringLiteral("logs.txt")));
    EXPECT_EQ(LeBytes(pasta(QStringLiteral("logs.txt"))), QByteArray("linha 1\r\nlinha 2\r\n"));
    // another answer leaves the stream untouched
    standin.responder("ExtrairLogs", QStringLiteral("{sessao}|15001|1218|Código de ativação inválido|0|"));
    QByteArray fluxo("antes");
    sat.ExtrairLogs(fluxo);
    EXPECT_EQ(fluxo, QByteArray("antes"));
    // a device with no log lines answers an empty field: an empty log, not an error
    standin.responder("ExtrairLogs", QStringLiteral("{sessao}|15000|Transferência completa|0||"));
    sat.ExtrairLogs(fluxo);
    EXPECT_TRUE(fluxo.isEmpty());
    linhas = {QStringLiteral("antes")};
    standin.responder("ExtrairLogs", QStringLiteral("{sessao}|15000|Transferência completa|0||"));
    sat.ExtrairLogs(linhas);
    EXPECT_TRUE(linhas.isEmpty());
}

TEST_F(Venda, ActivationAnswersWithACertificateRequest)
{
    sat.Inicializar();
    const QString csr =
        QStringLiteral("-----BEGIN CERTIFICATE REQUEST-----MIIC-----END CERTIFICATE REQUEST-----");
    standin.responder("AtivarSAT", QStringLiteral("{sessao}|04006|0000|Gerado CSR para o CNPJ|0||") + csr);
    const QString r = sat.AtivarSAT(2, QStringLiteral("11.222.333/0001-81"), 35);
    EXPECT_EQ(standin.argumento("AtivarSAT", 0), QStringLiteral("2"));
    EXPECT_EQ(standin.argumento("AtivarSAT", 1), QStringLiteral("12345678"));
    EXPECT_EQ(standin.argumento("AtivarSAT", 2), QStringLiteral("11222333000181"));
    EXPECT_EQ(standin.argumento("AtivarSAT", 3), QStringLiteral("35"));
    EXPECT_EQ(sat.Resposta.codigoDeRetorno, 4006);
    EXPECT_EQ(sat.Resposta.RetornoLst.last(), csr);
    EXPECT_EQ(linhasCom(QStringLiteral("Comando: AtivarSAT( 2, 11222333000181, 35 )")).size(), 1);
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("12345678")));
    EXPECT_TRUE(r.endsWith(csr));
}

TEST_F(Venda, ParametersAreChecked)
{
    sat.Inicializar();
    const auto mensagem = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const EFscSATErro &e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { sat.EnviarDadosVenda(QStringLiteral("   ")); }),
              QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    EXPECT_EQ(mensagem([&] { sat.CancelarUltimaVenda(QString(), QStringLiteral("<CFeCanc/>")); }),
              QStringLiteral("Parâmetro: \"chave\" não informado"));
    EXPECT_EQ(mensagem([&] { sat.CancelarUltimaVenda(QStringLiteral("CFe1"), QStringLiteral(" ")); }),
              QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado"));
    EXPECT_EQ(mensagem([&] { sat.ExtrairLogs(QString()); }),
              QStringLiteral("Nome para Arquivo de Log não especificado"));
    EXPECT_EQ(standin.chamadas("EnviarDadosVenda"), 0);
    // data that declares UTF-8 goes unchanged
    standin.responder("EnviarDadosVenda", QStringLiteral("{sessao}|06001|1999|Rejeitado|0|"));
    const QString comDeclaracao =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><CFe><infCFe/></CFe>");
    sat.EnviarDadosVenda(comDeclaracao);
    EXPECT_EQ(standin.argumento("EnviarDadosVenda", 1), comDeclaracao);
}

struct CasoMalformado
{
    const char *funcao;
    const char *resposta;
    const char *erro; // start of the message; empty: no error
};

TEST_F(Venda, MalformedAnswersNeverCrash)
{
    sat.Inicializar();
    const CasoMalformado casos[] = {
        {"EnviarDadosVenda", "{sessao}|06000|0000|Emitido|||",
         "Resposta 06000 do SAT sem o documento (campo 7)."},
        {"EnviarDadosVenda", "{sessao}|06000|0000|Emitido",
         "Resposta 06000 do SAT sem o documento (campo 7)."},
        {"EnviarDadosVenda", "{sessao}|06000|0000|Emitido|||@@não é base64@@|x",
         "Documento da resposta do SAT não está em Base64 (campo 7)."},
        {"EnviarDadosVenda", "texto sem separadores", ""},
        {"EnviarDadosVenda", "{sessao}|06000|0000|Emitido|||PGxpeG8+|x",
         ""}, // "<lixo>": read what can be read
        {"CancelarUltimaVenda", "{sessao}|07000|0000|Cancelado|||",
         "Resposta 07000 do SAT sem o documento (campo 7)."},
        {"TesteFimAFim", "{sessao}|09000|Teste ok|||", "Resposta 09000 do SAT sem o documento (campo 6)."},
        {"ConsultarStatusOperacional", "{sessao}|10000|0000|Status|0||123",
         "Resposta 10000 do SAT com 7 campos"},
    };
    for (const CasoMalformado &c : casos) {
        SCOPED_TRACE(std::string(c.funcao) + " " + c.resposta);
        standin.responder(c.funcao, QString::fromUtf8(c.resposta));
        QString erro;
        try {
            if (!qstrcmp(c.funcao, "EnviarDadosVenda"))
                sat.EnviarDadosVenda(QStringLiteral("<CFe/>"));
            else if (!qstrcmp(c.funcao, "CancelarUltimaVenda"))
                sat.CancelarUltimaVenda(QStringLiteral("CFe1"), QStringLiteral("<CFeCanc/>"));
            else if (!qstrcmp(c.funcao, "TesteFimAFim"))
                sat.TesteFimAFim(QStringLiteral("<CFe/>"));
            else
                sat.ConsultarStatusOperacional();
        } catch (const EFscSATErro &e) {
            erro = e.Mensagem();
        }
        if (*c.erro)
            EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.erro))) << erro.toStdString();
        else
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_FALSE(sat.AguardandoResposta());
    }
}

TEST_F(Venda, ActivationCodesNeverReachTheLog)
{
    sat.ArqLOG = pasta(QStringLiteral("sat.log"));
    sat.Inicializar();
    standin.responder("TrocarCodigoDeAtivacao", QStringLiteral("{sessao}|18000|0000|Código alterado|0|"));
    sat.TrocarCodigoDeAtivacao(QString(), 1, QStringLiteral("novo-segredo-9"));
    EXPECT_EQ(standin.argumento("TrocarCodigoDeAtivacao", 0),
              QStringLiteral("12345678")); // the configured one
    EXPECT_EQ(standin.argumento("TrocarCodigoDeAtivacao", 2), QStringLiteral("novo-segredo-9"));
    EXPECT_EQ(standin.argumento("TrocarCodigoDeAtivacao", 3), QStringLiteral("novo-segredo-9"));
    standin.responder("TrocarCodigoDeAtivacao", QStringLiteral("{sessao}|18000|0000|Código alterado|0|"));
    sat.TrocarCodigoDeAtivacao(QStringLiteral("emergencia-77"), 2, QStringLiteral("outro-segredo"));
    EXPECT_EQ(standin.argumento("TrocarCodigoDeAtivacao", 0), QStringLiteral("emergencia-77"));
    EXPECT_EQ(standin.argumento("TrocarCodigoDeAtivacao", 1), QStringLiteral("2"));
    EXPECT_EQ(linhasCom(QStringLiteral("TrocarCodigoDeAtivacao(********, 2, ******** )")).size(), 1);
    // nor the network's secrets
    sat.Rede.tipoInter = TTipoInterface::infWIFI;
    sat.Rede.SSID = QStringLiteral("Loja");
    sat.Rede.seg = TSegSemFio::segWPA2;
    sat.Rede.codigo = QStringLiteral("chave-wifi");
    sat.Rede.proxy = 1;
    sat.Rede.proxy_ip = QStringLiteral("10.0.0.1");
    sat.Rede.proxy_porta = 3128;
    sat.Rede.proxy_user = QStringLiteral("loja");
    sat.Rede.proxy_senha = QStringLiteral("senha-proxy");
    standin.responder("ConfigurarInterfaceDeRede", QStringLiteral("{sessao}|12000|0000|Rede Configurada|0|"));
    sat.ConfigurarInterfaceDeRede();
    EXPECT_TRUE(standin.argumento("ConfigurarInterfaceDeRede", 1)
                    .contains(QStringLiteral("<codigo>chave-wifi</codigo>")));

    const QString tudo = log.join(QLatin1Char('\n')) + QString::fromUtf8(LeBytes(sat.ArqLOG));
    for (const char *segredo :
         {"12345678", "novo-segredo-9", "emergencia-77", "outro-segredo", "chave-wifi", "senha-proxy"})
        EXPECT_FALSE(tudo.contains(QLatin1String(segredo))) << segredo;
    EXPECT_TRUE(tudo.contains(QStringLiteral("<codigo>**********</codigo>")));
    // the file: every line with its time, readable by its owner only
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(sat.ArqLOG).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QStringList linhas =
        QString::fromUtf8(LeBytes(sat.ArqLOG)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} - FscSAT.Inicializado$"))
            .match(linhas.first())
            .hasMatch())
        << linhas.first().toStdString();
}

TEST_F(Venda, StatusOf27And28FieldsAndTheLayoutVersion)
{
    sat.Config.infCFe_versaoDadosEnt = 0; // asks the device at start
    const QString comum =
        QStringLiteral("{sessao}|10000|Resposta com Sucesso|0||900012345|IPFIX|192.168.0.9|"
                       "00:11:22:33:44:55|255.255.255.0|192.168.0.1|8.8.8.8|8.8.4.4|CONECTADO|"
                       "MEDIO|4 Gbytes|26 Mbytes|20240305140709|01.05.12|0.08|"
                       "35240311222333000181599000123450000010000019|"
                       "35240311222333000181599000123450000010000019|");
    const QString fim = QStringLiteral("20240305140000|20240305130000|20230101000000|20280101000000|2");
    standin.responder("ConsultarStatusOperacional", comum + fim); // 27 fields
    sat.Inicializar();
    EXPECT_DOUBLE_EQ(sat.Config.infCFe_versaoDadosEnt, 0.08);
    EXPECT_EQ(sat.Resposta.RetornoLst.size(), 27);
    EXPECT_EQ(sat.Status.NSERIE, QStringLiteral("900012345"));
    EXPECT_EQ(sat.Status.LAN_MAC, QStringLiteral("00:11:22:33:44:55"));
    EXPECT_EQ(sat.Status.NIVEL_BATERIA, TFscSATNivelBateria::batMEDIO);
    EXPECT_EQ(sat.Status.VER_LAYOUT, QStringLiteral("0.08"));
    EXPECT_TRUE(sat.Status.LISTA_FINAL.isEmpty());
    EXPECT_EQ(sat.Status.DH_CFe.toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 0)));
    EXPECT_EQ(sat.Status.CERT_VENCIMENTO.toDateTime(), QDateTime(QDate(2028, 1, 1), QTime(0, 0)));
    EXPECT_EQ(sat.Status.ESTADO_OPERACAO, TFscSATEstadoOperacao::opBLOQUEIO_CONTRIBUINTE);
    EXPECT_EQ(sat.Rede.tipoLan, TTipoLan::lanIPFIX);
    EXPECT_EQ(sat.Rede.lanIP, QStringLiteral("192.168.0.9"));
    EXPECT_EQ(sat.Rede.lanDNS2, QStringLiteral("8.8.4.4"));

    standin.responder("ConsultarStatusOperacional",
                      comum + QStringLiteral("35240311222333000181599000123450000020000029|") +
                          fim.left(fim.size() - 1) + QStringLiteral("BLOQUEIO_SEFAZ"));
    sat.ConsultarStatusOperacional();
    EXPECT_EQ(sat.Resposta.RetornoLst.size(), 28);
    EXPECT_EQ(sat.Status.LISTA_FINAL, QStringLiteral("35240311222333000181599000123450000020000029"));
    EXPECT_EQ(sat.Status.DH_ULTIMA.toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(13, 0)));
    EXPECT_EQ(sat.Status.ESTADO_OPERACAO, TFscSATEstadoOperacao::opBLOQUEIO_SEFAZ);

    // the certificate's dates as 8-digit yyyymmdd dates, as the devices send them, or as date-times
    struct CasoCertificado
    {
        const char *emissao, *vencimento;
        QDateTime esperadaEmissao, esperadoVencimento;
    };
    for (const CasoCertificado &c :
         {CasoCertificado{"20230115", "20280114", QDateTime(QDate(2023, 1, 15), QTime(0, 0)),
                          QDateTime(QDate(2028, 1, 14), QTime(0, 0))},
          CasoCertificado{"20230115103000", "20280114235959", QDateTime(QDate(2023, 1, 15), QTime(10, 30)),
                          QDateTime(QDate(2028, 1, 14), QTime(23, 59, 59))},
          CasoCertificado{"20231315", "2028011", QDateTime(), QDateTime()}}) {
        SCOPED_TRACE(c.emissao);
        standin.responder("ConsultarStatusOperacional",
                          comum + QStringLiteral("20240305140000|20240305130000|%1|%2|0")
                                      .arg(QLatin1String(c.emissao), QLatin1String(c.vencimento)));
        sat.ConsultarStatusOperacional();
        EXPECT_EQ(sat.Status.CERT_EMISSAO.isZero() ? QDateTime() : sat.Status.CERT_EMISSAO.toDateTime(),
                  c.esperadaEmissao);
        EXPECT_EQ(sat.Status.CERT_VENCIMENTO.isZero() ? QDateTime() : sat.Status.CERT_VENCIMENTO.toDateTime(),
                  c.esperadoVencimento);
    }

    standin.responder("ConsultarStatusOperacional", comum + fim);
    try {
        sat.VerificarVersaoSAT(0.09);
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [0,09]"));
    }
    standin.responder("ConsultarStatusOperacional",
                      QStringLiteral("{sessao}|10001|1218|Código de ativação inválido|0|"));
    EXPECT_THROW(sat.VerificarVersaoSAT(), EFscSATErro);
}

TEST_F(Venda, EventAnswersInsteadOfTheDriver)
{
    sat.Inicializar();
    QString recebido;
    sat.OnEnviarDadosVenda = [&](const QString &dados, QString &retorno) {
        recebido = dados;
        retorno = QStringLiteral("%1|06001|1999|Respondido pelo evento|0|").arg(sat.numeroSessao());
    };
    int codigoSefaz = -1;
    sat.OnMensagemSEFAZ = [&](int cod, const QString &) { codigoSefaz = cod; };
    sat.EnviarDadosVenda(QStringLiteral("<CFe/>"));
    EXPECT_EQ(recebido, QStringLiteral("<CFe/>"));
    EXPECT_EQ(standin.chamadas("EnviarDadosVenda"), 0);
    EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("Respondido pelo evento"));
    EXPECT_EQ(codigoSefaz, -1); // no tax-authority code or message
    standin.responder("ConsultarSAT", QStringLiteral("{sessao}|08000|0000|ok|215|Rejeição: falha no schema"));
    sat.ConsultarSAT();
    EXPECT_EQ(codigoSefaz, 215);
}

TEST_F(Venda, ValidatesTheSaleAgainstTheConfiguredSchema)
{
    QString msg;
    try {
        sat.ValidarDadosVenda(QStringLiteral("<CFe/>"), msg);
        FAIL();
    } catch (const EFscSATErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Config.ArqSchema não informado"));
    }
    const QString xsd = pasta(QStringLiteral("cfe.xsd"));
    QFile f(xsd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"CFe\"><xs:complexType>"
        "<xs:sequence><xs:element name=\"infCFe\" type=\"xs:string\"/></xs:sequence></xs:complexType>"
        "</xs:element></xs:schema>");
    f.close();
    sat.Config.ArqSchema = xsd;
    EXPECT_TRUE(sat.ValidarDadosVenda(QStringLiteral("<CFe><infCFe>x</infCFe></CFe>"), msg))
        << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_FALSE(sat.ValidarDadosVenda(QStringLiteral("<CFe><outro/></CFe>"), msg));
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_THROW(sat.ValidarDadosVenda(QStringLiteral("  "), msg), EFscSATErro);
    EXPECT_TRUE(log.isEmpty()); // nothing sent, nothing logged
}

} // namespace
} // namespace tavil::pos::sat::testes
