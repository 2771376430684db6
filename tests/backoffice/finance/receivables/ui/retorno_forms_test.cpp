// "Importar" of "Recebimento de contas" driven offscreen: a bank return file fills the list and opens the
// totals, a cancelled dialog and a bad file add nothing, and Banrisul's payment date asked in
// "Data de Recebimento"; screenshots go to <build>/screenshots.
#include "recebimento_forms_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "backoffice/finance/receivables/ui/form_data_recebimento.h"
#include "backoffice/finance/receivables/ui/form_periodo_recebimento.h"
#include "backoffice/finance/receivables/ui/form_zoop_conciliacao.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/ui/wait_popup.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"

namespace tavil::test {

namespace {

// Gives the path of one recorded return file: golden("cnab400_033") ends in
// /cnab400_033/retorno.ret. TAVIL_GOLDEN_RETORNO has to be a string literal, because it is joined
// to the text beside it before QStringLiteral sees it.
QString golden(const char *pasta)
{
    return QStringLiteral(TAVIL_GOLDEN_RETORNO "/%1/retorno.ret").arg(QLatin1String(pasta));
}

} // namespace

// Adds to the receivables fixture one known bank account, a record of the resource uses the form
// reports, and a way to open the form with the file dialog already answered.
class RetornoForms : public RecebimentoForms
{
protected:
    void SetUp() override
    {
        RecebimentoForms::SetUp();
        // The accounts are cleared so that the one inserted next, 31, is the sole account. The
        // tests rely on that when they expect "Banco Santander" in the payment form box after an
        // import.
        exec(QStringLiteral("delete from TB_BANCO_CTA"));
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO) values (31, 120, 'A', "
                            "'Banco Santander')"));
        usos.clear();
        // Module and resource are packed into one number, so module 10 with resource 92 is stored
        // as 10 * 1000 + 92 = 10092. The recorder that was installed before is kept for TearDown.
        anterior = shared::setRegistroUsoRecurso([this](int modulo, int recurso, int) { usos << modulo * 1000 + recurso; });
    }
    void TearDown() override
    {
        // The recorder set in SetUp captures this fixture, so the previous one goes back before
        // the base class tears down and the fixture dies.
        shared::setRegistroUsoRecurso(anterior);
        RecebimentoForms::TearDown();
    }
    // Opens the form with arquivo as the answer of its file dialog; an empty string plays the
    // cancelled dialog. Reports go to the test's folder, and the messages are cleared last so that
    // a test sees just what follows the opening.
    std::unique_ptr<TFormReceberContas> abreCom(const QString &arquivo)
    {
        auto f = abre();
        f->pastaRelatorios = pasta.path();
        // The path is captured by value: the lambda runs at the click, after this function has
        // returned and its reference parameter may be gone.
        f->escolheArquivoRetorno = [arquivo] { return arquivo; };
        hook->clear();
        return f;
    }
    QList<int> usos;
    shared::RegistroUsoRecurso anterior;
};

TEST_F(RetornoForms, ASantanderFileFillsTheListAndOpensTheTotals)
{
    // These documents and amounts pair with the two settlements of the recorded file. Their sum is
    // what the total box must show: 100,50 + 20 = 120,50.
    receber("0012345-67", "100,50");
    receber("DOC-77", "20");
    auto f = abreCom(golden("cnab400_033"));
    EXPECT_TRUE(f->BitBtnArquivo->isEnabled());
    EXPECT_EQ(f->BitBtnArquivo->text(), "I&mportar");
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    // the import's summary, then the totals
    EXPECT_EQ(hook->texts(),
              QStringList{"Arquivo de retorno do banco 033: 3 linhas de títulos.\r"
                          "Liquidações: 2 (código 06: linha 2; código 17: linha 3), 2 incluídas na "
                          "lista.\r"
                          "Confirmações de entrada: 1 (código 02: linha 4).\rIgnoradas: 0."});
    // The three title lines split into two settlements and one entry confirmation, and just the
    // settlements become rows. A failure here has to stop the test, since the checks below read
    // those rows.
    ASSERT_EQ(f->DBGridContas->rowCount(), 2);
    ASSERT_EQ(f->retornosImportados.size(), 1u);
    EXPECT_EQ(f->retornosImportados.front().banco, "033");
    EXPECT_EQ(celula(*f, 0, 0), "0012345-67");
    EXPECT_EQ(celula(*f, 1, 0), "DOC-77");
    EXPECT_EQ(f->EditHistorico->text(), "Cred Cobrança SANTANDER");
    EXPECT_EQ(f->ComboBoxFormaPgto->currentText(), "Banco Santander");
    EXPECT_TRUE(f->PanelTotal->isVisible());
    EXPECT_EQ(f->KvDBEditTOTAL->text(), "120,50");
    EXPECT_EQ(QApplication::focusWidget(), f->KvDBEditTOTAL);
    // The whole import reports one resource use, however many titles it brought.
    EXPECT_EQ(usos, QList<int>{10092});
    saveScreenshot(f.get(), QStringLiteral("receber_contas_importar"));
}

TEST_F(RetornoForms, ACancelledDialogAndABadFileAddNothing)
{
    receber("0012345-67", "100,50");
    // No path means that the dialog was cancelled. The form still answers with a message, unlike
    // the cancelled card brand in the Cielo test, which ends in silence.
    auto f = abreCom(QString());
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Nenhuma conta recebida."});
    EXPECT_EQ(f->DBGridContas->rowCount(), 0);

    // one typed row, then a file of no bank: the row stays, nothing is added
    documento(*f, "0012345-67");
    // Counted after the typed row went in, so the last check proves both that this row survives
    // the bad file and that nothing joined it.
    const int antes = f->DBGridContas->rowCount();
    QFile ruim(pasta.filePath(QStringLiteral("ruim.txt")));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("isto nao e um retorno\r\n");
    // Closing writes the buffered text to disk; without it the form could read an empty file and
    // complain of something else.
    ruim.close();
    f->escolheArquivoRetorno = [&] { return ruim.fileName(); };
    hook->clear();
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Arquivo de retorno inválido.\rLinha 1: cabeçalho não reconhecido."});
    EXPECT_EQ(f->DBGridContas->rowCount(), antes);
}

TEST_F(RetornoForms, BanrisulAsksThePaymentDateInItsDialogWhichRefusesTomorrow)
{
    receber("000000001-01", "10");
    receber("000000002-01", "20");
    auto f = abreCom(golden("cnab240_041"));
    int passos = 0;
    // Runs from a timer while the click below is held inside the modal dialog. Until that dialog
    // is up it finds no active modal window of this type and tries again 10 ms later. It has to be
    // a std::function held by reference, because the body names itself.
    std::function<void()> dirige = [&] {
        auto *d = qobject_cast<TFormDataRecebimento *>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, dirige);
            return;
        }
        ++passos;
        // The focus checks that follow mean something only once the dialog is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_EQ(d->windowTitle(), "Data de Recebimento");
        EXPECT_TRUE(d->rbAtual->isChecked());
        EXPECT_EQ(d->dtpData->date(), hoje);
        // Tomorrow is the nearest refused date. OK must leave the dialog open, show one message
        // and put the focus back on the date, so that the user can correct it.
        d->dtpData->setDate(hoje.addDays(1));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(hook->texts(), QStringList{"Data informada maior que a data atual."});
        EXPECT_EQ(d->focusWidget(), d->dtpData);
        // A date other than the default today, so that finding it in DT_BAIXA at the end proves
        // the dialog's answer reached the rows.
        d->dtpData->setDate(hoje.addDays(-3));
        saveScreenshot(d, QStringLiteral("data_recebimento"));
        // Enter walks the controls
        d->rbAtual->setFocus();
        // Enter moves on to the date field and does not confirm the dialog, which is why OK still
        // has to be clicked afterwards.
        QTest::keyClick(d->rbAtual, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), d->dtpData);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    };
    // Queued before the click, because the click does not return until the dialog has closed; a
    // timer set after it would never get to drive the dialog.
    QTimer::singleShot(0, dirige);
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    // Exactly one pass means that the dialog did open and that the date was asked once for the
    // whole file, not once for each of the two titles.
    EXPECT_EQ(passos, 1);
    ASSERT_EQ(f->DBGridContas->rowCount(), 2);
    // The date is read from the form's own list, three days back as chosen, and not today's.
    EXPECT_EQ(f->lista().contas().fieldByName(QStringLiteral("DT_BAIXA")).asDate(), hoje.addDays(-3));
}

TEST_F(RetornoForms, RedeAsksTheBrandInItsInputBoxAndWarnsOfTitlesDueFarAway)
{
    // Two card sales whose NSU numbers pair with the recorded file. Their due dates lie 34 days
    // apart, 12 March and 15 April, and the import must add both and still warn about dates
    // outside its limit. The amount goes into the SQL without quotes, where a decimal comma would
    // split it into two values, hence toPlainString.
    for (const auto &[doc, valor, nsu, venc] :
         {std::tuple{"0000101-1", "33,33", "111111", "2025-03-12"}, {"0000104-1", "11", "444444", "2025-04-15"}})
        exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                            "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE, ID_PORTADOR, NSU_CARTAO) values (gen_id(GEN_TB_CTAREC_ID, "
                            "1), '%1', 'Venda cartão', '2025-03-01', '%2', %3, 'C', 123, 2, '%4')")
                 .arg(QLatin1String(doc), QLatin1String(venc), reais(valor).toPlainString(), QLatin1String(nsu)));
    auto f = abreCom(QStringLiteral(TAVIL_GOLDEN_CARTOES "/rede/EEFI0310.txt"));
    // Has to be in place before the click: the import opens a text report at its end, and here the
    // request is recorded and checked below.
    auto abertos = recordDesktopOpens();
    bool perguntou = false;
    // The same polling driver as for Banrisul, this time waiting for a QInputDialog. Setting the
    // text and accepting stands for typing the option and pressing OK.
    std::function<void()> dirige = [&] {
        auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, dirige);
            return;
        }
        perguntou = true;
        EXPECT_EQ(d->windowTitle(), "Selecione uma opção de importação de contas");
        EXPECT_TRUE(d->labelText().startsWith(QStringLiteral("Digite o código de uma das opções abaixo: \n1 - Mastercard")));
        d->setTextValue(QStringLiteral("3"));
        d->accept();
    };
    QTimer::singleShot(0, dirige);
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    EXPECT_TRUE(perguntou);
    ASSERT_EQ(f->DBGridContas->rowCount(), 2);
    EXPECT_EQ(f->EditHistorico->text(), "Cred Cobrança REDE");
    // Looks for the warning among the messages and does not compare the whole list, so other
    // messages of the import do not matter here.
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Existem contas com data de vencimento fora do limite aceitável. "
                                                      "Verifique antes de realizar a baixa!")));
    EXPECT_EQ(abertos->targets, QStringList{pasta.filePath(QStringLiteral("redecard_cv_nao_recebido.txt"))});
    EXPECT_FALSE(f->ProgressBar->isVisible());
}

TEST_F(RetornoForms, CieloAsksTheBrandByItsButtonsAndCancelAddsNothing)
{
    exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                        "TIP_CTAREC, ID_CLIENTE, ID_PORTADOR, NSU_CARTAO) values (gen_id(GEN_TB_CTAREC_ID, 1), 'CIELO-1', "
                        "'Venda cartão', current_date, current_date, 40, 'C', 123, 2, '123456')"));
    QFile arquivo(pasta.filePath(QStringLiteral("CIELO0310.DAT")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // A sale line of 250 blanks with fields written at fixed positions. Each replacement has the
    // length of what it replaces, so later offsets stay put. The 13 digits at 46 are the title's
    // 40 in cents, 0000000004000, and the six at 66 are its NSU_CARTAO.
    QString sale(250, QLatin1Char(' '));
    sale.replace(0, 1, QStringLiteral("2")).replace(46, 13, QStringLiteral("0000000004000")).replace(66, 6, QStringLiteral("123456"));
    // The header needs its type digit at 0 and the name CIELO at 42; the bank files of the other
    // tests are told apart by their content in the same import button.
    QString cabecalho(250, QLatin1Char(' '));
    cabecalho.replace(0, 1, QStringLiteral("0")).replace(42, 5, QStringLiteral("CIELO"));
    arquivo.write((cabecalho + QStringLiteral("\r\n") + sale + QStringLiteral("\r\n")).toLatin1());
    arquivo.close();
    // The cancelled round comes first, so the second one also proves that cancelling left the
    // title open to be received. Each round opens a new form with the messages cleared.
    for (const char *botao : {"Cancelar", "Visa"}) {
        SCOPED_TRACE(botao);
        auto f = abreCom(arquivo.fileName());
        QString mostrado;
        std::function<void()> dirige = [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caixa) {
                QTimer::singleShot(10, dirige);
                return;
            }
            // Kept outside the lambda and compared after the click, so a box that never appeared
            // fails the test instead of passing unnoticed.
            mostrado = caixa->text();
            QStringList textos;
            for (QAbstractButton *b : caixa->buttons())
                textos << b->text();
            EXPECT_EQ(textos.size(), 5);
            // Clicking the button with the wanted text ends the box, and with it the click on the
            // import button that is waiting outside.
            for (QAbstractButton *b : caixa->buttons())
                if (b->text() == QLatin1String(botao))
                    b->click();
        };
        QTimer::singleShot(0, dirige);
        QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
        EXPECT_EQ(mostrado, "Selecione uma opção de importação de contas");
        EXPECT_EQ(f->DBGridContas->rowCount(), QLatin1String(botao) == QLatin1String("Visa") ? 1 : 0);
        if (f->DBGridContas->rowCount() == 1) {
            EXPECT_EQ(celula(*f, 0, 0), "CIELO-1");
            EXPECT_EQ(f->EditHistorico->text(), "Cred Cobrança CIELO");
        } else
            EXPECT_TRUE(hook->texts().isEmpty()); // cancelled: no closing steps
    }
}

TEST_F(RetornoForms, QrCodePixAddsThePaidChargesAndClosesTheWait)
{
    TestPki pki;
    PixStandIn servidor(pki);
    // Each number fills every %1 of the statement, so 2 gives title 2, document PIX-2 and charge
    // TX2. All three point at account 31 from SetUp, whose name the payment form box must show
    // afterwards.
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                            "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE, TXID_QRCODE_PIX, ID_BANK_ACCOUNT, ID_CONTA) values "
                            "(%1, 'PIX-%1', 'Venda', current_date, current_date, 10, 'D', 123, 'TX%1', '77', 31)")
                 .arg(i));
    auto f = abreCom(QString());
    // Sends the form's queries to the local server and makes it accept that server's certificate
    // through its own CA bundle. The server is declared before the form, so it outlives the form
    // that calls it.
    f->configuracaoPix = [&] {
        shared::ConfiguracaoPix c;
        c.endereco = servidor.baseUrl();
        c.identificadorInstalacao = [] { return QStringLiteral("NSE-1"); };
        c.opcoesHttp.caBundle = servidor.caBundle();
        return c;
    };
    EXPECT_TRUE(f->BitBtnqrCode->isEnabled());
    EXPECT_EQ(f->BitBtnqrCode->toolTip(), "Consultar pagamentos PIX");
    QTest::mouseClick(f->BitBtnqrCode, Qt::LeftButton);
    // the stand-in pays the first and the third
    ASSERT_EQ(f->DBGridContas->rowCount(), 2);
    EXPECT_EQ(celula(*f, 0, 0), "PIX-1");
    EXPECT_EQ(celula(*f, 1, 0), "PIX-3");
    EXPECT_EQ(f->ComboBoxFormaPgto->currentText(), "Banco Santander");
    EXPECT_TRUE(f->PanelTotal->isVisible());
    // The wait window shown during the query must be gone once the click returns.
    EXPECT_TRUE(shared::uFuncoesKv::FormAguarde.isNull());
}

TEST_F(RetornoForms, ThePeriodPromptRefusesFutureDatesAndAStartAfterTheEnd)
{
    // Hides the fixture's date on purpose of a fixed one: on the last day of a year, both tomorrow
    // and yesterday are known, and tomorrow falls in another year.
    const QDate hoje(2026, 12, 31);
    TfrmPeriodoRecebimento f(QDate(2027, 1, 5), hoje);
    ASSERT_TRUE(showActive(&f));
    // a stored start after yesterday is lowered to it; the end is yesterday
    EXPECT_EQ(f.dtpInicio->date(), QDate(2026, 12, 30));
    EXPECT_EQ(f.dtpFim->date(), QDate(2026, 12, 30));
    // One refused period per row: the two dates, the message expected, and the object name of the
    // field that must get the focus.
    struct Caso
    {
        QDate inicio, fim;
        const char *mensagem;
        const char *foco;
    } casos[] = {{QDate(2027, 1, 1), QDate(2026, 12, 30), "Data início maior que a data atual.", "dtpInicio"},
                 {QDate(2026, 12, 1), QDate(2027, 1, 2), "Data fim maior que a data atual.", "dtpFim"},
                 {QDate(2026, 12, 20), QDate(2026, 12, 10), "Data início maior que a data final.", "dtpInicio"}};
    // The first row breaks two rules, since 1 January is after today and also after the end of 30
    // December; its message shows that the future date is checked before the order. In the third,
    // both dates are past and just their order is wrong.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        hook->clear();
        f.dtpInicio->setDate(c.inicio);
        f.dtpFim->setDate(c.fim);
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(f.isVisible());
        ASSERT_TRUE(QApplication::focusWidget());
        // A date edit is a compound widget, so the focus may rest on the field itself or on a
        // child of it; both count.
        EXPECT_TRUE(QApplication::focusWidget() == f.findChild<QWidget *>(QLatin1String(c.foco)) ||
                    f.findChild<QWidget *>(QLatin1String(c.foco))->isAncestorOf(QApplication::focusWidget()));
    }
    f.dtpInicio->setDate(QDate(2026, 12, 1));
    f.dtpFim->setDate(QDate(2026, 12, 19));
    saveScreenshot(&f, QStringLiteral("periodo_recebimento"));
    f.dtpInicio->setFocus();
    QTest::keyClick(f.dtpInicio, Qt::Key_Return);
    EXPECT_TRUE(f.dtpFim->hasFocus() || f.dtpFim->isAncestorOf(QApplication::focusWidget()));
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(RetornoForms, ImportarRetApiIsShownWithWalletsAndTwoWalletsOfferAMenu)
{
    // Deleted in the reverse of the order used for the inserts below, so a row that names another
    // one goes before the row it names.
    for (const char *sql : {"delete from TB_BANCO_CARTEIRA", "delete from TB_BANCO_CTA_CART", "delete from TB_BANCO_CART_SIS",
                            "delete from TB_BANCO_SIS"})
        exec(QString::fromLatin1(sql));
    {
        auto f = abreCom(QString());
        EXPECT_FALSE(f->BitBtnImportarAPI->isVisible());
        // A hidden button cannot be clicked, so the handler is called directly to check that it
        // refuses on its own account too.
        f->BitBtnImportarAPIClick();
        EXPECT_EQ(hook->texts(), QStringList{"Não há carteira configurada via API."});
    }
    // Builds two complete chains, each using one number throughout: bank 41, account "CONTA 41",
    // wallet 41, the link of wallet to account, and its active entry. The same goes for 42 with
    // another bank code.
    for (int id : {41, 42}) {
        exec(QStringLiteral("insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (%1, '%2', 'B')")
                 .arg(id)
                 .arg(id == 41 ? QStringLiteral("077") : QStringLiteral("133")));
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, STATUS, DESCRICAO, ID_BANCO) values (%1, 'A', 'CONTA %1', "
                            "%1)")
                 .arg(id));
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, ID_BANCO) values (%1, %1)").arg(id));
        exec(QStringLiteral("insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (%1, %1, %1)").arg(id));
        exec(QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ATIVO, TIPO_GERACAO) values (%1, 1, 1)").arg(id));
    }
    // A new form is opened after the inserts, and on this one the button is visible.
    auto f = abreCom(QString());
    EXPECT_TRUE(f->BitBtnImportarAPI->isVisible());
    EXPECT_EQ(f->BitBtnImportarAPI->toolTip(), "Importar títulos pagos via API");
    QStringList itens;
    // Receives the menu in place of the popup and just notes its items. Nothing is chosen, so no
    // import starts and no message may appear.
    f->escolheMenuRetornoAPI = [&](QMenu &m) {
        for (QAction *a : m.actions())
            itens << a->text();
    };
    QTest::mouseClick(f->BitBtnImportarAPI, Qt::LeftButton);
    EXPECT_EQ(itens, (QStringList{"CONTA 41", "CONTA 42"}));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(RetornoForms, MaquininhaNeedsTheKeyAndReadsTheDayInItsDialog)
{
    TestPki pki;
    RoteiroStandIn servidor(pki, false);
    // Deletes before it inserts, so a key has one row however often it is set. The test counts on
    // this when it first stores a blank publishable key and later a filled one.
    const auto parametro = [this](const char *chave, const char *valor) {
        exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = '%1'").arg(QLatin1String(chave)));
        exec(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (next "
                            "value for GEN_TB_PARAMETRO_ID, '%1', '%2', 0)")
                 .arg(QLatin1String(chave), QLatin1String(valor)));
    };
    parametro("ZOOP_SELLER_ID", "seller-9");
    parametro("ZOOP_PUBLISHABLE_KEY", "");
    // Builds the form by hand because the internal-installation flag, the employee, the folders
    // and the server have to be set before it is shown.
    const auto abreInterna = [&] {
        auto f = std::make_unique<TFormReceberContas>(&conexao());
        f->bInstalacaoInterna = true;
        f->idFuncionario = 1;
        f->pastaAdiados = pasta.path();
        f->pastaRelatorios = pasta.path();
        f->configuracaoZoop = [&] {
            shared::ConfiguracaoZoop c;
            c.endereco = servidor.baseUrl() + QStringLiteral("/");
            c.plataformaId = QStringLiteral("0123456789abcdef0123456789abcdef");
            c.opcoesHttp.caBundle = servidor.caBundle();
            return c;
        };
        EXPECT_TRUE(showActive(f.get()));
        return f;
    };
    {
        // With the publishable key blank the button is there but disabled; the same form opened
        // after the key is filled must have it enabled.
        auto f = abreInterna();
        EXPECT_TRUE(f->BitBtnMaquininha->isVisible());
        EXPECT_FALSE(f->BitBtnMaquininha->isEnabled());
    }
    parametro("ZOOP_PUBLISHABLE_KEY", "zpk_live_ABC");
    exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                        "TIP_CTAREC, ID_CLIENTE, NSU_CARTAO) values (gen_id(GEN_TB_CTAREC_ID, 1), 'ZP-1', 'Venda', "
                        "current_date, current_date, 10, 'C', 123, 'T1')"));
    // Serves the transfers page by page: the path ending in /0 gets one transfer, and other pages
    // are empty.
    servidor.rota("/ZoopPay/transfers/1/", [](const ReceivedRequest &r) {
        const bool primeira = r.path.endsWith("/0");
        const QJsonArray itens = primeira ? QJsonArray{QJsonObject{{"id", "TR1"}}} : QJsonArray{};
        return HttpsStandIn::Answer{200, QJsonDocument(QJsonObject{{"items", itens}}).toJson(QJsonDocument::Compact)};
    });
    // Two successful sales for that transfer. The first, t1 of 10.00, pairs with the title stored
    // with NSU T1 in capitals; t9 of 4.00 has no title.
    servidor.rota("/ZoopPay/transaction/1/", [](const ReceivedRequest &) {
        const QJsonArray x{QJsonObject{{"id", "t1"}, {"status", "succeeded"}, {"amount", "10.00"}},
                           QJsonObject{{"id", "t9"}, {"status", "succeeded"}, {"amount", "4.00"}}};
        return HttpsStandIn::Answer{
            200, QJsonDocument(QJsonObject{{"transactions", QJsonObject{{"items", x}}}}).toJson(QJsonDocument::Compact)};
    });
    // The second kind of transfer answers with an empty object where the first gives an array, and
    // the import has to take it as no items.
    servidor.rota("/ZoopPay/transfers/2/", [](const ReceivedRequest &) {
        return HttpsStandIn::Answer{200, "{\"items\":{}}"};
    });
    auto f = abreInterna();
    auto abertos = recordDesktopOpens();
    ASSERT_TRUE(f->BitBtnMaquininha->isEnabled());
    // Takes the place of running the dialog modally, so it has to show the window itself. The
    // click reconciles with the proposed day, yesterday, and must close the window.
    f->dirigeZoop = [&](TfrmZoopConciliacao &d) {
        d.show();
        EXPECT_EQ(d.windowTitle(), "Maquininha Pravelo");
        EXPECT_EQ(d.dtpInicial->date(), hoje.addDays(-1));
        saveScreenshot(&d, QStringLiteral("maquininha_pravelo"));
        QTest::mouseClick(d.btnConciliar, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    };
    hook->clear();
    QTest::mouseClick(f->BitBtnMaquininha, Qt::LeftButton);
    ASSERT_EQ(f->DBGridContas->rowCount(), 1);
    EXPECT_EQ(celula(*f, 0, 0), "ZP-1");
    EXPECT_EQ(abertos->targets, QStringList{pasta.filePath(QStringLiteral("zoop_contas_nao_recebidas.txt"))});
    EXPECT_TRUE(f->lblZoop->isVisible());
    // Both sales are counted as imported although one row was added; the one without a title goes
    // to the text report checked above.
    EXPECT_EQ(f->lblZoop->text(), "Registros importados da Zoop = 2 -> Comissões = 0,00");
    EXPECT_EQ(f->lblPravelo->text(), "Total Pravelo = 0,00");
    EXPECT_TRUE(shared::uFuncoesKv::FormAguarde.isNull());
}

} // namespace tavil::test
