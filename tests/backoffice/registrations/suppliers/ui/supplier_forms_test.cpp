/*
 * Drives the supplier form and the dialogs around it as a user would, then compares what the
 * widgets show with what the database holds. A test sets Tag to a supplier's key, or leaves it for
 * a new one, shows the form, fills widgets and clicks buttons. Message texts are collected by
 * hook, questions by interacao, and child dialogs are handed to executaDialogo, which fills them
 * in and returns their result in place of a modal loop. Web queries are answered by a local HTTPS
 * server. Values set by code do not raise the signals that typing does, so several tests emit them
 * or call the exit handlers themselves.
 */
#include "suppliers_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/prescriptions_tab.h"
#include "backoffice/registrations/products/ui/product_search_frame.h"
#include "backoffice/registrations/registry_lookups/ui/paid_data_view.h"
#include "backoffice/registrations/registry_lookups/ui/postal_code_dialog.h"
#include "backoffice/registrations/registry_lookups/ui/registry_lookup_dialog.h"
#include "backoffice/registrations/suppliers/supplier_codes.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "backoffice/registrations/suppliers/ui/supplier_product_dialog.h"
#include "fiscal/consultas/fsc_cep.h"
#include "forms_test_support.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "standins/https_standin.h"
#include "support/recording_desktop_launcher.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class SupplierFormsTest : public SuppliersTest
{
protected:
    // Qt needs its application object before a widget can be built, so formsApp() is called ahead
    // of the data setup.
    void SetUp() override
    {
        formsApp();
        SuppliersTest::SetUp();
    }
};

// The supplier made from an open customer form mixes two sources: the main fields come from the
// screen, saved or not, while the billing address comes from the database.
TEST_F(SupplierFormsTest, FornecedorDoCadastroDeClientesCopiaATelaMasACobrancaGravada)
{
    // Needed before a customers' window can open the supplier registration; the prescription test
    // below calls it for the same reason.
    InstalaCadastroFornecedores();
    TCadastroCliente c = NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "MARIA DA SILVA");
    c.documento = kCpf;
    c.define("IDENTIDADE", "12.345.678-9");
    c.define("ID_CIDADE", 3550308);
    c.cobranca = TEnderecoCliente{0, 1, "13015-100", "Rua", "Barão de Jaguara", "10", "Centro", "", 3509502};
    // Marks the billing address as a row to insert, so that the save below stores it and the copy
    // has something to find.
    c.estadoCobranca = EstadoLinhaCliente::Inserida;
    const int id = GravaCliente(c, {&conexao(), 2, "b", {}, {}}).id;
    ASSERT_GT(id, 0);

    TFormCadClientes form(conexao());
    form.interacao = &interacao;
    // Tag carries the key of the record to open; 0 asks for a new one.
    form.Tag = id;
    form.show();
    ASSERT_TRUE(form.BitBtnFornecedor->isEnabled());
    // Typed and not saved: the name goes to the supplier, the billing street does not.
    form.KvDBEditNOMEPF->setText("MARIA SOUZA");
    form.KvDBEditLogradCobr->setText("Rua Nova");
    // setText() does not emit textEdited, so the signal is raised by hand to make the change count
    // as typed.
    Q_EMIT form.KvDBEditLogradCobr->textEdited(form.KvDBEditLogradCobr->text());
    form.BitBtnFornecedor->click();
    EXPECT_EQ(interacao.perguntas, QStringList{"Cadastrar o cliente MARIA SOUZA\ncomo um fornecedor ?\r"});
    EXPECT_TRUE(hook->texts().contains("Dados gravados com sucesso."))
        << hook->texts().join('|').toStdString();
    // The supplier table was emptied in SetUp, so the highest key is the supplier just created.
    const QString fornecedor = le("select max(ID_FORNEC) from TB_FORNECEDOR");
    EXPECT_EQ(le(QStringLiteral("select NOME || '/' || INSC_ESTAD from TB_FORNECEDOR where ID_FORNEC = %1")
                     .arg(fornecedor)),
              "MARIA SOUZA/12.345.678-9");
    EXPECT_EQ(le(QStringLiteral("select END_LOGRAD from TB_FOR_END_CMPL where ID_FORNECEDOR = %1 and "
                                "ID_TIPOEND = 1")
                     .arg(fornecedor)),
              "Barão de Jaguara");
    // The customer stays as stored.
    EXPECT_EQ(le(QStringLiteral("select NOME from TB_CLIENTE where ID_CLIENTE = %1").arg(id)),
              "MARIA DA SILVA");
}

// Registers a doctor from within a prescription and expects the list of doctors to contain the new
// name afterwards, without the tab being reopened.
TEST_F(SupplierFormsTest, CadastrarMedicoDasReceitasAbreOFornecedorComoMedicoEReleALista)
{
    InstalaCadastroFornecedores();
    TCadastroCliente cliente = NovoCliente(conexao(), QDate::currentDate());
    cliente.define("NOME", "PACIENTE");
    const int idCliente = GravaCliente(cliente, {&conexao(), 2, "b", {}, {}}).id;
    TframeReceitas receitas(conexao());
    receitas.idCliente = idCliente;
    receitas.MostraAba();
    // The doctor is registered while a prescription is being written.
    EXPECT_FALSE(receitas.btnCadastrarMedico->isEnabled());
    receitas.btnInserir->click();
    ASSERT_TRUE(receitas.btnCadastrarMedico->isEnabled());
    int ramo = -1;
    // Takes the place of the modal loop: it receives the dialog, fills it in and returns its
    // result. The cast to a reference throws if another kind of dialog arrives, so a wrong window
    // cannot go unnoticed.
    receitas.executaDialogo = [&](QDialog &d) {
        auto &form = dynamic_cast<TFormCadFornecedores &>(d);
        form.interacao = &interacao;
        form.show();
        ramo = form.wid_ramo;
        form.KvDBEditNome->setText("DRA. HELENA");
        form.KvDBEditCNPJ->setText(kCpf);
        // Choosing an index in code does not leave the control, so the exit handler is called
        // here. It comes before the city is looked up, as the list of cities goes with the state
        // chosen.
        form.ComboBoxUF->setCurrentIndex(form.ComboBoxUF->findText("SP"));
        form.ComboBoxUFExit();
        form.dblCIDADE_SIS->setCurrentIndex(form.dblCIDADE_SIS->findText("São Paulo"));
        form.BitBtnOK->click();
        return form.result();
    };
    receitas.btnCadastrarMedico->click();
    EXPECT_EQ(ramo, kRamoMedico);
    // findText() gives -1 for a missing entry, so 0 or more means that the list was read again.
    EXPECT_GE(receitas.dblMedico->findText("DRA. HELENA"), 0) << hook->texts().join('|').toStdString();
    // Ends the prescription that was opened for editing, which this test does not save.
    receitas.CancelaEdicao();
}

// Takes a new carrier from an empty form to its stored rows. It covers the vehicles grid, whose
// rows are corrected as they are filled in, and "Próximo" on a supplier that has no next one: it
// saves and closes like OK.
TEST_F(SupplierFormsTest, TransportadoraNovaComProximoGravaEFechaComOK)
{
    // "Novo" of the supplier module's browse window.
    shared::ModuloAtual = QStringLiteral("FORNECEDORES");
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = 0;
    // Opening the form with a preset line of business locks that list and brings up the vehicles
    // tab.
    form.wid_ramo = kRamoTransportadora;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Cadastro de Fornecedores");
    EXPECT_FALSE(form.dblRamo->isEnabled());
    EXPECT_TRUE(form.PageControl->isTabVisible(form.PageControl->indexOf(form.TabSheetVeiculos)));
    // Copying to a customer is not offered while the supplier has not been stored.
    EXPECT_FALSE(form.BitBtnCliente->isEnabled());
    form.KvDBEditCNPJ->setText(kCnpj);
    form.KvDBEditNome->setText("TRANSPORTES DELTA");
    form.KvDBEditCEP->setText("20040-002");
    // A CEP of Rio with "SP" chosen: the warning, and the state becomes RJ.
    form.ComboBoxUF->setCurrentIndex(form.ComboBoxUF->findText("SP"));
    form.ComboBoxUFExit();
    EXPECT_EQ(form.ComboBoxUF->currentText(), "RJ");
    EXPECT_TRUE(hook->texts().contains("Estado errado para o CEP: 20040-002"));
    form.dblCIDADE_SIS->setCurrentIndex(form.dblCIDADE_SIS->findText("Rio de Janeiro"));
    EXPECT_FALSE(form.btnAlterarVeiculo->isEnabled());
    EXPECT_FALSE(form.btnExcluirVeiculo->isEnabled());
    form.btnIncluirVeiculo->click();
    form.btnIncluirVeiculo->click(); // the new row has no plate yet: no second empty row
    ASSERT_EQ(form.DBGridVeiculos->rowCount(), 1);
    EXPECT_TRUE(form.btnAlterarVeiculo->isEnabled());
    // Setting the item's text raises the grid's change signal, where the form corrects the value:
    // "abc-1234" becomes "ABC1234". Once the plate is in, its cell can no longer be edited.
    form.DBGridVeiculos->item(0, 0)->setText("abc-1234");
    form.DBGridVeiculos->item(0, 1)->setText("rj");
    EXPECT_EQ(form.DBGridVeiculos->item(0, 0)->text(), "ABC1234");
    EXPECT_FALSE(form.DBGridVeiculos->item(0, 0)->flags().testFlag(Qt::ItemIsEditable));
    // The first row has a plate now, so another row is accepted and becomes the current one.
    form.btnIncluirVeiculo->click();
    ASSERT_EQ(form.DBGridVeiculos->rowCount(), 2);
    EXPECT_EQ(form.DBGridVeiculos->currentRow(), 1);
    form.DBGridVeiculos->item(1, 0)->setText("def5g67");
    form.DBGridVeiculos->setCurrentCell(0, 0);
    form.btnAlterarVeiculo->click(); // a stored-to-be plate stays: the edit starts on the state
    EXPECT_EQ(form.DBGridVeiculos->currentColumn(), 1);
    form.DBGridVeiculos->item(0, 2)->setText("antt-9");
    saveScreenshot(&form, "TFormCadFornecedores");
    form.BitBtnProximo->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << hook->texts().join(" | ").toStdString();
    EXPECT_GT(form.iid_fornecedor, 0);
    EXPECT_TRUE(hook->texts().contains("Dados gravados com sucesso."));
    // Joins plate, state and ANTT with slashes, ordered by plate. The coalesce calls turn nulls
    // into empty text, so the second vehicle, which has a plate alone, reads "DEF5G67//".
    EXPECT_EQ(le(QString("select list(PLA_VEICULO || '/' || trim(coalesce(UF_VEICULO, '')) || '/' || "
                         "coalesce(ANTT, ''), ' ') from (select * from TB_VEICULO_CLIENTE_FORNECEDOR "
                         "where ID_FORNEC = %1 order by PLA_VEICULO)")
                     .arg(form.iid_fornecedor)),
              "ABC1234/RJ/ANTT-9 DEF5G67//");
    EXPECT_EQ(le(QString("select ID_RAMO from TB_FORNECEDOR where ID_FORNEC = %1").arg(form.iid_fornecedor)),
              "34");
    // ModuloAtual is shared by the whole program; clearing it keeps later tests from opening forms
    // as if inside the supplier module.
    shared::ModuloAtual.clear();
}

// The buttons need the supplier module and then either a new record or a list to walk through. An
// existing supplier in that module without CDSBROWSE_FORNEC keeps them disabled; the test that
// supplies a list gets them enabled.
TEST_F(SupplierFormsTest, AnteriorEProximoSoNoModuloDeFornecedores)
{
    auto alfa = fornecedor("ALFA");
    const int id = grava(alfa);
    struct Caso
    {
        const char *modulo;
        int tag;
        bool habilitados;
    };
    // A document or the customer form creating a carrier or a doctor; the module's "Novo"; an existing
    // supplier opened without the module's list.
    for (const Caso &c : {Caso{"", 0, false}, Caso{"CLIENTES", 0, false}, Caso{"FORNECEDORES", 0, true},
                          Caso{"FORNECEDORES", id, false}}) {
        // Must be set before the form is created and shown, because the state of the buttons is
        // settled by then.
        shared::ModuloAtual = QLatin1String(c.modulo);
        TFormCadFornecedores form(conexao());
        form.interacao = &interacao;
        form.Tag = c.tag;
        form.show();
        EXPECT_EQ(form.BitBtnAnterior->isEnabled(), c.habilitados) << c.modulo << " " << c.tag;
        EXPECT_EQ(form.BitBtnProximo->isEnabled(), c.habilitados) << c.modulo << " " << c.tag;
    }
    shared::ModuloAtual.clear();
}

// Enter should act like Tab on these controls. It must neither toggle the check box nor reach the
// default button, which would close the form.
TEST_F(SupplierFormsTest, EnterNumaListaFechadaOuNumaCaixaDeMarcarPassaAoControleSeguinte)
{
    auto alfa = fornecedor("ALFA");
    const int id = grava(alfa);
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    form.show();
    // Focus is reported only for the active window, so without this call focusWidget() would not
    // return the control under test.
    QApplication::setActiveWindow(&form);
    const QList<QWidget *> controles{form.ComboBoxUF, form.dblRamo, form.cbAtivo};
    for (QWidget *controle : controles) {
        controle->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), controle);
        // The value is noted before the key press, so the comparison holds whether the supplier is
        // active or not.
        const bool ativo = form.cbAtivo->isChecked();
        QTest::keyClick(controle, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), controle) << controle->objectName().toStdString();
        EXPECT_EQ(form.cbAtivo->isChecked(), ativo);
        EXPECT_TRUE(form.isVisible());
    }
}

// Checks the limit of 1000 characters for typing and for inserted text, at the end of the memo and
// at its start.
TEST_F(SupplierFormsTest, ObservacaoTomaNoMaximoMilCaracteres)
{
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = 0;
    form.show();
    QApplication::setActiveWindow(&form);
    form.MemoObservacao->setFocus();
    // 998 characters leave room for two, so of "bcde" only "bc" is taken.
    QTest::keyClicks(form.MemoObservacao, QString(998, u'a'));
    QTest::keyClicks(form.MemoObservacao, QStringLiteral("bcde"));
    EXPECT_EQ(form.MemoObservacao->toPlainText(), QString(998, u'a') + QStringLiteral("bc"));
    // A paste beyond the limit keeps only what fits, the text already there staying whole; the cursor stays
    // after what was kept.
    form.MemoObservacao->moveCursor(QTextCursor::Start);
    // The memo is full at this point. Nothing is inserted, the end of the existing text is not
    // pushed out and the cursor stays at 0.
    form.MemoObservacao->insertPlainText(QStringLiteral("XYZ"));
    EXPECT_EQ(form.MemoObservacao->toPlainText(), QString(998, u'a') + QStringLiteral("bc"));
    EXPECT_EQ(form.MemoObservacao->textCursor().position(), 0);
    form.MemoObservacao->moveCursor(QTextCursor::End);
    // Two deletions bring the text down to 998 characters, so "XY" fits out of "XYZ" and the
    // cursor ends at 2.
    QTest::keyClick(form.MemoObservacao, Qt::Key_Backspace);
    QTest::keyClick(form.MemoObservacao, Qt::Key_Backspace);
    form.MemoObservacao->moveCursor(QTextCursor::Start);
    form.MemoObservacao->insertPlainText(QStringLiteral("XYZ"));
    EXPECT_EQ(form.MemoObservacao->toPlainText(), QStringLiteral("XY") + QString(998, u'a'));
    EXPECT_EQ(form.MemoObservacao->textCursor().position(), 2);
}

// Types into the grid with real key events, since the upper case conversion and the moves between
// columns happen in the cell editor and would be missed by setting item texts.
TEST_F(SupplierFormsTest, VeiculoDigitadoEmMaiusculasComEnterDeColunaEmColuna)
{
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = 0;
    form.wid_ramo = kRamoTransportadora;
    form.show();
    QApplication::setActiveWindow(&form);
    // The tab has to be the current one, or the grid could not take the focus that the new row
    // gives it.
    form.PageControl->setCurrentWidget(form.TabSheetVeiculos);
    form.btnIncluirVeiculo->click();
    QTableWidget *grade = form.DBGridVeiculos;
    ASSERT_EQ(grade->rowCount(), 1);
    // The focused widget is asked for again at each character: the first key goes to the grid and
    // opens the cell editor, and the following ones must go to that editor.
    const auto digita = [](const QString &texto) {
        for (const QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    };
    const auto enter = [] {
        // The events are processed after the key so that a move to the next column that was queued
        // is done before the test looks.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // Plate, state and ANTT turn to upper case as they are typed; Enter goes on to the next column.
    digita("abc1234");
    // While the cell is being edited the focus is on its line edit. The text is read there, before
    // Enter, to prove that the conversion happens during typing and not on commit.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "ABC1234");
    enter();
    EXPECT_EQ(grade->item(0, 0)->text(), "ABC1234");
    EXPECT_EQ(grade->currentColumn(), 1);
    // After Enter the focus is on the grid itself, with no editor open, so the next key starts
    // editing the new column.
    EXPECT_EQ(QApplication::focusWidget(), grade);
    digita("rj");
    enter();
    EXPECT_EQ(grade->item(0, 1)->text(), "RJ");
    EXPECT_EQ(grade->currentColumn(), 2);
    // Enter without typing moves on as well.
    enter();
    EXPECT_EQ(grade->currentColumn(), 3);
    grade->setCurrentCell(0, 2);
    digita("antt9");
    enter();
    EXPECT_EQ(grade->item(0, 2)->text(), "ANTT9");
    // The description keeps what is typed; Enter on the last column leaves the grid.
    digita("bitrem");
    enter();
    EXPECT_EQ(grade->item(0, 3)->text(), "bitrem");
    EXPECT_NE(QApplication::focusWidget(), grade);
    // An open cell editor is a child of the grid, so comparing the focus with the grid alone would
    // not prove that it was left.
    EXPECT_FALSE(grade->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
}

// One dialog gets an error first and a good answer next, which shows that a failed query leaves it
// usable but with nothing to apply.
TEST_F(SupplierFormsTest, DialogoDeConsultaAplicaOuFicaDesabilitadoNoErro)
{
    HttpsStandIn https;
    bool erro = true;
    // The handler holds a reference to erro, so flipping that variable later changes the answer of
    // the same server from 404 to 200.
    https.setHandler([&erro](const ReceivedRequest &) {
        if (erro)
            return HttpsStandIn::Answer{404, R"({"message":"CNPJ não encontrado"})", "application/json"};
        return HttpsStandIn::Answer{200, R"({"cnpj":"11222333000181","razao_social":"EMPRESA MODELO LTDA",
            "logradouro":"DAS FLORES","cep":"01310100","uf":"SP","municipio":"SAO PAULO","codigo_municipio_ibge":3550308})",
                                    "application/json"};
    });
    TfrmConsultaCadastro d(conexao());
    d.configDefinida = true; // no certificate: only the public service
    // Replaces the query object that the dialog would create with one that points to the local
    // server and accepts that server's certificate authority.
    d.fabrica = [&https](const TConfig &) {
        auto c = std::make_shared<TConsultaCadastroBrasilApi>();
        c->URLBase = https.baseUrl();
        c->ArquivoCAs = https.caBundle();
        return std::shared_ptr<IConsultaCadastro>(c);
    };
    // State and document are given before the dialog is shown, as the calling form does.
    d.setUfCliente("SP");
    d.setCnpjCpf("11222333000181");
    d.show();
    EXPECT_EQ(d.clbFontes->count(), 2);
    EXPECT_EQ(d.clbFontes->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(d.dblUFs->isVisible());
    // The states' list shows 28 rows and drops down 250 pixels wide.
    EXPECT_EQ(d.dblUFs->maxVisibleItems(), 28);
    EXPECT_GE(d.dblUFs->view()->minimumWidth(), 250);
    d.btnConsultarClick();
    // After the error there are no data to apply, so the button stays disabled until a query
    // succeeds.
    EXPECT_FALSE(d.btngravar->isEnabled());
    EXPECT_TRUE(hook->texts().contains(
        QString::fromUtf8("Retorno da Consulta: \r\nCódigo: 404\r\nMensagem: CNPJ não encontrado")));
    erro = false;
    d.btnConsultarClick();
    EXPECT_TRUE(d.btngravar->isEnabled());
    EXPECT_EQ(d.lblFonte->text(), "Fonte da Consulta: API Brasil");
    // The answer had "SAO PAULO" and "01310100". The dialog holds the city with its accent and the
    // CEP with its hyphen, ready for the form's fields.
    EXPECT_EQ(d.retDados.endereco.municipio, QString::fromUtf8("São Paulo"));
    EXPECT_EQ(d.retDados.endereco.cep, "01310-100");
    saveScreenshot(&d, "TfrmConsultaCadastro");
    // Checking the authority without a certificate: the message, and it is unchecked again.
    d.clbFontes->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(d.clbFontes->item(0)->checkState(), Qt::Unchecked);
}

// Runs the whole path from the form's button through the query dialog and back into the form's
// fields, once with a known city code and once with an unknown one.
TEST_F(SupplierFormsTest, ConsultaDoFormularioAplicaNomeEnderecoEMunicipio)
{
    HttpsStandIn https;
    QByteArray codigoIbge;
    // The city code is read when a request arrives, so the loop can change it without installing
    // another handler.
    https.setHandler([&codigoIbge](const ReceivedRequest &) {
        return HttpsStandIn::Answer{
            200,
            R"({"cnpj":"11222333000181","razao_social":"EMPRESA MODELO LTDA","logradouro":"DAS FLORES",
                "numero":"120","bairro":"CENTRO","cep":"13015100","uf":"SP","municipio":"CAMPINAS",
                "codigo_municipio_ibge":)" +
                codigoIbge + "}",
            "application/json"};
    });
    // The municipality by its IBGE code, and by its name in the state when the code is unknown.
    for (const QByteArray &codigo : {QByteArray("3509502"), QByteArray("1234567")}) {
        // With 3509502 the city is found by its code. With 1234567 it has to be found as CAMPINAS
        // within SP, and both rounds must end on the city 3509502.
        codigoIbge = codigo;
        TFormCadFornecedores form(conexao());
        form.interacao = &interacao;
        form.Tag = 0;
        // The lambda has no declared return type, so its returns must agree; that is why the
        // dialog codes are converted to int. The pointer cast yields null for another kind of
        // dialog, which is then rejected.
        form.executaDialogo = [&https](QDialog &dialogo) {
            auto *d = qobject_cast<TfrmConsultaCadastro *>(&dialogo);
            if (!d)
                return int(QDialog::Rejected);
            d->configDefinida = true;
            d->fabrica = [&https](const TConfig &) {
                auto c = std::make_shared<TConsultaCadastroBrasilApi>();
                c->URLBase = https.baseUrl();
                c->ArquivoCAs = https.caBundle();
                return std::shared_ptr<IConsultaCadastro>(c);
            };
            d->show();
            d->btnConsultarClick();
            if (!d->btngravar->isEnabled())
                return int(QDialog::Rejected);
            // Applies the result and closes the dialog; the form copies the data when it receives
            // the accepted code.
            d->btngravarClick();
            return d->result();
        };
        form.show();
        form.KvDBEditCNPJ->setText("11222333000181");
        form.spdbtnCNPJ_CPFClick();
        EXPECT_EQ(form.KvDBEditNome->text(), "EMPRESA MODELO LTDA") << codigo.constData();
        EXPECT_EQ(form.KvDBEditLogradouro->text(), "DAS FLORES");
        EXPECT_EQ(form.KvDBEditBairro->text(), "CENTRO");
        EXPECT_EQ(form.KvDBEditCNPJ->text(), "11.222.333/0001-81");
        EXPECT_EQ(form.ComboBoxUF->currentText(), "SP");
        EXPECT_EQ(form.dblCIDADE_SIS->currentData().toInt(), 3509502) << codigo.constData();
        EXPECT_EQ(form.dblCIDADE_SIS->currentText(), "Campinas");
    }
    // One request per round: the lookup by name uses the local data and does not query the service
    // a second time.
    ASSERT_EQ(https.requests().size(), 2u);
}

// An answer with status 402 still brings a company name, yet its data must not be usable. The
// message, the balance and the error label are shown all the same.
TEST_F(SupplierFormsTest, VisaoDosDadosPagosCom402)
{
    TForm_VisualizarRetorno_CNPJ_CPF view(conexao());
    view.lblDocumento->setText(kCnpj);
    ASSERT_TRUE(view.ExibeRetorno(
        "11222333000181",
        R"({"creditos":0,"error":"Saldo insuficiente","status":402,"url":"https://x.exemplo","msg":"Sem créditos.","razaoSocial":"EMPRESA"})"));
    EXPECT_FALSE(view.btnUtilizar->isEnabled());
    EXPECT_TRUE(hook->texts().contains(QString::fromUtf8("Sem créditos.")));
    // The view has not been shown yet, and until then isVisible() is false for its children.
    // isHidden() tells which panel was hidden explicitly; 14 digits select the CNPJ one.
    EXPECT_FALSE(view.pnlCNPJ->isHidden());
    EXPECT_TRUE(view.pnlCPF->isHidden());
    EXPECT_EQ(view.lblSaldo->text(), "Saldo R$ 0,00");
    view.show();
    EXPECT_TRUE(view.lblError->isVisible());
    saveScreenshot(&view, "TForm_VisualizarRetorno_CNPJ_CPF");
}

// The first dialog finds two addresses and returns the second; the other one finds none and cannot
// be accepted.
TEST_F(SupplierFormsTest, PesquisaDeCEPComDuasLinhasUtilizaASegunda)
{
    HttpsStandIn https;
    // The answer depends on the path, where the CEP has lost its hyphen: "01001-000" is asked for
    // as /ws/01001000/xml. Other paths get the error document.
    https.setHandler([](const ReceivedRequest &r) {
        HttpsStandIn::Answer a;
        a.contentType = "application/xml; charset=utf-8";
        a.body = r.path == "/ws/01001000/xml"
                     ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><enderecos>"
                       "<endereco><cep>01001-000</cep><logradouro>Praça da "
                       "Sé</logradouro><bairro>Sé</bairro><localidade>São Paulo</localidade>"
                       "<uf>SP</uf><ibge>3550308</ibge></endereco><endereco><cep>01001-000</"
                       "cep><logradouro>Rua Boa Vista</logradouro>"
                       "<bairro>Centro</bairro><localidade>São "
                       "Paulo</localidade><uf>SP</uf><ibge>3550308</ibge></endereco>"
                       "</enderecos></xmlcep>"
                     : "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><erro>true</erro></xmlcep>";
        return a;
    });
    // The directory is removed when this object is destroyed, so it has to outlive both dialogs
    // that use config.ini in it.
    QTemporaryDir dir;
    TFCEP_Pesquisa d;
    d.arquivoConfig = dir.filePath("config.ini");
    d.componente().URLViaCEP = https.baseUrl() + "/ws/";
    d.componente().ArquivoCAs = https.caBundle();
    // The service is chosen before show(), because a filled CEP is searched for at that moment.
    // The choice is saved to the file and is read back as modelo 8 below.
    d.cbxWS->setCurrentIndex(8);
    d.edCEP->setText("01001-000");
    d.show(); // a filled CEP searches at once
    ASSERT_EQ(d.sgEndereco->rowCount(), 2) << d.memResposta->toPlainText().toStdString();
    EXPECT_EQ(d.ilinha_selecionada, 1);
    d.sgEndereco->setCurrentCell(1, 1);
    saveScreenshot(&d, "TFCEP_Pesquisa");
    d.btnUtilizarClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // "Rua Boa Vista" is split into the street type in column 0, which keeps its trailing space,
    // and the street name in column 1.
    EXPECT_EQ(d.celula(1), "Boa Vista");
    EXPECT_EQ(d.celula(0), "Rua ");
    EXPECT_EQ(LeConfigPesquisaCEP(d.arquivoConfig).modelo, 8);

    // Shares the first dialog's configuration file and does not pick a service itself.
    TFCEP_Pesquisa outro;
    outro.arquivoConfig = dir.filePath("config.ini");
    outro.componente().URLViaCEP = https.baseUrl() + "/ws/";
    outro.componente().ArquivoCAs = https.caBundle();
    outro.edCEP->setText("99999-999");
    outro.btnPesquisarClick();
    EXPECT_TRUE(outro.memResposta->toPlainText().contains(QString::fromUtf8("Nenhum Endereço encontrado")));
    outro.btnUtilizarClick();
    // Without a found address the button must not accept the dialog, or its caller would take
    // empty cells as an address.
    EXPECT_NE(outro.result(), QDialog::Accepted);
}

// Edits a supplier's product code through its dialog, including a refused duplicate, then sorts
// the grid and tries to add a row without a product.
TEST_F(SupplierFormsTest, ParametrizacaoAlteraPeloDialogoERecusaCodigoRepetido)
{
    auto f = fornecedor();
    const int id = grava(f);
    ASSERT_GT(id, 0);
    // Both rows belong to product 101 under different codes. Only this one has an ICMS rate, which
    // later tells which of the two the dialog has opened.
    exec(QString("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                 "COD_NO_FORNECEDOR, ALIQ_ICMS, CST_PIS, STATUS) values (1, 101, %1, 'A-1', 12, '50', 'A')")
             .arg(id));
    exec(QString("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                 "COD_NO_FORNECEDOR, STATUS) values (2, 101, %1, 'A-2', 'A')")
             .arg(id));
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    // Counts the openings, so that one handler can edit a row the first time and attempt a new row
    // the second time.
    int abertos = 0;
    QString codigoMostrado, icmsMostrado;
    bool produtoTravado = false;
    form.executaDialogo = [&](QDialog &d) {
        auto *e = qobject_cast<TFormCadFornecedores_Estoque *>(&d);
        if (!e)
            return int(QDialog::Rejected);
        ++abertos;
        e->show();
        if (abertos == 1) {
            codigoMostrado = e->edtCodNoFornecedor->text();
            icmsMostrado = e->edtICMS->text();
            // The product of an existing row cannot be exchanged while it is being altered.
            produtoTravado = !e->FrPadrao_pesquisa1->EditProduto->isEnabled();
            saveScreenshot(e, "TFormCadFornecedores_Estoque");
            // The same product under a code it already has: refused, the dialog stays.
            e->edtCodNoFornecedor->setText("A-2");
            // The code "A-2" is refused because this product already has it. The dialog stays
            // open, so the code is corrected and the rate is given with a decimal comma: "7,5" is
            // stored as 7.5.
            e->btngravar->click();
            EXPECT_NE(e->result(), QDialog::Accepted);
            e->edtCodNoFornecedor->setText("A-9");
            e->edtICMS->setText("7,5");
            e->btngravar->click();
        } else {
            // A new row without a product is refused.
            e->edtCodNoFornecedor->setText("X");
            e->btngravar->click();
            EXPECT_NE(e->result(), QDialog::Accepted);
        }
        return e->result();
    };
    form.show();
    ASSERT_EQ(form.DBGridParametrizacao->rowCount(), 2);
    EXPECT_TRUE(form.btnAlterarParam->isEnabled());
    form.DBGridParametrizacao->setCurrentCell(0, 0);
    // The order of the rows is not assumed. The code is read from the grid and decides which rate
    // the dialog should show: "12,00" for A-1, empty for A-2.
    const QString primeiroCodigo = form.DBGridParametrizacao->item(0, 2)->text();
    form.btnAlterarParamClick();
    EXPECT_EQ(codigoMostrado, primeiroCodigo);
    EXPECT_EQ(icmsMostrado, primeiroCodigo == "A-1" ? "12,00" : QString());
    EXPECT_TRUE(produtoTravado);
    EXPECT_TRUE(hook->texts().contains(
        QString::fromUtf8("Produto ou serviço já parametrizado para esse fornecedor.")));
    // The database is asked directly, so a grid that merely shows the typed values would not
    // satisfy the test.
    EXPECT_EQ(le(QString("select count(*) from TB_ESTOQUE_FORNECEDOR where ID_FORNEC = %1 and "
                         "COD_NO_FORNECEDOR = 'A-9' and ALIQ_ICMS = 7.5")
                     .arg(id)),
              "1");
    // The grid was read again.
    QStringList codigos;
    for (int i = 0; i < form.DBGridParametrizacao->rowCount(); ++i) {
        codigos << form.DBGridParametrizacao->item(i, 2)->text();
        // the ICMS rate shown with two decimals
        if (codigos.last() == "A-9")
            EXPECT_EQ(form.DBGridParametrizacao->item(i, 10)->text(), "7,50");
    }
    EXPECT_TRUE(codigos.contains("A-9"));
    // A title click sorts by that column, marking it.
    form.DBGridParametrizacao->horizontalHeader()->sectionClicked(2);
    QStringList ordenados;
    for (int i = 0; i < form.DBGridParametrizacao->rowCount(); ++i)
        ordenados << form.DBGridParametrizacao->item(i, 2)->text();
    // The expected order is computed from the codes actually in the grid, since it was not fixed
    // which row became A-9.
    QStringList esperado = codigos;
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(ordenados, esperado);
    EXPECT_EQ(form.DBGridParametrizacao->horizontalHeaderItem(2)->text(),
              QString::fromUtf8("» Cód. Fornec."));
    form.btnIncluirParamClick();
    EXPECT_EQ(abertos, 2);
    EXPECT_TRUE(hook->texts().contains(QString::fromUtf8("Campo Produto/Serviço deve ser selecionado.")));
    // The refused new row left nothing behind: there are still the two original rows, one of them
    // changed.
    EXPECT_EQ(le(QString("select count(*) from TB_ESTOQUE_FORNECEDOR where ID_FORNEC = %1").arg(id)), "2");
}

// Each press looks for the next match after the current row. When there is none it tells so and
// does not start again from the top.
TEST_F(SupplierFormsTest, PesquisaDaParametrizacaoAvancaAteOFim)
{
    auto f = fornecedor();
    const int id = grava(f);
    // Row 2 gets identifier 102, FEIJAO, and the others 101, ARROZ, so a search for "arroz" has
    // two matches. The number %1 serves both as the key and in the code, as arg() replaces all its
    // occurrences.
    for (int i = 1; i <= 3; ++i)
        exec(QString("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                     "COD_NO_FORNECEDOR, STATUS) values (%1, %2, %3, 'C-%1', 'A')")
                 .arg(i)
                 .arg(i == 2 ? 102 : 101)
                 .arg(id));
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    form.show();
    ASSERT_EQ(form.DBGridParametrizacao->rowCount(), 3);
    form.edtPesquisar->setText("arroz");
    // With no current cell the search starts at the first row.
    form.DBGridParametrizacao->setCurrentCell(-1, -1);
    form.btnPesquisarClick();
    const int primeira = form.DBGridParametrizacao->currentRow();
    EXPECT_EQ(form.DBGridParametrizacao->item(primeira, 1)->text(), "ARROZ");
    form.btnPesquisarClick();
    const int segunda = form.DBGridParametrizacao->currentRow();
    EXPECT_NE(segunda, primeira);
    EXPECT_EQ(form.DBGridParametrizacao->item(segunda, 1)->text(), "ARROZ");
    // Both matches have been visited, so the third press ends in the message.
    form.btnPesquisarClick();
    EXPECT_TRUE(hook->texts().contains("Nenhum registro encontrado!"));
}

// The mass change offers, per field, its own input: a lookup of the table's codes, the PIS/COFINS situations
// or a rate that takes digits and the comma only; each writes the marked rows only.
TEST_F(SupplierFormsTest, AlteracaoEmMassaOfereceAEntradaDoCampoEGravaSoAsMarcadas)
{
    auto f = fornecedor();
    const int id = grava(f);
    ASSERT_GT(id, 0);
    // M-1 and M-2 belong to one product and M-3 to another. The rows start with CFOP 1102, so that
    // clearing it later can be told from never having set it.
    for (const auto &[produto, codigo] :
         {std::pair{101, "M-1"}, std::pair{101, "M-2"}, std::pair{102, "M-3"}}) {
        TLinhaCodigoFornecedor l{id, produto, codigo, {}, {{"CFOP", "1102"}}};
        ASSERT_TRUE(GravaCodigoFornecedor(conexao(), l).ok);
    }
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    form.show();
    // Inputs on a tab that is not current report themselves as not visible, and the focus check
    // needs an active window, so both are arranged before the first look.
    form.PageControl->setCurrentWidget(form.TabSheetParametrizacao);
    form.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(form.DBGridParametrizacao->rowCount(), 3);
    auto *campo = form.findChild<QComboBox *>("cbCampo");
    auto *lookup = form.findChild<QComboBox *>("dblNovoValor");
    auto *cst = form.findChild<QComboBox *>("cbNovoValor");
    auto *numero = form.findChild<QLineEdit *>("edtNovoValor");
    ASSERT_TRUE(campo && lookup && cst && numero);
    // Gives one digit for each input in the order lookup, situation list, rate: "001" means that
    // just the rate field is shown.
    const auto visiveis = [&] {
        return QString("%1%2%3").arg(lookup->isVisible()).arg(cst->isVisible()).arg(numero->isVisible());
    };
    // The rows of codes M-1 and M-2 are marked; M-3 is not.
    const auto marca = [&] {
        // The selection is rebuilt by code and not by row number, because a save reads the grid
        // again and neither the selection nor the order is taken for granted.
        form.DBGridParametrizacao->clearSelection();
        for (int i = 0; i < form.DBGridParametrizacao->rowCount(); ++i)
            if (form.DBGridParametrizacao->item(i, 2)->text() != "M-3")
                form.DBGridParametrizacao->selectionModel()->select(
                    form.DBGridParametrizacao->model()->index(i, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Reads one column of the row with that code; "-" stands for null, so a row that was not
    // touched is told apart from one with an empty text.
    const auto coluna = [&](const char *nome, const char *codigo) {
        return le(QString("select coalesce(cast(%1 as varchar(20)), '-') from TB_ESTOQUE_FORNECEDOR where "
                          "ID_FORNEC = %2 and COD_NO_FORNECEDOR = '%3'")
                      .arg(nome)
                      .arg(id)
                      .arg(codigo));
    };
    // No field has been chosen yet, so no input is offered.
    EXPECT_EQ(visiveis(), "000");

    campo->setCurrentIndex(campo->findText("ICMS %"));
    EXPECT_EQ(visiveis(), "001");
    numero->setFocus();
    // The letters are dropped while typing: "12a,5x" leaves "12,5", stored as 12.5.
    QTest::keyClicks(numero, "12a,5x");
    EXPECT_EQ(numero->text(), "12,5");
    marca();
    form.btnGravarMassa->click();
    EXPECT_TRUE(hook->texts().contains("Dados gravados com sucesso."));
    EXPECT_EQ(coluna("ALIQ_ICMS", "M-1").toDouble(), 12.5);
    EXPECT_EQ(coluna("ALIQ_ICMS", "M-2").toDouble(), 12.5);
    EXPECT_EQ(coluna("ALIQ_ICMS", "M-3"), "-");

    // A list field shows its list, the rate typed before is cleared.
    campo->setCurrentIndex(campo->findText("CST COFINS"));
    EXPECT_EQ(visiveis(), "010");
    // The old rate must not survive the change of field, or it could be written to a column it was
    // not typed for.
    EXPECT_TRUE(numero->text().isEmpty());
    EXPECT_EQ(cst->currentText(), "50");
    EXPECT_EQ(cst->count(), 23);
    cst->setCurrentIndex(cst->findText("70"));
    marca();
    form.btnGravarMassa->click();
    EXPECT_EQ(coluna("CST_COFINS", "M-1"), "70");
    EXPECT_EQ(coluna("CST_COFINS", "M-3"), "-");

    // The unit is picked from the active units; none picked is refused, with the focus on the list.
    campo->setCurrentIndex(campo->findText("Unidade"));
    EXPECT_EQ(visiveis(), "100");
    // Position 0 is the empty entry, so a real unit is found at 1 or later.
    ASSERT_GE(lookup->findData("UN"), 1);
    EXPECT_EQ(lookup->currentIndex(), 0);
    marca();
    form.btnGravarMassa->click();
    EXPECT_TRUE(hook->texts().contains(QString::fromUtf8("Selecione uma opção!")));
    // The refusal writes nothing and leads the user back to the list.
    EXPECT_TRUE(lookup->hasFocus());
    EXPECT_EQ(coluna("UNI_MEDIDA", "M-1"), "-");
    lookup->setCurrentIndex(lookup->findData("UN"));
    // The rows are not marked again here: a refused change leaves the selection as it was.
    form.btnGravarMassa->click();
    EXPECT_EQ(coluna("UNI_MEDIDA", "M-1"), "UN");
    EXPECT_EQ(coluna("UNI_MEDIDA", "M-3"), "-");

    // The CFOP list offers entry CFOPs only; none picked clears the CFOP of the marked rows.
    campo->setCurrentIndex(campo->findText("CFOP"));
    EXPECT_EQ(visiveis(), "100");
    ASSERT_GE(lookup->findData("1102"), 1);
    for (int i = 1; i < lookup->count(); ++i)
        EXPECT_LT(lookup->itemData(i).toString().toInt(), 3999) << lookup->itemText(i).toStdString();
    EXPECT_EQ(lookup->currentIndex(), 0);
    marca();
    form.btnGravarMassa->click();
    // An empty choice is accepted for the CFOP and stored as null, unlike the unit above, where it
    // is refused. M-3 was not marked and keeps 1102.
    EXPECT_EQ(coluna("CFOP", "M-1"), "-");
    EXPECT_EQ(coluna("CFOP", "M-3"), "1102");

    // The IPI situations come from their table.
    campo->setCurrentIndex(campo->findText("CST IPI"));
    EXPECT_EQ(visiveis(), "100");
    EXPECT_GE(lookup->findData("49"), 1);
}

// Each marked row is written on its own: a row the database refuses stops the change, the rows written
// before it keep their new value and the grid shows what is stored.
TEST_F(SupplierFormsTest, AlteracaoEmMassaQueFalhaNumaLinhaMantemAsJaGravadas)
{
    // The rows are written without CFOP or rates, so the MVA column starts out null and a "-"
    // later proves that a row was not written.
    auto f = fornecedor();
    const int id = grava(f);
    ASSERT_GT(id, 0);
    for (const auto &[produto, codigo] :
         {std::pair{101, "M-1"}, std::pair{101, "M-2"}, std::pair{102, "M-3"}}) {
        TLinhaCodigoFornecedor l{id, produto, codigo, {}, {}};
        ASSERT_TRUE(GravaCodigoFornecedor(conexao(), l).ok);
    }
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    form.show();
    form.PageControl->setCurrentWidget(form.TabSheetParametrizacao);
    QApplication::processEvents();
    auto *grade = form.DBGridParametrizacao;
    ASSERT_EQ(grade->rowCount(), 3);
    // The database refuses the grid's last row; the two before it are written first.
    const QString recusada = grade->item(2, 2)->text();
    // The codes are taken in the order in which the grid shows them, since that is the order in
    // which the marked rows are written.
    const QStringList antes = {grade->item(0, 2)->text(), grade->item(1, 2)->text()};
    // Refuses the update of that single row. It is created after the supplier codes are stored and
    // names the row by its old code, so the other two rows pass.
    exec(QString("create trigger TESTE_FALHA_ESTOQUE_FORNEC for TB_ESTOQUE_FORNECEDOR before update as begin "
                 "if (old.COD_NO_FORNECEDOR = '%1') then exception EX_RANGE_EXISTS; end")
             .arg(recusada));
    auto *campo = form.findChild<QComboBox *>("cbCampo");
    auto *numero = form.findChild<QLineEdit *>("edtNovoValor");
    campo->setCurrentIndex(campo->findText("MVA %"));
    numero->setText("40");
    form.DBGridParametrizacao->selectAll();
    form.btnGravarMassa->click();
    const QStringList mensagens = hook->texts();
    ASSERT_FALSE(mensagens.isEmpty());
    // Only the beginning is compared, as the database's own error text follows it.
    EXPECT_TRUE(mensagens.last().startsWith(QString::fromUtf8("Não foi possível gravar os dados.\r\n")))
        << mensagens.last().toStdString();
    EXPECT_FALSE(mensagens.contains("Dados gravados com sucesso."));
    const auto mva = [&](const QString &codigo) {
        return le(QString("select coalesce(cast(MVA as varchar(20)), '-') from TB_ESTOQUE_FORNECEDOR where "
                          "ID_FORNEC = %1 and COD_NO_FORNECEDOR = '%2'")
                      .arg(id)
                      .arg(codigo));
    };
    // The refused row is still null while the two before it have 40: the change is not one
    // transaction, and the message does not mean that nothing was stored.
    EXPECT_EQ(mva(recusada), "-");
    for (const QString &c : antes)
        EXPECT_EQ(mva(c).toDouble(), 40.0) << c.toStdString();
    // The grid shows the stored rates.
    for (int i = 0; i < grade->rowCount(); ++i) {
        // The rows are matched by code, because the grid was read again and may have changed
        // order. An unset rate is shown as empty text.
        const QString codigo = grade->item(i, 2)->text();
        EXPECT_EQ(grade->item(i, 11)->text(), antes.contains(codigo) ? "40,00" : "") << codigo.toStdString();
    }
    exec("drop trigger TESTE_FALHA_ESTOQUE_FORNEC");
}

// Two kinds of edit behave differently on the same form: a changed delivery address waits for OK,
// while deleting the billing address writes to the database at once.
TEST_F(SupplierFormsTest, EnderecoDeEntregaAlteradoECobrancaExcluidaNaHora)
{
    auto f = fornecedor();
    f.cobranca =
        TEnderecoFornecedor{0, 1, "13015-100", "Rua", "Barão de Jaguara", "10", "Centro", "", 3509502};
    f.enderecos.push_back(
        TEnderecoFornecedor{0, 2, "01310-100", "Avenida", "Paulista", "1000", "Bela Vista", "", 3550308});
    const int id = grava(f);
    ASSERT_GT(id, 0);
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    QString cepMostrado;
    // Notes the CEP the dialog opened with, which proves that it received the selected row, and
    // changes just the number.
    form.executaDialogo = [&](QDialog &d) {
        auto *e = qobject_cast<TfrmCadEndCompl *>(&d);
        if (!e)
            return int(QDialog::Rejected);
        cepMostrado = e->edCEP->text();
        e->edNumero->setText("2000");
        return int(QDialog::Accepted);
    };
    form.show();
    EXPECT_TRUE(form.BitBtnEnderecoCobr_Excluir->isEnabled());
    ASSERT_EQ(form.dbgEndAdicionais->rowCount(), 1);
    EXPECT_TRUE(form.btnAlterarEndereco->isEnabled());
    form.dbgEndAdicionais->setCurrentCell(0, 0);
    form.btnAlterarEnderecoClick();
    EXPECT_EQ(cepMostrado, "01310-100");
    EXPECT_EQ(form.dbgEndAdicionais->item(0, 1)->text(), "2000");
    // The edited address keeps its stored key, so the change is known to belong to an existing
    // row.
    EXPECT_GT(form.CDSFORNECEDOR.entregas().at(0).idEndCmpl, 0);
    // The billing address goes at once, even when the form is then cancelled.
    form.BitBtnEnderecoCobr_ExcluirClick();
    EXPECT_TRUE(form.KvDBEditCEPCobr->text().remove('-').trimmed().isEmpty());
    // After the cancel the delivery number is still 1000 and not 2000, but the billing address
    // does not come back.
    form.BitBtnCancelar->click();
    EXPECT_EQ(le(QString("select count(*) from TB_FOR_END_CMPL where ID_FORNECEDOR = %1 and ID_TIPOEND = 1")
                     .arg(id)),
              "0");
    EXPECT_EQ(le(QString("select END_NUMERO from TB_FOR_END_CMPL where ID_FORNECEDOR = %1 and ID_TIPOEND = 2")
                     .arg(id)),
              "1000");
}

// The type of the billing address travels from the database to its list and back, and is emptied
// together with the rest of that address.
TEST_F(SupplierFormsTest, TipoDoEnderecoDeCobrancaMostradoEGravado)
{
    auto f = fornecedor();
    f.cobranca =
        TEnderecoFornecedor{0, 1, "13015-100", "Rua", "Barão de Jaguara", "10", "Centro", "", 3509502};
    const int id = grava(f);
    ASSERT_GT(id, 0);
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    form.show();
    auto *tipo = form.findChild<QComboBox *>("cbTipoEnderecoCobr");
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->currentText(), "Rua");
    tipo->setCurrentIndex(tipo->findText("Travessa"));
    form.BitBtnOK->click();
    EXPECT_EQ(le(QString("select END_TIPO from TB_FOR_END_CMPL where ID_FORNECEDOR = %1 and ID_TIPOEND = 1")
                     .arg(id)),
              "Travessa")
        << hook->texts().join(" | ").toStdString();
    // Excluir empties the billing type with the rest.
    TFormCadFornecedores outro(conexao());
    outro.interacao = &interacao;
    outro.Tag = id;
    outro.show();
    outro.BitBtnEnderecoCobr_ExcluirClick();
    EXPECT_TRUE(outro.cbTipoEnderecoCobr->currentText().isEmpty());
}

// Walking through the list saves the current supplier before moving on, and the focus returns to
// the button so that it can be pressed again.
TEST_F(SupplierFormsTest, ProximoEAnteriorGravamEDevolvemOFocoAoBotao)
{
    std::vector<int> ids;
    // Each supplier gets a CNPJ of its own, since the fixture's default would be the same for the
    // three.
    const std::pair<const char *, const char *> cadastros[] = {
        {"ALFA", "11.222.333/0001-81"}, {"BETA", "44.555.666/0001-81"}, {"GAMA", "77.888.999/0001-81"}};
    for (const auto &[nome, cnpj] : cadastros) {
        auto f = fornecedor(nome);
        f.define("CNPJ", cnpj);
        ids.push_back(grava(f));
    }
    // Stands in for the browse window's list. It is declared before the form, which keeps a
    // pointer to it, and so is destroyed after it.
    platform::dataset::ClientDataSet lista;
    lista.addField(QStringLiteral("ID_FORNEC"), platform::ftInteger);
    lista.createDataSet();
    lista.loadRows({{QVariant(ids[0])}, {QVariant(ids[1])}, {QVariant(ids[2])}});
    // Record numbers start at 1, so 2 is BETA, the same supplier that Tag names. The two have to
    // agree, as the buttons move from the list's current record.
    lista.setRecNo(2);
    shared::ModuloAtual = QStringLiteral("FORNECEDORES");
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = ids[1];
    form.CDSBROWSE_FORNEC = &lista;
    form.show();
    ASSERT_TRUE(form.BitBtnProximo->isEnabled());
    form.KvDBEditNome->setText("BETA SOUZA");
    form.BitBtnProximo->click();
    EXPECT_FALSE(form.isHidden()) << hook->texts().join(" | ").toStdString();
    EXPECT_EQ(form.KvDBEditNome->text(), "GAMA");
    // Asks the form for its own focus widget, which does not depend on the window being active.
    EXPECT_EQ(form.focusWidget(), form.BitBtnProximo);
    EXPECT_EQ(le(QString("select NOME from TB_FORNECEDOR where ID_FORNEC = %1").arg(ids[1])), "BETA SOUZA");
    // Going back reads BETA again and finds the name saved on the way forward.
    form.BitBtnAnterior->click();
    EXPECT_EQ(form.KvDBEditNome->text(), "BETA SOUZA");
    EXPECT_EQ(form.focusWidget(), form.BitBtnAnterior);
    shared::ModuloAtual.clear();
}

// A CEP with missing digits is refused when the field is left, and the focus goes back to it
// instead of staying on the next control.
TEST_F(SupplierFormsTest, CepDeCobrancaIncompletoDigitadoRecusadoAoSair)
{
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.show();
    QApplication::setActiveWindow(&form);
    form.PageControl->setCurrentWidget(form.TabSheetEnderecos);
    form.KvDBEditCEPCobr->setFocus();
    // Puts the cursor at the start, so that the digits fill the field from its first position.
    form.KvDBEditCEPCobr->home(false);
    QTest::keyClicks(form.KvDBEditCEPCobr, "12345");
    QTest::keyClick(form.KvDBEditCEPCobr, Qt::Key_Tab);
    EXPECT_EQ(hook->texts(), QStringList{"CEP inválido."});
    EXPECT_EQ(QApplication::focusWidget(), form.KvDBEditCEPCobr);
}

// After an address is added it has to be the current row, so that "Alterar" pressed straight away
// opens that one. Two are added, as with one row the wrong choice could not be seen.
TEST_F(SupplierFormsTest, EnderecoDeEntregaIncluidoEhALinhaAtualDeAlterar)
{
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.show();
    // A queue of scripted dialogs: each opening takes the first entry, and an opening with nothing
    // queued is rejected.
    std::vector<std::function<void(QDialog &)>> dialogos;
    form.executaDialogo = [&dialogos](QDialog &d) {
        if (dialogos.empty())
            return int(QDialog::Rejected);
        // Copied out before the entry is erased, since erasing destroys the stored function.
        auto preenche = dialogos.front();
        dialogos.erase(dialogos.begin());
        preenche(d);
        return d.result();
    };
    for (const char *rua : {"da Sé", "Augusta"})
        dialogos.push_back([rua](QDialog &d) {
            auto &e = dynamic_cast<TfrmCadEndCompl &>(d);
            e.show();
            // The CEP is typed and its exit handler called before the city is chosen, because the
            // list of cities has to be filled for that state by then.
            QTest::keyClicks(e.edCEP, "01001000");
            e.edCEPExit();
            e.edLogr->setText(QString::fromUtf8(rua));
            e.cbMun->setCurrentIndex(e.cbMun->findText(QString::fromUtf8("São Paulo")));
            e.btngravarClick();
        });
    form.btnIncluirEndereco->click();
    form.btnIncluirEndereco->click();
    ASSERT_EQ(form.dbgEndAdicionais->rowCount(), 2);
    QString mostrada;
    // Only reads the street and leaves the dialog's result as it is, so this opening does not
    // change the address.
    dialogos.push_back(
        [&mostrada](QDialog &d) { mostrada = dynamic_cast<TfrmCadEndCompl &>(d).edLogr->text(); });
    form.btnAlterarEndereco->click();
    EXPECT_EQ(mostrada, "Augusta");
    EXPECT_FALSE(hook->texts().contains("Nenhum endereço selecionado"));
}

// Contacts and credits belong to a stored supplier. On a new one their buttons answer with a
// message, and the history button is disabled.
TEST_F(SupplierFormsTest, BotoesDeUmFornecedorNovoPedemAGravacao)
{
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.show();
    form.SpeedButtonContatosClick();
    form.BitBtnInserirCreditoClick();
    EXPECT_TRUE(hook->texts().contains(QString::fromUtf8(
        "Para incluir contatos é necessário fazer a gravação do novo cadastro do fornecedor.")));
    EXPECT_TRUE(hook->texts().contains(
        QString::fromUtf8("Confirme o cadastro do fornecedor, após insira o crédito.")));
    EXPECT_FALSE(form.BitBtnHistorico->isEnabled());
    // The area code and the number are checked together: "11" and "123" are reported as 11123.
    form.KvDBEditDDDCelular->setText("11");
    form.KvDBEditFoneCelular->setText("123");
    form.SpeedButtonWhatsAppClick();
    EXPECT_TRUE(hook->texts().contains(QString::fromUtf8("Telefone 11123 inválido. Verifique o número")));
}

// An additional field appears when its parameter has a text, which becomes its label. An empty
// parameter hides both the field and its label.
TEST_F(SupplierFormsTest, CamposAdicionaisEEmpresaCadastroSeguemAConfiguracao)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), "AD_FORNECEDOR1", "Contato comercial", QString()));
    ASSERT_FALSE(shared::GravaParametro(conexao(), "AD_FORNECEDOR2", QString(), QString()));
    {
        // The form lives in a block of its own, so it is gone before the parameters it has read
        // are deleted.
        TFormCadFornecedores form(conexao());
        form.show();
        EXPECT_FALSE(form.KvDBEditAdicional1->isHidden());
        EXPECT_TRUE(form.KvDBEditAdicional2->isHidden());
        QStringList rotulos;
        // isHidden() is used because labels on a tab that is not current are not visible either,
        // though nobody has hidden them.
        for (auto *l : form.findChildren<QLabel *>())
            if (!l->isHidden())
                rotulos << l->text();
        EXPECT_TRUE(rotulos.contains("Contato comercial: "));
        EXPECT_FALSE(rotulos.contains("Adicional 2:"));
        EXPECT_FALSE(rotulos.contains("Empresa Cadastro:")); // the group does not share registrations
        EXPECT_TRUE(form.KvDBEditEmpCadastro->isHidden());
    }
    // Removes the two parameters so that later tests open the form without additional fields.
    exec("delete from TB_PARAMETRO where INFORMACAO in ('AD_FORNECEDOR1', 'AD_FORNECEDOR2')");
}

// Goes through the checks made on leaving a field. Most of them only tell the user, while some
// also change the value, and the order matters for the billing address, which copies what the main
// address holds.
TEST_F(SupplierFormsTest, SaidaDosCamposConfereEAjusta)
{
    auto existente = fornecedor();
    ASSERT_GT(grava(existente), 0);
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.show();
    // Setting the text in code does not emit editingFinished, which is what the form's checks wait
    // for.
    const auto sai = [](QLineEdit *e, const QString &texto) {
        e->setText(texto);
        Q_EMIT e->editingFinished();
    };
    // a CNPJ already registered for another supplier: told, the value stays masked
    hook->clear();
    // The document is given as bare digits, so the punctuation found afterwards must have been
    // added by the form.
    sai(form.KvDBEditCNPJ, QString(kCnpj).remove(QRegularExpression("[^0-9]")));
    EXPECT_EQ(form.KvDBEditCNPJ->text(), shared::MascaraCnpjCpf(shared::ApenasNumeros(kCnpj)));
    EXPECT_TRUE(hook->texts().contains("Este CNPJ já foi cadastrado para outro fornecedor"))
        << hook->texts().join(" | ").toStdString();
    hook->clear();
    sai(form.KvDBEditEmail, "compras@@alfa");
    EXPECT_EQ(hook->texts(), QStringList{"O e-mail \"compras@@alfa\" é inválido."});
    hook->clear();
    sai(form.KvDBEditLimite, "-5,00");
    EXPECT_EQ(hook->texts(), QStringList{"Este campo não pode aceitar valor negativo."});
    // The negative limit is not just reported: the field is set to zero.
    EXPECT_EQ(form.KvDBEditLimite->text(), "0,00");
    sai(form.KvDBEditFoneComer, "33334444");
    EXPECT_EQ(form.KvDBEditFoneComer->text(), shared::FormataTelefoneExibicao("33334444"));
    // the billing CEP: one of no state (not 8 digits) is refused; the main address's CEP copies the main
    // address
    hook->clear();
    sai(form.KvDBEditCEPCobr, "12345");
    EXPECT_EQ(hook->texts(), QStringList{"CEP inválido."});
    // The main address is completed first. The copy happens when the billing CEP is left and
    // equals this one, so a field filled later would not be taken over.
    form.KvDBEditCEP->setText("01310-100");
    form.cbTipoEndereco->setCurrentIndex(form.cbTipoEndereco->findText("Avenida"));
    form.KvDBEditLogradouro->setText("Avenida Paulista");
    form.KvDBEditNumero->setText("1000");
    form.KvDBEditBairro->setText("Bela Vista");
    form.ComboBoxUF->setCurrentIndex(form.ComboBoxUF->findText("SP"));
    form.ComboBoxUFExit();
    form.dblCIDADE_SIS->setCurrentIndex(form.dblCIDADE_SIS->findData(3550308));
    hook->clear();
    sai(form.KvDBEditCEPCobr, "01310-100");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
    EXPECT_EQ(form.KvDBEditLogradCobr->text(), "Avenida Paulista");
    EXPECT_EQ(form.KvDBEditNumeroCobr->text(), "1000");
    EXPECT_EQ(form.cbTipoEnderecoCobr->currentText(), "Avenida");
    EXPECT_EQ(form.ComboBoxUFCobr->currentText(), "SP");
    EXPECT_EQ(form.dblCIDADE_SIS_COBR->currentData().toInt(), 3550308);
    // a billing state that does not fit the CEP is only told
    form.ComboBoxUFCobr->setCurrentIndex(form.ComboBoxUFCobr->findText("RJ"));
    // Unlike the main address, where the state is corrected to fit the CEP, the billing state
    // stays as chosen.
    form.ComboBoxUFCobrExit();
    EXPECT_TRUE(hook->texts().contains("Estado errado para o CEP do endereço de cobrança: 01310-100."));
    EXPECT_EQ(form.ComboBoxUFCobr->currentText(), "RJ");
    // typing: names refuse the characters documents cannot carry; area codes take two digits
    form.KvDBEditNomeFantasia->clear();
    // The characters &, < and > are refused as they are typed. The space on either side of &
    // remains, which leaves two spaces in the result.
    QTest::keyClicks(form.KvDBEditNomeFantasia, "ALFA & <CIA>");
    EXPECT_EQ(form.KvDBEditNomeFantasia->text(), "ALFA  CIA");
    form.KvDBEditDDDComer->clear();
    // The letter is refused and the 9 comes after two digits were taken, so "1a19" ends as "11".
    QTest::keyClicks(form.KvDBEditDDDComer, "1a19");
    EXPECT_EQ(form.KvDBEditDDDComer->text(), "11");
    // the CNPJ/CPF takes digits and its punctuation only
    form.KvDBEditCNPJ->clear();
    // Letters and the space are dropped, while the point, slash and hyphen stay where they were
    // typed. No mask is applied before the field is left.
    QTest::keyClicks(form.KvDBEditCNPJ, "12a.3 4/5-6x");
    EXPECT_EQ(form.KvDBEditCNPJ->text(), "12.34/5-6");
}

// The first purchase is typed, in light blue, while none is stored; a stored one cannot be retyped. The
// credit limit is shown with its thousands grouped.
TEST_F(SupplierFormsTest, PrimeiraCompraSoDigitadaEnquantoVaziaELimiteAgrupado)
{
    const QColor azul(0xDD, 0xEE, 0xFF);
    TFormCadFornecedores novo(conexao());
    novo.interacao = &interacao;
    novo.show();
    // A new supplier has no first purchase yet, so the field can be filled in and is coloured to
    // show it.
    EXPECT_FALSE(novo.KvDBEditPrimeiraCompra->isReadOnly());
    EXPECT_EQ(novo.KvDBEditPrimeiraCompra->palette().color(QPalette::Base), azul);

    auto f = fornecedor();
    f.define("DT_PRICOMP", QDate(2024, 3, 5));
    f.defineMoeda("LIMITE", platform::Currency::fromDouble(1234.5));
    const int id = grava(f);
    ASSERT_GT(id, 0);
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    form.show();
    EXPECT_EQ(form.KvDBEditPrimeiraCompra->text(), "05/03/2024");
    EXPECT_TRUE(form.KvDBEditPrimeiraCompra->isReadOnly());
    // The credit limit is shown with thousands grouped and read back as it was.
    EXPECT_EQ(form.KvDBEditLimite->text(), "1.234,50");
    EXPECT_NE(form.KvDBEditPrimeiraCompra->palette().color(QPalette::Base), azul);
    form.KvDBEditPrimeiraCompra->setFocus();
    form.KvDBEditPrimeiraCompra->home(false);
    // Real key presses on the read-only field must change nothing; setText() would get past that
    // protection.
    QTest::keyClicks(form.KvDBEditPrimeiraCompra, "01012020");
    EXPECT_EQ(form.KvDBEditPrimeiraCompra->text(), "05/03/2024");
    // The limit is read back from its grouped text: "1.234,50" has to be stored as 1234.5, with
    // the point taken as grouping and the comma as the decimal mark.
    form.BitBtnOK->click();
    EXPECT_EQ(le(QStringLiteral("select LIMITE from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)).toDouble(),
              1234.5);
}

// Every state is offered in both address lists: a supplier of Rio Grande do Sul opens with its state and
// its municipality, and saves them again.
TEST_F(SupplierFormsTest, ListasDeEstadoTrazemTodosOsEstados)
{
    // The city has to be in the table before the form opens, or the list would have no entry to
    // select for this supplier.
    exec("insert into TB_CIDADE_SIS values (4314902, 'Porto Alegre', 'RS')");
    TFormCadFornecedores novo(conexao());
    novo.interacao = &interacao;
    novo.show();
    // The expected list is an empty entry, the Brazilian states in the order of the shared routine
    // and then EX. Both the content and the order are compared.
    QStringList esperados{QString()};
    esperados << shared::EstadosBrasileiros() << QStringLiteral("EX");
    for (QComboBox *lista : {novo.ComboBoxUF, novo.ComboBoxUFCobr}) {
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
        EXPECT_EQ(itens, esperados) << lista->objectName().toStdString();
    }

    auto f = fornecedor();
    // CEP, city and state are changed together; a CEP that does not fit the state would be refused
    // by the checks in grava().
    f.define("END_CEP", "90010-000");
    f.define("ID_CIDADE", 4314902);
    f.uf = "RS";
    const int id = grava(f);
    ASSERT_GT(id, 0);
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    form.show();
    EXPECT_EQ(form.ComboBoxUF->currentText(), "RS");
    EXPECT_EQ(form.dblCIDADE_SIS->currentText(), "Porto Alegre");
    hook->clear();
    // Saving without an edit shows that the state and city loaded into the lists are also read
    // back from them unchanged.
    form.BitBtnOK->click();
    EXPECT_EQ(le(QStringLiteral("select ID_CIDADE from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)),
              "4314902")
        << hook->texts().join(" | ").toStdString();
}

// "Procurar pelo CEP no site dos correios" beside the main and the billing CEP opens the postal service's
// address search.
TEST_F(SupplierFormsTest, BuscaDoCepNoSiteDosCorreiosNosDoisEnderecos)
{
    auto abridor = std::make_shared<RecordingDesktopLauncher>();
    // The recording launcher takes the place of the desktop's, so no browser is opened. The
    // previous one is returned and kept, to be put back later.
    const auto anterior = shared::instalaLancadorDesktop(abridor);
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.show();
    form.SpeedButtonBuscaCEP->click();
    form.SpeedButtonBuscaCEPCobr->click();
    // Put back before the first assertion, since a failed ASSERT leaves the function at once and
    // would keep the recorder installed for later tests.
    shared::instalaLancadorDesktop(anterior);
    ASSERT_EQ(abridor->abertos.size(), 2);
    for (const QString &aberto : abridor->abertos)
        EXPECT_TRUE(aberto.endsWith(QStringLiteral("/app/endereco/index.php"))) << aberto.toStdString();
    EXPECT_EQ(form.SpeedButtonBuscaCEPCobr->toolTip(),
              QStringLiteral("Procurar pelo CEP no site dos correios"));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
}

// Ctrl with an arrow key stands for the "Anterior" and "Próximo" buttons and follows their state:
// disabled buttons make the keys do nothing.
TEST_F(SupplierFormsTest, CtrlDireitaNumCampoGravaComoProximo)
{
    {
        // Opened by a document: no "Anterior" nor "Próximo" to press, nothing happens.
        TFormCadFornecedores form(conexao());
        form.interacao = &interacao;
        form.show();
        form.KvDBEditCNPJ->setText(kCnpj);
        form.KvDBEditNome->setText("DISTRIBUIDORA BETA");
        QTest::keyClick(form.KvDBEditNome, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(form.KvDBEditNome, Qt::Key_Right, Qt::ControlModifier);
        // The key is still 0, so nothing was saved although the form had a valid name and
        // document.
        EXPECT_EQ(form.iid_fornecedor, 0);
        EXPECT_TRUE(form.isVisible());
    }
    // "Novo" of the supplier module: Ctrl+Right saves as "Próximo" does.
    shared::ModuloAtual = QStringLiteral("FORNECEDORES");
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.show();
    form.KvDBEditCNPJ->setText(kCnpj);
    form.KvDBEditNome->setText("DISTRIBUIDORA BETA");
    // A new supplier has no next one, so the shortcut saves and closes the form with an accepted
    // result, just as the button does.
    QTest::keyClick(form.KvDBEditNome, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(form.result(), QDialog::Accepted) << hook->texts().join(" | ").toStdString();
    EXPECT_GT(form.iid_fornecedor, 0);
    shared::ModuloAtual.clear();
}

// An employee limited to consulting can open a supplier and cancel, but the pages and the buttons
// that write are disabled.
TEST_F(SupplierFormsTest, SomenteConsultaBloqueiaGravacaoEPaginas)
{
    auto f = fornecedor();
    const int id = grava(f);
    // A permission row left from before is removed first, so that the one inserted below is the
    // only one for this employee and module.
    exec("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 2 and ID_MODULO = 2", true);
    exec("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (2, 2, '00001000')");
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = id;
    form.show();
    EXPECT_FALSE(form.BitBtnOK->isEnabled());
    EXPECT_FALSE(form.BitBtnCliente->isEnabled());
    EXPECT_FALSE(form.TabSheetCadastro->isEnabled());
    EXPECT_FALSE(form.TabSheetParametrizacao->isEnabled());
    EXPECT_TRUE(form.BitBtnCancelar->isEnabled());
    // Without this the limited permission would stay in the database and block saving in the tests
    // that follow.
    exec("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 2 and ID_MODULO = 2");
}

} // namespace
} // namespace tavil::test
