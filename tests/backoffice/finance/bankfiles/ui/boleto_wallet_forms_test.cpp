/*
 * Tests the window that configures a bank's boleto wallet by typing and clicking in it, then
 * reading the stored rows. The value put in Tag before the window is shown decides whether it
 * creates a wallet or opens an existing one. Pressing OK runs the general and the bank-specific
 * rules; a refusal leaves a message in the hook and writes nothing, while success updates the
 * wallet tables. A temporary program folder stands in for the installation, since certificates are
 * looked up and written there.
 */
#include "wallet_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "backoffice/finance/bankfiles/ui/boleto_wallet_form.h"
#include "forms_test_support.h"
#include "platform/core/program_folder.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::test;

namespace {

class WalletForms : public WalletTest
{
protected:
    void SetUp() override
    {
        formsApp();
        WalletTest::SetUp();
        // Each test gets an empty program folder, so a certificate exists there only if the test
        // creates it.
        platform::setProgramFolder(programa.path());
        // The hybrid boleto option is shown only when this parameter is 'S'; the test of the
        // parameter itself turns it off again.
        exec(QStringLiteral(
            "update TB_PARAMETRO set CONTEUDO = 'S' where INFORMACAO = 'EXIBIR_OPCAO_BOLETO_HIBRIDO'"));
    }

    void TearDown() override
    {
        // The setting outlives the fixture, so it is replaced before the temporary folder is
        // deleted.
        platform::setProgramFolder(QString());
        WalletTest::TearDown();
    }

    // A window of a new wallet of the bank's catalogue wallet, shown.
    std::unique_ptr<TFormConfBoletoDeCobranca> nova(const QString &banco, const QString &carteira)
    {
        auto f = std::make_unique<TFormConfBoletoDeCobranca>();
        // Tag holds an encoded catalogue wallet here, whereas existente puts the key of a stored
        // wallet in it. The account has to be given as well, because a new wallet has no row to
        // read it from.
        f->Tag = tagNova(catalogo(banco, carteira));
        f->idConta = conta(banco);
        EXPECT_TRUE(showActive(f.get()));
        return f;
    }

    std::unique_ptr<TFormConfBoletoDeCobranca> existente(int id)
    {
        auto f = std::make_unique<TFormConfBoletoDeCobranca>();
        f->Tag = id;
        EXPECT_TRUE(showActive(f.get()));
        return f;
    }

    // Replaces a field's content the way a user would. The final Tab matters: some rules run when
    // the field loses focus, so setting the text directly would skip them.
    static void digita(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        // Typing an empty string sends no keys and would leave the old content, so the selection
        // is deleted instead.
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }

    static void portador(TFormConfBoletoDeCobranca &f)
    {
        // Chosen by the stored key 50 rather than by position, which keeps the test independent of
        // the list's order.
        f.dblPortador->setCurrentIndex(f.dblPortador->findData(50));
    }

    // Returns the newest message, or an empty string when there is none yet. Messages pile up over
    // a test, so a check always has to follow the action it refers to.
    QString ultima() const { return hook->texts().isEmpty() ? QString() : hook->texts().last(); }

    QTemporaryDir programa;
};

} // namespace

TEST_F(WalletForms, TheMenuOpensTheWindowByClassName)
{
    // The class name can be looked up only after this registration has run.
    InstalaFormulariosCarteiras();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormConfBoletoDeCobranca")));
}

TEST_F(WalletForms, ANewWalletShowsTheDefaultsAndOkInsertsBothRows)
{
    auto f = nova(QStringLiteral("104"), QStringLiteral("SIGCB SR"));
    EXPECT_EQ(f->lblBanco->text(), QStringLiteral("Banco:   104-Banco 104"));
    EXPECT_EQ(f->lblAgencia->text(), QStringLiteral("Agência: 1234-5"));
    EXPECT_EQ(f->edtCarteira->text(), QStringLiteral("SIGCB SR"));
    EXPECT_TRUE(f->chkAtivo->isChecked());
    EXPECT_EQ(f->cbEspecie->currentText(), QStringLiteral("02 DM Duplicata Mercantil"));
    EXPECT_EQ(f->cbAceite->currentText(), QStringLiteral("Sim"));
    EXPECT_EQ(f->edtLinhaInst[2]->text(), QStringLiteral("Protestar 05 dias após o vencimento"));
    EXPECT_EQ(f->lblJuros->text(), QStringLiteral("Taxa de Juros:"));
    // Page 2 holds the certificate tools and is hidden as long as the wallet is generated by
    // remittance file.
    EXPECT_FALSE(f->pgcConfig->isTabVisible(2));
    EXPECT_EQ(f->pgcConfig->currentIndex(), 0);
    saveScreenshot(f.get(), QStringLiteral("TFormConfBoletoDeCobranca_boleto"));
    f->pgcConfig->setCurrentIndex(1);
    saveScreenshot(f.get(), QStringLiteral("TFormConfBoletoDeCobranca_instrucoes"));
    f->pgcConfig->setCurrentIndex(0);

    // No bearer: refused, nothing written.
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Campo Portador deve ser preenchido."));
    EXPECT_EQ(QApplication::focusWidget(), f->dblPortador);
    // The refusal must come before the first insert, or a row without its counterpart would
    // remain.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_CART")), QStringLiteral("0"));

    portador(*f);
    digita(f->edtCodCedente, QStringLiteral("778899"));
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // The key is read after the save, and both tables are then queried with it because their rows
    // share ID_CTA_CART.
    const int chave = f->Contexto().carteira.idCtaCart;
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_CART where ID_CTA_CART = %1").arg(chave)),
              QStringLiteral("1"));
    // Only codes are stored, not the texts shown: "02 DM Duplicata Mercantil" becomes 02 and "Sim"
    // becomes S.
    EXPECT_EQ(
        le(QStringLiteral("select ID_PORTADOR || '/' || COD_CEDENTE || '/' || ESPECIE || '/' || ACEITE from "
                          "TB_BANCO_CARTEIRA where ID_CTA_CART = %1")
               .arg(chave)),
        QStringLiteral("50/778899/02/S"));
}

TEST_F(WalletForms, BankRulesThroughTheWindow)
{
    // 001 with 36 protest days is refused and the focus goes to the field; 35 passes.
    auto bb = nova(QStringLiteral("001"), QStringLiteral("17-019"));
    portador(*bb);
    EXPECT_TRUE(bb->cbTipoCobranca->isEnabled());
    digita(bb->edtDiasProtesto, QStringLiteral("36"));
    QTest::mouseClick(bb->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Dias para protesto inválido."));
    EXPECT_EQ(QApplication::focusWidget(), bb->edtDiasProtesto);
    digita(bb->edtDiasProtesto, QStringLiteral("35"));
    QTest::mouseClick(bb->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Dados gravados com sucesso."));
    // The key is taken before the window is destroyed, as it is needed to reopen the wallet.
    const int id = bb->Contexto().carteira.idCtaCart;
    bb.reset();

    // Reopened: lowering the current range or the remittance number is refused, 1000000000 too.
    exec(QStringLiteral(
             "update TB_BANCO_CARTEIRA set FAIXA_INI = 1, FAIXA_FIM = 1000, FAIXA_ATU = 50, NUM_REMESSA = 7 "
             "where ID_CTA_CART = %1")
             .arg(id));
    auto e = existente(id);
    // One below the stored 50, the closest value that has to be refused.
    digita(e->edtFaixaAtual, QStringLiteral("49"));
    QTest::mouseClick(e->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(),
              QStringLiteral("O campo \"Faixa Atual\" não pode ser alterado para um valor inferior."));
    // 51 is accepted, which clears the way for the next rule; with 49 still in the field, OK would
    // stop there again.
    digita(e->edtFaixaAtual, QStringLiteral("51"));
    digita(e->edtNumRemessa, QStringLiteral("6"));
    QTest::mouseClick(e->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(),
              QStringLiteral("Não é possível alterar o Número da Remessa para um valor inferior ao atual."));
    // Well above the stored 7, so it passes the rule against lower values and is stopped by the
    // size limit alone.
    digita(e->edtNumRemessa, QStringLiteral("1000000000"));
    QTest::mouseClick(e->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Valor maior que o permitido.\rCampo Número da Remessa."));
    // Five bank-text lines.
    digita(e->edtNumRemessa, QStringLiteral("8"));
    e->memTextoBanco->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
    QTest::mouseClick(e->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Para o campo Texto do Banco o limite de linhas é 4."));
    // The window switches to the page with the faulty field, which was not the page in view.
    EXPECT_EQ(e->pgcConfig->currentWidget(), e->tsInstrucoes);
    // Although 51 and 8 were typed, the row still holds 50 and 7: none of the refused attempts
    // saved a part of the form.
    EXPECT_EQ(le(QStringLiteral(
                     "select FAIXA_ATU || '/' || NUM_REMESSA from TB_BANCO_CARTEIRA where ID_CTA_CART = %1")
                     .arg(id)),
              QStringLiteral("50/7"));
    e.reset();

    // 237 refuses 3 protest days.
    auto br = nova(QStringLiteral("237"), QStringLiteral("09"));
    portador(*br);
    // Bank 237 has a lower limit of 5 days, so 3 is refused, in contrast to the upper limit tested
    // for bank 001.
    digita(br->edtDiasProtesto, QStringLiteral("3"));
    QTest::mouseClick(br->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Dias para protesto menor que o permitido: 05 dias."));
    br.reset();

    // 748: 95 negativation days shows SICREDI's message and keeps the focus; 10 with 5 protest days clears
    // them.
    auto sicredi = nova(QStringLiteral("748"), QStringLiteral("1"));
    // OK is not pressed here: this rule runs as soon as the Tab leaves the field.
    digita(sicredi->edtDiasNegativar, QStringLiteral("95"));
    EXPECT_EQ(ultima(), QStringLiteral(
                            "Conforme manual do SICREDI é permitido informar no campo Dias para negativar os "
                            "valor entre 3 e 90 dias."));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Atenção"));
    // The focus is back in the field even though Tab had moved on.
    EXPECT_EQ(QApplication::focusWidget(), sicredi->edtDiasNegativar);
    digita(sicredi->edtDiasProtesto, QStringLiteral("5"));
    EXPECT_TRUE(sicredi->edtDiasNegativar->text().isEmpty()); // leaving the protest days cleared the 95
    // Negativation and protest days exclude each other, and the field left last wins. 10 lies
    // within 3 to 90, so it stays and the 5 protest days are cleared.
    digita(sicredi->edtDiasNegativar, QStringLiteral("10"));
    EXPECT_TRUE(sicredi->edtDiasProtesto->text().isEmpty());
    EXPECT_EQ(sicredi->edtDiasNegativar->text(), QStringLiteral("10"));
}

TEST_F(WalletForms, GenerationModeRules)
{
    // 133 in "API" locks the type on "API"; back in "Remessa" OK refuses with the step-2 message.
    auto cresol = nova(QStringLiteral("133"), QStringLiteral("1"));
    portador(*cresol);
    EXPECT_TRUE(cresol->cbGeracao->isVisibleTo(cresol.get()));
    EXPECT_FALSE(cresol->edtClientId->isVisibleTo(cresol.get()));
    // Index 1 is "API" and index 0 is "Remessa"; changing it applies the rules at once, without
    // OK.
    cresol->cbGeracao->setCurrentIndex(1);
    EXPECT_EQ(cresol->cbTipoCart->currentText(), QStringLiteral("API"));
    EXPECT_FALSE(cresol->cbTipoCart->isEnabled());
    EXPECT_TRUE(cresol->edtClientId->isVisibleTo(cresol.get()));
    // Bank 133 reuses the client id and secret fields for a user name and password, so only the
    // labels change.
    EXPECT_EQ(cresol->lblClientId->text(), QStringLiteral("Usuário:"));
    EXPECT_EQ(cresol->lblClientSecret->text(), QStringLiteral("Senha:"));
    EXPECT_EQ(cresol->edtClientSecret->echoMode(), QLineEdit::Password);
    cresol->cbGeracao->setCurrentIndex(0);
    EXPECT_TRUE(cresol->cbTipoCart->isEnabled());
    // Switching back unlocks the type but does not reset it. This leaves the combination that OK
    // must refuse.
    EXPECT_EQ(cresol->cbTipoCart->currentText(), QStringLiteral("API"));
    QTest::mouseClick(cresol->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(),
              QStringLiteral("Tipo incompatível com via de Geração! \r\rPara geração via arquivo de Remessa "
                             "não é permitido o tipo API."));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CARTEIRA")), QStringLiteral("0"));
    cresol.reset();

    // 756 in "API" without the certificate in the program folder is refused; in "Remessa" it saves
    // BOLETO_HIBRIDO "0" even after the option was checked in "API".
    auto sicoob = nova(QStringLiteral("756"), QStringLiteral("1"));
    portador(*sicoob);
    digita(sicoob->edtCodCedente, QStringLiteral("445566"));
    sicoob->cbGeracao->setCurrentIndex(1);
    EXPECT_TRUE(sicoob->pgcConfig->isTabVisible(2));
    EXPECT_TRUE(sicoob->chkBoletoHibrido->isVisibleTo(sicoob.get()));
    EXPECT_FALSE(sicoob->cbEspecie->isEnabled());
    saveScreenshot(sicoob.get(), QStringLiteral("TFormConfBoletoDeCobranca_api"));
    // Checked on purpose, so that the later switch to "Remessa" has something to clear.
    sicoob->chkBoletoHibrido->setChecked(true);
    digita(sicoob->edtClientId, QStringLiteral("cliente-sicoob"));
    // The program folder is still empty at this point, so the certificate file cannot be found.
    QTest::mouseClick(sicoob->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Para emitir boleto via API banco Sicoob, é necessário que o arquivo "
                                       "\"SicoobCertificado.pem\" esteja na pasta do executável."));
    EXPECT_EQ(hook->entries().back().kind, platform::MessageKind::Information);
    // Leaving "API" removes the certificate requirement, so the same window can now be saved
    // without the file.
    sicoob->cbGeracao->setCurrentIndex(0);
    EXPECT_FALSE(sicoob->chkBoletoHibrido->isChecked());
    EXPECT_FALSE(sicoob->pgcConfig->isTabVisible(2));
    QTest::mouseClick(sicoob->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Dados gravados com sucesso."));
    // No filter on the key is needed: the refused wallet of bank 133 wrote nothing, so this is the
    // only row.
    EXPECT_EQ(le(QStringLiteral("select BOLETO_HIBRIDO || '/' || TIPO_GERACAO || '/' || COD_PROTESTO from "
                                "TB_BANCO_CARTEIRA")),
              QStringLiteral("0/0/3"));
    sicoob.reset();

    // 077 saves with its certificate and key in the program folder, no library files.
    for (const char *nome : {"Inter API_Certificado.crt", "Inter API_Chave.key"}) {
        // Opening for writing creates an empty file, which is enough here: saving depends on the
        // files being present, not on their content.
        QFile a(QDir(programa.path()).filePath(QString::fromUtf8(nome)));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    }
    auto inter = nova(QStringLiteral("077"), QStringLiteral("112"));
    portador(*inter);
    EXPECT_TRUE(inter->rbMensal->isChecked());
    // Protest days and the remittance number cannot be edited for this bank.
    EXPECT_FALSE(inter->edtDiasProtesto->isEnabled());
    EXPECT_FALSE(inter->edtNumRemessa->isEnabled());
    digita(inter->edtClientId, QStringLiteral("cid"));
    QTest::mouseClick(inter->btnOK, Qt::LeftButton);
    // The client id alone is not enough, and the focus moves to the field that is still empty.
    EXPECT_EQ(ultima(), QStringLiteral("O campo Client Secret é obrigatório para o banco Inter."));
    EXPECT_EQ(QApplication::focusWidget(), inter->edtClientSecret);
    digita(inter->edtClientSecret, QStringLiteral("segredo-inter"));
    QTest::mouseClick(inter->btnOK, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Dados gravados com sucesso."));
    // Firebird's "containing" ignores case and searches the whole value, so 0 means the secret was
    // not stored as it was typed.
    EXPECT_EQ(
        le(QStringLiteral("select count(*) from TB_BANCO_CARTEIRA where CLIENT_SECRET containing 'segredo'")),
        QStringLiteral("0"));
}

TEST_F(WalletForms, TheHybridOptionNeedsTheParameter)
{
    // Has to run before the window is opened, and overrides the 'S' written by SetUp.
    exec(QStringLiteral(
        "update TB_PARAMETRO set CONTEUDO = 'N' where INFORMACAO = 'EXIBIR_OPCAO_BOLETO_HIBRIDO'"));
    auto sicoob = nova(QStringLiteral("756"), QStringLiteral("1"));
    sicoob->cbGeracao->setCurrentIndex(1);
    // Same bank and mode in which the option appears when the parameter is 'S', so the parameter
    // alone makes the difference.
    EXPECT_FALSE(sicoob->chkBoletoHibrido->isVisibleTo(sicoob.get()));
    EXPECT_FALSE(sicoob->chkBoletoHibrido->isChecked());
}

TEST_F(WalletForms, DeleteRefusedWithBoletosAndConfirmedOtherwise)
{
    auto bb = nova(QStringLiteral("001"), QStringLiteral("17-019"));
    portador(*bb);
    QTest::mouseClick(bb->btnOK, Qt::LeftButton);
    const int id = bb->Contexto().carteira.idCtaCart;
    bb.reset();
    // The receivable is written first because the boleto below refers to it. "update or insert"
    // also copes with a row that already exists under this key.
    exec(QStringLiteral(
        "update or insert into TB_CONTA_RECEBER (ID_CTAREC, VLR_CTAREC, DT_VENCTO) values (900002, 10, "
        "'2026-01-10') matching (ID_CTAREC)"));
    // A single boleto pointing at the wallet is enough to block its removal.
    exec(QStringLiteral(
             "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART) values (900002, '78', %1)")
             .arg(id));
    auto e = existente(id);
    QTest::mouseClick(e->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(ultima(),
              QStringLiteral("Existem registros de boletos gerados com essa configuração. Não será possível "
                             "excluir!"));
    // Unlike a refused OK, a refused deletion closes the window, with a rejected result.
    EXPECT_EQ(e->result(), QDialog::Rejected);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CARTEIRA")), QStringLiteral("1"));
    e.reset();

    // With the boleto gone nothing refers to the wallet any more, and the same click leads to the
    // confirmation question instead.
    exec(QStringLiteral("delete from TB_CTAREC_BOLETO"));
    // Queued before the click, since the question is answered while the click is being handled.
    hook->answers = {platform::AnswerYes};
    e = existente(id);
    QTest::mouseClick(e->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Remoção de carteira"));
    // Both tables must be empty: deleting just one row of the pair would leave the other orphaned.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CARTEIRA")), QStringLiteral("0"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_CART")), QStringLiteral("0"));
}

TEST_F(WalletForms, ExtractionFromTheToolsPage)
{
    // The source lies outside the program folder, so the last check shows that the output goes to
    // the program folder and not beside the original.
    QTemporaryDir origem;
    test::TestPki pki;
    const QString pfx = QDir(origem.path()).filePath(QStringLiteral("a1.pfx"));
    // The password "abc" set here is the one typed into the window later.
    ASSERT_TRUE(
        test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), QStringLiteral("abc"), pfx));
    auto sicredi = nova(QStringLiteral("748"), QStringLiteral("1"));
    // The tools page exists only in "API" mode, so the mode has to be changed before the page is
    // selected.
    sicredi->cbGeracao->setCurrentIndex(1);
    ASSERT_TRUE(sicredi->pgcConfig->isTabVisible(2));
    sicredi->pgcConfig->setCurrentWidget(sicredi->tsFerramentas);
    // Replaces the file chooser, as a real dialog would wait for a user and block the test.
    sicredi->escolheArquivoPfx = [pfx] { return pfx; };
    QTest::mouseClick(sicredi->btnArquivoPfx, Qt::LeftButton);
    EXPECT_EQ(sicredi->edtArquivoPfx->text(), pfx);
    QTest::mouseClick(sicredi->btnExtrair, Qt::LeftButton);
    EXPECT_EQ(ultima(), QStringLiteral("Informe a senha do certificado."));
    EXPECT_EQ(QApplication::focusWidget(), sicredi->edtSenhaCertificado);
    // The previous refusal already put the focus in this empty field, so typing is enough.
    QTest::keyClicks(sicredi->edtSenhaCertificado, QStringLiteral("abc"));
    saveScreenshot(sicredi.get(), QStringLiteral("TFormConfBoletoDeCobranca_ferramentas"));
    QTest::mouseClick(sicredi->btnExtrair, Qt::LeftButton);
    EXPECT_EQ(ultima(),
              QStringLiteral("Arquivos SicrediChavePrivada.key e SicrediCertificado.pem gerados na pasta de "
                             "instalação do Tavil."));
    EXPECT_TRUE(QFile::exists(QDir(programa.path()).filePath(QStringLiteral("SicrediCertificado.pem"))));
}

TEST_F(WalletForms, EnterAndArrowsMoveBetweenControls)
{
    auto f = nova(QStringLiteral("341"), QStringLiteral("109"));
    EXPECT_FALSE(f->lblLegenda341->isHidden());
    EXPECT_TRUE(f->cbOcorrencia->isEnabled());
    // Return moves on to the next control, as Tab would, and the up arrow goes back. From
    // edtCodCedente this leads to edtConvenio and back again.
    f->edtCodCedente->setFocus();
    QTest::keyClick(f->edtCodCedente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edtConvenio);
    QTest::keyClick(f->edtConvenio, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f->edtCodCedente);
    // Enter in the bank text is a line break.
    f->pgcConfig->setCurrentWidget(f->tsInstrucoes);
    // The multi-line field is the exception to Enter as navigation: it must keep the key, or a
    // bank text could not have more than one line.
    f->memTextoBanco->setFocus();
    QTest::keyClicks(f->memTextoBanco, QStringLiteral("a"));
    QTest::keyClick(f->memTextoBanco, Qt::Key_Return);
    QTest::keyClicks(f->memTextoBanco, QStringLiteral("b"));
    EXPECT_EQ(f->memTextoBanco->toPlainText(), QStringLiteral("a\nb"));
    // The focus has to stay put as well, since a line break followed by a jump would also produce
    // the right text up to that point.
    EXPECT_EQ(QApplication::focusWidget(), f->memTextoBanco);
}
