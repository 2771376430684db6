/*
 * Exercises the card administrators form, the card sales report and the card fees form as a user
 * would, by typing, tabbing and clicking, and compares the results with the database, the exported
 * PDF or the fees file. The fixture adds typing helpers and a one-line snapshot of the
 * administrators table, which the save tests use to show that a refusal wrote nothing. The fees
 * tests run in a temporary program folder, so the file they create and change is their own.
 * Messages and answers go through the hook, and an answer must be queued before the click that
 * needs it.
 */
#include "cards_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "backoffice/finance/cards/ui/card_administrators_form.h"
#include "backoffice/finance/cards/ui/card_sales_report_form.h"
#include "backoffice/finance/cards/ui/install_card_forms.h"
#include "backoffice/reports/accounts/ui/card_fees_form.h"
#include "forms_test_support.h"
#include "platform/core/program_folder.h"
#include "platform/db/db_error.h"
#include "platform/report/ui/report_preview.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "platform/ui/kv_num_edit.h"
#include "preview_test_support.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// Test customers and helpers such as administradora and venda come from CardsTest; this class adds
// what the windows need on top of them.
class CardsFormsTest : public CardsTest
{
protected:
    // The application object has to exist before any widget is created, so it is set up ahead of
    // the data.
    void SetUp() override
    {
        formsApp();
        CardsTest::SetUp();
    }

    // Types the text into the customer field and leaves it (Tab), as the user does.
    static void digitaCliente(TformCadAdministradorasCartao &f, const QString &texto)
    {
        f.EditNomeCliente->setFocus();
        // Lets the focus change take effect before typing. selectAll then makes the new text
        // replace whatever an earlier search left in the field.
        QApplication::processEvents();
        f.EditNomeCliente->selectAll();
        QTest::keyClicks(f.EditNomeCliente, texto);
        // Leaving the field starts the search; typing alone does not resolve the customer. The
        // events processed afterwards let the focus settle on the next field or on the picker.
        QTest::keyClick(f.EditNomeCliente, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Types the description, as the user does.
    static void digitaDescricao(TformCadAdministradorasCartao &f, const QString &texto)
    {
        f.KvDBEditDescricao->setFocus();
        QApplication::processEvents();
        f.KvDBEditDescricao->selectAll();
        // keyClicks with an empty text sends no key at all, so an empty description needs Delete
        // on the selected text.
        if (texto.isEmpty())
            QTest::keyClick(f.KvDBEditDescricao, Qt::Key_Delete);
        else
            QTest::keyClicks(f.KvDBEditDescricao, texto);
    }

    // One text for the whole table, sorted by description, as in
    // "CIELO/123/3.0000/2.0000;STONE/129/2.5000/0.0000". coalesce is needed because a single null
    // would turn the whole concatenation of that row into null.
    static QString tabela()
    {
        return le(QStringLiteral("select list(DESCRICAO || '/' || coalesce(ID_CLIENTE, 0) || '/' || "
                                 "coalesce(TAXA_CREDITO, 0) || '/' || coalesce(TAXA_DEBITO, 0), ';') from "
                                 "(select * from TB_CARTAO_ADMINISTRADORA order by DESCRICAO)"));
    }
};

// One match fills the field and moves on to the credit fee; several matches open a picker that
// takes the focus. The same field accepts a code, a CNPJ or part of a name.
TEST_F(CardsFormsTest, TheCustomerFieldSearchesByCodeDocumentAndNameWithAPickerForSeveral)
{
    TformCadAdministradorasCartao f;
    ASSERT_TRUE(showActive(&f));
    EXPECT_TRUE(f.BitBtnIncluir->hasFocus());
    QTest::mouseClick(f.BitBtnIncluir, Qt::LeftButton);
    ASSERT_TRUE(f.Editando());
    EXPECT_EQ(f.height(), 444);
    EXPECT_LE(f.width(), 1366);

    digitaCliente(f, QStringLiteral("123"));
    EXPECT_EQ(f.EditNomeCliente->text(), QStringLiteral("MERCADO CENTRAL LTDA"));
    EXPECT_FALSE(f.DBGridClientes->isVisible());
    EXPECT_TRUE(f.KvNedtTaxaCredito->hasFocus());

    // Fourteen digits without punctuation are searched as a document, not as a customer code.
    digitaCliente(f, QStringLiteral("16501555000157"));
    EXPECT_EQ(f.EditNomeCliente->text(), QStringLiteral("STONE PAGAMENTOS S.A."));

    // Lower case must still match the stored upper case name, and the apostrophe has to be
    // searched as part of the name instead of ending a text in the query.
    digitaCliente(f, QStringLiteral("d'avila"));
    EXPECT_EQ(f.EditNomeCliente->text(), QStringLiteral("D'AVILA CARTÕES LTDA"));

    // Two customers contain this word, so the form cannot decide and shows both.
    digitaCliente(f, QStringLiteral("Mercado"));
    ASSERT_TRUE(f.DBGridClientes->isVisible());
    EXPECT_TRUE(f.DBGridClientes->hasFocus());
    EXPECT_EQ(f.cdsClientes.recordCount(), 2);
    saveScreenshot(&f, QStringLiteral("TformCadAdministradorasCartao_ficha"));
    // Moves to the second customer, so that Return proves the picker takes the current row and not
    // simply the first.
    QTest::keyClick(f.DBGridClientes, Qt::Key_Down);
    QTest::keyClick(f.DBGridClientes, Qt::Key_Delete, Qt::ControlModifier); // swallowed
    EXPECT_EQ(f.cdsClientes.recordCount(), 2);
    QTest::keyClick(f.DBGridClientes, Qt::Key_Return);
    EXPECT_EQ(f.EditNomeCliente->text(), QStringLiteral("MERCADO DO BAIRRO LTDA"));
    EXPECT_FALSE(f.DBGridClientes->isVisible());

    // Escape closes the picker without a choice and hands the focus back to the field, ready for
    // another search.
    digitaCliente(f, QStringLiteral("Merc"));
    ASSERT_TRUE(f.DBGridClientes->isVisible());
    QTest::keyClick(f.DBGridClientes, Qt::Key_Escape);
    EXPECT_FALSE(f.DBGridClientes->isVisible());
    EXPECT_TRUE(f.EditNomeCliente->hasFocus());
}

// Runs the refusals first, against a table with one administrator, then a successful insert and an
// unchanged edit, comparing the full table after each save.
TEST_F(CardsFormsTest, SaveRefusalsLeaveTheTableAsItWasAndTheFeesAreStored)
{
    administradora(QStringLiteral("CIELO"), 123, "3", "2");
    TformCadAdministradorasCartao f;
    ASSERT_TRUE(showActive(&f));
    ASSERT_EQ(f.cdsCadastro.recordCount(), 1);
    EXPECT_EQ(f.cdsCadastro.fieldByName(QStringLiteral("NOME")).asString(),
              QStringLiteral("MERCADO CENTRAL LTDA"));
    saveScreenshot(&f, QStringLiteral("TformCadAdministradorasCartao_lista"));
    // The state each refused save is compared with.
    const QString antes = tabela();

    // One refused save: what is typed and the message it must raise.
    struct Caso
    {
        const char *descricao;
        const char *cliente; // typed into the customer field; empty: left empty
        const char *mensagem;
    };
    // Each case breaks one rule: no customer, a description already in use (with a different
    // customer, so only the name clashes), a customer without CNPJ, and an empty description.
    const Caso casos[] = {
        {"REDE", "", "É necessário vincular um cliente a uma administradora."},
        {"CIELO", "124", "Administradora já cadastrada"},
        {"REDE", "128",
         "Para vincular um cliente a uma administradora é necessário que o cliente possua CNPJ "
         "cadastrado. \r\rSelecione um cliente com CNPJ cadastrado ou ajuste o cadastro deste "
         "cliente."},
        {"", "124", "Campo Descrição deve ser preenchido."},
    };
    for (const Caso &c : casos) {
        QTest::mouseClick(f.BitBtnIncluir, Qt::LeftButton);
        ASSERT_TRUE(f.Editando());
        digitaDescricao(f, QString::fromUtf8(c.descricao));
        // Tests the first character: with an empty text the field is not even visited, so no
        // search runs.
        if (*c.cliente)
            digitaCliente(f, QString::fromLatin1(c.cliente));
        QTest::mouseClick(f.BitBtnOKFicha, Qt::LeftButton);
        EXPECT_EQ(hook->texts().last(), QString::fromUtf8(c.mensagem))
            << c.descricao << "/" << c.cliente << hook->texts().join(QStringLiteral(" # ")).toStdString();
        EXPECT_EQ(tabela(), antes) << c.mensagem;
        // A refused save can leave the form in editing; cancelling returns it to the list so the
        // next case starts with a new record.
        if (f.Editando())
            QTest::mouseClick(f.BitBtnCancelarFicha, Qt::LeftButton);
    }

    // a new one with the fees the fields showed
    QTest::mouseClick(f.BitBtnIncluir, Qt::LeftButton);
    digitaDescricao(f, QStringLiteral("STONE"));
    digitaCliente(f, QStringLiteral("129"));
    // Only the credit fee is set. The debit fee is left as the form showed it and is stored as
    // zero, hence STONE/129/2.5000/0.0000.
    f.KvNedtTaxaCredito->setNumericValue(2.5);
    QTest::mouseClick(f.BitBtnOKFicha, Qt::LeftButton);
    EXPECT_FALSE(f.Editando());
    EXPECT_EQ(tabela(), QStringLiteral("CIELO/123/3.0000/2.0000;STONE/129/2.5000/0.0000"));
    EXPECT_EQ(f.cdsCadastro.recordCount(), 2);
    EXPECT_TRUE(f.BitBtnIncluir->isEnabled());

    // an existing one under its own description, fields as shown
    ASSERT_TRUE(f.cdsCadastro.locate(QStringLiteral("DESCRICAO"), QStringLiteral("CIELO")));
    // Saving CIELO under its own name must not be taken for a duplicate, so the check has to leave
    // out the record being edited. The table stays exactly as before.
    QTest::mouseClick(f.BitBtnAlterar, Qt::LeftButton);
    ASSERT_TRUE(f.Editando());
    EXPECT_EQ(f.EditNomeCliente->text(), QStringLiteral("MERCADO CENTRAL LTDA"));
    EXPECT_EQ(f.KvNedtTaxaCredito->NumericValue(), 3.0);
    QTest::mouseClick(f.BitBtnOKFicha, Qt::LeftButton);
    EXPECT_FALSE(f.Editando());
    EXPECT_EQ(tabela(), QStringLiteral("CIELO/123/3.0000/2.0000;STONE/129/2.5000/0.0000"));
}

TEST_F(CardsFormsTest, ADatabaseErrorOfTheSaveRisesWithTheTableAndThePendingRecordKept)
{
    TformCadAdministradorasCartao f;
    ASSERT_TRUE(showActive(&f));
    QTest::mouseClick(f.BitBtnIncluir, Qt::LeftButton);
    digitaDescricao(f, QStringLiteral("REDE"));
    digitaCliente(f, QStringLiteral("124"));
    // The customer was valid when it was typed; the form keeps that choice while the record is
    // deleted behind its back.
    ASSERT_EQ(f.EditNomeCliente->text(), QStringLiteral("MERCADO DO BAIRRO LTDA"));
    // the customer goes away meanwhile: the insert breaks the customer link
    exec(QStringLiteral("delete from TB_CLI_PJ where ID_CLIENTE = 124"));
    exec(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE = 124"));
    // The handler is called directly because an exception should not travel through Qt's event
    // delivery, which a simulated click would require.
    EXPECT_THROW(f.BitBtnOKFichaClick(), platform::db::DbError);
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CARTAO_ADMINISTRADORA")), QStringLiteral("0"));
    // The record is still pending, so what the user typed is not lost with the failed insert.
    EXPECT_EQ(f.cdsCadastro.state(), platform::dataset::DataSetState::Insert);
}

// Deletion asks first and then looks for card payments that use the administrator. CIELO is linked
// to one and stays; REDE has none and goes.
TEST_F(CardsFormsTest, AnAdministratorUsedByAnNfceCardPaymentStays)
{
    const int id = administradora(QStringLiteral("CIELO"), 123, "3", "2");
    administradora(QStringLiteral("REDE"), 124, "1", "1");
    exec(
        QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, ID_ADMINISTRADORA) values (1, %1)").arg(id));
    TformCadAdministradorasCartao f;
    ASSERT_TRUE(showActive(&f));
    ASSERT_TRUE(f.cdsCadastro.locate(QStringLiteral("DESCRICAO"), QStringLiteral("CIELO")));
    // This No covers the first click, which ends at the question. The second click gets past it
    // and meets the usage check, and the later one on REDE deletes the row.
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(f.BitBtnExcluir, Qt::LeftButton);
    EXPECT_EQ(hook->entries().back().text, QStringLiteral("Excluir o cadastro: CIELO? "));
    QTest::mouseClick(f.BitBtnExcluir, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: NFCe."));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CARTAO_ADMINISTRADORA")), QStringLiteral("2"));
    ASSERT_TRUE(f.cdsCadastro.locate(QStringLiteral("DESCRICAO"), QStringLiteral("REDE")));
    QTest::mouseClick(f.BitBtnExcluir, Qt::LeftButton);
    EXPECT_EQ(le(QStringLiteral("select list(DESCRICAO) from TB_CARTAO_ADMINISTRADORA")),
              QStringLiteral("CIELO"));
    EXPECT_EQ(f.cdsCadastro.recordCount(), 1);
}

// Turns a PDF into text with the external pdftotext program, which must be installed; -layout
// keeps the columns in place and "-" writes to standard output. Returns an empty text if the
// program cannot start or takes longer than 60 seconds, so the checks on the content fail.
QString textoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(CardsFormsTest, TheReportInPdfShowsTheLinesAndTheAdministratorsTotals)
{
    const int stone = administradora(QStringLiteral("STONE"), 129, "2.5", "1.5");
    const QDate dia(2024, 3, 5);
    // The two credit sales add up to 160,00; 2,5% of that is 4,00, leaving 156,00. The debit sale
    // of 40,00 at 1,5% costs 0,60 and leaves 39,40. The cash sale has an unusual amount so that
    // its absence from the report can be checked by text.
    venda(QStringLiteral("65"), dia, 3, "100", stone);
    venda(QStringLiteral("65"), dia, 3, "60", stone);
    venda(QStringLiteral("65"), dia, 4, "40", stone);
    venda(QStringLiteral("65"), dia, 1, "321.45", stone); // cash
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TformRelVendasCartao form;
    ASSERT_TRUE(showActive(&form));
    EXPECT_FALSE(form.chbxDocGR->isVisible()); // no GR document
    form.dtpInicial->setDate(QDate(2024, 3, 1));
    form.dtpFinal->setDate(QDate(2024, 3, 31));
    const QString pdf = pasta.filePath(QStringLiteral("cartao.pdf"));
    // Handed over before the button is clicked, because it acts on the preview which that click
    // opens. It exports the PDF that is read further down.
    naPrevisualizacao([&](platform::report::ReportPreview *p) {
        saveScreenshot(p, QStringLiteral("TformRelVendasCartao_previsualizacao"));
        EXPECT_TRUE(p->exportTo(platform::report::ExportPdf, pdf));
    });
    form.cbTipoVisualizacao->setCurrentIndex(shared::tvNormal);
    form.btnVisualizar->click();
    // Three card sales make two lines, since sales of one administrator are grouped into credit
    // and debit.
    ASSERT_EQ(form.qryDados.size(), 2u);
    const QString texto = textoPdf(pdf);
    for (const char *esperado :
         {"Relatório de Vendas no Cartão", "Crédito", "Débito", "STONE PAGAMENTOS S.A.", "Data", "Valor",
          "% Taxa", "Valor Taxa", "Valor Líquido", "05/03/2024", "160,00", "2,50", "4,00", "156,00", "40,00",
          "1,50", "0,60", "39,40"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("321,45")));
    // the credit line and its administrator's total both read 160,00 / 4,00 / 156,00
    EXPECT_GE(texto.count(QStringLiteral("156,00")), 2) << texto.toStdString();
}

// The box depends on GR documents being present when the form opens, and starts unticked, so these
// sales stay out until the user asks for them.
TEST_F(CardsFormsTest, TheGrBoxShowsOnlyWithGrDocumentsAndCountsThemWhenTicked)
{
    const int stone = administradora(QStringLiteral("STONE"), 129, "2.5", "1.5");
    venda(QStringLiteral("65"), QDate(2024, 3, 5), 3, "100", stone);
    venda(QStringLiteral("GR"), QDate(2024, 3, 5), 3, "50", stone);
    TformRelVendasCartao form;
    ASSERT_TRUE(showActive(&form));
    ASSERT_TRUE(form.chbxDocGR->isVisible());
    EXPECT_EQ(form.chbxDocGR->text(), QStringLiteral("Considerar Pré Venda Gerencial"));
    EXPECT_FALSE(form.chbxDocGR->isChecked());
    saveScreenshot(&form, QStringLiteral("TformRelVendasCartao"));
    form.dtpInicial->setDate(QDate(2024, 3, 1));
    form.dtpFinal->setDate(QDate(2024, 3, 31));
    // Runs the queries without opening a preview, which is enough to read the rows.
    form.CarregaConsultas();
    ASSERT_EQ(form.qryDados.size(), 1u);
    EXPECT_EQ(form.qryDados[0].valor, platform::Currency(100));
    form.chbxDocGR->setChecked(true);
    form.CarregaConsultas();
    ASSERT_EQ(form.qryDados.size(), 1u);
    // The GR sale of 50 joins the existing credit line, 100 + 50 = 150, so there is still one row.
    EXPECT_EQ(form.qryDados[0].valor, platform::Currency(150));
}

// Gives the fees form a program folder of its own, so it starts without a file and whatever it
// saves is removed with the temporary directory.
class CardFeesFormTest : public CardsFormsTest
{
protected:
    void SetUp() override
    {
        CardsFormsTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        arquivo = pasta.filePath(QStringLiteral("TaxasCartaoRel.ini"));
    }
    // Clears the folder path before the temporary directory disappears with the fixture.
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        CardsFormsTest::TearDown();
    }
    // Returns an empty array both for an empty file and for one that cannot be opened.
    static QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir pasta;
    QString arquivo;
};

// Without a file the fields show built-in texts while the amounts stay at zero; OK is what
// converts the texts, fills the amounts and writes the file.
TEST_F(CardFeesFormTest, WithoutAFileTheInitialTextsAndOkCreatesItWith21Keys)
{
    TFormTaxasCartoesRel f;
    for (platform::Currency *v : f.Valores())
        EXPECT_EQ(*v, platform::Currency());
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.Caminho, arquivo);
    EXPECT_EQ(f.edtMastercardCredito->text(), QStringLiteral("1,69"));
    EXPECT_EQ(f.edtHipercardCredito6x->text(), QStringLiteral("3,98"));
    EXPECT_EQ(f.edtAmericanDebito->text(), QStringLiteral("0"));
    EXPECT_EQ(f.edtDinersClubCredito->text(), QStringLiteral("1,69"));
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    saveScreenshot(&f, QStringLiteral("TFormTaxasCartoesRel"));
    // Enter goes from field to field
    f.edtMastercardCredito->setFocus();
    // Return must move on to the next field and not press OK, which is why the form is checked to
    // be still open.
    QTest::keyClick(f.edtMastercardCredito, Qt::Key_Return);
    EXPECT_TRUE(f.edtMastercardCredito6x->hasFocus());
    EXPECT_TRUE(f.isVisible());
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Currency keeps four decimals in an integer, so 1,69 is 16900 and 3,99 is 39900.
    EXPECT_EQ(f.cMastercardCredito, platform::Currency::fromRaw(16900));
    EXPECT_EQ(f.cEloCredito12x, platform::Currency::fromRaw(39900));
    EXPECT_EQ(f.cDiners, platform::Currency::fromRaw(16900));
    const QString texto = QString::fromUtf8(conteudo(arquivo));
    // One equals sign per key makes this a count of the keys written. The section header contains
    // none.
    EXPECT_EQ(texto.count(QLatin1Char('=')), 21) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Master_Credito=1,69")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DinerClub_Credito=1,69")));
}

TEST_F(CardFeesFormTest, ACleredFieldKeepsItsValueAStoredOneShowsAndABadOneChangesNothing)
{
    {
        // The block closes the file before the form reads it, so the content is complete on disk.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[TAXAS_CARTAO_REL]\r\nVisa_Debito=2,10\r\nAmerican_Debito=0,75\r\n");
    }
    {
        TFormTaxasCartoesRel f;
        ASSERT_TRUE(showActive(&f));
        EXPECT_EQ(f.edtVisaDebito->text(), QStringLiteral("2,10"));
        EXPECT_EQ(f.edtAmericanDebito->text(), QStringLiteral("0,75"));
        // A cleared field is accepted and gives a zero amount, but the file keeps its stored 0,75,
        // as checked once the form is gone.
        f.edtAmericanDebito->clear();
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.cAmericanDebito, platform::Currency());
        EXPECT_EQ(f.cVisaDebito, platform::Currency::fromRaw(21000));
    }
    EXPECT_TRUE(QString::fromUtf8(conteudo(arquivo)).contains(QStringLiteral("American_Debito=0,75")));

    // Repeats the refusal for three different fields with a new form each time, so the amounts
    // start at zero and the bad field is the only difference.
    for (const char *campo : {"edtMastercardCredito", "edtEloDebito", "edtDinersClubCredito"}) {
        const QByteArray antes = conteudo(arquivo);
        TFormTaxasCartoesRel f;
        ASSERT_TRUE(showActive(&f));
        auto *edit = f.findChild<QLineEdit *>(QString::fromLatin1(campo));
        ASSERT_TRUE(edit) << campo;
        f.edtVisaCredito->setText(QStringLiteral("9,99")); // a valid change before it is not written
        // The form expects a decimal comma, as in 2,10; the point makes this text invalid.
        edit->setText(QStringLiteral("2.10"));
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible()) << campo;
        EXPECT_TRUE(edit->hasFocus()) << campo;
        EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("\"2.10\"")))
            << hook->texts().last().toStdString();
        EXPECT_EQ(conteudo(arquivo), antes) << campo;
        // The conversion is all or nothing: even the valid 9,99 in another field must not reach
        // its amount when one text is refused.
        for (platform::Currency *v : f.Valores())
            EXPECT_EQ(*v, platform::Currency()) << campo;
    }
    // The last round used the Diners Club field, so the message has to name it by its caption as
    // well as quote the text.
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("Diners Club - Crédito (%)")));
}

// Windows are opened by class name through the registry, so the test installs them, creates each
// one by that name and checks that it carries it as its object name.
TEST_F(CardsFormsTest, TheThreeWindowsAreInstalledUnderTheirClassNames)
{
    InstalaFormulariosCartoes();
    for (const char *classe :
         {"TformCadAdministradorasCartao", "TformRelVendasCartao", "TFormTaxasCartoesRel"}) {
        EXPECT_TRUE(shared::FormularioInstalado(QString::fromLatin1(classe))) << classe;
        // Created without a parent, so the unique_ptr is the only owner and deletes the window at
        // the end of each round.
        std::unique_ptr<QWidget> w(shared::CriaFormulario(QString::fromLatin1(classe), nullptr));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(classe));
    }
}

} // namespace
} // namespace tavil::test
