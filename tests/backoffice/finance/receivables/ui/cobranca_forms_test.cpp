#include "backoffice/finance/receivables/ui/gerenciamento_cobranca_form.h"
#include "backoffice/finance/receivables/ui/registro_contato_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "cobranca_fixture.h"
#include "platform/core/program_folder.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messaging/sms_thread.h"
#include "shared/routines/system/local_paths.h"
#include "standins/https_standin.h"
#include "standins/smtp_sink.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Seeds the two stages that the desk tests pick by index in cbxTipoContato: index 0 is the 0 to 0
// band and index 1 the 1 to 30 band, because the desk orders stages by their first day and not by
// insertion.
class Cobranca : public test::CobrancaTest
{
protected:
    // Ids of the seeded stages, known once SetUp has inserted them; estagio is needed to compare
    // ID_TIPO_CONTATO and to register contacts without the dialog.
    int estagio = 0;
    int hojeTipo = 0;

    void SetUp() override
    {
        CobrancaTest::SetUp();
        estagio = tipo(QStringLiteral("PÓS VENCIMENTO"), QStringLiteral("T"), 1, 30);
        hojeTipo = tipo(QStringLiteral("VENCE HOJE"), QStringLiteral("W"), 0, 0);
        // This CNPJ lets the search for 11222333000181 find the receivable of customer 124.
        exec(QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (124, '11.222.333/0001-81')"));
    }

    // Keeps the order in which the desk lists the receivables, so a comparison with a list checks
    // the sorting as well as the content.
    QStringList documentos(const TfmGerenciamentoCobranca &d)
    {
        QStringList r;
        for (const cobranca::TContaCobranca &c : d.contasExibidas())
            r << c.documento;
        return r;
    }
    // The index found in contasExibidas is used as a grid row, which holds as long as the grid
    // shows that list in the same order. Gives -1 when the document is not listed.
    int linhaDe(const TfmGerenciamentoCobranca &d, const QString &documento)
    {
        for (int i = 0; i < d.contasExibidas().size(); ++i)
            if (d.contasExibidas().at(i).documento == documento)
                return i;
        return -1;
    }
};

// Seven receivables surround the 1 to 30 band: D30 and D1 sit on its two ends and must appear, D31
// is one day too old, and HOJE belongs to the other stage. The other three have a due date inside
// the band and must still stay out.
TEST_F(Cobranca, AStageListsTheUnpaidReceivablesOfItsBandBothEndsIncluded)
{
    receber(1, 123, QStringLiteral("D30"), hoje.addDays(-30), "100");
    receber(2, 123, QStringLiteral("D1"), hoje.addDays(-1), "100");
    receber(3, 123, QStringLiteral("D31"), hoje.addDays(-31), "100");
    receber(4, 123, QStringLiteral("HOJE"), hoje, "100");
    receber(5, 123, QStringLiteral("PARCIAL"), hoje.addDays(-10), "100");
    // 10 of the 100 received is enough to take the receivable off the list, although 90 is still
    // open.
    recebimento(1, 5, "10", hoje);
    // The trailing 2 is what sets this receivable apart from D30 and D1; its due date and amount
    // alone would list it.
    receber(6, 124, QStringLiteral("CARTAO"), hoje.addDays(-10), "100", 2);
    receber(7, 124, QStringLiteral("ZERO"), hoje.addDays(-10), "0");

    // The desk receives the same hoje that the due dates are counted from, so the band limits do
    // not depend on when the test runs. The 5 is the employee under whom contacts are registered.
    TfmGerenciamentoCobranca desk(nullptr, 5, conexao(), hoje);
    desk.show();
    EXPECT_EQ(desk.cbxTipoContato->count(), 2);
    EXPECT_EQ(desk.cbxTipoContato->currentText(),
              QStringLiteral("VENCE HOJE (0 a 0 dias)")); // ordered by first day
    // Nothing has been chosen yet: the first stage is already selected and loaded when the desk
    // opens.
    EXPECT_EQ(documentos(desk), QStringList{QStringLiteral("HOJE")});
    desk.cbxTipoContato->setCurrentIndex(1);
    // The larger day count gives the earlier date: a band of 1 to 30 days runs from hoje - 30 to
    // hoje - 1.
    EXPECT_EQ(desk.dtpPeriodo->date(), hoje.addDays(-30));
    EXPECT_EQ(desk.dtpAte->date(), hoje.addDays(-1));
    // The oldest due date comes first, so D30 precedes D1 here as it does in the insertion order.
    EXPECT_EQ(documentos(desk), (QStringList{QStringLiteral("D30"), QStringLiteral("D1")}));
    EXPECT_EQ(desk.grdContas->rowCount(), 2);
    EXPECT_EQ(desk.grdContas->item(0, 3)->text(), QStringLiteral("100,00"));
    desk.cbxTipoContato->setCurrentIndex(0); // "VENCE HOJE" over an empty band: nothing to register
    // A name that no customer has empties the grid, which leaves no current receivable for the
    // popup to act on.
    desk.edtPesquisa->setText(QStringLiteral("NINGUÉM"));
    desk.btnFiltrarClick();
    // The popup is never opened here, so the step that enables or disables its items is called
    // directly.
    desk.atualizaPopup();
    EXPECT_FALSE(desk.mniRegistrarContato->isEnabled());
    EXPECT_FALSE(desk.mniHistoricoCliente->isEnabled());
    desk.edtPesquisa->clear();
    desk.cbxTipoContato->setCurrentIndex(1);
    EXPECT_LE(desk.width(), 1366);
    EXPECT_LE(desk.height(), 768);
    // Lets the pending layout and paint events run, so the picture shows the final state of the
    // window.
    QApplication::processEvents();
    desk.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfmGerenciamentoCobranca.png"));
}

// Follows one receivable through the whole path: pending, contacted by double click, listed under
// "Realizados", then commented. B2 gets no contact and must stay pending, which shows that the
// move concerns A1 alone.
TEST_F(Cobranca, AContactOfTheStageMovesTheReceivableToRealizadosInGreen)
{
    receber(1, 123, QStringLiteral("A1"), hoje.addDays(-5), "100");
    receber(2, 124, QStringLiteral("B2"), hoje.addDays(-6), "80");
    TfmGerenciamentoCobranca desk(nullptr, 5, conexao(), hoje);
    desk.show();
    desk.cbxTipoContato->setCurrentIndex(1);
    ASSERT_EQ(documentos(desk).size(), 2); // "Pendentes": no contact yet
    // The contact list and its buttons follow the current row, so A1 has to be made current before
    // they are checked.
    desk.grdContas->setCurrentCell(linhaDe(desk, QStringLiteral("A1")), 0);
    // A child of a window that is not shown is never visible, so this check has meaning only
    // because desk.show() ran above.
    EXPECT_FALSE(desk.btnCancelarUltimo->isVisible()); // no contact: no list, no buttons

    // Registered before the double click, since the dialog has to be filled in and closed while
    // that click is still being handled.
    test::AoAbrir(QStringLiteral("fmRegistroContatoFinanceiro"), [](QDialog &d) {
        // The cast is unchecked: it relies on the object name given to AoAbrir belonging to this
        // class.
        auto *r = static_cast<TfmRegistroContatoFinanceiro *>(&d);
        EXPECT_EQ(r->cbxFormaContato->currentText(), QStringLiteral("Telefone"));
        EXPECT_EQ(r->edtValor->text(), QStringLiteral("R$ 100,00"));
        EXPECT_TRUE(r->edtCliente->isReadOnly());
        EXPECT_FALSE(r->edtDocumento->isReadOnly());
        // The blanks at both ends are deliberate: the stored OBSERVACAO is compared below without
        // them.
        r->memObservacao->setPlainText(QStringLiteral("  Prometeu pagar sexta  "));
        QApplication::processEvents();
        r->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfmRegistroContatoFinanceiro.png"));
        QTest::mouseClick(r->btnRegistrarContato, Qt::LeftButton);
    });
    // a double click on the receivable opens the registration
    const QRect celula =
        desk.grdContas->visualItemRect(desk.grdContas->item(linhaDe(desk, QStringLiteral("A1")), 0));
    // visualItemRect answers in viewport coordinates, so the events go to the viewport and not to
    // the table. A plain click comes before the double click, as with a real mouse.
    QTest::mouseClick(desk.grdContas->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(desk.grdContas->viewport(), Qt::LeftButton, {}, celula.center());
    // One row is expected, its columns joined by blanks: receivable 1, the stage id, the trimmed
    // text, T for "Telefone", employee 5 and A for active.
    EXPECT_EQ(
        linhas("select ID_CTAREC, ID_TIPO_CONTATO, OBSERVACAO, FORMA_CONTATO, ID_FUNCIONARIO, STATUS from "
               "TB_CONTA_RECEBER_CONTATO"),
        QStringList{QStringLiteral("1 %1 Prometeu pagar sexta T 5 A").arg(estagio)});
    // The desk reloaded by itself once the dialog closed: A1 has left "Pendentes" without a new
    // filter click.
    EXPECT_EQ(documentos(desk), QStringList{QStringLiteral("B2")});
    desk.cbxFiltro->setCurrentIndex(1); // Realizados
    ASSERT_EQ(documentos(desk), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(desk.grdContas->item(0, 5)->text(), QStringLiteral("PÓS VENCIMENTO"));
    EXPECT_EQ(desk.grdContas->item(0, 0)->foreground().color(), QColor(0, 128, 0));
    ASSERT_EQ(desk.contatos().size(), 1);
    EXPECT_TRUE(desk.btnCancelarUltimo->isVisible());
    QApplication::processEvents();
    desk.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfmGerenciamentoCobranca_realizados.png"));

    // a later comment does not change the last contact
    test::AoAbrir(QStringLiteral("fmRegistroContatoFinanceiro"), [](QDialog &d) {
        auto *r = static_cast<TfmRegistroContatoFinanceiro *>(&d);
        EXPECT_EQ(r->cbxFormaContato->currentText(), QStringLiteral("Nenhum"));
        EXPECT_FALSE(r->cbxFormaContato->isEnabled());
        EXPECT_EQ(r->btnRegistrarContato->text(), QStringLiteral("Registrar Comentário"));
        EXPECT_EQ(r->lblObservacao->text(), QStringLiteral("Comentário"));
        EXPECT_TRUE(r->memObservacao->font().italic());
        // The form box is locked on "Nenhum" in this mode, so the text is the one thing left to
        // fill in.
        r->memObservacao->setPlainText(QStringLiteral("Ligou de volta"));
        QTest::mouseClick(r->btnRegistrarContato, Qt::LeftButton);
    });
    desk.atualizaPopup(); // the grid's popup, as it opens on the current receivable
    // Triggering a disabled action does nothing, so the test stops here rather than go on without
    // the dialog having opened.
    ASSERT_TRUE(desk.mniRegistrarComentario->isEnabled());
    desk.mniRegistrarComentario->trigger();
    // A1 is still listed under "Realizados": the comment neither returns it to "Pendentes" nor
    // replaces the contact that put it there.
    EXPECT_EQ(documentos(desk), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(desk.contatos().size(), 2);
    // The newest entry comes first, so the comment, stored with form N, stands ahead of the phone
    // contact.
    EXPECT_EQ(desk.contatos().first().forma, QStringLiteral("N"));
}

// Cancelling looks at the newest contact, cancelled or not. After "segundo" is cancelled it is
// still the newest, so the second click is refused and does not move on to "primeiro".
TEST_F(Cobranca, CancellingTheNewestContactTwiceShowsWhyTheSecondTime)
{
    receber(1, 123, QStringLiteral("A1"), hoje.addDays(-5), "100");
    // Stored without the dialog, in the order receivable, stage, text, form and employee. The
    // second call gets the higher id, which makes "segundo" the newest.
    cobranca::RegistraContato(conexao(), {1, estagio, QStringLiteral("primeiro"), QStringLiteral("T"), 5});
    cobranca::RegistraContato(conexao(), {1, estagio, QStringLiteral("segundo"), QStringLiteral("W"), 5});
    TfmGerenciamentoCobranca desk(nullptr, 5, conexao(), hoje);
    desk.show();
    desk.cbxTipoContato->setCurrentIndex(1);
    desk.cbxFiltro->setCurrentIndex(2); // Todos
    ASSERT_EQ(desk.contatos().size(), 2);
    // One yes covers both clicks, because the second one is refused before any question is asked;
    // the texts below hold one question and one refusal.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(desk.btnCancelarUltimo, Qt::LeftButton);
    QTest::mouseClick(desk.btnCancelarUltimo, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Tem certeza que deseja cancelar o último registro?"),
                           QStringLiteral("Não foi possível cancelar.\nO último registro já foi "
                                          "cancelado.")}));
    EXPECT_EQ(linhas("select OBSERVACAO, STATUS from TB_CONTA_RECEBER_CONTATO order by ID_CTAREC_CONTATO"),
              (QStringList{QStringLiteral("primeiro A"), QStringLiteral("segundo C")}));
    EXPECT_EQ(desk.contatos().size(), 1); // "Ativos"
    desk.cbxStatus->setCurrentIndex(1);   // "Cancelados"
    ASSERT_EQ(desk.contatos().size(), 1);
    EXPECT_EQ(desk.contatos().first().observacao, QStringLiteral("segundo"));
    // Looked up by object name because the header labels are built at run time for each listed
    // contact; with a single contact listed there is no doubt which one is found.
    const auto *cabecalho = desk.pnlListaContatos->findChild<QLabel *>(QStringLiteral("lblCabecalho"));
    ASSERT_NE(cabecalho, nullptr);
    EXPECT_TRUE(cabecalho->font().strikeOut());

    // "Imprimir" prints the contacts the "Status" choice lists: "Todos" here
    desk.cbxStatus->setCurrentIndex(2);
    // The folder and its content are removed when this object goes out of scope, so it has to live
    // until the PDF has been read.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("contatos.pdf"));
    // Two steps are nested here: the print click opens this dialog, and its own button opens the
    // preview. The export is therefore prepared before that button is clicked, and reject() then
    // lets the print click return.
    test::AoAbrir(QStringLiteral("fmRelGerenciamentoCobranca"), [pdf](QDialog &d) {
        test::ExportaNaPrevisualizacao(pdf);
        static_cast<TfmRelGerenciamentoCobranca &>(d).btnVisualizar->click();
        d.reject();
    });
    QTest::mouseClick(desk.btnImprimir, Qt::LeftButton);
    const QString texto = test::TextoPdf(pdf);
    for (const char *esperado :
         {"Relatório de Gerencimento de Cobranças", "Documento: A1", "Cliente: MARIA DA SILVA",
          "Histórico: Venda A1", "primeiro", "segundo", "Telefone", "WhatsApp", "ANA CLARA COBRA",
          "Data/Hora", "Forma Contato", "Responsável"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Vencimento: ") +
                               hoje.addDays(-5).toString(QStringLiteral("dd/MM/yyyy"))))
        << texto.toStdString();
}

// Checks the classification by itself first and then through the desk, typing each text and
// pressing Enter. 11 digits make a CPF and 14 a CNPJ, with or without punctuation, and the value
// comes out in the punctuated form.
TEST_F(Cobranca, TheSearchTextPicksCpfCnpjOrName)
{
    // valor is the normalised text: 12345678909 becomes 123.456.789-09 and silva becomes SILVA. A
    // CPF with blanks around its separators counts as a name and is kept as typed, while a text of
    // blanks alone means no search.
    struct Caso
    {
        const char *texto;
        cobranca::TPesquisaCobranca::Tipo tipo;
        const char *valor;
    } casos[] = {
        {"123.456.789-09", cobranca::TPesquisaCobranca::CPF, "123.456.789-09"},
        {"12345678909", cobranca::TPesquisaCobranca::CPF, "123.456.789-09"},
        {"11222333000181", cobranca::TPesquisaCobranca::CNPJ, "11.222.333/0001-81"},
        {"11.222.333/0001-81", cobranca::TPesquisaCobranca::CNPJ, "11.222.333/0001-81"},
        {"silva", cobranca::TPesquisaCobranca::Nome, "SILVA"},
        {"123 . 456 . 789 - 09", cobranca::TPesquisaCobranca::Nome, "123 . 456 . 789 - 09"},
        {"  ", cobranca::TPesquisaCobranca::Nenhuma, ""},
    };
    for (const Caso &c : casos) {
        const cobranca::TPesquisaCobranca p = cobranca::PesquisaCobranca(QString::fromUtf8(c.texto));
        EXPECT_EQ(p.tipo, c.tipo) << c.texto;
        EXPECT_EQ(p.valor, QString::fromUtf8(c.valor)) << c.texto;
    }
    receber(1, 123, QStringLiteral("MARIA"), hoje.addDays(-5), "100");
    receber(2, 124, QStringLiteral("JOSE"), hoje.addDays(-6), "80");
    TfmGerenciamentoCobranca desk(nullptr, 5, conexao(), hoje);
    desk.show();
    desk.cbxTipoContato->setCurrentIndex(1);
    // A null documento stands for an empty result. The last text contains a quote, which must be
    // searched for like any other character and match nobody.
    const struct
    {
        const char *texto;
        const char *documento;
    } telas[] = {
        {"123.456.789-09", "MARIA"}, {"11222333000181", "JOSE"}, {"souza", "JOSE"}, {"'; drop", nullptr}};
    for (const auto &t : telas) {
        // keyClicks adds to what the field already holds, so the previous search is removed first.
        desk.edtPesquisa->clear();
        desk.edtPesquisa->setFocus();
        QTest::keyClicks(desk.edtPesquisa, QString::fromUtf8(t.texto));
        // Enter alone starts the search; the filter button is not used here.
        QTest::keyClick(desk.edtPesquisa, Qt::Key_Return);
        EXPECT_EQ(documentos(desk), t.documento ? QStringList{QString::fromUtf8(t.documento)} : QStringList{})
            << t.texto;
    }
    EXPECT_EQ(desk.edtPesquisa->text(), QStringLiteral("'; DROP")); // typed in capitals
}

// --- the registration's reminders

class Lembretes : public test::CobrancaTest
{
protected:
    // Stands in for the program folder during a test, so the ini file written in SetUp is the one
    // that gets read.
    QTemporaryDir programa;
    // Member initialisers run before SetUp changes anything, so this and iniAnterior hold the
    // values that TearDown has to put back.
    QString programaAnterior = platform::programFolder();
    QString iniAnterior = shared::ArquivoIniLocal;
    test::HttpsStandIn gateway;
    // Created in SetUp and not as a plain member, because it needs its mode and its CA path goes
    // into the ini file there.
    std::unique_ptr<test::SmtpSink> sink;
    int idTipo = 0;
    // Paths requested from the gateway, without the credit query, so its size is the number of
    // sends.
    QStringList pedidosSMS;

    void SetUp() override
    {
        CobrancaTest::SetUp();
        platform::setProgramFolder(programa.path());
        shared::ArquivoIniLocal = programa.filePath(QStringLiteral("tavil_local.ini"));
        sink = std::make_unique<test::SmtpSink>(test::SmtpSink::Modo::StartTls);
        QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
        // A fatal failure in SetUp makes the framework skip the test body but still run TearDown,
        // so the program folder is put back even then.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SMS]\nGATEWAY=" + gateway.baseUrl().toUtf8() +
                  "\nCA_GATEWAY=" + QFile::encodeName(gateway.caBundle()) +
                  "\nPREFIXO_TOKEN=ZZ\n[SMTP]\nCA=" + QFile::encodeName(sink->caBundle()) + "\n");
        ini.close();
        gateway.setHandler([this](const test::ReceivedRequest &r) {
            // The balance query is answered with 100 credits and left out of pedidosSMS; any other
            // path is recorded and answered with OK.
            if (r.path == "/v1/creditos.xml")
                return test::HttpsStandIn::Answer{200, "<r><saldo>100</saldo></r>", "application/xml"};
            pedidosSMS << QString::fromUtf8(r.path);
            return test::HttpsStandIn::Answer{200, "<r><status>OK</status></r>", "application/xml"};
        });
        TestDatabase().emptyTables({"TB_SMS", "TB_EMAIL_ENVIADO"});
        // Starts each test with the e-mail setting absent, which counts as off. The deletion comes
        // before servidorSMTP so that it cannot remove what that call sets up.
        exec("delete from TB_PARAMETRO where INFORMACAO starting with 'SMTP_' or INFORMACAO = "
             "'ENVIAR_EMAIL_COBRANCA'");
        servidorSMTP(*sink);
        // The e-mail and SMS reminders need a destination: this address is the one the sink is
        // asked about later.
        exec("update TB_CLIENTE set EMAIL_CONT = 'maria@cliente.com.br', DDD_CELUL = '49', FONE_CELUL = "
             "'999998888' where ID_CLIENTE = 123");
        // Three days overdue, inside the 1 to 30 stage created next. It is receivable 1, the
        // number that registra passes to the dialog.
        receber(1, 123, QStringLiteral("NF-77"), hoje.addDays(-3), "150");
        idTipo = tipo(QStringLiteral("LEMBRETE"), QStringLiteral("T"), 1, 30);
    }
    // Waits for the SMS sending to end before the folder and ini path are changed back, since a
    // send still running could otherwise read the wrong settings. The base fixture is closed last.
    void TearDown() override
    {
        shared::AguardaEnvioSMS();
        shared::ArquivoIniLocal = iniAnterior;
        platform::setProgramFolder(programaAnterior);
        CobrancaTest::TearDown();
    }
    // The function has the same name as its class, so inside this fixture the type has to be
    // written as test::TestDatabase.
    static test::TestDatabase &TestDatabase() { return test::TestDatabase::instance(); }
    // Has no where clause, so it changes the form of every stored stage; the form decides which
    // reminder a registration sends.
    void forma(const char *codigo)
    {
        exec(QStringLiteral("update TB_TIPO_CONTATO set FORMA_CONTATO = '%1'").arg(QLatin1String(codigo)));
    }
    // Registers "avisado" on receivable 1 as employee 5. The dialog is shown without exec(), so
    // the click is handled in line, and its being hidden afterwards proves that the registration
    // was accepted.
    void registra(bool comentario = false)
    {
        TfmRegistroContatoFinanceiro r(nullptr, comentario, 5, idTipo, 1, conexao());
        r.show();
        r.memObservacao->setPlainText(QStringLiteral("avisado"));
        QTest::mouseClick(r.btnRegistrarContato, Qt::LeftButton);
        EXPECT_FALSE(r.isVisible());
    }
    // The rows come without an order by, so a test that expects several of them should not depend
    // on their order.
    QStringList contatos()
    {
        return linhas("select FORMA_CONTATO, OBSERVACAO, STATUS from TB_CONTA_RECEBER_CONTATO");
    }
};

// The stage asks for e-mail and the setting is on, so the comment mode is the one reason left for
// nothing being sent.
TEST_F(Lembretes, ACommentStoresFormNAndSendsNothing)
{
    forma("E");
    // The result converts to false when the parameter was stored, hence ASSERT_FALSE on a call
    // that has to succeed.
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("ENVIAR_EMAIL_COBRANCA"),
                                        QStringLiteral("1"), QString(), 0, true));
    registra(true);
    EXPECT_EQ(contatos(), QStringList{QStringLiteral("N avisado A")});
    EXPECT_TRUE(sink->mensagens().empty());
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(Lembretes, AWhatsAppContactOpensTheNotice)
{
    forma("W");
    // Without the flag, a notice that never opened would go unnoticed, since the contact is stored
    // in either case.
    bool aberto = false;
    test::AoAbrir(QStringLiteral("fmCobrancaAvisoWhats"), [&aberto](QDialog &d) {
        aberto = true;
        d.reject();
    });
    registra();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(contatos(), QStringList{QStringLiteral("W avisado A")});
}

// Registers the same contact twice, before and after the setting is stored. Both rows are kept but
// one message arrives, so the setting governs the sending and not the registration.
TEST_F(Lembretes, AnEmailContactReachesTheSinkOnlyWhenTheSettingIsOn)
{
    forma("E");
    registra();
    EXPECT_TRUE(sink->mensagens().empty()); // ENVIAR_EMAIL_COBRANCA not "1"
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("ENVIAR_EMAIL_COBRANCA"),
                                        QStringLiteral("1"), QString(), 0, true));
    registra();
    const auto mensagens = sink->mensagens();
    ASSERT_EQ(mensagens.size(), 1u);
    ASSERT_EQ(mensagens.front().para.size(), 1u);
    EXPECT_EQ(mensagens.front().para.front(), "maria@cliente.com.br");
    const QString dados = QString::fromUtf8(mensagens.front().dados);
    EXPECT_TRUE(dados.contains(QStringLiteral("Aviso de Vencimento cliente"))) << dados.toStdString();
    EXPECT_EQ(contatos(), (QStringList{QStringLiteral("E avisado A"), QStringLiteral("E avisado A")}));
}

// The contact is stored independently of the e-mail: when the server refuses the recipient the
// user is told, and the row stays active.
TEST_F(Lembretes, ARefusedSendKeepsTheContact)
{
    forma("E");
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("ENVIAR_EMAIL_COBRANCA"),
                                        QStringLiteral("1"), QString(), 0, true));
    sink->recusaDestinatario("maria@cliente.com.br");
    registra();
    EXPECT_TRUE(sink->mensagens().empty());
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Não foi possível enviar o e-mail")))
        << hook->texts().join('|').toStdString();
    EXPECT_EQ(contatos(), QStringList{QStringLiteral("E avisado A")});
}

// The gateway is asked once for the send itself, and the success message has already been shown
// when registra returns.
TEST_F(Lembretes, AnSmsContactReachesTheGateway)
{
    forma("S");
    registra();
    EXPECT_EQ(pedidosSMS.size(), 1) << hook->texts().join('|').toStdString();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("SMS enviado com sucesso!")))
        << hook->texts().join('|').toStdString();
    EXPECT_EQ(contatos(), QStringList{QStringLiteral("S avisado A")});
}

// The first Enter stays in the memo as a line break would, and the second one in a row moves on to
// the button. Moving the focus must not register anything, so the contact table is still empty at
// the end.
TEST_F(Lembretes, TwoEntersInTheMemoMoveToTheButton)
{
    TfmRegistroContatoFinanceiro r(nullptr, false, 5, idTipo, 1, conexao());
    r.show();
    // A widget reports hasFocus() only inside the active window, so the dialog is activated before
    // the focus is checked.
    QApplication::setActiveWindow(&r);
    r.memObservacao->setFocus();
    QTest::keyClicks(r.memObservacao, QStringLiteral("ok"));
    QTest::keyClick(r.memObservacao, Qt::Key_Return);
    EXPECT_TRUE(r.memObservacao->hasFocus());
    QTest::keyClick(r.memObservacao, Qt::Key_Return);
    EXPECT_TRUE(r.btnRegistrarContato->hasFocus());
    EXPECT_TRUE(contatos().isEmpty());
}

// --- the stages

class Tipos : public test::CobrancaTest
{
};

// The proposal starts one day after the last band and ends 30 days later: with none stored it is 1
// to 31, after 1 to 30 it is 31 to 61, and after 31 to 61 it starts at 62.
TEST_F(Tipos, IncluirProposesTheNextBandAndRemembersTheForm)
{
    EXPECT_EQ(cobranca::PropostaNovoTipo({}).de, 1);
    EXPECT_EQ(cobranca::PropostaNovoTipo({}).ate, 31);
    tipo(QStringLiteral("1º CONTATO"), QStringLiteral("T"), 1, 30);
    TfmCadTipoContato t(nullptr, conexao());
    t.show();
    // The window is 215 high while browsing and 390 while the editing panel is open, so the height
    // shows which mode it is in.
    EXPECT_EQ(t.height(), 215);
    EXPECT_TRUE(t.btnAlterar->isEnabled());
    QTest::mouseClick(t.btnIncluir, Qt::LeftButton);
    EXPECT_EQ(t.height(), 390);
    EXPECT_EQ(t.edtDiasDe->value(), 31);
    EXPECT_EQ(t.edtDiasAte->value(), 61);
    // The grid is locked while a stage is being edited, so the current row cannot change under the
    // editor.
    EXPECT_FALSE(t.grdTipos->isEnabled());
    QTest::keyClicks(t.edtDescricao, QStringLiteral("2º CONTATO"));
    t.cbxFormaContato->setCurrentIndex(6); // E-Mail
    QApplication::processEvents();
    t.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfmCadTipoContato.png"));
    QTest::mouseClick(t.btnOK, Qt::LeftButton);
    EXPECT_EQ(t.height(), 215);
    EXPECT_EQ(linhas("select DESCRICAO, FORMA_CONTATO, DIAS_VENCIMENTO_DE, DIAS_VENCIMENTO_ATE from "
                     "TB_TIPO_CONTATO order by DIAS_VENCIMENTO_DE"),
              (QStringList{QStringLiteral("1º CONTATO T 1 30"), QStringLiteral("2º CONTATO E 31 61")}));
    // The second opening proposes the form last saved, E-Mail, and not the first entry; cancelling
    // it must leave the two rows alone.
    QTest::mouseClick(t.btnIncluir, Qt::LeftButton);
    EXPECT_EQ(t.edtDiasDe->value(), 62);
    EXPECT_EQ(t.cbxFormaContato->currentIndex(), 6);
    QTest::mouseClick(t.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(numero("select count(*) from TB_TIPO_CONTATO"), 2);
}

// The two refusals come one at a time: OK with an empty description stops at the first message,
// and once it is filled in, the band of 10 to 5 is refused for ending before it starts.
TEST_F(Tipos, BadInputIsRefusedAndNothingIsStored)
{
    TfmCadTipoContato t(nullptr, conexao());
    t.show();
    QTest::mouseClick(t.btnIncluir, Qt::LeftButton);
    QTest::mouseClick(t.btnOK, Qt::LeftButton);
    QTest::keyClicks(t.edtDescricao, QStringLiteral("ERRADO"));
    t.edtDiasDe->setValue(10);
    t.edtDiasAte->setValue(5);
    QTest::mouseClick(t.btnOK, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Campo descrição é obrigatório."),
                                          QStringLiteral("Intervalo de dias é inválido.")}));
    // A refusal leaves the editor open with what was typed, so the user can correct it.
    EXPECT_TRUE(t.editando());
    EXPECT_EQ(numero("select count(*) from TB_TIPO_CONTATO"), 0);
}

// A stage of 0 to 0 is shown as the "due today" tick with its day fields hidden. The second half
// shows that a contact blocks the deletion of its stage until that contact is gone.
TEST_F(Tipos, TodayIsZeroAndZeroAndATypeInUseIsNotDeleted)
{
    const int id = tipo(QStringLiteral("HOJE"), QStringLiteral("W"), 0, 0);
    receber(1, 123, QStringLiteral("A1"), hoje, "100");
    cobranca::RegistraContato(conexao(), {1, id, QStringLiteral("x"), QStringLiteral("W"), 5});
    TfmCadTipoContato t(nullptr, conexao());
    t.show();
    QTest::mouseClick(t.btnAlterar, Qt::LeftButton);
    EXPECT_TRUE(t.chkVencendoHoje->isChecked());
    EXPECT_FALSE(t.grpVencimento->isVisible());
    t.chkVencendoHoje->click();
    EXPECT_TRUE(t.grpVencimento->isVisible());
    // Leaves the editing mode without saving, so the tick removed above does not reach the table.
    QTest::mouseClick(t.btnCancelar, Qt::LeftButton);
    // The yes is given and the deletion is still refused: the check for contacts comes after the
    // question.
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(t.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Tem certeza que deseja excluir?"),
                           QStringLiteral("Não foi possível excluir pois existem registros com "
                                          "este tipo de contato.")}));
    EXPECT_EQ(numero("select count(*) from TB_TIPO_CONTATO"), 1);
    exec("delete from TB_CONTA_RECEBER_CONTATO");
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(t.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(numero("select count(*) from TB_TIPO_CONTATO"), 0);
    // With the last stage gone there is no row to act on, so the button is disabled.
    EXPECT_FALSE(t.btnExcluir->isEnabled());
}

} // namespace
