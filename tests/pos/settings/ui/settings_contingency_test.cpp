// Page "Contingência da NFC-e" of the settings window, through the window: the certificate's expiry before
// a start, the start for every station or for this one through the contingency form, the end (also when
// another station closed the row first), the offer to send and the automatic contingency's settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "pos/nfce/ui/form_contingencia.h"
#include "pos/settings/ui/settings_contingency_page.h"
#include "settings_ui_fixture.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

const QString kSerial = QStringLiteral("ESTACAO01");

// Each test begins with an empty contingency table and employee 1 at the till. The date, the
// expiry, the form and the sending are replaced by functions that answer at once, so no test waits
// for a modal dialog or needs a real certificate.
class PaginaContingencia : public JanelaConfiguracoes
{
protected:
    void SetUp() override
    {
        JanelaConfiguracoes::SetUp();
        // The database instance is shared, so an open row from an earlier test would put the page
        // in contingency from the start.
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFCE_CONTING")});
        campos.idFuncionarioAtual = 1;
    }
    // The page opened with this station's identity, today 10/03/2026, the certificate's expiry given, the
    // contingency form answered with a reason and the sends and re-readings counted.
    TPaginaContingencia *abreContingencia(const QDate &vencimento)
    {
        abre(QStringLiteral("PANELCONTINGNFCE"));
        auto *p = static_cast<TPaginaContingencia *>(form->PaginaPropria(QStringLiteral("PANELCONTINGNFCE")));
        p->serialEstacao = kSerial;
        // A fixed day gives the expiry dates a known distance: 12/03 is two days ahead, 09/03 one
        // day past.
        p->hoje = [] { return QDate(2026, 3, 10); };
        p->vencimentoCertificado = [vencimento] { return vencimento; };
        p->enviaNotasContingencia = [this] { ++envios; };
        // Takes the place of showing the form: it fills in the reason and calls the OK handler
        // directly, so the form's own OK code still runs and its result goes back to the page. The
        // count lets a test prove that no form came up.
        p->exibeDialogo = [this](QDialog &d) {
            ++formularios;
            auto &f = static_cast<TFormContingencia &>(d);
            f.findChild<QLineEdit *>(QStringLiteral("edtMotivo"))->setText(QStringLiteral("Internet fora do ar na loja"));
            f.btnOkClick();
            return f.result();
        };
        form->verificaContingencia = [this](bool saiu) { releituras << saiu; };
        // Needed after the assignments above: the window was opened before the page had its
        // serial, and this reads the state again for the right station.
        p->AtualizaSituacaoContingencia();
        return p;
    }
    QString situacao() { return controle<QLabel>("lbSituacaoEmissao")->text(); }
    QString botao() { return controle<QPushButton>("btnContingencia")->text(); }
    // Fires the menu entry without opening the menu; MenuDoBotaoAbreOFormularioDeCadaEscopo covers
    // the way through the button.
    void menu(const char *acao) { form->findChild<QAction *>(QString::fromLatin1(acao))->trigger(); }

    // The counters start at zero in each test, but a second abreContingencia within the same test
    // goes on counting.
    int envios = 0;
    int formularios = 0;
    // Holds one entry per re-reading: true when the contingency was left, false when it was
    // started.
    QList<bool> releituras;
};

} // namespace

// An expiry two days ahead warns but does not block, and the start goes on to write a row with
// this station's serial. DT_HR_SAIDA stays null while the contingency is open, which is how the
// queries find it.
TEST_F(PaginaContingencia, CertificadoPertoDoVencimentoAvisaENesteTerminalGravaAEstacao)
{
    abreContingencia(QDate(2026, 3, 12)); // the day after tomorrow
    EXPECT_EQ(situacao(), QStringLiteral("Emissão normal"));
    EXPECT_EQ(botao(), QStringLiteral("Iniciar Contingência"));
    menu("mnuNesteTerminal");
    EXPECT_EQ(formularios, 1);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().first().startsWith(
        QStringLiteral("O sistema identificou que seu certificado possui a data de vencimento dia 12/03/2026.")))
        << hook->texts().first().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("select SERIAL_HD from TB_NFCE_CONTING where DT_HR_SAIDA is null")), kSerial);
    EXPECT_EQ(coluna(QStringLiteral("select MOTIVO from TB_NFCE_CONTING")), QStringLiteral("Internet fora do ar na loja"));
    EXPECT_EQ(situacao(), QStringLiteral("Emissão em contingência off-line"));
    EXPECT_EQ(botao(), QStringLiteral("Sair da Contingência"));
    EXPECT_EQ(controle<QTableWidget>("dbgContingencia")->rowCount(), 1);
    EXPECT_EQ(controle<QTableWidget>("dbgContingencia")->item(0, 4)->text(), QStringLiteral("Este terminal"));
    EXPECT_EQ(releituras, QList<bool>{false});
    salvaTela(form.get(), QStringLiteral("pos_configuracoes_contingencia"));
    // The start is written at once: a cancel of the window keeps it.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
              QStringLiteral("1"));
}

// The start button opens its menu, and each entry of that menu, chosen from the keyboard, opens the
// contingency form for the stations it names; in contingency the same button ends it without a menu.
TEST_F(PaginaContingencia, MenuDoBotaoAbreOFormularioDeCadaEscopo)
{
    // A null SERIAL_HD means every station and is read as '-'. The menu opens with no entry
    // selected, so one Down reaches the first entry and two the second.
    const struct
    {
        int descidas;
        bool porCaixa;
        QString serial;
    } casos[] = {{1, false, QStringLiteral("-")}, {2, true, kSerial}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.descidas);
        form.reset();
        hook->clear();
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFCE_CONTING")});
        TPaginaContingencia *p = abreContingencia(QDate(2027, 1, 1));
        QList<bool> escopos;
        // Copied before the replacement: the new function calls it, and going through
        // p->exibeDialogo there would call itself without end.
        const auto responde = p->exibeDialogo;
        p->exibeDialogo = [&](QDialog &d) {
            escopos << static_cast<TFormContingencia &>(d).FContingenciaPorCaixa;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Contingência"));
            return responde(d);
        };
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The click returns with the menu still on screen, so the menu must open without waiting
        // for a choice; the keys below depend on that.
        controle<QPushButton>("btnContingencia")->click();
        auto *menu = form->findChild<QMenu *>(QStringLiteral("mnuContingencia"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        QStringList itens;
        for (QAction *a : menu->actions())
            itens << a->text();
        EXPECT_EQ(itens,
                  (QStringList{QStringLiteral("Em todos terminais"), QStringLiteral("Neste terminal")}));
        for (int i = 0; i < caso.descidas; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(escopos, QList<bool>{caso.porCaixa});
        EXPECT_EQ(
            coluna(QStringLiteral("select coalesce(SERIAL_HD, '-') from TB_NFCE_CONTING where DT_HR_SAIDA "
                                  "is null")),
            caso.serial);
        EXPECT_EQ(botao(), QStringLiteral("Sair da Contingência"));

        // In contingency the button asks to end it, with no menu and no form.
        hook->clear();
        // Yes ends the contingency, No declines the offer to send that follows.
        hook->answers = {platform::AnswerYes, platform::AnswerNo};
        controle<QPushButton>("btnContingencia")->click();
        EXPECT_FALSE(menu->isVisible());
        // Still the one entry from the start: ending it opened no form.
        EXPECT_EQ(escopos.size(), 1);
        ASSERT_FALSE(hook->texts().isEmpty());
        EXPECT_EQ(hook->texts().first(), QStringLiteral("Você está optando por sair do modo de contingência "
                                                        "off-line e retornar a emissão normal da NFC-e. "
                                                        "Deseja prosseguir?"));
        EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
                  QStringLiteral("0"));
        EXPECT_EQ(botao(), QStringLiteral("Iniciar Contingência"));
    }
}

// One day past the expiry stops the start before the form and before a row is written. The same
// command with a distant expiry then writes a row with a null serial, which holds for every
// station.
TEST_F(PaginaContingencia, EmTodosTerminaisSemEstacaoECertificadoVencidoRecusa)
{
    abreContingencia(QDate(2026, 3, 9)); // expired yesterday
    menu("mnuTodosTerminais");
    EXPECT_EQ(formularios, 0);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts().first(),
              QStringLiteral("O sistema identificou que seu certificado digital está vencido, não sendo possível "
                             "entrar em contingência. Data de validade do certificado: 09/03/2026.\r\rEntre em "
                             "contato com a certificadora e providencie a atualização ou compra de outro "
                             "certificado."));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_NFCE_CONTING")), QStringLiteral("0"));
    EXPECT_EQ(situacao(), QStringLiteral("Emissão normal"));

    // A certificate far from its expiry: no warning, the row for every station.
    form.reset();
    hook->clear();
    abreContingencia(QDate(2027, 1, 1));
    menu("mnuTodosTerminais");
    // The refused attempt added nothing to the count, so the 1 belongs to this start.
    EXPECT_EQ(formularios, 1);
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_NFCE_CONTING where SERIAL_HD is null")),
              QStringLiteral("1"));
    EXPECT_EQ(situacao(), QStringLiteral("Emissão em contingência off-line"));
    EXPECT_EQ(controle<QTableWidget>("dbgContingencia")->item(0, 4)->text(), QStringLiteral("Todos"));
}

TEST_F(PaginaContingencia, SairDepoisQueOutraEstacaoFechouAvisaEOfereceOEnvio)
{
    executa(QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO, ID_FUNCIONARIO, SERIAL_HD) values "
                           "('Queda de energia na rua', 1, null)"));
    // No expiry is given, as this test starts no contingency through the page.
    abreContingencia(QDate());
    EXPECT_EQ(botao(), QStringLiteral("Sair da Contingência"));
    // Closes the row behind the page's back: the button still offers to leave, and the page finds
    // out when it is pressed. It then says that the emission is already normal, and still offers
    // to send.
    executa(QStringLiteral("update TB_NFCE_CONTING set DT_HR_SAIDA = current_timestamp"));
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    controle<QPushButton>("btnContingencia")->click();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Você está optando por sair do modo de contingência off-line e retornar a "
                                          "emissão normal da NFC-e. Deseja prosseguir?"),
                           QStringLiteral("Você já está no modo de emissão normal."),
                           QStringLiteral("Atenção!\r\rAs notas fiscais geradas em modo de contingência off-line "
                                          "devem ser transmitidas à SEFAZ em até 24hrs após seu lançamento!\r"
                                          "Deseja transmitir agora?")}));
    EXPECT_EQ(envios, 1);
    EXPECT_EQ(releituras, QList<bool>{true});
    EXPECT_EQ(situacao(), QStringLiteral("Emissão normal"));
}

// Two rows are open, one for this station and one for another; leaving must close just its own.
TEST_F(PaginaContingencia, SairFechaALinhaEONaoDeixaComoEstava)
{
    executa(QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO, ID_FUNCIONARIO, SERIAL_HD) values "
                           "('Sefaz fora do ar hoje', 1, 'ESTACAO01')"));
    executa(QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO, ID_FUNCIONARIO, SERIAL_HD) values "
                           "('Outra estacao parada', 1, 'OUTRA')"));
    abreContingencia(QDate());
    EXPECT_EQ(controle<QTableWidget>("dbgContingencia")->rowCount(), 1); // the other station's row is not listed
    // "Não" to the question: nothing changes.
    hook->answers = {platform::AnswerNo};
    controle<QPushButton>("btnContingencia")->click();
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
              QStringLiteral("2"));
    EXPECT_TRUE(releituras.isEmpty());
    // "Sim", then "Não" to the send: this station's row closed, the other's kept, nothing sent.
    hook->clear();
    hook->answers = {platform::AnswerYes, platform::AnswerNo};
    controle<QPushButton>("btnContingencia")->click();
    EXPECT_EQ(hook->texts().size(), 2);
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is not null and "
                                    "SERIAL_HD = 'ESTACAO01'")),
              QStringLiteral("1"));
    // The row of OUTRA is the one left; a close without regard to the serial would give 0.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
              QStringLiteral("1"));
    EXPECT_EQ(envios, 0);
    // Normal although a row is still open, since that row belongs to another station.
    EXPECT_EQ(situacao(), QStringLiteral("Emissão normal"));
    // The send button asks on its own.
    hook->clear();
    controle<QPushButton>("btnEnviarContingencia")->click();
    EXPECT_EQ(envios, 1);
}

TEST_F(PaginaContingencia, AutocontingenciaGravadaComAJanela)
{
    abreContingencia(QDate());
    auto *tempo = controle<QSpinBox>("seTempoAutoContingencia");
    EXPECT_EQ(tempo->minimum(), 15);
    EXPECT_EQ(tempo->maximum(), 60);
    EXPECT_EQ(tempo->singleStep(), 5);
    caixa("chkAutoContingencia")->setChecked(true);
    // Three steps of 5 add 15 minutes, up to the limit of 60: from 15 that gives 30. The value is
    // read back from the box, so the test does not depend on where it started.
    tempo->stepBy(3);
    const int minutos = tempo->value();
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Opens the window again, so the values checked below come from what F3 saved.
    abreContingencia(QDate());
    EXPECT_TRUE(caixa("chkAutoContingencia")->isChecked());
    EXPECT_EQ(controle<QSpinBox>("seTempoAutoContingencia")->value(), minutos);
}
