// The SAT set-up dialogs offscreen: the network set-up (panels, fixed address, the not-activated device's
// one-call code, no secret in the log), the activation (code rules, the ICP-Brasil certificate request and
// its file), the association (CNPJ choice, the signature stored as typed) and the status pages.
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "pos/sat/ui/tsat_associar.h"
#include "pos/sat/ui/tsat_ativacao.h"
#include "pos/sat/ui/tsat_config_conexao.h"
#include "pos/sat/ui/tsat_status.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "sat_ui_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;

namespace {

using Dialogos = TSatUiFixture;

// Reads one key of the SAT section straight from the station file, opening it anew each time, so a
// test can tell what a dialog stored from what it merely shows.
QString doSat(const char *chave)
{
    return platform::IniFile(pos::TCFeDados::sArquivoIni)
        .ReadString(QStringLiteral("SAT"), QString::fromLatin1(chave));
}

} // namespace

// Walks the panels through their choices first and then sends a wired set-up with a fixed address,
// so the XML has to follow the final selections and not the ones tried on the way.
TEST_F(Dialogos, RedePaineisEIpFixoComDnsVazio)
{
    // Opened for an activated device (true), which is why the call below carries the station's own
    // code, 87654321.
    TfrmSatConfigConexao f(nullptr, true, 1, &conexao());
    f.show();
    for (QGroupBox *p : {f.pnWifi, f.pnPPPoE, f.pnIP, f.pnProxy})
        EXPECT_FALSE(p->isEnabled()) << p->objectName().toStdString();
    EXPECT_EQ(f.edtMascara->text(), QStringLiteral("255.255.255.0"));
    f.cbTipoRede->setCurrentIndex(1);
    EXPECT_TRUE(f.pnWifi->isEnabled());
    // Choosing Wi-Fi is not enough for the password field; it waits for a security type that uses
    // one.
    EXPECT_FALSE(f.edtSenhaWifi->isEnabled());
    f.cbTipoSenhaWifi->setCurrentIndex(2);
    EXPECT_TRUE(f.edtSenhaWifi->isEnabled());
    f.cbTipoConexao->setCurrentIndex(1);
    EXPECT_TRUE(f.pnPPPoE->isEnabled());
    // PPPoE and the fixed address exclude each other: index 1 enables only the first panel, index
    // 2 the address panel.
    EXPECT_FALSE(f.pnIP->isEnabled());
    f.cbTipoConexao->setCurrentIndex(2);
    EXPECT_TRUE(f.pnIP->isEnabled());
    // Index 2 leaves the proxy panel off while index 1 turns it on, so the panel cannot simply
    // follow "anything but the first entry".
    f.cbProxy->setCurrentIndex(2);
    EXPECT_FALSE(f.pnProxy->isEnabled());
    f.cbProxy->setCurrentIndex(1);
    EXPECT_TRUE(f.pnProxy->isEnabled());
    // Proxy and network type go back to their first entries while the connection type stays at 2;
    // that combination is what gives ETHE and IPFIX in the XML.
    f.cbProxy->setCurrentIndex(0);
    f.cbTipoRede->setCurrentIndex(0);

    // only digits and dots in the address fields; Enter moves on
    f.edtIp->setFocus();
    QTest::keyClicks(f.edtIp, QStringLiteral("192.168.a0.10"));
    // The letter typed in the third group is dropped and the rest kept: 192.168.a0.10 becomes
    // 192.168.0.10.
    EXPECT_EQ(f.edtIp->text(), QStringLiteral("192.168.0.10"));
    QTest::keyClick(f.edtIp, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.edtMascara);
    f.edtGateway->setText(QStringLiteral("192.168.0.1"));
    f.edtDNS->setText(QStringLiteral("8.8.8.8"));
    standin.responder("ConfigurarInterfaceDeRede", resposta("12000", "Rede configurada"));
    QTest::mouseClick(f.btnConfiguraRede, Qt::LeftButton);
    // Argument 1 of this call is the XML, argument 0 the activation code.
    const QString xml = standin.argumento("ConfigurarInterfaceDeRede", 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tipoInter>ETHE</tipoInter>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<tipoLan>IPFIX</tipoLan>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<lanIP>192.168.0.10</lanIP>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<lanDNS2>0.0.0.0</lanDNS2>")));
    // the field shows what was sent
    EXPECT_EQ(f.edtDNSSec->text(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(standin.argumento("ConfigurarInterfaceDeRede", 0), QStringLiteral("87654321"));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("12000 - Rede configurada")}));
    SalvaTela(f, QStringLiteral("pos_sat_config_conexao"));
}

// Covers a device not yet activated: the fixed code 12345678 goes with the call but must reach
// neither the station file nor the log, and the passwords must stay out of the log too.
TEST_F(Dialogos, RedeDeSatNaoAtivadoComOCodigoPadraoSoNaChamada)
{
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("DLL MFe"));
    estacao(QStringLiteral("SAT"), QStringLiteral("DLL"), test::SatStandin::Caminho());
    // Taken after the two writes above and before the dialog exists, so any difference found later
    // comes from the dialog.
    const QByteArray antes = LeArquivo(pos::TCFeDados::sArquivoIni);
    TfrmSatConfigConexao f(nullptr, false, 1, &conexao());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configurar conexão SAT não ativado"));
    f.show();
    f.cbTipoRede->setCurrentIndex(1);
    f.edtNomeWifi->setText(QStringLiteral("LOJA"));
    f.cbTipoSenhaWifi->setCurrentIndex(2);
    f.edtSenhaWifi->setText(QStringLiteral("chave-wifi-secreta"));
    f.cbTipoConexao->setCurrentIndex(1);
    f.edtUsuarioPPPoE->setText(QStringLiteral("usuario"));
    f.edtSenhaPPPoE->setText(QStringLiteral("senha-pppoe-secreta"));
    // Runs with 12000 and with another answer code, as the file must stay the same whatever the
    // device replies.
    for (const char *codigo : {"12002", "12000"}) {
        SCOPED_TRACE(codigo);
        standin.responder("ConfigurarInterfaceDeRede", resposta(codigo, "Resposta"));
        QTest::mouseClick(f.btnConfiguraRede, Qt::LeftButton);
        EXPECT_EQ(standin.argumento("ConfigurarInterfaceDeRede", 0), QStringLiteral("12345678"));
        // Compares every byte of the file and not just the code's key, so a value written and left
        // anywhere in it would show.
        EXPECT_EQ(LeArquivo(pos::TCFeDados::sArquivoIni), antes);
    }
    const QString xml = standin.argumento("ConfigurarInterfaceDeRede", 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tipoInter>WIFI</tipoInter>"))) << xml.toStdString();
    // Index 2 of the security list gives WPAPERSONAL, and index 1 of the connection list gives
    // PPPoE.
    EXPECT_TRUE(xml.contains(QStringLiteral("<seg>WPAPERSONAL</seg>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tipoLan>PPPoE</tipoLan>")));
    const QByteArray log = LeArquivo(QDir(platform::programFolder()).filePath(QStringLiteral("ArqLog.txt")));
    // Removed once its content is in memory, so the entries of this test do not stay for another
    // one that reads the same log.
    QFile::remove(QDir(platform::programFolder()).filePath(QStringLiteral("ArqLog.txt")));
    // Proves that the call was logged at all; on an empty log the checks for secrets below would
    // pass without meaning anything.
    EXPECT_TRUE(log.contains("ConfigurarInterfaceDeRede"));
    for (const char *segredo : {"12345678", "chave-wifi-secreta", "senha-pppoe-secreta"})
        EXPECT_FALSE(log.contains(segredo)) << segredo;
    EXPECT_EQ(f.edtSenhaWifi->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edtSenhaPPPoE->echoMode(), QLineEdit::Password);
}

TEST_F(Dialogos, AtivacaoRecusasEOitoCaracteres)
{
    TfrmSatAtivacao f(1, &conexao());
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ativação do SAT"));
    EXPECT_EQ(f.edtCodigoAtivacao->text(), QStringLiteral("87654321"));
    EXPECT_EQ(f.lbCnpj->text(), QStringLiteral("11.222.333/0001-81"));
    // The request and certificate areas belong to the ICP-Brasil type, so they start disabled with
    // the first certificate type.
    EXPECT_FALSE(f.mmCSR->isEnabled());
    EXPECT_FALSE(f.pnCertificado->isEnabled());
    struct Caso
    {
        const char *codigo, *conf, *mensagem;
    };
    // Each case breaks one rule only: seven characters typed the same twice, then eight characters
    // that differ in the last digit.
    const Caso casos[] = {
        {"1234567", "1234567", "O código de ativação deve ser maior que 8 caracteres."},
        {"12345678", "12345679",
         "O código de ativação e o código de confirmação estão diferentes. Verifique."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        hook->clear();
        f.edtCodigoAtivacao->setText(QString::fromLatin1(c.codigo));
        f.edtCodigoAtivacaoConf->setText(QString::fromLatin1(c.conf));
        // Moves the focus elsewhere first, so finding it in the code field afterwards shows that
        // the refusal put it there.
        f.cbTipoCertificado->setFocus();
        QTest::mouseClick(f.btnAtivarSat, Qt::LeftButton);
        EXPECT_EQ(mensagens(), QStringList({QString::fromUtf8(c.mensagem)}));
        EXPECT_EQ(f.focusWidget(), f.edtCodigoAtivacao);
    }
    // Checked after both refusals: the device was never called and the station still has its old
    // code.
    EXPECT_EQ(standin.chamadas("AtivarSAT"), 0);
    EXPECT_EQ(doSat("CODIGOATIVACAO"), QStringLiteral("87654321"));

    // eight characters: the device activated with that code, which the station keeps
    hook->clear();
    standin.responder("AtivarSAT", resposta("04000", "Ativado corretamente"));
    f.edtCodigoAtivacao->setText(QStringLiteral("ABCD1234"));
    f.edtCodigoAtivacaoConf->setText(QStringLiteral("ABCD1234"));
    QTest::mouseClick(f.btnAtivarSat, Qt::LeftButton);
    // The first certificate type is sent as "1"; the code follows as argument 1.
    EXPECT_EQ(standin.argumento("AtivarSAT", 0), QStringLiteral("1"));
    EXPECT_EQ(standin.argumento("AtivarSAT", 1), QStringLiteral("ABCD1234"));
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("04000 - Ativado corretamente")}));
    // The new code replaces 87654321 in the station file after the device has accepted it.
    EXPECT_EQ(doSat("CODIGOATIVACAO"), QStringLiteral("ABCD1234"));
    EXPECT_TRUE(f.mmCSR->toPlainText().isEmpty());

    // the test link: the end-to-end test without the signature
    standin.responder("TesteFimAFim", resposta("09000", "Emitido com sucesso"));
    QTest::mouseClick(f.lbTestarComunicacao, Qt::LeftButton);
    // The test sale from this dialog carries 344 zeros where a real signature would go, so it can
    // run before any association.
    EXPECT_TRUE(standin.argumento("TesteFimAFim", 1).contains(QString(344, QLatin1Char('0'))));
}

TEST_F(Dialogos, AtivacaoIcpBrasilComCSRESeuArquivo)
{
    TfrmSatAtivacao f(1, &conexao());
    f.show();
    // Index 1 of the list is sent to the device as "2", one more than its position.
    f.cbTipoCertificado->setCurrentIndex(1);
    EXPECT_TRUE(f.mmCSR->isEnabled());
    EXPECT_TRUE(f.pnCertificado->isEnabled());
    // Split at the bars, the request is field 5: session, 04006, text, two empty fields, then the
    // request. This answer code also counts as success, so the new activation code is stored.
    standin.responder("AtivarSAT", QStringLiteral("{sessao}|04006|CSR ICP-BRASIL criado com sucesso|||"
                                                  "-----BEGIN CERTIFICATE REQUEST-----MIIB-----END"));
    f.edtCodigoAtivacao->setText(QStringLiteral("novo-codigo-1"));
    f.edtCodigoAtivacaoConf->setText(QStringLiteral("novo-codigo-1"));
    QTest::mouseClick(f.btnAtivarSat, Qt::LeftButton);
    EXPECT_EQ(standin.argumento("AtivarSAT", 0), QStringLiteral("2"));
    EXPECT_EQ(doSat("CODIGOATIVACAO"), QStringLiteral("novo-codigo-1"));
    EXPECT_EQ(f.mmCSR->toPlainText(), QStringLiteral("-----BEGIN CERTIFICATE REQUEST-----MIIB-----END"));
    SalvaTela(f, QStringLiteral("pos_sat_ativacao"));

    QString pasta, nome;
    const QString destino = dir.filePath(QStringLiteral("csr.txt"));
    // Takes the place of the save dialog, keeping the suggested folder and name for the checks and
    // returning a path inside the test's own directory.
    f.EscolheArquivo = [&](const QString &p, const QString &n) {
        pasta = p;
        nome = n;
        return destino;
    };
    QTest::mouseClick(f.btnSalvarCSR, Qt::LeftButton);
    EXPECT_EQ(pasta, QDir(platform::programFolder()).filePath(QStringLiteral("sat")));
    // The suggested folder must exist once the button has been handled, not only be named.
    EXPECT_TRUE(QDir(pasta).exists());
    // The name ends with the day as eight digits, so 5 March 2024 would give 05032024 before the
    // extension.
    EXPECT_EQ(nome, QStringLiteral("CSR_requisicao_certificado") +
                        QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt"));
    // The saved file ends with a CR LF that the device's answer did not contain.
    EXPECT_EQ(LeArquivo(destino), QByteArray("-----BEGIN CERTIFICATE REQUEST-----MIIB-----END\r\n"));

    // the certificate: refused while empty, then sent
    hook->clear();
    QTest::mouseClick(f.btnComunicarCertificado, Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("Cole o certificado digital recebido da autoridade "
                                                       "certificadora ICP-Brasil para poder transmití-lo ao "
                                                       "equipamento SAT.")}));
    EXPECT_EQ(f.focusWidget(), f.mmCertificado);
    // An empty certificate stops before the device call and sends the focus to the field to fill.
    EXPECT_EQ(standin.chamadas("ComunicarCertificadoICPBRASIL"), 0);
    f.mmCertificado->setPlainText(QStringLiteral("CERTIFICADO-ICP"));
    standin.responder("ComunicarCertificadoICPBRASIL", resposta("05000", "Certificado transmitido"));
    QTest::mouseClick(f.btnComunicarCertificado, Qt::LeftButton);
    EXPECT_EQ(standin.argumento("ComunicarCertificadoICPBRASIL", 1), QStringLiteral("CERTIFICADO-ICP"));
}

TEST_F(Dialogos, AssociacaoEscolhaDoCNPJ)
{
    const QString legado = TfrmSatAssociarAssinatura::CNPJLegado();
    const QString atual = TfrmSatAssociarAssinatura::CNPJAtual();
    // Pins the two numbers the table relies on; if either changed, the cases below would no longer
    // mean what they say.
    ASSERT_EQ(legado, QStringLiteral("16716114000172"));
    ASSERT_EQ(atual, QStringLiteral("27865757000102"));
    struct Caso
    {
        QString parametro;
        bool temCFe;
        bool pravelo, praveloHabilitado, morvane;
    };
    // The parameter decides when it holds one of the two known numbers. Otherwise the CF-e rows
    // do: an empty or unknown parameter with a row selects the first option, an empty one without
    // rows selects the second. In these cases rbPravelo is enabled exactly when it is selected.
    const Caso casos[] = {
        {legado, false, true, true, false},
        {atual, true, false, false, true},
        {QString(), false, false, false, true},
        {QString(), true, true, true, false},
        {QStringLiteral("99999999000191"), true, true, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.parametro.toStdString() + (c.temCFe ? " com CF-e" : " sem CF-e"));
        parametro("NFCE-CNPJ_SAT", c.parametro);
        // Clears the row left by the previous pass, since a single CF-e is enough to change the
        // choice.
        executa(QStringLiteral("delete from TB_SAT"));
        if (c.temCFe)
            executa(QStringLiteral("insert into TB_SAT (ID_REGISTRO, ID_NFVENDA) values (1, 1)"));
        // Built after the parameter and the rows are in place, because the dialog makes its choice
        // from them when it opens.
        TfrmSatAssociarAssinatura f(1, &conexao());
        f.show();
        EXPECT_EQ(f.rbPravelo->isChecked(), c.pravelo);
        EXPECT_EQ(f.rbPravelo->isEnabled(), c.praveloHabilitado);
        EXPECT_EQ(f.rbMorvane->isChecked(), c.morvane);
    }
}

TEST_F(Dialogos, AssociacaoGuardaAAssinaturaComoDigitada)
{
    // With an empty parameter and no CF-e the dialog selects rbMorvane, whose number is expected
    // in the call and in the stored parameter below.
    parametro("NFCE-CNPJ_SAT", QString());
    TfrmSatAssociarAssinatura f(1, &conexao());
    f.show();
    // The dialog starts with the signature already in the database, the same 344 letters checked
    // again after the refusal.
    EXPECT_EQ(f.mmSign->toPlainText(), QString(344, QLatin1Char('A')));
    EXPECT_TRUE(f.rbMorvane->isChecked());
    EXPECT_TRUE(f.rbPravelo->text().startsWith(QStringLiteral("Usar CNPJ 16.716.114/0001-72 - ")));

    // a signature read from a file
    const QString arquivo = dir.filePath(QStringLiteral("assinatura.txt"));
    {
        // The inner block closes the file before the dialog reads it, so the buffered text is on
        // disk by then.
        QFile a(arquivo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        // Both kinds of quote are in the text because a single one would end an SQL literal if the
        // value were pasted into the statement. The line break at the end must not become part of
        // the signature.
        a.write("ASSINATURA'DO\"ARQUIVO\n");
    }
    QString pasta;
    f.EscolheArquivo = [&](const QString &p) {
        pasta = p;
        return arquivo;
    };
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    EXPECT_EQ(pasta, platform::programFolder());
    const QString assinatura = QStringLiteral("ASSINATURA'DO\"ARQUIVO");
    EXPECT_EQ(f.mmSign->toPlainText(), assinatura);

    // the device refuses: nothing stored in RDB$SUP
    standin.responder("AssociarAssinatura", resposta("13002", "Erro de comunicação"));
    // The database is written only after the device accepts: with 13002 the old signature stays.
    QTest::mouseClick(f.btnAtivarSat, Qt::LeftButton);
    EXPECT_EQ(valor(QStringLiteral("select SIGNACSAT from RDB$SUP")), QString(344, QLatin1Char('A')));

    hook->clear();
    standin.responder("AssociarAssinatura", resposta("13000", "Assinatura do AC Registrada"));
    QTest::mouseClick(f.btnAtivarSat, Qt::LeftButton);
    // Two numbers of 14 digits joined without a separator, the chosen 27865757000102 followed by
    // the emitter's 11222333000181.
    EXPECT_EQ(standin.argumento("AssociarAssinatura", 1), QStringLiteral("2786575700010211222333000181"));
    EXPECT_EQ(standin.argumento("AssociarAssinatura", 2), assinatura);
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("13000 - Assinatura do AC Registrada")}));
    // Stored exactly as sent to the device, quotes included, so later sales use the signature the
    // device knows.
    EXPECT_EQ(valor(QStringLiteral("select SIGNACSAT from RDB$SUP")), assinatura);
    // The chosen number is saved as the general parameter, the row whose employee is null or 0,
    // and so decides the selection the next time the dialog opens.
    EXPECT_EQ(valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'NFCE-CNPJ_SAT' and "
                                   "coalesce(ID_FUNCIONARIO, 0) = 0")),
              QStringLiteral("27865757000102"));
    SalvaTela(f, QStringLiteral("pos_sat_associar"));
}

TEST_F(Dialogos, StatusNasTresPaginas)
{
    statusOk();
    {
        TfrmSatStatusOperacional f(1, &conexao());
        f.show();
        EXPECT_EQ(f.pgcStatus->count(), 3);
        EXPECT_EQ(f.pgcStatus->tabText(2), QStringLiteral("Transmissão"));
        // Dates and times are formatted for display and the state gets its description, while the
        // certificate's expiry is shown as the device sent it, 20300101.
        const struct
        {
            const char *nome, *valor;
        } esperados[] = {{"lbEstadoOperacao", "0 - Desbloqueado"},
                         {"lbNSerie", "900012345"},
                         {"lbDataAtual", "05/03/2024"},
                         {"lbHoraAtual", "14:07:09"},
                         {"lbLanIp", "10.0.0.2"},
                         {"lbLanDns2", "8.8.4.4"},
                         {"lbDataUltima", "05/03/2024"},
                         {"lbCertVencimento", "20300101"}};
        for (const auto &e : esperados)
            EXPECT_EQ(f.Valor(QString::fromLatin1(e.nome))->text(), QString::fromUtf8(e.valor)) << e.nome;
        SalvaTela(f, QStringLiteral("pos_sat_status"));
    }
    // a blank date leaves its labels empty; a failed query leaves every value empty
    QStringList campos = {QStringLiteral("{sessao}"), QStringLiteral("10000"), QStringLiteral("Ok"), {}, {}};
    // Five leading fields and 23 values make indexes 5 to 27, filled with v0 to v22 so that each
    // position can be recognised.
    for (int i = 0; i < 23; ++i)
        campos << QStringLiteral("v%1").arg(i);
    // Index 17 held v12 and is the device's date and time; two spaces must count as no date rather
    // than be formatted.
    campos[5 + 12] = QStringLiteral("  ");
    // Index 27 is the last field, the operating state, where 2 is shown as "2 - Bloqueado pelo
    // contribuinte".
    campos[5 + 22] = QStringLiteral("2");
    standin.responder("ConsultarStatusOperacional", campos.join(QLatin1Char('|')));
    {
        TfrmSatStatusOperacional f(1, &conexao());
        f.show();
        EXPECT_EQ(f.Valor(QStringLiteral("lbDataAtual"))->text(), QString());
        EXPECT_EQ(f.Valor(QStringLiteral("lbEstadoOperacao"))->text(),
                  QStringLiteral("2 - Bloqueado pelo contribuinte"));
    }
    // A short answer with an error code: its few fields must not be read as values, so even the
    // serial number and the state stay empty.
    standin.responder("ConsultarStatusOperacional", resposta("10001", "Código de ativação inválido"));
    TfrmSatStatusOperacional f(1, &conexao());
    f.show();
    EXPECT_EQ(f.Valor(QStringLiteral("lbNSerie"))->text(), QString());
    EXPECT_EQ(f.Valor(QStringLiteral("lbEstadoOperacao"))->text(), QString());
}
