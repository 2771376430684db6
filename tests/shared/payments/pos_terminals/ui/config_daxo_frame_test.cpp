#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "daxo_test_apoio.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/payments/pos_terminals/daxo_config.h"
#include "shared/payments/pos_terminals/ui/config_daxo_frame.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"
#include "support/test_database.h"

using namespace tavil;
using shared::pos::TfraConfigDaxo;
namespace cfg = shared::pos::config_daxo;

namespace {

class ConfigDaxoFrame : public test::DaxoTest
{
protected:
    void SetUp() override
    {
        test::formsApp();
        DaxoTest::SetUp();
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        // Rows left by an earlier test would change the counts returned by linhas() and keep the
        // frame from falling back to its default host and port.
        tdb.emptyTables({QStringLiteral("TB_CONFIG_DAXO"), QStringLiteral("TB_PARAMETRO")});
        // "update or insert" lets this run before every test without a duplicate key. Till 2 is
        // active and till 3 inactive, so the list is expected to hold 001 and 002 but not 003.
        // Till 1 is not written here: it has to be in the test database already.
        conn->executeImmediate(
            QStringLiteral("update or insert into TB_PDV (ID_PDV, STATUS, REGIME) values (2, 'A', 'F')"));
        conn->executeImmediate(
            QStringLiteral("update or insert into TB_PDV (ID_PDV, STATUS, REGIME) values (3, 'I', 'F')"));
    }
    // Reads the value back from the database, so an assertion on it covers what was stored and not
    // merely what a widget shows.
    QString parametro(const QString &chave) { return shared::LeParametroFuncionario(*conn, chave, 0); }
    // Stores host and port as an earlier configuration would have. Call it before constructing the
    // frame, which picks up its starting state from these parameters.
    void configurado(const QString &servidor, const QString &porta)
    {
        shared::GravaParametro(*conn, cfg::PARAM_Caminho_Server(), servidor, {});
        shared::GravaParametro(*conn, cfg::PARAM_Porta_Server(), porta, {});
    }
    // Counts the link rows in the table itself, independently of the grid, so a refused link or a
    // cancelled deletion is checked where it matters.
    int linhas()
    {
        platform::db::Query q(*conn, QStringLiteral("select count(*) as N from TB_CONFIG_DAXO"));
        q.open();
        return q.field(QStringLiteral("N")).asInteger();
    }
    // Fills the link form and clicks the real save button, so validation runs as it does for a
    // user. The integrator is chosen before the activation code is typed because changing the
    // integrator can clear that field; the reverse order could lose the code.
    void vincula(TfraConfigDaxo &f, int caixa, int integradora, const QString &serial, const QString &apelido,
                 const QString &codigo = {})
    {
        f.cbCaixas->setCurrentIndex(caixa);
        f.cbIntegradora->setCurrentIndex(integradora);
        f.edtSerialPOS->setText(serial);
        f.edtApelido->setText(apelido);
        f.edtCodAtivacao->setText(codigo);
        QTest::mouseClick(f.bitbtnGravaPOS, Qt::LeftButton);
    }
    // Borrowed from the TestDatabase singleton in SetUp; the fixture must not delete it.
    platform::db::Connection *conn = nullptr;
};

TEST_F(ConfigDaxoFrame, WithoutParametersShowsLocalhostAndRefusesALink)
{
    TfraConfigDaxo f(*conn);
    f.show();
    EXPECT_EQ(f.EditCaminhoServer->text(), QStringLiteral("LOCALHOST"));
    EXPECT_EQ(f.edtPorta_Daxo->text(), QStringLiteral("3330"));
    EXPECT_EQ(f.seEdtTimeOut->value(), 2);
    // The parameter table was emptied and nothing has been saved by the user, so finding the value
    // here shows that opening the frame also writes its default host.
    EXPECT_EQ(parametro(cfg::PARAM_Caminho_Server()), QStringLiteral("LOCALHOST"));
    EXPECT_FALSE(f.Testou_Conexao);
    ASSERT_EQ(f.cbCaixas->count(), 2); // the active tills of the fiscal regime
    EXPECT_EQ(f.cbCaixas->itemText(0), QStringLiteral("001"));
    EXPECT_EQ(f.cbCaixas->itemText(1), QStringLiteral("002"));
    // Till, integrator and serial are all filled in, which leaves the untested connection as the
    // reason for the refusal.
    vincula(f, 0, 2, QStringLiteral("ST1"), {});
    EXPECT_EQ(mensagens->texts(),
              QStringList{
                  QStringLiteral("Primeiro grave as configurações de Máquina/IP Daxo: e Porta: para testar a "
                                 "comunicação com o Daxo.")});
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(servidor.requests().empty());
}

TEST_F(ConfigDaxoFrame, ButtonsCarryTheRepositoryGlyphs)
{
    TfraConfigDaxo f(*conn);
    f.show();
    // QIcon has no equality operator, so both icons are rendered at the same 24x24 size and their
    // images compared.
    const auto glifo = [](const QIcon &icone) { return icone.pixmap(24, 24).toImage(); };
    for (const auto &[botao, nome] :
         {std::pair{f.bitbtnGravaDaxo, "BitBtnAplicar"}, std::pair{f.bitbtnGravaPOS, "BitBtnAplicar"},
          std::pair{f.bitbtnExcluiPOS, "BitBtnExcluir"}, std::pair{f.BitBtnDownload, "BitBtnAtualizar"}}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        const QIcon esperado = shared::GlifoRepositorio(QString::fromLatin1(nome));
        // Two null icons would render to equal empty images and let the comparison pass, so both
        // sides are required to be non-null first.
        ASSERT_FALSE(esperado.isNull());
        ASSERT_FALSE(botao->icon().isNull());
        EXPECT_EQ(glifo(botao->icon()), glifo(esperado));
    }
}

TEST_F(ConfigDaxoFrame, SavingTestsTheConnectionAndStoresTheParameters)
{
    responde(kEnvia, {R"({"connected":true})"});
    // An error reply still counts as a successful connection test here: the service answered, and
    // it only reports that the probed machine has no room. The success message below depends on
    // that reading.
    responde(kResposta,
             {R"({"event":"SEND_PAYLOAD_TO_MACHINE","error":{"name":"RoomNotExist","message":"sala"}})"});
    TfraConfigDaxo f(*conn);
    f.show();
    f.EditCaminhoServer->setText(QStringLiteral("127.0.0.1"));
    f.edtPorta_Daxo->setText(porta()); // from 3330: asks first
    f.seEdtTimeOut->setValue(4);
    f.chkImpPOS->setChecked(true);
    // The question opens during the click, so its answer has to be waiting beforehand.
    mensagens->answers = {platform::AnswerYes};
    QTest::mouseClick(f.bitbtnGravaDaxo, Qt::LeftButton);
    const auto entradas = mensagens->entries();
    // One question about the non-default port, then one result message. The size is asserted first
    // because the entries are indexed right after.
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_TRUE(entradas[0].question);
    EXPECT_EQ(entradas[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(entradas[1].text,
              QStringLiteral("Teste de conexão com o Daxo realizado com sucesso.\r\nConfigurações "
                             "de conexão gravadas."));
    const auto enviados = pedidos(kEnvia);
    ASSERT_EQ(enviados.size(), 1u);
    // The probe is an ordinary payment order addressed to a made-up serial, with value 1 in a
    // single installment, so the test of the connection goes through the same send request as a
    // sale.
    EXPECT_TRUE(enviados[0].body.contains(R"("machineSerial":"ZZZZ_TESTE_ZZZZ")"));
    EXPECT_TRUE(enviados[0].body.contains(R"("type":"CREDIT","value":1,"installments":1})"));
    EXPECT_EQ(parametro(cfg::PARAM_Caminho_Server()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(parametro(cfg::PARAM_Porta_Server()), porta());
    EXPECT_EQ(parametro(cfg::PARAM_TimeOut_Server()), QStringLiteral("4"));
    EXPECT_EQ(parametro(cfg::PARAM_ImpressaoPOS()), QStringLiteral("S"));
    // Saving also refreshes the frame's own state, so links can be recorded at once without
    // reopening it.
    EXPECT_TRUE(f.Testou_Conexao);
    EXPECT_EQ(f.PortaConfig_Daxo, porta());
}

TEST_F(ConfigDaxoFrame, PortChangeAsksOnlyWhenLeavingTheDefault)
{
    // The service reports itself as not connected, so a save that reaches the connection test is
    // bound to fail.
    responde(kEnvia, {R"({"connected":false})"});
    {
        TfraConfigDaxo f(*conn);
        f.edtPorta_Daxo->setText(QStringLiteral("4000"));
        mensagens->answers = {platform::AnswerNo};
        QTest::mouseClick(f.bitbtnGravaDaxo, Qt::LeftButton);
        ASSERT_EQ(mensagens->entries().size(), 1u);
        EXPECT_TRUE(mensagens->entries()[0].question);
        EXPECT_TRUE(mensagens->entries()[0].text.startsWith(
            QStringLiteral("Está sendo configurada uma porta diferente da padrão para o Daxo.\r\n")));
        EXPECT_TRUE(servidor.requests().empty());
    }
    // Recorded messages accumulate, so the question from the first half would otherwise spoil the
    // count below.
    mensagens->clear();
    configurado(QStringLiteral("127.0.0.1"), QStringLiteral("4000"));
    TfraConfigDaxo f(*conn);
    f.edtPorta_Daxo->setText(porta()); // 4000 -> another: no question; the failed test stores nothing
    QTest::mouseClick(f.bitbtnGravaDaxo, Qt::LeftButton);
    ASSERT_EQ(mensagens->entries().size(), 1u);
    EXPECT_FALSE(mensagens->entries()[0].question);
    EXPECT_TRUE(mensagens->texts()[0].startsWith(QStringLiteral("Teste de conexão com o Daxo sem sucesso.")));
    // The parameter still holds 4000 and not the port typed in the field, which shows that storing
    // comes after a successful test.
    EXPECT_EQ(parametro(cfg::PARAM_Porta_Server()), QStringLiteral("4000"));
}

TEST_F(ConfigDaxoFrame, PagBankFieldsAndLinks)
{
    configurado(QStringLiteral("127.0.0.1"), porta());
    TfraConfigDaxo f(*conn);
    f.show();
    // With host and port already stored, the frame starts out as tested and accepts links without
    // another save.
    EXPECT_TRUE(f.Testou_Conexao);
    EXPECT_FALSE(f.edtCodAtivacao->isVisible());
    f.cbIntegradora->setCurrentIndex(1);
    EXPECT_TRUE(f.edtCodAtivacao->isVisible());
    EXPECT_TRUE(f.chkImpComprovante->isVisible());
    f.edtCodAtivacao->setText(QStringLiteral("X"));
    f.chkImpComprovante->setChecked(true);
    // Moving from PagBank to another integrator hides its fields and also resets them, so a code
    // or a ticked box cannot travel into a link of a different integrator.
    f.cbIntegradora->setCurrentIndex(3);
    EXPECT_FALSE(f.edtCodAtivacao->isVisible());
    EXPECT_TRUE(f.edtCodAtivacao->text().isEmpty());
    EXPECT_FALSE(f.chkImpComprovante->isChecked());

    // PagBank needs its activation code.
    vincula(f, 0, 1, QStringLiteral("PB1"), QStringLiteral("Balcão"));
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Informe o Código Ativação.")});
    mensagens->clear();
    // This relies on the refused call having left PagBank selected. Choosing the same index again
    // signals no change, so the tick survives until the save and the row gets S.
    f.chkImpComprovante->setChecked(true);
    // The nickname is typed with surrounding blanks and the grid below shows it without them, so
    // trimming happens before it is stored.
    vincula(f, 0, 1, QStringLiteral("PB1"), QStringLiteral(" Balcão "), QStringLiteral("ATV9"));
    vincula(f, 1, 2, QStringLiteral("ST1"), {});
    EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join('|').toStdString();
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    EXPECT_EQ(f.DBGrid2->item(0, 0)->text(), QStringLiteral("001"));
    EXPECT_EQ(f.DBGrid2->item(0, 1)->text(), QStringLiteral("PagBank - PagSeguro"));
    EXPECT_EQ(f.DBGrid2->item(0, 3)->text(), QStringLiteral("Balcão"));
    EXPECT_EQ(f.DBGrid2->item(0, 5)->text(), QStringLiteral("ATV9"));
    EXPECT_EQ(f.DBGrid2->item(0, 6)->text(), QStringLiteral("S"));
    // The second link was made after switching from PagBank to integrator 2, which unticked the
    // receipt box; hence N although the row before it has S.
    EXPECT_EQ(f.DBGrid2->item(1, 6)->text(), QStringLiteral("N"));
    // The frame with two configured terminals.
    QDir().mkpath(QStringLiteral("screenshots"));
    f.resize(900, 520);
    EXPECT_FALSE(test::saveScreenshot(&f, QStringLiteral("config_daxo_frame")).isEmpty());

    struct Caso
    {
        int caixa, integradora;
        QString serial, apelido, mensagem;
    };
    // Each row breaks one rule. A nickname must be unique even across tills and integrators:
    // "Balcão" belongs to the first till's PagBank link. A second link of the same integrator on
    // the same till needs a nickname. A serial made only of blanks counts as missing.
    const std::vector<Caso> recusados{
        {1, 3, "CI1", "Balcão", "O apelido \"Balcão\" já está cadastrado para outro POS."},
        {1, 2, "ST2", "",
         "Integradora já cadastrada para esse caixa.\r\nPara cadastrar um novo POS, informe um apelido."},
        {1, 3, "  ", "", "Informe o Nº serial do POS."},
    };
    for (const auto &c : recusados) {
        mensagens->clear();
        vincula(f, c.caixa, c.integradora, c.serial, c.apelido);
        EXPECT_EQ(mensagens->texts(), QStringList{c.mensagem});
    }
    mensagens->clear();
    vincula(f, 1, 2, QStringLiteral("ST2"), QStringLiteral("Fundos")); // a second Stone with a nickname
    EXPECT_TRUE(mensagens->texts().isEmpty());
    EXPECT_EQ(linhas(), 3);

    // Delete: No keeps the row, Yes removes it; the Delete key of the grid does nothing.
    f.DBGrid2->selectRow(2);
    f.DBGrid2->setFocus();
    QTest::keyClick(f.DBGrid2, Qt::Key_Delete);
    // The answers are used in order, one per click: the first click is declined and leaves three
    // rows, the second is confirmed and leaves two.
    mensagens->answers = {platform::AnswerNo, platform::AnswerYes};
    QTest::mouseClick(f.bitbtnExcluiPOS, Qt::LeftButton);
    EXPECT_EQ(linhas(), 3);
    QTest::mouseClick(f.bitbtnExcluiPOS, Qt::LeftButton);
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(f.DBGrid2->rowCount(), 2);
}

TEST_F(ConfigDaxoFrame, FirstTillAndWaitingTimeAndRegistry)
{
    TfraConfigDaxo f(*conn);
    // Starting on the second till makes the forced return to 001 visible.
    f.cbCaixas->setCurrentIndex(1);
    // Calling by name goes through Qt's meta-object, so this also fails to take effect if the
    // method stops being invokable or its signature changes.
    QMetaObject::invokeMethod(&f, "SetbUsarCaixa001", Q_ARG(bool, true));
    EXPECT_FALSE(f.cbCaixas->isEnabled());
    EXPECT_EQ(f.cbCaixas->currentText(), QStringLiteral("001"));
    f.SetbUsarCaixa001(false);
    EXPECT_TRUE(f.cbCaixas->isEnabled());
    EXPECT_EQ(f.edtPorta_Daxo->toolTip(),
              QStringLiteral("Porta onde o Daxo está sendo executado\r\nPorta padrão: 3330"));
    EXPECT_TRUE(f.BitBtnDownload->isEnabled());
    EXPECT_EQ(f.BitBtnDownload->toolTip(), QStringLiteral("Download do Instalador do Daxo"));

    // The registry creates a form from a name and a parent alone, so the connection is supplied
    // through this global before the form is requested.
    shared::ConexaoPrincipal = conn;
    shared::pos::InstalaConfigDaxo();
    std::unique_ptr<QWidget> criado(shared::CriaFormulario(QStringLiteral("TfraConfigDaxo"), nullptr));
    EXPECT_TRUE(qobject_cast<TfraConfigDaxo *>(criado.get()));
    // The registration, the Daxo environment and the global connection outlive the test, so they
    // are reset here to keep later tests from inheriting them.
    shared::RegistraFormulario(QStringLiteral("TfraConfigDaxo"), {});
    shared::pos::setAmbienteDaxo({});
    shared::ConexaoPrincipal = nullptr;
}

TEST_F(ConfigDaxoFrame, AWaitingTimeTypedAsZeroBecomesTwoOnLeaving)
{
    TfraConfigDaxo f(*conn);
    // Focus changes are delivered only to an active window; without one the Tab below would prove
    // nothing.
    ASSERT_TRUE(test::showActive(&f));
    // The default is already 2, so the field is moved to 4 first; otherwise the final value could
    // not tell a correction from no change at all.
    f.seEdtTimeOut->setValue(4);
    f.seEdtTimeOut->setFocus();
    // Selecting the text makes the typed 0 replace the 4 instead of being added next to it.
    f.seEdtTimeOut->selectAll();
    QTest::keyClicks(f.seEdtTimeOut, QStringLiteral("0"));
    QTest::keyClick(f.seEdtTimeOut, Qt::Key_Tab);
    EXPECT_FALSE(f.seEdtTimeOut->hasFocus());
    EXPECT_EQ(f.seEdtTimeOut->value(), 2);
}

// Adds a server offering a 900 * 1024 = 921,600 byte installer, large enough for the progress text
// to be sampled while it is being fetched.
class DownloadInstaladorDaxo : public ConfigDaxoFrame
{
protected:
    QString baixado() const { return QDir(pasta.path()).filePath(QStringLiteral("Instalador_Daxo.exe")); }
    test::InstaladorDaxoStandIn instalador{900 * 1024};
};

TEST_F(DownloadInstaladorDaxo, TheInstallerComesWithItsProgressAndIsSavedWhereTheUserChooses)
{
    ASSERT_TRUE(instalador.servidor.isRunning());
    instalador.configura(pasta.path(), true);
    QWidget janela;
    // The window owns the frame as its Qt parent and deletes it at the end of the test, so there
    // is no explicit delete.
    auto *f = new TfraConfigDaxo(*conn, &janela);
    janela.show();
    QString sugerido;
    // The chosen name ends in .bin on purpose: the file is expected under the same name with .exe.
    // The folder is created first so that the save has somewhere to write.
    const QString escolhido = QDir(pasta.path()).filePath(QStringLiteral("meus/instalador.bin"));
    QDir().mkpath(QFileInfo(escolhido).path());
    f->EscolheArquivo = [&](const QString &nome) {
        sugerido = nome;
        EXPECT_TRUE(janela.isEnabled()); // the save dialog comes after the forms take input again
        return escolhido;
    };
    // What the popup shows while the download runs (its handler lets the window repaint).
    QStringList mostrados;
    QTimer amostra;
    // A zero interval fires each time the event loop is free, giving as many samples of the popup
    // as the download allows.
    amostra.setInterval(0);
    QObject::connect(&amostra, &QTimer::timeout, [&] {
        // The popup pointer is null before and after the wait, so it is checked before its label
        // is read.
        if (shared::uFuncoesKv::FormAguarde) {
            mostrados << shared::uFuncoesKv::FormAguarde->lblProgresso->text();
            EXPECT_FALSE(janela.isEnabled());
        }
    });
    amostra.start();
    QTest::mouseClick(f->BitBtnDownload, Qt::LeftButton);
    amostra.stop();

    const QString salvo = QDir(pasta.path()).filePath(QStringLiteral("meus/instalador.exe"));
    EXPECT_EQ(mensagens->texts(), QStringList{QStringLiteral("Instalador do Daxo salvo em ") +
                                              QDir::toNativeSeparators(salvo) + QLatin1Char('.')});
    QFile arquivo(salvo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), instalador.conteudo);
    EXPECT_TRUE(QFile::exists(baixado()));
    EXPECT_TRUE(sugerido.endsWith(QStringLiteral("/Instalador_Daxo.exe")));
    const QStringList progresso = mostrados.filter(QStringLiteral("Baixando o instalador do Daxo ("));
    ASSERT_FALSE(progresso.isEmpty()) << mostrados.join('|').toStdString();
    // Decimal commas are part of the expected format: three decimals for the KBs and two for the
    // percentage, as in "450,000 KBs | 50,00%".
    static const QRegularExpression forma(
        QStringLiteral("^Baixando o instalador do Daxo \\(\\d+,\\d{3} KBs \\| \\d+,\\d{2}%\\)$"));
    for (const QString &texto : progresso)
        EXPECT_TRUE(forma.match(texto).hasMatch()) << texto.toStdString();
    EXPECT_EQ(f->Tam_Download, 0);
    EXPECT_TRUE(f->BitBtnDownload->isEnabled());
    EXPECT_TRUE(janela.isEnabled());
    EXPECT_FALSE(shared::uFuncoesKv::FormAguarde);
}

TEST_F(DownloadInstaladorDaxo, AFailedDownloadSaysWhyAndLeavesNoFile)
{
    ASSERT_TRUE(instalador.servidor.isRunning());
    for (const auto &c : test::InstaladorDaxoStandIn::Falhas()) {
        SCOPED_TRACE(c.status);
        instalador.prepara(pasta.path(), c);
        mensagens->clear();
        TfraConfigDaxo f(*conn);
        f.show();
        // Records whether the save dialog was requested; a failed download must end before the
        // user is asked for a destination.
        bool perguntou = false;
        f.EscolheArquivo = [&](const QString &) {
            perguntou = true;
            return QString();
        };
        QTest::mouseClick(f.BitBtnDownload, Qt::LeftButton);
        ASSERT_EQ(mensagens->texts().size(), 1);
        EXPECT_TRUE(mensagens->texts().first().startsWith(
            QStringLiteral("Falha ao baixar o instalador do Daxo.\r\nResposta: ") + c.erro))
            << mensagens->texts().first().toStdString();
        EXPECT_FALSE(perguntou);
        EXPECT_FALSE(QFile::exists(baixado()));
        EXPECT_TRUE(f.BitBtnDownload->isEnabled());
        EXPECT_TRUE(f.isEnabled());
    }
    // Without the service's host nothing is fetched.
    QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("tavil.ini")));
    // The loop above already made requests, so the check is that the count stays the same, not
    // that it is zero.
    const size_t antes = instalador.servidor.requests().size();
    mensagens->clear();
    TfraConfigDaxo f(*conn);
    QTest::mouseClick(f.BitBtnDownload, Qt::LeftButton);
    EXPECT_EQ(mensagens->texts(),
              QStringList{QStringLiteral("O endereço do serviço de download do instalador do Daxo não está "
                                         "configurado.\r\nInforme INSTALADOR_HOST na seção [DAXO] do "
                                         "tavil.ini.")});
    EXPECT_EQ(instalador.servidor.requests().size(), antes);
}

} // namespace
