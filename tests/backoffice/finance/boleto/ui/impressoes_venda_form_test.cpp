#include "backoffice/finance/boleto/billing/ui/impressoes_venda_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include "aplicacao_teste.h"
#include "backoffice/finance/boleto/billing/ui/documentos_forms.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"
#include "backoffice/finance/boleto/ui/boleto_bancario_form.h"
#include "platform/core/program_folder.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/finance/finance_fixture.h"
#include "standins/boleto_bancos_standin.h"
#include "standins/test_pki.h"

using namespace tavil::backoffice;
using tavil::test::BoletoBancosStandIn;
using tavil::test::FinanceTest;

namespace {

// Shows the widget, saves a picture of it and checks that it fits a 1366 x 768 screen. The size is
// the larger of the hint and 420 x 200 in each direction: a hint of 300 x 500 gives 420 x 500. The
// folder is created first because saving a pixmap does not create directories. The widget is left
// visible, so a test can go on using it.
void Tela(QWidget &w, const QString &nome)
{
    w.resize(w.sizeHint().expandedTo(QSize(420, 200)));
    w.show();
    QApplication::processEvents();
    const QString pasta = QFileInfo(QStringLiteral(TAVIL_SCREENSHOT_DIR)).absoluteFilePath();
    QDir().mkpath(pasta);
    EXPECT_TRUE(w.grab().save(pasta + u'/' + nome + QStringLiteral(".png")));
    EXPECT_LE(w.width(), 1366);
    EXPECT_LE(w.height(), 768);
}

class ImpressoesVendaForm : public FinanceTest
{
protected:
    QTemporaryDir pasta;

    void SetUp() override
    {
        tavil::test::cobranca::Aplicacao();
        FinanceTest::SetUp();
        // The program folder is global state. It is pointed at the temporary directory here and
        // reset in TearDown, so later tests do not inherit a path that has been deleted.
        tavil::platform::setProgramFolder(pasta.path());
        exec(QStringLiteral("delete from TB_EMITENTE"));
        exec(QStringLiteral(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, END_TIPO, END_LOGRAD, END_NUMERO, "
            "END_BAIRRO, END_CEP) values (1, 'Mercado Modelo Ltda', 'Modelo', '11222333000181', 'Rua', "
            "'Sete', '77', "
            "'Centro', '90010-000')"));
        exec(QStringLiteral("delete from TB_CONTA_PORTADOR where ID_PORTADOR = 7"));
        exec(QStringLiteral(
            "insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (7, 'Cartões Teste')"));
        cliente(1, QStringLiteral("0"));
        exec(QStringLiteral(
            "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4314902, 'Porto "
            "Alegre', 'RS') matching (ID_CIDADE)"));
        // The address is spread over separate columns, with nothing given beyond street type,
        // street, number, district, postal code and city. The trade bill test depends on these
        // exact values and on the gap they leave between number and district.
        exec(QStringLiteral(
            "update TB_CLIENTE set END_TIPO = 'Rua', END_LOGRAD = 'das Flores', END_NUMERO = '100', "
            "END_BAIRRO = 'Centro', END_CEP = '90010-000', ID_CIDADE = 4314902 where ID_CLIENTE = 1"));
        // Receivables 1 to 3 carry the documents 700-1 to 700-3 and are linked to sale 70. Their
        // sum, 3 x 99,90 = 299,70, is what the trade bill shows as the invoice total.
        for (int i = 1; i <= 3; ++i) {
            contaReceber(i, 1, QStringLiteral("99.90"), QStringLiteral("700-%1").arg(i));
            exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (70, %1)").arg(i));
        }
        // There is no where clause: every receivable in the table gets the reference, so a test
        // that adds one for another sale has to set its own afterwards.
        exec(QStringLiteral("update TB_CONTA_RECEBER set INV_REFERENCIA = 'NFVENDA 70'"));
    }
    void TearDown() override
    {
        tavil::platform::setProgramFolder(QString());
        FinanceTest::TearDown();
    }
};

TEST_F(ImpressoesVendaForm, EachDocumentOpensItsForm)
{
    struct Caso
    {
        const char *documento;
        const char *aberto;
    };
    for (const Caso &c :
         {Caso{"Carnê", "carne"}, Caso{"Duplicata", "duplicata"}, Caso{"Promissória", "promissoria"}}) {
        // A new form for each case, so that neither the selected document nor a callback carries
        // over from the previous one.
        TFormImpressoes_venda form;
        form.iid_nfvenda = 70;
        QString aberto;
        int conta = 0;
        // The booklet opener takes a second argument, expected to be true; the other two take only
        // the receivable's id.
        form.abreCarne = [&](int id, bool verifica) {
            aberto = QStringLiteral("carne");
            conta = id;
            EXPECT_TRUE(verifica);
        };
        form.abreDuplicata = [&](int id) {
            aberto = QStringLiteral("duplicata");
            conta = id;
        };
        form.abrePromissoria = [&](int id) {
            aberto = QStringLiteral("promissoria");
            conta = id;
        };
        form.show();
        // The click lands 5 pixels from the left edge, on the indicator. A radio button reacts
        // only over its indicator and label, so a click in the middle of a wide button could miss.
        // The texts are compared as UTF-8 because of their accents.
        for (auto *r : form.RadioGroupDocumento->findChildren<QRadioButton *>())
            if (r->text() == QString::fromUtf8(c.documento))
                QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
        EXPECT_EQ(form.documento(), QString::fromUtf8(c.documento));
        // isVisible() tells something about the combo only because the form is already shown; on a
        // hidden form it would be false for the three documents alike.
        EXPECT_EQ(form.dblContaBancaria->isVisible(),
                  QString::fromUtf8(c.documento) == QStringLiteral("Carnê"));
        if (QString::fromUtf8(c.documento) == QStringLiteral("Carnê"))
            Tela(form, QStringLiteral("impressoes_venda"));
        QTest::mouseClick(form.btnGravar, Qt::LeftButton);
        EXPECT_EQ(aberto, QLatin1String(c.aberto));
        // The sale has three receivables, yet the document form is opened once, with the id of the
        // first.
        EXPECT_EQ(conta, 1);
    }
}

TEST_F(ImpressoesVendaForm, CardBearerFailingOnTheSecondChangesNone)
{
    exec(QStringLiteral(
        "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, MEIO_PAGTO) values "
        "(81, 70, 3, '03')"));
    // Ties the three receivables to payment 81, so the form has a card payment to work on.
    exec(QStringLiteral("update TB_NFV_CTAREC set ID_NUMPAG = '81' where ID_NFVENDA = 70"));
    // Creating an exception that already exists is a database error. It is swallowed so that the
    // test can run again on a database that still holds it from an earlier run; the exception is
    // not dropped at the end.
    try {
        conexao().executeImmediate(QStringLiteral("create exception EX_TESTE_FALHA 'falha de teste'"));
    } catch (const tavil::platform::db::DbError &) {
    }
    // The trigger refuses only receivable 2 receiving bearer 7, so an update of 1 or 3 would pass
    // on its own. The count of zero further down therefore shows that the whole change is undone,
    // not just the row that failed.
    conexao().executeImmediate(
        QStringLiteral("create or alter trigger TRG_TESTE_PORTADOR for TB_CONTA_RECEBER before "
                       "update as begin if (new.ID_CTAREC = 2 and new.ID_PORTADOR = 7) then "
                       "exception EX_TESTE_FALHA; end"));
    TFormImpressoes_venda form;
    form.iid_nfvenda = 70;
    // The document is chosen before show(), as a caller that already knows it would do; this is
    // what locks the group.
    form.setDocumento(QStringLiteral("Cartão"));
    form.show();
    EXPECT_FALSE(form.RadioGroupDocumento->isEnabled()); // "Cartão" preselected cannot be changed
    form.dblConta_Portador->setCurrentIndex(form.dblConta_Portador->findData(7));
    QTest::mouseClick(form.btnGravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível gravar os dados.")});
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_RECEBER where ID_PORTADOR = 7")), 0);
    // The trigger belongs to the database, not to the form, and would fire in later tests too. The
    // checks above are EXPECT and not ASSERT, so a failed one still reaches this clean-up.
    conexao().executeImmediate(QStringLiteral("drop trigger TRG_TESTE_PORTADOR"));
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE where ID_NUMPAG = 81"));
}

TEST_F(ImpressoesVendaForm, BoletoOfAnApiWalletIsRegisteredStoredAndShown)
{
    BoletoBancosStandIn banco{tavil::test::cobranca::Autoridade()};
    const auto cert = tavil::test::cobranca::Autoridade().client(QStringLiteral("11222333000181"));
    ASSERT_TRUE(tavil::test::TestPki::writeFile(cert.certificatePEM,
                                                pasta.filePath(QStringLiteral("SicrediCertificado.pem"))));
    ASSERT_TRUE(tavil::test::TestPki::writeFile(cert.keyPEM,
                                                pasta.filePath(QStringLiteral("SicrediChavePrivada.key"))));
    exec(QStringLiteral("insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '748', 'Sicredi')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, AGENCIA, CONTA, STATUS, DESCRICAO) values (1, 1, "
        "'0100', '54321-0', 'A', 'Sicredi Centro')"));
    exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, CARTEIRA) values (1, '1')"));
    tavil::platform::db::Query q(
        conexao(),
        QStringLiteral(
            "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, CLIENT_ID, CLIENT_SECRET, "
            "DEVELOPER_KEY, POSTO_BENEFICIARIO, COD_CEDENTE, JUROS, MULTA, TIPO_GERACAO, FAIXA_ATU, "
            "FAIXA_FIM, FORM_PAPEL, ESPECIE, ACEITE, LINHAINST1) values (1, 1, :CID, :SEG, :CHAVE, "
            "'02', '12345', 1, 2, 1, 14, 99999, 'A', '02', 'N', 'Multa de<Multa>')"));
    q.param(QStringLiteral("CID")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediUsuario));
    q.param(QStringLiteral("SEG")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediSenha));
    q.param(QStringLiteral("CHAVE")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediApiKey));
    q.execute();
    // Links the wallet to its carteira and its account, so it comes after the rows it refers to.
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (1, 1, 1)"));

    TFormImpressoes_venda form;
    form.iid_nfvenda = 70;
    form.configuraWS = [&banco, this](TBoletoWS &ws) {
        ws.pastaArquivos = pasta.path();
        ws.enderecos.SicrediAPI = banco.baseUrl();
        ws.enderecos.CaBundle = banco.caBundle();
    };
    int mostrados = 0;
    QStringList linhas, textos;
    form.mostraFormBoleto = [&](QDialog &d) {
        // The callback receives a plain QDialog; the cast is unchecked and holds only while the
        // form shown here is TformBoletoBancarioFast. The values are copied out inside the
        // callback, so nothing refers to the dialog once it has returned.
        auto &f = static_cast<boleto::TformBoletoBancarioFast &>(d);
        mostrados = int(f.boletos().size());
        for (const auto &b : f.boletos()) {
            linhas << b.linhaDigitavel;
            textos << b.textoCedente.section(u'\r', 0, 0);
        }
    };
    form.show();
    // ASSERT, because without exactly one billing document in the combo the click below would not
    // test the wallet seeded above.
    ASSERT_EQ(form.dblDocumento_Cobranca->count(), 1);
    QTest::mouseClick(form.btnGravar, Qt::LeftButton);
    // One boleto per receivable. This count also guards the loop below, which would pass on an
    // empty list. On failure the messages caught by the hook are printed.
    EXPECT_EQ(mostrados, 3) << hook->texts().join(u'|').toStdString();
    for (const QString &l : linhas)
        EXPECT_EQ(l, QStringLiteral("74891125110061420512803153351030188640000009990"));
    // The wallet's instruction "Multa de<Multa>" has its tag replaced by the formatted amount.
    // Only the text before the first carriage return was kept, and value(0) yields an empty string
    // instead of failing when nothing was collected.
    EXPECT_EQ(textos.value(0), QStringLiteral("Multa de R$ 2,00"));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO where INV_TRANSMIT = 'S'")), 3);
}

TEST_F(ImpressoesVendaForm, TwoIntegratedPixAccountsOpenThePicker)
{
    // Emptied first so that account 9 has just the two PIX entries below, both marked as
    // integrated; two entries are what make the form ask.
    exec(QStringLiteral("delete from TB_PIX_BANCO"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, STATUS, DESCRICAO) values (9, 1, 'A', 'PIX')"));
    exec(QStringLiteral(
        "insert into TB_PIX_BANCO (ID_BANCO_PIX, ID_CONTA, ID_BANK_ACCOUNT, INTEGRADO) values (1, 9, "
        "'41', 'S')"));
    exec(QStringLiteral(
        "insert into TB_PIX_BANCO (ID_BANCO_PIX, ID_CONTA, ID_BANK_ACCOUNT, INTEGRADO) values (2, 9, "
        "'42', 'S')"));
    exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, CARTEIRA) values (1, '1')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, FORM_PAPEL) values (1, 1, 'A')"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (1, 1, 9)"));
    TFormImpressoes_venda form;
    form.iid_nfvenda = 70;
    int escolhas = 0;
    // Stands in for the picker window and counts how often it is asked.
    form.escolheContaPix = [&escolhas](int idConta) {
        EXPECT_EQ(idConta, 9);
        ++escolhas;
        return QString();
    };
    form.mostraFormBoleto = [](QDialog &) {};
    form.show();
    // findData() gives -1 for a missing account, which would clear the selection; the id expected
    // in the callback and the count below would then not match.
    form.dblContaBancaria->setCurrentIndex(form.dblContaBancaria->findData(9));
    QTest::mouseClick(form.btnGravar, Qt::LeftButton);
    // Asked once for the whole sale and not once per receivable, although account 9 ends up on the
    // three of them.
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CONTA_RECEBER where ID_CONTA = 9")), 3);
    exec(QStringLiteral("delete from TB_PIX_BANCO"));
}

TEST_F(ImpressoesVendaForm, BookletFormWritesItsCopyForTheEmail)
{
    TFormCarneFast form;
    // setProperty() with a name the class does not declare would only add a dynamic property and
    // leave the member untouched. The next check shows that the name reaches the member itself.
    form.setProperty("id_ctarec", 2); // as an opener through the form registry sets it
    EXPECT_EQ(form.id_ctarec, 2);
    int vistos = 0;
    form.mostraVisualizacao = [&vistos](tavil::platform::report::Report &) { ++vistos; };
    form.show();
    Tela(form, QStringLiteral("carne_form"));
    QTest::mouseClick(form.CheckBoxTodasParcelas, Qt::LeftButton);
    EXPECT_TRUE(form.CheckBoxParcelasPendentes->isEnabled());
    QTest::mouseClick(form.btnVisualizar, Qt::LeftButton);
    EXPECT_EQ(vistos, 1);
    // The file name takes the document number of receivable 2, and the copy is on disk although
    // the preview callback only counts.
    EXPECT_EQ(QFileInfo(form.ultimoPdf()).fileName(), QStringLiteral("Carnê_700-2.pdf"));
    EXPECT_TRUE(QFileInfo::exists(form.ultimoPdf()));
}

TEST_F(ImpressoesVendaForm, PromissoryNoteWithEverythingReceived)
{
    // Receipt i belongs to receivable i, as arg() fills both places of %1. Each receives 1 of
    // 99,90, and that is enough for the view to give it a receipt date, so none counts as pending.
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral(
                 "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (%1, %1, "
                 "'2025-01-02', 1)")
                 .arg(i));
    EXPECT_EQ(contagem(QStringLiteral(
                  "select count(*) from V_CONTAS_RECEBER where DT_BAIXA is null and ID_CTAREC <= 3")),
              0);
    TFormNotaPromissoria form;
    form.id_ctarec = 1;
    int vistos = 0;
    form.mostraVisualizacao = [&vistos](tavil::platform::report::Report &) { ++vistos; };
    form.show();
    Tela(form, QStringLiteral("promissoria_form"));
    form.CheckBoxTodasParcelas->setFocus();
    // Ticking "all instalments" also ticks "pending only". With the three already received, the
    // selection is empty: the form shows the message, opens no preview and stays open.
    QTest::keyClick(form.CheckBoxTodasParcelas, Qt::Key_Space);
    EXPECT_TRUE(form.CheckBoxTodasParcelas->isChecked());
    EXPECT_TRUE(form.CheckBoxParcelasPendentes->isChecked());
    QTest::mouseClick(form.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(vistos, 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não há dados para exibir.\nVerifique os dados e tente novamente.")});
    EXPECT_TRUE(form.isVisible());

    TFormDuplicataFast duplicata;
    duplicata.id_ctarec = 1;
    duplicata.mostraVisualizacao = [&vistos](tavil::platform::report::Report &) { ++vistos; };
    duplicata.show();
    Tela(duplicata, QStringLiteral("duplicata_form"));
    // The same receivable prints here because no box was ticked. The counter is shared with the
    // form above and was still 0, so 1 is this preview alone.
    QTest::mouseClick(duplicata.btnImprimir, Qt::LeftButton);
    EXPECT_EQ(vistos, 1);
}

TEST_F(ImpressoesVendaForm, TradeBillShowsTheBillAndKeepsThePhraseOneParagraph)
{
    TFormDuplicataFast form;
    form.id_ctarec = 1;
    form.mostraVisualizacao = [](tavil::platform::report::Report &) {};
    form.show();
    QApplication::processEvents();
    // Reads a label by its object name. A missing label gives "<ausente>", which fails the
    // comparison with a readable text instead of dereferencing a null pointer.
    auto rotulo = [&form](const char *nome) {
        auto *l = form.findChild<QLabel *>(QLatin1String(nome));
        return l ? l->text() : QStringLiteral("<ausente>");
    };
    EXPECT_EQ(rotulo("lblEmitente"), QStringLiteral("Mercado Modelo Ltda"));
    EXPECT_EQ(rotulo("lblEmitenteCnpj"), QStringLiteral("CNPJ: 11222333000181"));
    EXPECT_EQ(rotulo("lblValor"), QStringLiteral("99,90"));
    EXPECT_EQ(rotulo("lblNumeroOrdem"), QStringLiteral("700-1"));
    EXPECT_EQ(rotulo("lblNumeroFatura"), QStringLiteral("700-1"));
    EXPECT_EQ(rotulo("lblValorFatura"), QStringLiteral("299,70"));
    EXPECT_TRUE(rotulo("lblExtenso").startsWith(QStringLiteral("NOVENTA E NOVE REAIS")));
    EXPECT_TRUE(rotulo("lblSacado").startsWith(QStringLiteral("1 - ")));
    // The seeded address has nothing between number and district; the separators stay, which
    // explains the two blanks in a row.
    EXPECT_EQ(rotulo("lblEndereco"), QStringLiteral("Rua das Flores, 100 -  - Centro"));
    EXPECT_EQ(rotulo("lblMunicipio"), QStringLiteral("Porto Alegre"));
    // without a billing address the registration one stays
    form.CheckBoxEnderecoCobranca->setFocus();
    QTest::keyClick(form.CheckBoxEnderecoCobranca, Qt::Key_Space);
    EXPECT_TRUE(form.CheckBoxEnderecoCobranca->isChecked());
    EXPECT_EQ(rotulo("lblEndereco"), QStringLiteral("Rua das Flores, 100 -  - Centro"));

    // Enter does not break the phrase; a pasted break becomes a blank on leaving; 220 characters at most
    form.mmFrase->setFocus();
    form.mmFrase->setPlainText(QStringLiteral("PRIMEIRA"));
    // setPlainText() leaves the cursor at the start. Without this move the typed text would land
    // in front of PRIMEIRA.
    form.mmFrase->moveCursor(QTextCursor::End);
    QTest::keyClick(form.mmFrase, Qt::Key_Return);
    QTest::keyClicks(form.mmFrase, QStringLiteral(" LINHA"));
    EXPECT_EQ(form.mmFrase->toPlainText(), QStringLiteral("PRIMEIRA LINHA"));
    // Both kinds of line break are tried; \r\n has to become one blank, not two. The phrase is
    // only read after the focus has moved to another field.
    form.mmFrase->setPlainText(QStringLiteral("UMA\nDUAS\r\nTRES"));
    form.EditAte->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.mmFrase->toPlainText(), QStringLiteral("UMA DUAS TRES"));
    // The cut from 300 to 220 is checked without leaving the field, so it happens as the text
    // changes.
    form.mmFrase->setPlainText(QString(300, u'X'));
    EXPECT_EQ(form.mmFrase->toPlainText().size(), 220);

    // a click in an edit selects its whole text
    QTest::mouseClick(form.EditAte, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(form.EditAte->selectedText(), form.EditAte->text());

    auto *logo = form.findChild<QLabel *>(QStringLiteral("lblLogo"));
    ASSERT_NE(logo, nullptr);
    QTest::mouseClick(logo, Qt::LeftButton);
    // The list covers the whole test: a message raised by any earlier step would show up here as
    // well.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Para alterar a logomarca, acesse o menu Configurações/Emitente.")});
    Tela(form, QStringLiteral("duplicata_previa"));
}

TEST_F(ImpressoesVendaForm, PromissoryNoteUntickingAllClearsPending)
{
    TFormNotaPromissoria form;
    form.id_ctarec = 1;
    form.show();
    form.CheckBoxTodasParcelas->setFocus();
    QTest::keyClick(form.CheckBoxTodasParcelas, Qt::Key_Space);
    EXPECT_TRUE(form.CheckBoxParcelasPendentes->isEnabled());
    EXPECT_TRUE(form.CheckBoxParcelasPendentes->isChecked());
    // The second Space undoes the first. The pending box must be cleared as well as disabled, or a
    // tick the user can no longer change would stay behind.
    QTest::keyClick(form.CheckBoxTodasParcelas, Qt::Key_Space);
    EXPECT_FALSE(form.CheckBoxParcelasPendentes->isEnabled());
    EXPECT_FALSE(form.CheckBoxParcelasPendentes->isChecked());
}

} // namespace
