// Page "Configurações da NFC-e" of the settings window, through the window: the CSC, the environments and
// their series, the move to production with its test documents, the certificate and the XML folder.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "fiscal/certificates/ui/form_confg_avancada_certificado.h"
#include "fiscal/certificates/ui/form_selecionar_certificado.h"
#include "fiscal/webservices/configuracoes.h"
#include "platform/core/scramble.h"
#include "pos/nfce/nfce.h"
#include "pos/settings/ui/settings_nfce_page.h"
#include "settings_ui_fixture.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/text/stored_secret.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

// Reads the value from the table itself and not through the program's settings code, so the tests
// see what was really stored. The row looked at is the one of employee 0.
QString param(const char *chave)
{
    return coluna(
        QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = '%1' and ID_FUNCIONARIO = 0")
            .arg(QString::fromLatin1(chave)));
}

// For dialogs the program runs modally: the caller is blocked until the dialog closes, so the
// action has to be arranged before the click that opens it. The timer looks every 10 ms for a
// visible modal window and hands it to the action once. Whatever the action captures by reference
// must still exist then.
void quandoModal(std::function<void(QWidget *)> acao)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action runs, since an action that lets events through would otherwise
        // be started again on the same window. deleteLater() is used because the timer is still
        // inside its own signal here.
        timer->stop();
        timer->deleteLater();
        acao(modal);
    });
    timer->start();
}

// Fixture of the NFC-e page. Each test starts without sales and with a fixed set of series, and
// reads its results back with param() and coluna(). Opening the page again within a test is how
// the stored values are checked against what the page shows.
class PaginaNFCe : public JanelaConfiguracoes
{
protected:
    void SetUp() override
    {
        JanelaConfiguracoes::SetUp();
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFE"), QStringLiteral("TB_NFVENDA"), QStringLiteral("TB_NFVENDA_GEN_ID")});
        // Four series, of which the page should offer two: 3 and 7 are active and of model 65, 8
        // is inactive and 9 is of model 55.
        executa(QStringLiteral(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('3', '65', 'A')"));
        executa(QStringLiteral(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('7', '65', 'A')"));
        executa(QStringLiteral(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('8', '65', 'I')"));
        executa(QStringLiteral(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS) values ('9', '55', 'A')"));
    }
    void TearDown() override
    {
        // The observer is installed outside the fixture and may hold references to a test's local
        // variables. Removing it here covers a test that ends early on a failed ASSERT; left in
        // place, it would act on the cancellations of later tests.
        shared::InstalaObservadorCancelamento({});
        JanelaConfiguracoes::TearDown();
    }
    TPaginaConfigNFCe *abreNFCe()
    {
        abre(QStringLiteral("PANELCONFIGNFCE"));
        return static_cast<TPaginaConfigNFCe *>(form->PaginaPropria(QStringLiteral("PANELCONFIGNFCE")));
    }
    QRadioButton *radio(const char *nome) { return controle<QRadioButton>(nome); }
    QStringList series()
    {
        auto *c = controle<QComboBox>("edtSerie");
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // A model-65 sale with a TB_NFE row of the environment given.
    static void venda(int id, const char *ambiente)
    {
        // arg() replaces every %1 at once, so a single id fills sale number and record id alike.
        executa(QStringLiteral(
                    "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, ENT_SAI, "
                    "ID_FMAPGTO, DT_EMISSAO) values (%1, %1, '1', '65', 'N', 1, 1, current_date)")
                    .arg(id));
        // The first arg() fills every %1 and the second fills %2. Sale 901 gets the key
        // 'CHAVE901', which lets the tests tell an untouched document from a cancelled one, whose
        // ID_NFE becomes '901'.
        executa(QStringLiteral(
                    "insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, AMBIENTE) values (%1, 'CHAVE%1', "
                    "%1, '%2')")
                    .arg(id)
                    .arg(QString::fromLatin1(ambiente)));
    }
};

} // namespace

TEST_F(PaginaNFCe, CscComZerosEHomologacaoComSerieUm)
{
    abreNFCe();
    // Nothing has been configured and there is no sale, so the page starts at "not used" and still
    // lets the user stay there.
    EXPECT_TRUE(radio("rbNaoUtilizada")->isChecked());
    EXPECT_TRUE(radio("rbNaoUtilizada")->isEnabled());
    // isVisibleTo() asks whether the combo would be seen if the window were, so the answer does
    // not depend on the window being on screen.
    EXPECT_FALSE(controle<QComboBox>("edtSerie")->isVisibleTo(form.get()));
    EXPECT_EQ(controle<QLineEdit>("edtToken")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(controle<QComboBox>("cbVersao")->isEnabled());
    controle<QLineEdit>("edtIdToken")->setText(QStringLiteral("12"));
    controle<QLineEdit>("edtToken")->setText(QStringLiteral("ABCDEF-123"));
    radio("rbHomologacao")->click();
    // The test environment works with series 1 whatever series are registered; there is nothing to
    // choose, so the combo stays hidden.
    EXPECT_EQ(series(), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(controle<QComboBox>("edtSerie")->isVisibleTo(form.get()));
    salvaTela(form.get(), QStringLiteral("pos_configuracoes_nfce"));
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Id and code are stored as one text with the id padded to six digits: "12" and "ABCDEF-123"
    // become "000012ABCDEF-123". The padding is what lets the page part them again when it is
    // reopened below.
    EXPECT_EQ(param("NFCE_TOKEN"), QStringLiteral("000012ABCDEF-123"));
    EXPECT_EQ(param("NFCE_AMBIENTE"), QStringLiteral("2"));
    EXPECT_EQ(param("NFCE_PROXNF_HOMOLOGACAO"), QStringLiteral("1"));
    EXPECT_EQ(param("NFCE_VERSAO"), QStringLiteral("4.00"));

    abreNFCe();
    EXPECT_EQ(controle<QLineEdit>("edtIdToken")->text(), QStringLiteral("000012"));
    EXPECT_EQ(controle<QLineEdit>("edtToken")->text(), QStringLiteral("ABCDEF-123"));
    EXPECT_TRUE(radio("rbHomologacao")->isChecked());
}

TEST_F(PaginaNFCe, ProducaoNaoVoltaEUmaVendaModelo65TiraONaoUtilizada)
{
    // The parameter holds "1" for production and "2" for the test environment, so this test opens
    // on a till that is already in production.
    parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"));
    parametro(QStringLiteral("NFCE_SERIE_PRODUCAO"), QStringLiteral("7"));
    // One sale of model 65 is enough to rule out "not used"; the test environment is ruled out by
    // production itself.
    venda(801, "1");
    abreNFCe();
    EXPECT_TRUE(radio("rbProducao")->isChecked());
    EXPECT_FALSE(radio("rbHomologacao")->isEnabled());
    EXPECT_FALSE(radio("rbNaoUtilizada")->isEnabled());
    // Series 8 and 9 of the fixture are absent, being inactive and of another model.
    EXPECT_EQ(series(), (QStringList{"3", "7"}));
    EXPECT_EQ(controle<QComboBox>("edtSerie")->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(controle<QPushButton>("btnAlterarSerie")->isEnabled());
    // Index 0 is series 3, so the save has a real change from 7 to store.
    controle<QComboBox>("edtSerie")->setCurrentIndex(0);
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(param("NFCE_SERIE_PRODUCAO"), QStringLiteral("3"));
    // Production without a series is refused.
    executa(QStringLiteral("delete from TB_NFVENDA_GEN_ID"));
    abreNFCe();
    EXPECT_TRUE(series().isEmpty());
    f3();
    // The window was opened anew, so this is not the Accepted of the earlier save: F3 was refused
    // and the window stays open.
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Para NFC-e em produção é necessário informar a série."));
}

TEST_F(PaginaNFCe, PassagemParaProducaoCancelaOsTestesEUmaFalhaMantemHomologacao)
{
    parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("2"));
    venda(901, "2");
    venda(902, "2");
    // A production document among the test ones; both saves below have to leave its status and key
    // alone.
    venda(903, "1");
    // The second test document cannot be cancelled this time.
    int cancelamentos = 0;
    // The count goes up at the Situacao stage alone, as && does not reach the increment for the
    // others. The exception therefore strikes when the second document, sale 902, gets there,
    // after 901 has been dealt with.
    shared::InstalaObservadorCancelamento([&cancelamentos](shared::EtapaCancelamento e) {
        if (e == shared::EtapaCancelamento::Situacao && ++cancelamentos == 2)
            throw std::runtime_error("falha forçada");
    });
    abreNFCe();
    radio("rbProducao")->click();
    EXPECT_TRUE(controle<QComboBox>("edtSerie")->isVisibleTo(form.get()));
    // Index 1 of the list "3", "7" is series 7.
    controle<QComboBox>("edtSerie")->setCurrentIndex(1);
    f3();
    // The window is still accepted: failing to cancel the test documents holds back the change of
    // environment and not the closing of the window. The message and the parameter below tell the
    // two apart.
    ASSERT_EQ(form->result(), QDialog::Accepted);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral(
        "Não foi possível cancelar as notas fiscais emitidas em homologação. Ambiente não será "
        "alterado para produção.")))
        << hook->texts().first().toStdString();
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("Venda 902")));
    EXPECT_EQ(param("NFCE_AMBIENTE"), QStringLiteral("2"));
    // Each document stands by itself: 901 stays cancelled, its key replaced by the sale's number,
    // although 902 failed after it.
    EXPECT_EQ(coluna(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 901")),
              QStringLiteral("C"));
    EXPECT_EQ(coluna(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = 901")),
              QStringLiteral("901"));
    // Sale 902 keeps both its status and its key. A document with one of them changed would be
    // half cancelled, and the next save could not take it up as it does below.
    EXPECT_EQ(coluna(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 902")),
              QStringLiteral("N"));
    EXPECT_EQ(coluna(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = 902")),
              QStringLiteral("CHAVE902"));

    // The next save takes up what is left and then changes the environment.
    shared::InstalaObservadorCancelamento({});
    hook->clear();
    abreNFCe();
    // The page shows the environment that was kept, not the one chosen before the failed change.
    EXPECT_TRUE(radio("rbHomologacao")->isChecked());
    radio("rbProducao")->click();
    controle<QComboBox>("edtSerie")->setCurrentIndex(1);
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(param("NFCE_AMBIENTE"), QStringLiteral("1"));
    EXPECT_EQ(param("NFCE_SERIE_PRODUCAO"), QStringLiteral("7"));
    EXPECT_EQ(coluna(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 902")),
              QStringLiteral("C"));
    EXPECT_EQ(coluna(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = 902")),
              QStringLiteral("902"));
    EXPECT_EQ(coluna(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = 903")),
              QStringLiteral("N"));
    EXPECT_EQ(coluna(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = 903")),
              QStringLiteral("CHAVE903"));
}

TEST_F(PaginaNFCe, CertificadoPadraoTavilEPastaXml)
{
    TPaginaConfigNFCe *pagina = abreNFCe();
    // Stands in for the certificates of the machine: one with the tax number that also appears in
    // the parameter name checked below, one with another tax number and one without any.
    pagina->fonteCertificados = [] {
        QList<platform::CertificadoNoToken> l;
        l.append({QStringLiteral("AA01"), QStringLiteral("LOJA MODELO"), QStringLiteral("11222333000181"),
                  QDate(2030, 1, 1), QStringLiteral("AC TESTE"), QStringLiteral("token")});
        l.append({QStringLiteral("BB02"), QStringLiteral("OUTRA LOJA"), QStringLiteral("99888777000100"),
                  QDate(2030, 1, 1), QStringLiteral("AC TESTE"), QStringLiteral("token")});
        l.append({QStringLiteral("CC03"), QStringLiteral("FULANO"), QString(), QDate(2030, 1, 1),
                  QStringLiteral("AC TESTE"), QStringLiteral("token")});
        return l;
    };
    // Stays at -1 if the dialog never appears, so the count below fails in that case too.
    int linhas = -1;
    // Arranged before the menu action, because trigger() does not return until the selection
    // dialog is closed.
    quandoModal([&linhas](QWidget *w) {
        auto *d = static_cast<fiscal::TfrmSelecionarCertificado *>(w);
        linhas = d->StringGrid1->rowCount();
        d->StringGrid1->setCurrentCell(1, 0);
        d->btnOK->click();
    });
    form->findChild<QAction *>(QStringLiteral("mnuPadraoTavil"))->trigger();
    // Two of the three certificates are offered, and row 1, the one chosen, is BB02.
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(controle<QLineEdit>("edtNumSerieCertificado")->text(), QStringLiteral("BB02"));

    // Replaces the folder chooser, so no system dialog opens and the path need not exist for the
    // choice.
    pagina->escolhePasta = [](const QString &) { return QStringLiteral("/dados/xml"); };
    controle<QPushButton>("btnLocalizarXML")->click();
    EXPECT_EQ(controle<QLineEdit>("edtCaminhoXML")->text(), QStringLiteral("/dados/xml"));
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Ao alterar o diretório dos arquivos XML")));
    // The two paragraphs of the notice are parted by an empty line.
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("novo local.\r\n\nOs XMLs antigos")));
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    // The serial is stored under a name that ends in the tax number, so the parameter belongs to
    // that one company.
    EXPECT_EQ(param("NUMCERTIFICADO11222333000181"), QStringLiteral("BB02"));
    EXPECT_EQ(param("CAMINHO_XML"), QStringLiteral("/dados/xml"));
    // The value in memory has to change along with the parameter, or the running program would go
    // on with the former certificate.
    EXPECT_EQ(TCFeDados::sNumCertificado, QStringLiteral("BB02"));

    // "Config. Avançadas" with the certificate from the repository: the serial and its button locked.
    parametro(QStringLiteral("NFCE-CONF_AVANCADA"), QStringLiteral("1"));
    parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"), QStringLiteral("1"));
    abreNFCe();
    EXPECT_TRUE(controle<QPushButton>("btnDefinirConfiguracoes")->isEnabled());
    EXPECT_FALSE(controle<QLineEdit>("edtNumSerieCertificado")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>("btnCertificado")->isEnabled());
    // The box came up ticked from the parameter, so this click unticks it: the settings button is
    // locked and the serial is released.
    caixa("chkConfigAvancadas")->click();
    EXPECT_FALSE(controle<QPushButton>("btnDefinirConfiguracoes")->isEnabled());
    EXPECT_TRUE(controle<QLineEdit>("edtNumSerieCertificado")->isEnabled());
    // Unticking "Imprimir NFC-e" tells of the buyer's choice.
    hook->clear();
    caixa("chkImprimirNFCe")->click();
    EXPECT_EQ(hook->texts(), QStringList{TNFCe::MsgNaoImprimir()});
}

namespace {

// Every Qt message of the process while it lives (the logs the programs write go through them).
struct CapturaLog
{
    // Static because a Qt message handler is a plain function without an object to write to. The
    // list is shared by all instances and emptied by the constructor, not the destructor.
    static inline QStringList linhas;
    static void captura(QtMsgType, const QMessageLogContext &, const QString &texto) { linhas << texto; }
    // Installing the handler returns the one in place before, which the destructor puts back, also
    // when a test leaves early on a failed ASSERT. While this object lives, messages are collected
    // and not passed on to the former handler.
    CapturaLog() : anterior(qInstallMessageHandler(&CapturaLog::captura)) { linhas.clear(); }
    ~CapturaLog() { qInstallMessageHandler(anterior); }
    QtMessageHandler anterior;
};

// Whether any file under `pasta` holds `texto`.
bool algumArquivoContem(const QString &pasta, const QByteArray &texto)
{
    // Goes through the subfolders too and compares raw bytes, so the caller has to give the text
    // in the encoding the files would use. A file that cannot be opened is passed over, and an
    // empty folder gives false.
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texto))
            return true;
    }
    return false;
}

} // namespace

TEST_F(PaginaNFCe, DefinirConfiguracoesGuardaASenhaDoPfxEmbaralhadaESemLog)
{
    const QString senha = QStringLiteral("Segr3do-PFX!");
    QTemporaryDir pasta;
    const QString pfx = pasta.filePath(QStringLiteral("loja.pfx"));
    {
        // An empty file is enough, as the dialog is given a path and the test does not sign
        // anything. The inner block closes it before the dialog sees it.
        QFile f(pfx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Started before the page is opened, so that messages from opening, the dialog and the save
    // are all collected.
    CapturaLog log;
    TPaginaConfigNFCe *pagina = abreNFCe();
    caixa("chkConfigAvancadas")->click();
    ASSERT_TRUE(controle<QPushButton>("btnDefinirConfiguracoes")->isEnabled());
    QString modulo;
    pagina->exibeDialogo = [&](QDialog &d) {
        auto &c = static_cast<fiscal::TFormConfgAvancadaCertificado &>(d);
        EXPECT_EQ(c.findChild<QLabel *>(QStringLiteral("lblNotaTLS"))->text(),
                  QStringLiteral("SSL 2, SSL 3, TLS 1.0 e TLS 1.1 são tratados como TLS 1.2."));
        c.cbxLocalCertificado->setCurrentIndex(1);
        c.cbSSLLib->setCurrentIndex(int(fiscal::TSSLLib::libOpenSSL));
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user. It is emitted by hand so that whatever the dialog does on a choice happens here
        // too.
        Q_EMIT c.cbSSLLib->activated(int(fiscal::TSSLLib::libOpenSSL));
        c.EscolheCaminho(pfx);
        // An empty password is refused and nothing is stored.
        c.btnOK->click();
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Senha não informada."));
        // QString() compares equal to an empty text, so this holds for a parameter that is missing
        // as well as for an empty one.
        EXPECT_EQ(param("NFCE-CERT-CAMINHO"), QString());
        EXPECT_EQ(c.edtSenha->echoMode(), QLineEdit::Password);
        c.edtSenha->setText(senha);
        c.btnOK->click();
        // Read inside the hook, right after OK, to show that the dialog stores its own values and
        // does not wait for the F3 of the settings window.
        modulo = param("NFCE-CERT-CAMINHO");
        EXPECT_EQ(c.result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
        return c.result();
    };
    controle<QPushButton>("btnDefinirConfiguracoes")->click();
    EXPECT_EQ(modulo, pfx);
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    const QString guardada = param("NFCE-CERT-SENHA");
    EXPECT_FALSE(guardada.isEmpty());
    // The stored text must carry the mark of a scrambled value and not the password itself, yet
    // LeSenhaParametro() has to give the password back exactly, as it is needed to open the
    // certificate file.
    EXPECT_FALSE(guardada.contains(senha));
    EXPECT_TRUE(guardada.startsWith(shared::kMarcaSegredo));
    EXPECT_EQ(shared::LeSenhaParametro(guardada), senha);
    // No message, log line or file of this user holds it.
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.contains(senha)) << t.toStdString();
    for (const QString &l : CapturaLog::linhas)
        EXPECT_FALSE(l.contains(senha)) << l.toStdString();
    // Looks for the bytes as UTF-8 in the test's local folder, which catches a copy written to a
    // file without passing through the Qt messages.
    EXPECT_FALSE(algumArquivoContem(configuracoes_teste::PastaLocalTeste::pasta(), senha.toUtf8()));
}

// "Nova" and "Alterar" beside the production series open the series dialog: a new series is listed and
// selected, a new next number is written to the series shown, and Esc leaves everything as it was.
TEST_F(PaginaNFCe, NovaEAlterarSerieAbremOCadastroDeSerie)
{
    parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"));
    parametro(QStringLiteral("NFCE_SERIE_PRODUCAO"), QStringLiteral("7"));
    TPaginaConfigNFCe *pagina = abreNFCe();
    // The dialog shown, typed into and closed with `tecla` (F3 saves after the typing, Esc leaves).
    QString serieDigitada, proximaDigitada;
    // The hook captures these variables by reference, so changing them between clicks is enough to
    // steer the next dialog; it is installed once for the whole test.
    Qt::Key tecla = Qt::Key_F3;
    bool serieEditavel = true;
    pagina->exibeDialogo = [&](QDialog &d) {
        d.show();
        auto *edtSerie = d.findChild<QLineEdit *>(QStringLiteral("edtSerie"));
        auto *edtProxima = d.findChild<QLineEdit *>(QStringLiteral("edtProximaNF"));
        EXPECT_TRUE(edtSerie && edtProxima);
        // Records whether the series can be typed: yes for a new one, no when changing an existing
        // one. In the second case the typing is skipped, so `serieDigitada` plays no part.
        serieEditavel = edtSerie->isEnabled();
        if (serieEditavel) {
            edtSerie->clear();
            QTest::keyClicks(edtSerie, serieDigitada);
        }
        edtProxima->clear();
        QTest::keyClicks(edtProxima, proximaDigitada);
        salvaTela(&d, QStringLiteral("pos_configuracoes_nfce_serie"));
        QTest::keyClick(&d, tecla);
        return d.result();
    };
    // Reads the next number from the table, as the page shows the series but not its number.
    const auto proxima = [](const char *serie) {
        return coluna(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '%1' and "
                                     "NF_MODELO = '65'")
                          .arg(QString::fromLatin1(serie)));
    };

    serieDigitada = QStringLiteral("12");
    proximaDigitada = QStringLiteral("40");
    QTest::mouseClick(controle<QPushButton>("btnNovaSerie"), Qt::LeftButton);
    EXPECT_TRUE(serieEditavel);
    // The series are ordered as text, so "12" stands before "3".
    EXPECT_EQ(series(), (QStringList{"12", "3", "7"}));
    EXPECT_EQ(controle<QComboBox>("edtSerie")->currentText(), QStringLiteral("12"));
    EXPECT_EQ(proxima("12"), QStringLiteral("40"));

    // Series 12 is still selected from the step before, and it is the one whose number goes from
    // 40 to 55.
    proximaDigitada = QStringLiteral("55");
    QTest::mouseClick(controle<QPushButton>("btnAlterarSerie"), Qt::LeftButton);
    EXPECT_FALSE(serieEditavel);
    EXPECT_EQ(proxima("12"), QStringLiteral("55"));
    EXPECT_EQ(controle<QComboBox>("edtSerie")->currentText(), QStringLiteral("12"));

    tecla = Qt::Key_Escape;
    // Series 13 is typed and then left with Esc; neither the list nor the selection may show it.
    serieDigitada = QStringLiteral("13");
    QTest::mouseClick(controle<QPushButton>("btnNovaSerie"), Qt::LeftButton);
    EXPECT_EQ(series(), (QStringList{"12", "3", "7"}));
    EXPECT_EQ(controle<QComboBox>("edtSerie")->currentText(), QStringLiteral("12"));

    // A series typed with a leading zero is written without it, and that is the one selected.
    tecla = Qt::Key_F3;
    serieDigitada = QStringLiteral("013");
    proximaDigitada = QStringLiteral("1");
    QTest::mouseClick(controle<QPushButton>("btnNovaSerie"), Qt::LeftButton);
    // "013" is listed as "13". Looking for the text as typed would find no item, and the combo
    // would not end on the new series.
    EXPECT_EQ(series(), (QStringList{"12", "13", "3", "7"}));
    EXPECT_EQ(controle<QComboBox>("edtSerie")->currentText(), QStringLiteral("13"));
    EXPECT_TRUE(controle<QPushButton>("btnAlterarSerie")->isEnabled());
    // No step of the test may raise a message, the one left with Esc included.
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// The certificate shared by the modules, with its libraries chosen in the NF-e's settings: the till's
// "Definir configurações" shows those libraries, not "libNone" to be chosen again.
TEST_F(PaginaNFCe, DefinirConfiguracoesMostraAsBibliotecasDoCertificadoCompartilhado)
{
    {
        // The dialog is used directly, without a window around it, for the NF-e module and a given
        // serial. The block ends its life before the till's page is opened, so what the page shows
        // can come just from what was stored.
        fiscal::TFormConfgAvancadaCertificado nfe(conexao(), QStringLiteral("0A1B"), QStringLiteral("NFE"));
        // Sharing has to be ticked before OK, as it is what carries the NF-e's choices over to the
        // till.
        nfe.chkCompartilhaCertificado->setChecked(true);
        nfe.cbSSLLib->setCurrentIndex(int(fiscal::TSSLLib::libOpenSSL));
        Q_EMIT nfe.cbSSLLib->activated(int(fiscal::TSSLLib::libOpenSSL));
        nfe.btnOK->click();
        ASSERT_EQ(nfe.result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    }
    TPaginaConfigNFCe *pagina = abreNFCe();
    caixa("chkConfigAvancadas")->click();
    ASSERT_TRUE(controle<QPushButton>("btnDefinirConfiguracoes")->isEnabled());
    QString lib, http;
    pagina->exibeDialogo = [&](QDialog &d) {
        auto &c = static_cast<fiscal::TFormConfgAvancadaCertificado &>(d);
        // The combo's data is compared and not its visible text, so a new wording on screen does
        // not break the test.
        lib = c.cbSSLLib->currentData().toString();
        http = c.cbHttpLib->currentData().toString();
        return int(QDialog::Rejected);
    };
    controle<QPushButton>("btnDefinirConfiguracoes")->click();
    EXPECT_EQ(lib, QStringLiteral("libOpenSSL"));
    // The test itself never chose an HTTP library: choosing OpenSSL as the SSL library brought it
    // along.
    EXPECT_EQ(http, QStringLiteral("httpOpenSSL"));
}

// A new certificate serial saved with "Config. Avançadas" ticked: the certificate part of the advanced
// settings follows it, so with the certificate shared the NF-e and the CT-e sign with the new one too;
// unticked, the modules keep the serial they had.
TEST_F(PaginaNFCe, NovoCertificadoComConfigAvancadasChegaAosDemaisModulos)
{
    // Both cases run the same steps and differ in one click. SCOPED_TRACE adds the case to a
    // failure message, as the line alone would not tell which round failed.
    for (const bool avancadas : {true, false}) {
        SCOPED_TRACE(avancadas ? "Config. Avançadas" : "sem Config. Avançadas");
        // Starts each round from a clean installation; otherwise the CC77 stored by the first
        // round would still be there in the second.
        instalacaoNova();
        {
            fiscal::TFormConfgAvancadaCertificado nfe(conexao(), QStringLiteral("0A1B"),
                                                      QStringLiteral("NFE"));
            nfe.chkCompartilhaCertificado->setChecked(true);
            nfe.cbSSLLib->setCurrentIndex(int(fiscal::TSSLLib::libOpenSSL));
            Q_EMIT nfe.cbSSLLib->activated(int(fiscal::TSSLLib::libOpenSSL));
            nfe.btnOK->click();
            ASSERT_EQ(nfe.result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
        }
        // Checks the starting point: sharing has already taken the serial to the CT-e. Without
        // this the second case, where the serial stays, would prove little.
        ASSERT_EQ(param("CTE_CERT_NUMSERIE"), QStringLiteral("0A1B"));
        abreNFCe();
        auto *serie = controle<QLineEdit>("edtNumSerieCertificado");
        ASSERT_EQ(serie->text(), QStringLiteral("0A1B"));
        if (avancadas)
            caixa("chkConfigAvancadas")->click();
        // Selecting the old text makes the typing replace it: the field ends as CC77 and not as
        // 0A1BCC77. Real key presses are used because setText() does not count as an edit by the
        // user.
        serie->selectAll();
        QTest::keyClicks(serie, QStringLiteral("CC77"));
        f3();
        ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
        // The till's own serial changes in both rounds; the box decides just whether the other
        // modules follow.
        EXPECT_EQ(param("NUMCERTIFICADO11222333000181"), QStringLiteral("CC77"));
        const QString esperada = avancadas ? QStringLiteral("CC77") : QStringLiteral("0A1B");
        for (const char *chave :
             {"NFE-NUMSERIE", "MDFE-NUMSERIE", "CTE_CERT_NUMSERIE", "NUMEROSERIE_CERTIFICADO"})
            EXPECT_EQ(param(chave), esperada) << chave;
        // A serial typed into the page means the certificate does not come from the repository, in
        // either round.
        EXPECT_EQ(param("NFCE-CERT-REPOSITORIO"), QStringLiteral("0"));
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
        // Closes the window before the next round sets up its new installation.
        form.reset();
    }
}
