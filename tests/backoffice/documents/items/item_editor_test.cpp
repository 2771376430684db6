/*
 * Drives the item editor TFormCadItem and the composition dialogs against the test database, with
 * a small host object playing the invoice that calls them. The usual path is to seed rows, open a
 * new line through the fixture, type a bar code and send Return, type into named edits, run their
 * exit handlers and press OK with BitBtnGravarClick. Results are read from the dialog result, the
 * texts kept by the message hook and the host's datasets, which the editor writes directly.
 * Handlers are called by hand where values matter; tests of focus show the window and send key
 * events.
 */
#include <algorithm>
#include <functional>
#include <map>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QValidator>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/item_checks.h"
#include "backoffice/documents/lines/item_fields.h"
#include "backoffice/documents/lines/item_host.h"
#include "backoffice/documents/lines/line_defaults.h"
#include "backoffice/documents/lines/ui/aba_compra_cad_item.h"
#include "backoffice/documents/lines/ui/aba_controles_cad_item.h"
#include "backoffice/documents/lines/ui/aba_lote_cad_item.h"
#include "backoffice/documents/lines/ui/aba_observacao_cad_item.h"
#include "backoffice/documents/lines/ui/aba_seriais_cad_item.h"
#include "backoffice/documents/lines/ui/aba_st_cad_item.h"
#include "backoffice/documents/lines/ui/composition_detail_dialogs.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/lines/ui/form_composicao.h"
#include "backoffice/documents/lines/ui/impostos_manuais_cad_item.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/registrations/products/ui/install_product_form.h"
#include "items_fixture.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/taxes/last_purchase_st.h"
#include "support/recording_message_hook.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::backoffice::items;
using namespace tavil::test::items;
using platform::Currency;

namespace {

// The sale invoice as the editor's caller: its datasets, the main CFOP and the ST mark.
class HospedeVenda : public IHospedeItem
{
public:
    // The overrides below hand out references to these datasets, so the editor writes into the
    // very records the tests read afterwards. Nothing is copied back: a line still open in insert
    // or edit state is visible here before OK posts it.
    backoffice::sale::TDadosNFVenda dados;
    // The invoice's main CFOP, distinct from the CFOP of a line. Tests set it before opening the
    // editor. With the product's own 5405 a line does not simply copy it: on a sale under 5102 the
    // line gets 5405, while under the transfer 5152 the line gets 5152.
    QString cfop = QStringLiteral("5102");
    int temST = 0;

    platform::dataset::ClientDataSet &Linhas() override { return dados.cdsNFV_Item; }
    platform::dataset::ClientDataSet &Cabecalho() override { return dados.CDSNFVENDA; }
    platform::dataset::ClientDataSet *Seriais() override { return &dados.CDSNFV_SERIAL; }
    platform::dataset::ClientDataSet *LotesVenda() override { return &dados.cdsLoteNFVenda; }
    QString CFOPPrincipal() const override { return cfop; }
    void MarcaTemST() override { temST = 1; }
    int Tabela_Preco() const override { return tabela; }
    bool NaturezaAplicaTabPreco() const override { return naturezaAplica; }
    // An empty function means the table applies nothing: the && stops before the call, which would
    // otherwise throw std::bad_function_call. With a function set, its answer is passed on
    // unchanged, so a test decides both what the table writes on the line and whether it reports
    // having applied.
    bool AplicaTabelaPrecoLinha(bool testar) override { return aplicaTabela && aplicaTabela(testar); }
    bool PodeAlterarQtdLinha() override { return podeAlterarQtd; }
    bool VendaInterna() const override { return vendaInterna; }
    TTabelaNaLinha TipoTabelaPrecoLinha() override { return tipoTabela; }
    TTabelaNaLinha ModoTabelaPreco() const override { return modoTabela; }
    // Counts the notices, so a test can tell that a table removed from a line was reported once
    // and not twice.
    void AvisaTabelaRemovida() override { ++avisosTabelaRemovida; }

    bool vendaInterna = false;
    // Zero stands for no price table chosen: the product is then taken without
    // AplicaTabelaPrecoLinha being called, even with a function set. The tests use a number above
    // zero to turn the table on.
    int tabela = 0;
    bool naturezaAplica = true;
    bool podeAlterarQtd = true; // the price table lets the line's quantity change
    // Set by a test to play the price table. It may write to the current line, as the real table
    // would, and returns true when it applied. The lambdas given here capture locals of the test
    // by reference, so no editor may call them once those locals are gone.
    std::function<bool(bool)> aplicaTabela;
    TTabelaNaLinha tipoTabela = kTabelaNaoAltera; // what the chosen table would change on a line
    TTabelaNaLinha modoTabela = kTabelaNaoAltera; // how the chosen table changes lines
    int avisosTabelaRemovida = 0;
};

// The purchase invoice as the editor's caller: a line dataset with the columns the editor writes, its
// header, serials and purchase lots.
class HospedeCompra : public IHospedeItem
{
public:
    // Builds the purchase in memory, without rows in the database. Fields are added first,
    // createDataSet then opens the dataset with that structure, and records can be appended after
    // that. The line dataset is left empty for NovaLinha, the header receives its one record, and
    // lots and serials take their columns from the two CriaCDS helpers.
    HospedeCompra()
    {
        using platform::FieldType;
        // A column the editor writes on a purchase line has to be listed here to exist in the
        // dataset. The type follows the content and not the name: VLR_BC_ICMS_DG is text because
        // it holds the mark "S" or "N" telling whether the ICMS base was typed, while its
        // neighbour VLR_BC_ICMS holds the amount.
        const std::pair<const char *, FieldType> campos[] = {
            {"ID_NFCOMPRA", platform::ftInteger},
            {"NUM_ITEM", platform::ftInteger},
            {"STATUSGRAVACAO", platform::ftString},
            {"ID_IDENTIFICADOR", platform::ftInteger},
            {"ID_ESTOQUE", platform::ftInteger},
            {"DESCRICAO", platform::ftString},
            {"NCM", platform::ftString},
            {"CST_PIS", platform::ftString},
            {"CST_COFINS", platform::ftString},
            {"CST_IPI", platform::ftString},
            {"CST", platform::ftString},
            {"CSOSN", platform::ftString},
            {"CFOP", platform::ftString},
            {"UNI_MEDIDA", platform::ftString},
            {"CENQ", platform::ftString},
            {"QTD_ITEM", platform::ftBCD},
            {"VLR_UNIT", platform::ftBCD},
            {"VLR_DESC", platform::ftBCD},
            {"VLR_TOTAL", platform::ftBCD},
            {"VLR_TOTPROD", platform::ftBCD},
            {"VLR_TOTSERV", platform::ftBCD},
            {"MVA", platform::ftBCD},
            {"POR_PIS", platform::ftBCD},
            {"POR_COFINS", platform::ftBCD},
            {"POR_IPI", platform::ftBCD},
            {"VLR_IPI", platform::ftBCD},
            {"PRC_CUSTO", platform::ftBCD},
            {"CONVERSOR", platform::ftBCD},
            {"OPERACAO", platform::ftInteger},
            {"INFORMA_ST", platform::ftString},
            {"VLR_BC_ICMS_ST_DG", platform::ftBCD},
            {"ID_KIT", platform::ftInteger},
            {"ID_MOTIVO_DESO", platform::ftInteger},
            {"ID_CTAPLA", platform::ftInteger},
            {"POR_BC_ICMS", platform::ftBCD},
            {"POR_ICMS", platform::ftBCD},
            {"ALIQ_ST_DEST", platform::ftBCD},
            {"VLR_ICMS_ST_DG", platform::ftBCD},
            {"VLR_BC_ICMS_ST_RET", platform::ftBCD},
            {"VLR_ICMS_ST_RET", platform::ftBCD},
            {"POR_FCP_ST", platform::ftBCD},
            {"VLR_BC_FCP_ST", platform::ftBCD},
            {"VLR_FCP_ST", platform::ftBCD},
            {"VLR_BC_ICMS_DG", platform::ftString},
            {"VLR_BC_ICMS", platform::ftBCD},
            {"VLR_ICMS", platform::ftBCD},
        };
        // One width of 60 serves the text columns, as the table above carries no sizes; the other
        // types take 0.
        for (const auto &[nome, tipo] : campos)
            linhas.addField(QString::fromLatin1(nome), tipo, tipo == platform::ftString ? 60 : 0);
        linhas.createDataSet();
        cabecalho.addField(QStringLiteral("ID_NFCOMPRA"), platform::ftInteger, 0);
        cabecalho.createDataSet();
        // The header must hold a posted record before an editor opens over it. Its number 41 is
        // what the accepted line carries in ID_NFCOMPRA at the end of the purchase lots test,
        // which shows that OK links the line to its invoice.
        cabecalho.append();
        cabecalho.fieldByName(QStringLiteral("ID_NFCOMPRA")).setAsInteger(41);
        cabecalho.post();
        CriaCDSLOTE(lotes);
        CriaCDSEST_SERIAL(seriais);
    }
    // Leaves the line dataset in insert state on purpose: the editor fills this open record and
    // posts it at OK. checkBrowseMode first settles a line left open by an earlier editor. The
    // status "I" marks a line that is new, and the item number is raised before use, so the first
    // line is 1, the number later found on its lots and in its import declaration.
    void NovaLinha()
    {
        linhas.checkBrowseMode();
        linhas.append();
        linhas.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
        linhas.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(++numItem);
    }
    platform::dataset::ClientDataSet &Linhas() override { return linhas; }
    platform::dataset::ClientDataSet &Cabecalho() override { return cabecalho; }
    platform::dataset::ClientDataSet *Seriais() override { return &seriais; }
    platform::dataset::ClientDataSet *LotesCompra() override { return &lotes; }
    QString CFOPPrincipal() const override { return QStringLiteral("1102"); }
    // Keeps the item number the editor asks a declaration for instead of opening a form, so a test
    // can compare the list with the one line it created.
    void DeclaracaoImportacao(int numItem) override { declaracoes << numItem; }

    platform::dataset::ClientDataSet linhas, cabecalho, lotes, seriais;
    QList<int> declaracoes;
    int numItem = 0;
};

// GoogleTest builds a new fixture for each test, so the host, the compositions and the message
// hook start fresh. The database behind TestDatabase::instance() is shared by the tests, which is
// why SetUp has to clear and seed it again.
class EditorItem : public ::testing::Test
{
protected:
    // The order matters: widgets need the application object, the tables are emptied before they
    // are seeded, and the product must be in place before an editor searches for it. The invoice
    // is started last, since NovaLinha adds its lines to that invoice.
    void SetUp() override
    {
        // The application is created by the first test that runs and kept until the process ends,
        // as a process holds one QApplication at a time. argc and argv are static because
        // QApplication keeps referring to them for as long as it lives; locals of SetUp would be
        // gone when it returns.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_items_editor";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        LimpaTabelas();
        auto &c = test::TestDatabase::instance().connection();
        // The editor receives its connection as an argument. This global is pointed at the same
        // one, so routines that use the global see the rows the tests write.
        shared::ConexaoPrincipal = &c;
        // From here on messages are recorded instead of shown, so no box waits for a click.
        // Questions take their replies from hook->answers, which a test fills before the step that
        // asks. texts() gives the messages and entries() adds the caption, the kind and the flags.
        hook = test::RecordingMessageHook::install();
        // The row may already be there, hence update or insert matched on the unit, which can be
        // repeated for every test. 'N' in VENDA_FRACIONADA is what makes a quantity of 1,5 refused
        // for UN, while the conversion factor of 1 leaves quantities as typed.
        Executa(c, QStringLiteral(
                       "UPDATE OR INSERT INTO TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, VENDA_FRACIONADA,"
                       " STATUS) VALUES ('UN', 0, 1, 'N', 'A') MATCHING (UNIDADE)"));
        Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES"
                                  " ('6405', 'VENDA ST FORA DO ESTADO', 'S') MATCHING (CFOP)"));
        // Selling beyond the stock is allowed by default, so tests on other subjects are not
        // stopped by the balance question. The tests about short stock set this to "N" themselves.
        Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("S"));
        // Product 600 is the one most expectations here are worked from: bar code 7891000100103,
        // price 10, unit UN, own CFOP 5405. Two units therefore total 20,00, and a line on a 5102
        // invoice is expected with CFOP 5405. Change the price or the CFOP and the numbers in many
        // tests move with it.
        InsereProduto({600, 600, QStringLiteral("CAFE EM PO PILAO 500G"), QStringLiteral("7891000100103"), 10,
                       50, QStringLiteral("UN"), QStringLiteral("5405")});
        hospede.dados.NovaNota();
    }

    // A new sale line in an editor not shown yet.
    std::unique_ptr<TFormCadItem> EditorDeNovaLinha()
    {
        // The line has to exist before the editor is built, because the editor works on the
        // current record of the host's line dataset. That record stays in insert state until OK
        // posts it or a cancel drops it.
        hospede.dados.NovaLinha();
        auto f = std::make_unique<TFormCadItem>(nullptr, test::TestDatabase::instance().connection(), hospede,
                                                &comp);
        // The mode is set between construction and FormShow, since opening prepares the form for a
        // sale or a purchase. The two states are equal here, meaning a sale inside the state; they
        // may still be changed after the opening, up to the choice of the product, as the CFOP
        // test does with "RJ".
        f->Tag = kModoVenda;
        f->scliente_uf = QStringLiteral("SP");
        f->semitente_uf = QStringLiteral("SP");
        return f;
    }

    // Runs the opening handler directly and leaves the window hidden, which is enough for values
    // and messages. In a hidden window isVisible() is false for every child, so tests that use
    // this helper ask isHidden() or isVisibleTo() to learn whether the editor itself hides a
    // control.
    std::unique_ptr<TFormCadItem> AbreNovaLinha()
    {
        auto f = EditorDeNovaLinha();
        f->FormShow();
        return f;
    }

    // A new sale line in an editor on screen, active, its search focused.
    std::unique_ptr<TFormCadItem> MostraNovaLinha()
    {
        auto f = EditorDeNovaLinha();
        // Here the window is really shown. Showing and activating only post events, so they are
        // processed before the editor is returned; without that a test asking for the focused
        // widget could look before the focus has settled.
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }

    // A new purchase line of the bar-code product, in an editor over `compra`; `antes` runs before the show.
    static std::unique_ptr<TFormCadItem> AbreCompra(HospedeCompra &compra,
                                                    const std::function<void(TFormCadItem &)> &antes = {})
    {
        compra.NovaLinha();
        // The purchase editor gets no composition module. It works on `compra` itself, so the
        // caller declares the host before the editor and keeps it alive until the editor is
        // destroyed.
        auto f = std::make_unique<TFormCadItem>(nullptr, test::TestDatabase::instance().connection(), compra);
        f->Tag = kModoCompra;
        // Runs after the editor exists and before it opens: the place to replace callbacks such as
        // PerguntaNovoSerial or AbreCadastroUnidades with ones that answer at once.
        if (antes)
            antes(*f);
        f->FormShow();
        // The product is chosen here, so a test receives a line that already holds product 600
        // with a quantity of 1. Anything the choice reads from the database, such as CST, lot
        // control or serial control, must be written before calling this helper.
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        return f;
    }

    // The bar-code product made serial-controlled, with free serials SN-1 to SN-quantos.
    static void ProdutoComSeriais(int quantos)
    {
        // Serial control belongs to TB_ESTOQUE and is found by ID_ESTOQUE, while the serials hang
        // on ID_IDENTIFICADOR; both are 600 for this product. Call this before the product is
        // chosen, since the editor fills its serial list at that moment.
        auto &c = test::TestDatabase::instance().connection();
        Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET GRADE_SERIE = 'S' WHERE ID_ESTOQUE = 600"));
        for (int i = 1; i <= quantos; ++i)
            Executa(
                c,
                QStringLiteral("INSERT INTO TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS)"
                               " VALUES (?, 600, ?, 'A')"),
                {i, QStringLiteral("SN-%1").arg(i)});
    }

    // The composition 7 "KIT" of the bar-code product: each component with its quantity per unit.
    static void ComposicaoKit(const std::vector<std::pair<int, int>> &componentes)
    {
        // In the composition table ID_IDENTIFICADOR is the product that is made, in the item table
        // it is the component consumed. The quantities are per unit made: with {610, 2}, making 2
        // units takes 4 of product 610.
        auto &c = test::TestDatabase::instance().connection();
        Executa(c, QStringLiteral(
                       "INSERT INTO TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS,"
                       " CTRL_PERCENTUAL, NAO_ALTERAR) VALUES (7, 600, 'KIT', 'A', 'N', 'N')"));
        for (const auto &[componente, quantidade] : componentes)
            Executa(c,
                    QStringLiteral("INSERT INTO TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM)"
                                   " VALUES (7, ?, ?)"),
                    {componente, quantidade});
    }

    // Finds the edit by its object name and replaces its text. QLineEdit::setText emits
    // textChanged but not editingFinished, so a handler tied to leaving the edit has to be run by
    // the caller afterwards. The ASSERT returns from this helper alone: the test goes on, with the
    // failure recorded under the name that was not found.
    static void Digita(TFormCadItem &f, const char *nome, const QString &texto)
    {
        auto *e = f.findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr) << nome;
        e->setText(texto);
    }

    // Leaves the widget shown after the picture, so a caller that needs it hidden again must hide
    // it. Pending events are processed first to let the layout settle before the grab. The folder
    // is a macro of the build joined to the file pattern as one literal, and a picture that cannot
    // be saved fails the test.
    static void Foto(QWidget &w, const QString &nome)
    {
        w.show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome)));
    }

    // Reads the current record of the sale lines, whether posted or still being edited. In a test
    // with several lines the caller moves the dataset first; the loops over l.next() rely on this
    // following the cursor.
    Currency Linha(const char *campo)
    {
        return hospede.dados.cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).asCurrency();
    }

    HospedeVenda hospede;
    // One module serves the editors of a test, so what a first line planned to produce is still
    // known when a second line opens. It is built with the fixture, before SetUp runs, and so is
    // the database instance it asks for. It is declared after the host and therefore destroyed
    // before it.
    TDMComposicao comp{test::TestDatabase::instance().connection()};
    std::shared_ptr<test::RecordingMessageHook> hook;
};

// A quantity as shown ("5,0000", "1.234,5").
double LeQuantidade(QString texto)
{
    // The dots go first and the comma becomes the decimal point afterwards. In the other order the
    // new point would be removed with the thousands: "1.234,5" would end as 12345 instead of
    // 1234.5. The argument is a copy, so the caller's text is untouched; a text that is no number
    // gives 0.
    return texto.remove(u'.').replace(u',', u'.').toDouble();
}

} // namespace

// The shortest full sale. The code brings price 10, the exit of the quantity computes the total,
// and OK posts the line, seen as Browse state and one record. The values are 2 x 10 = 20, also for
// the invoice's product sum, which reads the posted line. The status stays "I", as the line is
// new.
TEST_F(EditorItem, CodigoDeBarrasQuantidade2OKGravaALinhaComTotais)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
    f->KvDBEditQuantidadeExit();
    // OK is called as a method and not clicked, so the result is known on return. When it refuses,
    // the recorded texts printed with the failure tell which check stopped it.
    f->BitBtnGravarClick();
    EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    auto &l = hospede.dados.cdsNFV_Item;
    EXPECT_EQ(l.state(), platform::dataset::DataSetState::Browse);
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 600);
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(2));
    EXPECT_EQ(Linha("VLR_UNIT"), Currency(10));
    EXPECT_EQ(Linha("VLR_TOTAL"), Currency(20));
    EXPECT_EQ(Linha("VLR_TOTPROD"), Currency(20));
    EXPECT_EQ(l.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString(), QStringLiteral("I"));
    EXPECT_EQ(hospede.dados.SOMAPRODUTOS(), Currency(20));
}

// The product's CFOP 5405 is for sales inside the state. For a customer in RJ and an issuer in SP
// the line gets 6405, the row seeded in SetUp, and not the invoice's own 6102. The customer's
// state is changed after the opening, which works because it is read when the product is chosen.
TEST_F(EditorItem, CFOPDoProdutoSegueOEstadoDoCliente)
{
    hospede.cfop = QStringLiteral("6102");
    auto f = AbreNovaLinha();
    f->scliente_uf = QStringLiteral("RJ");
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(),
              QStringLiteral("6405"));
}

// Two refusals that leave the line usable. The quote is handed to the key handler as a character,
// so the text in the edit stays "CAFE". The quantity 1,5 is refused on leaving the edit because UN
// does not sell in fractions, and the line keeps the 1 it got with the product.
TEST_F(EditorItem, AspasRecusadasEFracionadaRecusada)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("CAFE"));
    f->EditProdutoKeyPress(u'\'');
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não é permitido digitar aspas")});
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("EditProduto"))->text(), QStringLiteral("CAFE"));

    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("1,5"));
    f->KvDBEditQuantidadeExit();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é permitida a venda fracionada para a unidade de medida UN."));
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(1)) << "the line keeps its quantity";
}

// The stock check counts what the invoice already takes. With 10 in stock a first line of 6 is
// accepted without a question; a second of 5 would bring the invoice to 6 + 5 = 11, the figure the
// message must show. Answering No closes the editor and cancels the new line, leaving the first.
TEST_F(EditorItem, SemSaldoMostraASaidaDaNotaEAbortaNoNao)
{
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 10 WHERE ID_IDENTIFICADOR = 600"));
    {
        // The inner block destroys the first editor before the next line is started, so a single
        // editor works on the line dataset at a time.
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("6"));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted);
    }
    // The reply is queued before the second line is typed, because the question comes up inside
    // KvDBEditQuantidadeExit and is answered there.
    hook->answers = {platform::AnswerNo};
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("5"));
    f->KvDBEditQuantidadeExit();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("Saída nessa NF: 11")))
        << hook->texts().last().toStdString();
    // The result 3 is neither Accepted (1) nor Rejected (0), so a caller can tell a line given up
    // for lack of stock from an ordinary cancel.
    EXPECT_EQ(f->result(), 3);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.recordCount(), 1) << "the new line was cancelled";
}

// A typed total is divided by the quantity: 10,00 / 3 = 3.3333, kept with the four decimals of
// Currency. The change handler is called and not an exit handler, since the unit price follows the
// total while it is typed.
TEST_F(EditorItem, TotalDigitadoDaOUnitario)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("3"));
    f->KvDBEditQuantidadeExit();
    Digita(*f, "KvDBEditTotalItem", QStringLiteral("10,00"));
    f->KvDBEditTotalItemChange();
    EXPECT_EQ(Linha("VLR_UNIT"), Currency::fromDouble(3.3333));
}

// A price label of a weighed product: the quantity is the label total over the price, and when that
// quantity in the store's decimals does not give the total the price is fitted until it does.
TEST_F(EditorItem, EtiquetaDePrecoDaBalancaAjustaOPrecoAoTotal)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral(
                   "UPDATE OR INSERT INTO TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, VENDA_FRACIONADA,"
                   " STATUS) VALUES ('KG', 0, 1, 'S', 'A') MATCHING (UNIDADE)"));
    Parametro(QStringLiteral("TIPO_ETIQUETA_BALANCA"), QStringLiteral("PRC"));
    InsereProduto({601, 601, QStringLiteral("QUEIJO MUSSARELA KG"), QString(), 7.99, 50, QStringLiteral("KG"),
                   QStringLiteral("5102")});
    // The store's decimals are globals read by the rounding, so they are kept here and put back
    // straight after the product is taken, before the checks. The sum being tested needs two
    // decimals in both: 10,00 / 7,99 is 1,25 kg when rounded.
    const int qtde = shared::CasasDecimaisQtde, preco = shared::CasasDecimaisPreco;
    shared::CasasDecimaisQtde = 2;
    shared::CasasDecimaisPreco = 2;
    auto f = AbreNovaLinha();
    // identifier 00601, total 0010,00: 1,25 kg at 7,99 gives 9,99, at 8,00 the label's 10,00
    Digita(*f, "EditProduto", QStringLiteral("2006010010008"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    shared::CasasDecimaisQtde = qtde;
    shared::CasasDecimaisPreco = preco;
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 601);
    EXPECT_EQ(Linha("VLR_UNIT"), Currency::fromDouble(8.00));
    // The line keeps the quantity from the registered price, about 1,2516, and not the 1,25 used
    // for fitting the price. A change that stored the rounded quantity would fail here even though
    // the price still came out as 8,00.
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(10) / Currency::fromDouble(7.99));
}

// Opens five tabs in turn and checks that no control is cut or covered, then does the composition
// dialog. Pictures are saved on the way, but what fails the test is the list of overlaps, compared
// as text so that the message names the controls.
TEST_F(EditorItem, FotosDasAbasEDaComposicao)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    const struct
    {
        const char *aba;
        const char *arquivo;
    } abas[] = {{"tsPedidoCompra", "item_editor_venda"},
                {"tsST", "item_editor_st"},
                {"tsLote", "item_editor_lote"},
                {"tsSeriais", "item_editor_seriais"},
                {"tbControles", "item_editor_controles_especiais"}};
    for (const auto &a : abas) {
        QWidget *w = f->findChild<QWidget *>(QString::fromLatin1(a.aba));
        ASSERT_NE(w, nullptr) << a.aba;
        const int i = f->PageControl1->indexOf(w);
        // Some of these tabs stay hidden for a plain product, so each is made visible by hand
        // before it becomes current; otherwise there would be nothing to lay out.
        f->PageControl1->setTabVisible(i, true);
        f->PageControl1->setCurrentIndex(i);
        Foto(*f, QString::fromLatin1(a.arquivo));
        // each page whole inside the window as it opens: nothing cut at its edge, nothing drawn over anything
        EXPECT_EQ(test::SobreposicoesJanela(f.get()).join(u'\n').toStdString(), "") << a.aba;
    }
    f->hide();

    // The components are placed in the module directly, with no rows behind them. The second is a
    // copy of the first, so both share composition 1 and the quantity of 2, and differ in product,
    // description and status.
    TComponente a;
    a.idIdentificador = 501;
    a.descricao = QStringLiteral("ACUCAR CRISTAL 1KG");
    a.idComposicao = 1;
    a.descComposicao = QStringLiteral("CESTA BASICA");
    a.qtdItem = Currency(2);
    TComponente b = a;
    b.idIdentificador = 502;
    b.descricao = QStringLiteral("LEITE INTEGRAL 1L");
    b.status = 0;
    comp.cdsComposicao = {a, b};
    comp.iIDComposicao_Selecionada = 1;
    // The numbers are, in order, the id of the saved line (0 for one not recorded yet), the item
    // number, the product made and the quantity to make. The same order is used wherever this
    // dialog is built in these tests.
    TFComposicao dlg(nullptr, comp, 0, 1, 600, Currency(100));
    dlg.FormShow();
    Foto(dlg, QStringLiteral("item_editor_composicao"));
    dlg.btnOkClick();
    EXPECT_FALSE(dlg.Cancelou);
}

// Checking a serial is what sets the quantity: after three of the four are checked the line has 3
// without the quantity edit being touched. At OK just the checked serials are handed to the
// invoice, so its dataset ends with 3 records.
TEST_F(EditorItem, TresSeriaisMarcadosDaoQuantidade3)
{
    ProdutoComSeriais(4);
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *lista = f->findChild<QListWidget *>(QStringLiteral("CheckListBoxSerial"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 4);
    for (int i = 0; i < 3; ++i)
        lista->item(i)->setCheckState(Qt::Checked);
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(3));
    f->BitBtnGravarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(hospede.dados.CDSNFV_SERIAL.recordCount(), 3) << "the serials went back to the invoice";
}

// A price table that does not let the line's quantity change: a serial clicked goes back to how it was, and
// neither the quantity nor the serials taken change.
TEST_F(EditorItem, SerialNaoMudaQuandoATabelaDePrecoTravaAQuantidade)
{
    ProdutoComSeriais(3);
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *lista = f->findChild<QListWidget *>(QStringLiteral("CheckListBoxSerial"));
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 3);
    lista->item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(Linha("QTD_ITEM"), Currency(1));
    // The table is closed after one serial is in, so there is a state to protect. Both directions
    // are then tried, checking the second and unchecking the first, and the editor must undo the
    // click itself, since the list has already changed the mark when the handler runs.
    hospede.podeAlterarQtd = false;
    lista->item(1)->setCheckState(Qt::Checked);
    lista->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(lista->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(lista->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(1));
    EXPECT_EQ(f->CDSEST_SERIAL.recordCount(), 1);
    hospede.podeAlterarQtd = true;
    f->reject();
}

// Runs several refusals of OK through one path: seed, open, take the product, let the case type,
// note the line's values, press OK. Each case has to give its own message, leave the record
// unposted with the same values, and leave no line in the invoice after a cancel.
TEST_F(EditorItem, RecusasDoOKDeixamALinhaComoEstava)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES"
                              " ('5152', 'TRANSFERENCIA', 'S') MATCHING (CFOP)"));
    auto seriais = [](int quantos) { ProdutoComSeriais(quantos); };
    // Checking serials also sets the line's quantity, so marking two of them is enough to make a
    // line of 2 units. The list is filled by the choice of the product, so this can run only after
    // it.
    auto marca = [](TFormCadItem &f, int quantos) {
        auto *lista = f.findChild<QListWidget *>(QStringLiteral("CheckListBoxSerial"));
        for (int i = 0; i < quantos; ++i)
            lista->item(i)->setCheckState(Qt::Checked);
    };
    // `banco` runs before the editor opens and changes what the choice of the product will read;
    // `tela` runs after the product is taken and does what the user would type. Putting a product
    // setting in `tela` would be too late for the line.
    struct Caso
    {
        const char *nome;
        std::function<void()> banco;
        std::function<void(TFormCadItem &)> tela;
        const char *mensagem;
    } casos[] = {
        {"promotion",
         [&] {
             // The price row and the flag set below together put the line under a promotion that
             // allows no discount. The quantity 3 and the discount 3 are then refused at OK, and
             // the line must still show both values, so the user can correct them.
             Executa(c, QStringLiteral("INSERT INTO TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA) VALUES"
                                       " (600, 10)"));
         },
         [&](TFormCadItem &f) {
             f.BloqueiaDescontoPromocao = true;
             Digita(f, "KvDBEditQuantidade", QStringLiteral("3"));
             f.KvDBEditQuantidadeExit();
             Digita(f, "KvDBEditDesc", QStringLiteral("3"));
             f.KvDBEditDescExit();
         },
         kMsgPromocao},
        {"weapon of quantity 2",
         [&] {
             seriais(2);
             Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET CONTROLEESP = '2' WHERE ID_ESTOQUE = 600"));
         },
         [&](TFormCadItem &f) {
             marca(f, 2);
             // Type, barrel serial and description are filled in so that the quantity of 2 is the
             // one thing left to refuse. An empty barrel serial has its own message, shown in the
             // weapon test further down.
             f.findChild<QComboBox *>(QStringLiteral("ComboBoxIndicadorTipoArma"))->setCurrentIndex(0);
             Digita(f, "DBEditSerieCano", QStringLiteral("C-1"));
             f.findChild<QPlainTextEdit *>(QStringLiteral("DBMemoDescArma"))
                 ->setPlainText(QStringLiteral("PISTOLA .380"));
         },
         kMsgArmaQuantidade},
        {"serials short on a stock-moving CFOP", [&] { seriais(4); },
         [&](TFormCadItem &f) {
             // Two serials checked give a quantity of 2, and then 3 is typed over it. The line's
             // CFOP moves stock, so OK wants a serial for each unit and refuses 3 units with 2
             // serials.
             marca(f, 2);
             Digita(f, "KvDBEditQuantidade", QStringLiteral("3"));
             f.KvDBEditQuantidadeExit();
         },
         kMsgSeriais},
        {"CST 030 with reason 12",
         [&] {
             Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET CST = '030' WHERE ID_IDENTIFICADOR = 600"));
         },
         [&](TFormCadItem &f) {
             // The reason is looked up by its code, held as item data, and not by its position, so
             // the order of the list does not matter.
             auto *motivo = f.findChild<QComboBox *>(QStringLiteral("dblID_MOTIVO_DESO"));
             motivo->setCurrentIndex(motivo->findData(12));
         },
         kMsgMotivoDeso},
        // the product's own reason, shown on the tab, is checked as a typed one
        {"CST 030 with the product's reason 8",
         [&] {
             Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET CST = '030' WHERE ID_IDENTIFICADOR = 600"));
             Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET ID_MOTIVO_DESO = 8 WHERE ID_ESTOQUE = 600"));
         },
         [&](TFormCadItem &f) {
             auto *motivo = f.findChild<QComboBox *>(QStringLiteral("dblID_MOTIVO_DESO"));
             // Shows that the product's own reason reached both the combo and the line before OK
             // is pressed. Without these two checks a refusal could come from somewhere else and
             // the case would still pass.
             EXPECT_EQ(motivo->currentData().toInt(), 8);
             EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).asInteger(),
                       8);
         },
         kMsgMotivoDeso},
        {"zero cost on CFOP 5152",
         [&] {
             Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET PRC_CUSTO = 0 WHERE ID_ESTOQUE = 600"));
             hospede.cfop = QStringLiteral("5152");
         },
         [&](TFormCadItem &) {
             // Makes sure the line really took the transfer CFOP, because the zero cost is the
             // subject here for a line on 5152. The product's own CFOP is 5405, so this is not a
             // matter of course.
             ASSERT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(),
                       QStringLiteral("5152"));
         },
         kMsgCustoZerado},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The cases change the product, its serials and the main CFOP, so each pass begins from
        // the same product, CFOP 5102 and a new invoice. Without this a setting of one case, for
        // example serial control, would reach the next and bring up another message first.
        LimpaTabelas();
        InsereProduto({600, 600, QStringLiteral("CAFE EM PO PILAO 500G"), QStringLiteral("7891000100103"), 10,
                       50, QStringLiteral("UN"), QStringLiteral("5405")});
        hospede.cfop = QStringLiteral("5102");
        hospede.dados.NovaNota();
        caso.banco();
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        caso.tela(*f);
        const char *campos[] = {"ID_IDENTIFICADOR", "QTD_ITEM", "VLR_UNIT", "VLR_DESC",
                                "VLR_TOTAL",        "CFOP",     "CST"};
        auto &l = hospede.dados.cdsNFV_Item;
        // Taken after the case has typed and before OK, so the comparison below covers what the
        // refused OK itself might change and not what the user entered.
        QVariantList antes;
        for (const char *campo : campos)
            antes << l.fieldByName(QString::fromLatin1(campo)).value();
        // Drops the messages from the typing, so the text checked next is known to come from OK.
        hook->clear();
        f->BitBtnGravarClick();
        ASSERT_FALSE(hook->texts().isEmpty());
        EXPECT_EQ(hook->texts().last(), QString::fromUtf8(caso.mensagem));
        EXPECT_NE(f->result(), QDialog::Accepted);
        EXPECT_NE(l.state(), platform::dataset::DataSetState::Browse) << "not posted";
        // The comparison runs before reject(), while the open record still exists; cancelling
        // drops it, and the fields would then no longer be those of this line.
        for (int i = 0; i < antes.size(); ++i)
            EXPECT_EQ(l.fieldByName(QString::fromLatin1(campos[i])).value(), antes[i]) << campos[i];
        f->reject();
        f.reset();
        EXPECT_EQ(l.recordCount(), 0) << "the refused line never entered the invoice";
    }
}

// A relief reason the line's CST does not take is refused at OK on the tab "Desoneração", the reason's combo
// focused for the user to mend it; the line stays out of the invoice.
TEST_F(EditorItem, MotivoDeDesoneracaoRecusadoFocaOMotivoNaSuaAba)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET CST = '020' WHERE ID_IDENTIFICADOR = 600"));
    auto f = MostraNovaLinha();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *motivo = f->findChild<QComboBox *>(QStringLiteral("dblID_MOTIVO_DESO"));
    motivo->setCurrentIndex(motivo->findData(8));
    // Goes back to the first tab and puts the focus on the quantity, so that the tab and the focus
    // found after the refusal are the work of OK and not where the test had left them.
    f->PageControl1->setCurrentIndex(0);
    f->findChild<QWidget *>(QStringLiteral("KvDBEditQuantidade"))->setFocus();
    hook->clear();
    f->BitBtnGravarClick();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgMotivoDeso));
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->findChild<QWidget *>(QStringLiteral("tsDesoneracao")));
    // QApplication::focusWidget() is null while no window of the program is active, which is why
    // this test shows the editor and waits for the activation first. The same editor then accepts
    // reason 9, so a refusal leaves it ready for another OK.
    EXPECT_EQ(QApplication::focusWidget(), motivo);
    // a reason CST 020 takes goes in
    motivo->setCurrentIndex(motivo->findData(9));
    f->BitBtnGravarClick();
    EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).asInteger(), 9);
    f->hide();
}

// One weapon with one serial, taken in two tries. The first OK stops at the empty barrel serial
// and brings up the controls tab; after the serial and the description are typed the second is
// accepted. ARMA_NUMERO_SERIE is never typed here: it comes from the serial checked in the list.
TEST_F(EditorItem, ArmaComUmSerialCanoEDescricaoEntraComOSerial)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral(
                   "UPDATE TB_ESTOQUE SET GRADE_SERIE = 'S', CONTROLEESP = '2' WHERE ID_ESTOQUE = 600"));
    Executa(c, QStringLiteral("INSERT INTO TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS)"
                              " VALUES (1, 600, 'ARM-77', 'A')"));
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    f->findChild<QComboBox *>(QStringLiteral("ComboBoxIndicadorTipoArma"))->setCurrentIndex(1);
    f->findChild<QListWidget *>(QStringLiteral("CheckListBoxSerial"))->item(0)->setCheckState(Qt::Checked);
    f->BitBtnGravarClick();
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgArmaCano));
    EXPECT_EQ(f->PageControl1->currentWidget()->objectName(), QStringLiteral("tbControles"));
    Digita(*f, "DBEditSerieCano", QStringLiteral("CANO-9"));
    f->findChild<QPlainTextEdit *>(QStringLiteral("DBMemoDescArma"))
        ->setPlainText(QStringLiteral("PISTOLA .380"));
    f->BitBtnGravarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    auto &l = hospede.dados.cdsNFV_Item;
    EXPECT_EQ(l.fieldByName(QStringLiteral("ARMA_TIPO")).asInteger(), 1);
    EXPECT_EQ(l.fieldByName(QStringLiteral("ARMA_NUMERO_SERIE")).asString(), QStringLiteral("ARM-77"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("ARMA_NUMERO_SERIE_CANO")).asString(), QStringLiteral("CANO-9"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("ARMA_DESCRICAO")).asString(), QStringLiteral("PISTOLA .380"));
}

// Wholesale price 8 from 10 units on, counted over the lines of the product. The first line, 4
// units, is below that and goes in alone. The second brings the group to 4 + 6 = 10, and its OK
// prices both lines at 8, for totals of 32 and 48, so the line already in the invoice is rewritten
// too.
TEST_F(EditorItem, AtacadoNoOKPrecificaAsLinhasDoGrupo)
{
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_ESTOQUE SET PRC_ATACADO = 8, QTD_ATACADO = 10, TP_PRC_ATACADO = 0"
                           " WHERE ID_ESTOQUE = 600"));
    for (const char *qtd : {"4", "6"}) {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QString::fromLatin1(qtd));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    }
    auto &l = hospede.dados.cdsNFV_Item;
    ASSERT_EQ(l.recordCount(), 2);
    for (l.first(); !l.eof(); l.next()) {
        EXPECT_EQ(Linha("VLR_UNIT"), Currency(8));
        EXPECT_EQ(Linha("VLR_TOTAL"), Currency(8) * Linha("QTD_ITEM"));
    }
}

// A wholesale line changed to fewer units is priced again from what it had when opened: 15 units from the
// 11th on (5 at 8,00, 10 at 10,00) cost 9,33; brought down to 12 (2 at 8,00) they cost 9,67.
TEST_F(EditorItem, AtacadoDeLinhaAlteradaPartiDaQuantidadeComQueAbriu)
{
    // With type 1 the wholesale price covers just the units beyond the tenth, so the unit price is
    // an average: (10 x 10 + 5 x 8) / 15 = 140 / 15 = 9,33, and for 12 units (10 x 10 + 2 x 8) /
    // 12 = 116 / 12 = 9,67. QTD_ATACADO_ITEM keeps the units that got the lower price, 5 and then
    // 2.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_ESTOQUE SET PRC_ATACADO = 8, QTD_ATACADO = 10, TP_PRC_ATACADO = 1"
                           " WHERE ID_ESTOQUE = 600"));
    const int casas = shared::CasasDecimaisPreco;
    // Two decimals give the prices as the comment above states them; with more, 140 / 15 would be
    // 9,3333. The former value is put back after the second OK.
    shared::CasasDecimaisPreco = 2;
    auto &l = hospede.dados.cdsNFV_Item;
    {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("15"));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(Linha("QTD_ATACADO_ITEM"), Currency(5));
    EXPECT_EQ(Linha("VLR_UNIT"), Currency::fromDouble(9.33));
    // This is how a line is opened again: move to it, put the dataset in edit, build the editor on
    // it, and set sAlteracao to "S" before FormShow. The product is not chosen again, so the
    // quantity the line had on opening is known to the editor.
    l.first();
    l.edit();
    auto f =
        std::make_unique<TFormCadItem>(nullptr, test::TestDatabase::instance().connection(), hospede, &comp);
    f->Tag = kModoVenda;
    f->sAlteracao = QStringLiteral("S");
    f->FormShow();
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("12"));
    f->KvDBEditQuantidadeExit();
    f->BitBtnGravarClick();
    shared::CasasDecimaisPreco = casas;
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Linha("QTD_ATACADO_ITEM"), Currency(2));
    EXPECT_EQ(Linha("VLR_UNIT"), Currency::fromDouble(9.67));
}

// Runs three independent limits on one line. A discount of -10 means ten percent: 3 x 33,33 =
// 99,99, and a tenth of it is rounded to 10,00. A discount of 99,99 equals the total and is
// already refused as too large.
TEST_F(EditorItem, DescontoPercentualObservacaoEVeiculo)
{
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_EST_PRODUTO SET DESC_CMPL = '123456789' WHERE ID_IDENTIFICADOR = 600"));
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("3"));
    f->KvDBEditQuantidadeExit();
    Digita(*f, "KvDBEditUnitario", QStringLiteral("33,33"));
    f->KvDBEditUnitarioExit();
    Digita(*f, "KvDBEditDesc", QStringLiteral("-10"));
    EXPECT_TRUE(f->KvDBEditDescExit());
    EXPECT_EQ(Linha("VLR_DESC"), Currency(10));
    Digita(*f, "KvDBEditDesc", QStringLiteral("99,99"));
    EXPECT_FALSE(f->KvDBEditDescExit());
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgDescontoMaior));

    auto *obs = f->findChild<QPlainTextEdit *>(QStringLiteral("dbredtItemObserv"));
    ASSERT_NE(obs, nullptr);
    // The observation has 495 characters and F2 appends the product's complement, "123456789".
    // There is room for five more, so only "12345" goes in and the text ends at 500.
    obs->setPlainText(QString(495, QLatin1Char('x')));
    f->observacao->dbredtItemObservKeyDown(Qt::Key_F2);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("OBSERVACAO")).asString(),
              QString(495, QLatin1Char('x')) + QStringLiteral("12345"));

    // The chassis number is refused with 16 characters and taken with 17. The exit handler reports
    // this by its return value, as the discount's does, so a caller can keep the focus on the
    // edit.
    Digita(*f, "KvDBEdit1", QString(16, QLatin1Char('9')));
    EXPECT_FALSE(f->controles->KvDBEdit1Exit());
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgChassi));
    Digita(*f, "KvDBEdit1", QString(17, QLatin1Char('9')));
    EXPECT_TRUE(f->controles->KvDBEdit1Exit());
}

// The observation takes 500 characters at most, typed or pasted: what goes beyond is not taken.
TEST_F(EditorItem, ObservacaoNaoPassaDe500Caracteres)
{
    // Starting from 497 characters, typing "abcdef" leaves room for "abc". The same text must be
    // in the field, so the limit holds for what is recorded and not just for what is shown. After
    // Backspace there are 499, and of "yz" just the "y" enters.
    auto f = MostraNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *obs = f->findChild<QPlainTextEdit *>(QStringLiteral("dbredtItemObserv"));
    ASSERT_NE(obs, nullptr);
    // The edit's page has to be the current tab, as a control on a hidden page cannot take the
    // focus for the typed keys.
    f->PageControl1->setCurrentWidget(obs->parentWidget());
    obs->setPlainText(QString(497, QLatin1Char('x')));
    obs->setFocus();
    obs->moveCursor(QTextCursor::End);
    QTest::keyClicks(obs, QStringLiteral("abcdef"));
    const QString esperado = QString(497, QLatin1Char('x')) + QStringLiteral("abc");
    EXPECT_EQ(obs->toPlainText(), esperado);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("OBSERVACAO")).asString(), esperado);
    // a paste at the start of a full observation takes nothing and leaves the rest as it was
    obs->moveCursor(QTextCursor::Start);
    // insertPlainText puts the text in at the cursor without key events, as a paste does, so a
    // limit kept in the key handler alone would let it through. The cursor is at the start, where
    // cutting the end of the text would lose what was already there.
    obs->insertPlainText(QStringLiteral("colado"));
    EXPECT_EQ(obs->toPlainText(), esperado);
    // a character removed leaves room for one more
    obs->moveCursor(QTextCursor::End);
    QTest::keyClick(obs, Qt::Key_Backspace);
    QTest::keyClicks(obs, QStringLiteral("yz"));
    EXPECT_EQ(obs->toPlainText(), QString(497, QLatin1Char('x')) + QStringLiteral("aby"));
}

// Covers two buttons. The last purchase's ST is refused because the line has CST 000 and the
// button serves CST 60. The tax indicator is then picked for a line that has none, and once more
// for a line that has one.
TEST_F(EditorItem, BotaoSTDaUltimaCompraEIndicador)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    hook->clear();
    f->st->btnSTCompraClick(); // the product's CST is 000
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(shared::kMsgSTSoCST60));
    EXPECT_EQ(hook->entries().back().caption, QStringLiteral("Morvane Software e Sistemas"));

    int pedido = -1;
    // Takes the place of the picker's window. It receives the indicator the line has, 0 for none,
    // and returns the chosen row, or an empty optional for a cancel. `pedido` keeps what was
    // asked, to check that the editor passes the line's own indicator.
    f->EscolheIndicadorTributacao = [&](int atual) -> std::optional<QVariantMap> {
        pedido = atual;
        return QVariantMap{{QStringLiteral("ID_TRIBUTACAO"), 3},
                           {QStringLiteral("CST_NFE"), QStringLiteral("040")},
                           {QStringLiteral("CFOP_NF"), QStringLiteral("5102")}};
    };
    f->btnIndicadorTribClick();
    EXPECT_EQ(pedido, 0);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_TRIBUTACAO")).asInteger(), 3);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CST")).asString(), QStringLiteral("040"));
    // a line that has an indicator only shows it
    f->EscolheIndicadorTributacao = [&](int atual) -> std::optional<QVariantMap> {
        pedido = atual;
        return QVariantMap{{QStringLiteral("ID_TRIBUTACAO"), 8}};
    };
    // The picker answers 8 this time, but the line keeps 3: once an indicator is there, the button
    // passes it on for display and ignores the row returned.
    f->btnIndicadorTribClick();
    EXPECT_EQ(pedido, 3);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_TRIBUTACAO")).asInteger(), 3);
}

// An indicator applied to a transfer out puts the line back at the product's cost and keeps its CFOP.
TEST_F(EditorItem, IndicadorNumaTransferenciaVoltaAoCusto)
{
    // The line is first moved away from its cost, 5, by typing 7: 2 x 7 = 14. Applying the
    // indicator must bring back 5 and so a total of 10. The indicator row names CFOP 5102, which
    // the transfer does not take, while the CST 040 of the same row is taken.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES"
                           " ('5152', 'TRANSFERENCIA', 'S') MATCHING (CFOP)"));
    hospede.cfop = QStringLiteral("5152");
    hospede.dados.NovaNota();
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
    f->KvDBEditQuantidadeExit();
    Digita(*f, "KvDBEditUnitario", QStringLiteral("7"));
    ASSERT_TRUE(f->KvDBEditUnitarioExit());
    ASSERT_EQ(Linha("VLR_TOTAL"), Currency(14));
    f->EscolheIndicadorTributacao = [](int) -> std::optional<QVariantMap> {
        return QVariantMap{{QStringLiteral("ID_TRIBUTACAO"), 3},
                           {QStringLiteral("CST_NFE"), QStringLiteral("040")},
                           {QStringLiteral("CFOP_NF"), QStringLiteral("5102")}};
    };
    f->btnIndicadorTribClick();
    EXPECT_EQ(Linha("VLR_UNIT"), Currency(5));
    EXPECT_EQ(Linha("VLR_TOTAL"), Currency(10));
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(),
              QStringLiteral("5152"));
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CST")).asString(), QStringLiteral("040"));
    f->reject();
}

// In the lots of a component, Enter after a quantity goes to the next lot and from the last one to OK;
// Tab on the last lot goes to OK too.
TEST_F(EditorItem, LotesDaComposicaoEnterETabSeguemParaOProximoLoteEOOK)
{
    InsereProduto({610, 610, QStringLiteral("LEITE INTEGRAL 1L"), {}, 4, 100});
    ComposicaoKit({{610, 2}});
    Lote(1, 610, QStringLiteral("L-A"), QStringLiteral("2030-01-05"), 3);
    Lote(2, 610, QStringLiteral("L-B"), QStringLiteral("2030-02-05"), 10);
    // The numbers are the composition, the component, the item number of the line and the quantity
    // to make. The composition asks 2 of product 610 per unit, so making 2 units needs 4 from the
    // lots.
    TFormLotes lotes(nullptr, comp, 7, 610, 1, Currency(2));
    lotes.FormShow();
    lotes.show();
    lotes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lotes));
    ASSERT_EQ(lotes.dbgLotes->rowCount(), 2);
    auto *ok = lotes.findChild<QPushButton *>(QStringLiteral("btnOk"));
    // Opens the cell of the current lot, types over its content and ends with Return. The cell's
    // editor is found as the focused widget, so the events are processed after opening it. The
    // short wait at the end lets the move to the next lot happen before the caller looks at the
    // current row.
    const auto digita = [&](const QString &texto) {
        lotes.dbgLotes->editItem(lotes.dbgLotes->currentItem());
        QApplication::processEvents();
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, lotes.dbgLotes);
        if (auto *e = qobject_cast<QLineEdit *>(editor))
            e->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(20);
    };
    ASSERT_EQ(lotes.dbgLotes->currentRow(), 0);
    // Lot L-A holds 3 and gives them all; L-B gives 1, which completes the 4 needed. The second
    // Enter is on the last lot and so goes to OK instead of another row.
    digita(QStringLiteral("3"));
    EXPECT_EQ(lotes.dbgLotes->currentRow(), 1);
    EXPECT_EQ(lotes.dbgLotes->currentColumn(), 3);
    digita(QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), ok);
    // Tab on the last lot
    lotes.dbgLotes->setFocus();
    QTest::keyClick(lotes.dbgLotes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    // Space presses the focused button, so the dialog closes through its own OK and its check that
    // the lots add up to 4.
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(lotes.result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    // Asks the module and not the dialog: the quantities chosen are kept per component,
    // composition and item number, where the editor's line finds them later.
    EXPECT_EQ(comp.getQtdSel_Lote(610, 7, 1), Currency(4));
    comp.LimpaComposicao(1);
}

TEST_F(EditorItem, DialogosDeLotesESeriaisDaComposicao)
{
    // Two kinds of detail for the same line of 2 units: lots for product 610, 2 per unit, and
    // serials for product 611, 3 per unit. In both the total has to match what production needs,
    // and what was chosen must remain in the module after the dialog is gone.
    auto &c = test::TestDatabase::instance().connection();
    InsereProduto({610, 610, QStringLiteral("LEITE INTEGRAL 1L"), {}, 4, 100});
    InsereProduto({611, 611, QStringLiteral("PANELA"), {}, 4, 100});
    ComposicaoKit({{610, 2}, {611, 3}});
    Lote(1, 610, QStringLiteral("L-A"), QStringLiteral("2030-01-05"), 3);
    Lote(2, 610, QStringLiteral("L-B"), QStringLiteral("2030-02-05"), 10);
    for (int i = 1; i <= 7; ++i)
        Executa(c,
                QStringLiteral("INSERT INTO TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS)"
                               " VALUES (?, 611, ?, 'A')"),
                {i, QStringLiteral("P-%1").arg(i)});

    // lots: 2 units need 4; 5 in a lot holding 3 is accepted when the total matches
    TFormLotes lotes(nullptr, comp, 7, 610, 1, Currency(2));
    lotes.FormShow();
    ASSERT_EQ(lotes.dbgLotes->rowCount(), 2);
    lotes.DefineQtd(0, Currency(5));
    // 5 against the 4 needed is refused, and the message names both figures. The dialog stays
    // open, so correcting the same row to 4 is enough for the next OK.
    EXPECT_FALSE(lotes.btnOkClick());
    EXPECT_EQ(
        hook->texts().last(),
        QStringLiteral("A quantidade necessária para produção é 4 e a quantidade total de lotes informada é "
                       "5.\r\rAjuste a quantidade de lotes informada."));
    lotes.DefineQtd(0, Currency(4));
    Foto(lotes, QStringLiteral("item_editor_lotes_composicao"));
    EXPECT_TRUE(lotes.btnOkClick());
    EXPECT_EQ(comp.getQtdSel_Lote(610, 7, 1), Currency(4));

    // serials: 2 units need 6
    {
        TFormSeriasComposicao seriais(nullptr, comp, 7, 611, 1, Currency(2));
        seriais.FormShow();
        ASSERT_EQ(seriais.CheckListBox->count(), 7);
        for (int i = 0; i < 4; ++i)
            seriais.CheckListBox->item(i)->setCheckState(Qt::Checked);
        EXPECT_FALSE(seriais.btnOkClick());
        EXPECT_EQ(hook->texts().last(), QStringLiteral("É necessário informar 6 serial(is)."));
        Foto(seriais, QStringLiteral("item_editor_seriais_composicao"));
        // Four serials were checked when the dialog is given up. The query below must return zero
        // for them, or the line would hold serials nobody confirmed.
        seriais.reject(); // cancelling drops the serials checked
    }
    EXPECT_EQ(comp.getQtdSel_Seriais(611, 7, 1), Currency());
    {
        TFormSeriasComposicao seriais(nullptr, comp, 7, 611, 1, Currency(2));
        seriais.FormShow();
        for (int i = 0; i < 6; ++i)
            seriais.CheckListBox->item(i)->setCheckState(Qt::Checked);
        EXPECT_TRUE(seriais.btnOkClick());
        EXPECT_TRUE(seriais.bConfirma);
    }
    EXPECT_EQ(comp.getQtdSel_Seriais(611, 7, 1), Currency(6));
    {
        // another line is not offered the serials this line holds
        TFormSeriasComposicao outra(nullptr, comp, 7, 611, 2, Currency(2));
        outra.FormShow();
        EXPECT_EQ(outra.CheckListBox->count(), 1);
        EXPECT_FALSE(outra.CheckListBox->isEnabled());
        EXPECT_EQ(hook->texts().last(), QString::fromUtf8(TDetalhesComposicao::kMsgSemMateriaPrima));
    }
}

TEST_F(EditorItem, CompraRecusaLoteRepetidoESomaDiferenteEGravaOsLotes)
{
    // Follows the lots of a purchase from no lot to an accepted line. The unit CX12 holds 12 stock
    // units, so a quantity of 2 enters 24 in stock, and it is this 24 that the lots have to add up
    // to, not the 2 typed.
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, STATUS)"
                              " VALUES ('CX12', 0, 12, 'A') MATCHING (UNIDADE)"));
    Executa(c, QStringLiteral(
                   "UPDATE TB_EST_PRODUTO SET CONTROLA_LOTE_VENDA = 'S' WHERE ID_IDENTIFICADOR = 600"));
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    // Fixes today's date in the editor, so the validity and manufacture checks below give the same
    // answer whatever day the test runs.
    f.hoje = [] { return QDate(2026, 6, 15); };
    EXPECT_EQ(f.PageControl1->currentWidget()->objectName(), QStringLiteral("tsLote"));
    Digita(f, "KvDBEditQuantidade", QStringLiteral("2"));
    f.KvDBEditQuantidadeExit();
    auto *unidade = f.findChild<QComboBox *>(QStringLiteral("dblUni_medida"));
    unidade->setCurrentIndex(unidade->findText(QStringLiteral("CX12")));

    // no lot yet: the difference message, and a new lot row is started
    hook->clear();
    f.BitBtnGravarClick();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral(
        "A soma das quantidades dos lotes deve ser igual a quantidade de entrada em estoque, referente ao "
        "fator de conversão.")))
        << hook->texts().last().toStdString();
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("Diferença = 24")));
    EXPECT_EQ(f.CDSLOTE.state(), platform::dataset::DataSetState::Insert);

    // Fills in one lot and confirms it. A refused OK has already started a new row when there was
    // no lot, so the include button is pressed only if the dataset is not inserting.
    auto lote = [&](const char *numero, const char *qtd) {
        if (f.CDSLOTE.state() != platform::dataset::DataSetState::Insert)
            f.lote->btnLoteIncluirClick();
        Digita(f, "dbedtNUM_LOTE", QString::fromLatin1(numero));
        Digita(f, "dbedtDT_VALIDAD", QStringLiteral("15/06/2027"));
        Digita(f, "dbedtQTD_ENTRADA", QString::fromLatin1(qtd));
        f.lote->btnLoteOKClick();
    };
    lote("L1", "12");
    // The two numbers differ by a trailing blank and still count as the same lot. Their quantities
    // add up to 24, so the sum is right and the repetition is the one thing left to refuse.
    lote("L1 ", "12");
    ASSERT_EQ(f.CDSLOTE.recordCount(), 2);
    f.BitBtnGravarClick();
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgLoteRepetido));
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_NE(compra.linhas.state(), platform::dataset::DataSetState::Browse) << "not posted";

    // a lot dated in the past is refused as it is typed; one that expires today is taken, one made tomorrow
    // is not
    f.lote->btnLoteIncluirClick();
    Digita(f, "dbedtDT_VALIDAD", QStringLiteral("14/06/2026"));
    EXPECT_FALSE(f.lote->dbedtDT_VALIDADExit());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Data de validade do lote vencida."));
    // With today fixed at 15/06/2026 the limits are tested from both sides: validity on the 14th
    // is refused and on the 15th taken, and manufacture on the 16th is refused as later than
    // today.
    Digita(f, "dbedtDT_VALIDAD", QStringLiteral("15/06/2026"));
    EXPECT_TRUE(f.lote->dbedtDT_VALIDADExit());
    Digita(f, "dbedtDT_FABRICACAO", QStringLiteral("16/06/2026"));
    EXPECT_FALSE(f.lote->dbedtDT_FABRICACAOExit());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Data de fabricação do lote maior que a data atual."));
    Digita(f, "dbedtDT_FABRICACAO", QString());
    Digita(f, "dbedtNUM_LOTE", QString());
    Digita(f, "dbedtDT_VALIDAD", QString());
    f.lote->btnLoteOKClick(); // a row without a number is dropped
    ASSERT_EQ(f.CDSLOTE.recordCount(), 2);

    // Removes the second "L1 " and puts "L2" in its place, again with 12, so the sum is still 24
    // and no number is repeated. This OK is then expected to pass.
    f.CDSLOTE.last();
    f.lote->btnLoteExcluirClick();
    lote("L2", "12");
    f.BitBtnGravarClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    auto &l = compra.linhas;
    EXPECT_EQ(l.state(), platform::dataset::DataSetState::Browse);
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_NFCOMPRA")).asInteger(), 41);
    // The line keeps the unit it was bought in and the factor of 12 beside it. The cost price
    // equals the unit price on this line.
    EXPECT_EQ(l.fieldByName(QStringLiteral("CONVERSOR")).asCurrency(), Currency(12));
    EXPECT_EQ(l.fieldByName(QStringLiteral("UNI_MEDIDA")).asString(), QStringLiteral("CX12"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("PRC_CUSTO")).asCurrency(),
              l.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency());
    // The lots are edited in the editor's own CDSLOTE and reach the purchase's dataset at OK. Each
    // goes with the quantity to add to the stock, 12, and with the item number 1, which ties it to
    // the line.
    ASSERT_EQ(compra.lotes.recordCount(), 2) << "the lots went back to the invoice";
    QStringList numeros;
    for (compra.lotes.first(); !compra.lotes.eof(); compra.lotes.next()) {
        numeros << compra.lotes.fieldByName(QStringLiteral("NUM_LOTE")).asString();
        EXPECT_EQ(compra.lotes.fieldByName(QStringLiteral("QTD_ATUALIZAR")).asCurrency(), Currency(12));
        EXPECT_EQ(compra.lotes.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), 1);
    }
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
}

// A purchase lot typed through the keyboard: a lot number the product already has brings its stored
// validity (fixed) and goes to the quantity; a new number goes to the manufacture date; Enter runs validity,
// quantity and OK; a negative quantity is refused as it is left.
TEST_F(EditorItem, CompraLoteJaCadastradoTrazAValidadeEEnterSegueOsCampos)
{
    // Checks where Enter leads in the lot fields for a number already registered and for a new
    // one. The product is put under lot control before AbreCompra, as the choice of the product
    // decides on the lots tab.
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral(
                   "UPDATE TB_EST_PRODUTO SET CONTROLA_LOTE_VENDA = 'S' WHERE ID_IDENTIFICADOR = 600"));
    Lote(1, 600, QStringLiteral("L-900"), QStringLiteral("2030-01-05"), 5);
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    f.hoje = [] { return QDate(2026, 6, 15); };
    f.show();
    f.activateWindow();
    f.PageControl1->setCurrentWidget(f.findChild<QWidget *>(QStringLiteral("tsLote")));
    QApplication::processEvents();
    const auto e = [&f](const char *nome) { return f.findChild<QLineEdit *>(QString::fromLatin1(nome)); };
    // Sends the key press straight to the widget and returns the widget that has the focus once
    // the events are handled. As it is one single press, it shows whether the same Enter also
    // presses the button it arrives at.
    const auto enter = [](QWidget *w) {
        w->setFocus();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &tecla);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    f.lote->btnLoteIncluirClick();
    e("dbedtNUM_LOTE")->setText(QStringLiteral("L-900"));
    EXPECT_EQ(enter(e("dbedtNUM_LOTE")), e("dbedtQTD_ENTRADA")) << "a stored lot's validity is known";
    EXPECT_EQ(e("dbedtDT_VALIDAD")->text(), QStringLiteral("05/01/2030"));
    EXPECT_FALSE(e("dbedtDT_VALIDAD")->isEnabled());
    hook->clear();
    e("dbedtQTD_ENTRADA")->setText(QStringLiteral("-3"));
    // setText does not emit editingFinished, so it is emitted by hand to play leaving the edit.
    // The negative quantity is reported and the text goes back to "0".
    Q_EMIT e("dbedtQTD_ENTRADA")->editingFinished();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgValorNegativo));
    EXPECT_EQ(e("dbedtQTD_ENTRADA")->text(), QStringLiteral("0"));
    e("dbedtQTD_ENTRADA")->setText(QStringLiteral("4"));
    EXPECT_EQ(enter(e("dbedtQTD_ENTRADA")), f.findChild<QWidget *>(QStringLiteral("btnLoteOK")));
    // The focus is on OK but the row is still being inserted, so Enter has only arrived there. The
    // lot is confirmed by the explicit click that follows, and it keeps the stored validity of
    // 05/01/2030.
    EXPECT_EQ(f.CDSLOTE.state(), platform::dataset::DataSetState::Insert)
        << "Enter reaches OK, not presses it";
    f.lote->btnLoteOKClick();
    ASSERT_EQ(f.CDSLOTE.recordCount(), 1);
    EXPECT_EQ(f.CDSLOTE.fieldByName(QStringLiteral("DT_VALIDAD")).asDate(), QDate(2030, 1, 5));

    f.lote->btnLoteIncluirClick();
    e("dbedtNUM_LOTE")->setText(QStringLiteral("L-NOVO"));
    EXPECT_EQ(enter(e("dbedtNUM_LOTE")), e("dbedtDT_FABRICACAO")) << "a new lot starts at its manufacture";
    EXPECT_TRUE(e("dbedtDT_VALIDAD")->isEnabled());
    e("dbedtDT_FABRICACAO")->setText(QStringLiteral("01/06/2026"));
    EXPECT_EQ(enter(e("dbedtDT_FABRICACAO")), e("dbedtDT_VALIDAD"));
    e("dbedtDT_VALIDAD")->setText(QStringLiteral("01/06/2028"));
    EXPECT_EQ(enter(e("dbedtDT_VALIDAD")), e("dbedtQTD_ENTRADA"));
    // Zero is the result of a dialog nobody closed: none of the Enters above pressed the editor's
    // OK.
    EXPECT_EQ(f.result(), 0);
    f.hide();
}

// A purchase line with a rate and no CST of that tax is refused by OK, the CST's combo given the focus.
TEST_F(EditorItem, CompraComAliquotaSemCSTFocaOCombo)
{
    // The three taxes follow the same rule, so each case names the rate field, the CST field, the
    // combo that must get the focus and the message. Each pass has its own host and editor, so a
    // value from one tax cannot reach the next.
    struct Caso
    {
        const char *aliquota, *cst, *combo, *mensagem;
    };
    const Caso casos[] = {
        {"POR_IPI", "CST_IPI", "DBComboBoxCST_IPI", "Campo CST IPI deve ser preenchido."},
        {"POR_PIS", "CST_PIS", "DBComboBoxCST_PIS", "Campo CST PIS deve ser preenchido."},
        {"POR_COFINS", "CST_COFINS", "DBComboBoxCST_COFINS", "Campo CST COFINS deve ser preenchido."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.combo);
        HospedeCompra compra;
        auto editor = AbreCompra(compra);
        TFormCadItem &f = *editor;
        f.show();
        f.activateWindow();
        auto &l = compra.linhas;
        // Fills the three CSTs before emptying the one of the case, so exactly one is absent while
        // its rate is 5. The check after OK compares the whole list of messages, which also proves
        // that OK stops at that refusal.
        for (const char *cst : {"CST_IPI", "CST_PIS", "CST_COFINS"})
            l.fieldByName(QString::fromLatin1(cst)).setAsString(QStringLiteral("50"));
        l.fieldByName(QString::fromLatin1(caso.cst)).setAsString(QString());
        l.fieldByName(QString::fromLatin1(caso.aliquota)).setAsCurrency(Currency(5));
        hook->clear();
        f.BitBtnGravarClick();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(caso.mensagem)});
        // The focus is asked of the editor and not of the application: QWidget::focusWidget()
        // gives the child last focused inside this window, even if the window is not the active
        // one.
        EXPECT_EQ(f.focusWidget(), f.findChild<QComboBox *>(QString::fromLatin1(caso.combo)));
        f.reject();
    }
}

TEST_F(EditorItem, CompraIPIEmReaisEUnidadeObrigatoria)
{
    // Index 1 of the combo means IPI typed as an amount. While the editor is open the 15,00 sits
    // in POR_IPI; at OK it ends in VLR_IPI and the rate is zero, which the last two checks prove.
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    compra.linhas.fieldByName(QStringLiteral("CST_IPI")).setAsString(QStringLiteral("50"));
    f.findChild<QComboBox *>(QStringLiteral("cbIPI"))->setCurrentIndex(1);
    Digita(f, "KvDBEditIPI", QStringLiteral("15,00"));
    Q_EMIT f.findChild<QLineEdit *>(QStringLiteral("KvDBEditIPI"))->editingFinished();
    auto *unidade = f.findChild<QComboBox *>(QStringLiteral("dblUni_medida"));
    // Clears the selection of the unit, which a purchase line cannot do without. After the refusal
    // the unit is picked again in the same editor and OK passes.
    unidade->setCurrentIndex(-1);
    f.BitBtnGravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Unidade de Conversão deve ser preenchido."));
    // the purchase's unit is the one it was bought in, converted to the stock's
    auto *rotuloUnidade = f.findChild<QLabel *>(QStringLiteral("LabelUnidade"));
    ASSERT_NE(rotuloUnidade, nullptr);
    EXPECT_EQ(rotuloUnidade->text(), QStringLiteral("Unidade de Conversão"));
    unidade->setCurrentIndex(unidade->findText(QStringLiteral("UN")));
    f.BitBtnGravarClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(compra.linhas.fieldByName(QStringLiteral("VLR_IPI")).asCurrency(), Currency(15));
    EXPECT_EQ(compra.linhas.fieldByName(QStringLiteral("POR_IPI")).asCurrency(), Currency());
}

TEST_F(EditorItem, LocaisDoEstoqueConduzemEConferemAQuantidade)
{
    // Product 600 is kept in three places and the quantity is typed per place in column 3. The
    // places drive the line: 3 gives 3, then 3 + 2 = 5. Typing 6 in the quantity itself does not
    // change the places, so OK finds 5 against 6, refuses and shows the places tab.
    auto &c = test::TestDatabase::instance().connection();
    Executa(c,
            QStringLiteral(
                "INSERT INTO TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO, STATUS) VALUES (1, 'DEPOSITO', 'A')"));
    Executa(c, QStringLiteral(
                   "INSERT INTO TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO, STATUS) VALUES (2, 'LOJA', 'A')"));
    Executa(c, QStringLiteral(
                   "INSERT INTO TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL,"
                   " QTD_LOCAL, LOCAL_PADRAO) VALUES (1, 600, 1, 8, 'S')"));
    Executa(c, QStringLiteral(
                   "INSERT INTO TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL,"
                   " QTD_LOCAL, LOCAL_PADRAO) VALUES (2, 600, 2, 4, 'N')"));
    // A place no longer in use still shows for a new line of the product.
    Executa(c, QStringLiteral(
                   "INSERT INTO TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO, STATUS) VALUES (3, 'ANTIGO', 'I')"));
    Executa(c, QStringLiteral(
                   "INSERT INTO TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL,"
                   " QTD_LOCAL, LOCAL_PADRAO) VALUES (3, 600, 3, 0, 'N')"));
    Executa(c,
            QStringLiteral("UPDATE TB_EST_PRODUTO SET CONTROLA_LOCAIS = 'S' WHERE ID_IDENTIFICADOR = 600"));
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *grid = f->findChild<QTableWidget *>(QStringLiteral("gridLocais"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 3);
    // The default place comes in the first row. The test relies on this order when it types in
    // rows 0 and 1.
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("DEPOSITO"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Qtd. Atual"));
    QStringList locais;
    for (int r = 0; r < grid->rowCount(); ++r)
        locais << grid->item(r, 0)->text();
    EXPECT_TRUE(locais.contains(QStringLiteral("ANTIGO")));

    grid->item(0, 3)->setText(QStringLiteral("3")); // above the line's 1: the places drive the quantity
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(3));
    grid->item(1, 3)->setText(QStringLiteral("2"));
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(5));
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("6"));
    f->KvDBEditQuantidadeExit();
    f->BitBtnGravarClick();
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgLocaisQuantidade));
    EXPECT_EQ(f->PageControl1->currentWidget()->objectName(), QStringLiteral("tbLocais"));
    EXPECT_NE(f->result(), QDialog::Accepted);
    // Raises the second place to 3, so the places give 3 + 3 = 6, the quantity typed, and the next
    // OK accepts the line.
    grid->item(1, 3)->setText(QStringLiteral("3"));
    f->BitBtnGravarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(6));
}

TEST_F(EditorItem, TabelaDePrecoSoComTabelaQuantidadeENaturezaQueAplica)
{
    // Counts how often the table is applied under three conditions. With no table, or with an
    // operation that applies none, taking the product must not call it. With both it is called
    // once for the product and again when the quantity changes.
    int chamadas = 0;
    hospede.aplicaTabela = [&](bool testar) {
        // False means the table is applied for real and not just tried. The lambda writes a
        // discount of 1 to the current line, as a table would.
        EXPECT_FALSE(testar);
        ++chamadas;
        hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency(1));
        return true;
    };
    {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        EXPECT_EQ(chamadas, 0) << "no table chosen";
    }
    hospede.tabela = 3;
    hospede.naturezaAplica = false;
    {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        EXPECT_EQ(chamadas, 0) << "the nature applies no table";
    }
    hospede.naturezaAplica = true;
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_EQ(chamadas, 1);
    // The total is computed after the table has written its discount: 10 - 1 = 9, and for two
    // units 20 - 1 = 19. If it were computed before the call these would be 10 and 20.
    EXPECT_EQ(Linha("VLR_TOTAL"), Currency(9)) << "the total follows the table's discount";
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
    f->KvDBEditQuantidadeExit();
    EXPECT_EQ(chamadas, 2);
    EXPECT_EQ(Linha("VLR_TOTAL"), Currency(19));
}

TEST_F(EditorItem, CompraSerialDigitadoConfereOCadastroEEntraMarcado)
{
    // Types serials on a purchase and checks each against the list and the registration. Status
    // 'A' is refused as registered, while for 'V' the editor asks whether to make the serial
    // active again.
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET GRADE_SERIE = 'S' WHERE ID_ESTOQUE = 600"));
    Executa(c, QStringLiteral("INSERT INTO TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS)"
                              " VALUES (1, 600, 'SN-A', 'A')"));
    Executa(c, QStringLiteral("INSERT INTO TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS)"
                              " VALUES (2, 600, 'SN-V', 'V')"));
    HospedeCompra compra;
    QString digitado;
    auto editor = AbreCompra(compra, [&](TFormCadItem &f) {
        // Takes the place of the box that asks for the serial. It reads `digitado` by reference,
        // so the loop changes what is typed without replacing the callback.
        f.PerguntaNovoSerial = [&]() -> std::optional<QString> { return digitado; };
    });
    TFormCadItem &f = *editor;
    auto *lista = f.findChild<QListWidget *>(QStringLiteral("CheckListBoxSerial"));
    ASSERT_EQ(lista->count(), 0);

    const QString reativar =
        QStringLiteral("Serial já cadastrado para esse produto.\rDeseja reativar este serial no estoque?");
    // The order of the cases counts, as they share one list: NOVO-1 goes in and is refused the
    // second time as listed, and SN-V is answered No and then Yes. At the end the list holds
    // NOVO-1 and SN-V, both checked, and the line's quantity is 2.
    struct Caso
    {
        const char *serial;
        std::vector<int> respostas;
        QString mensagem; // empty: none
        bool entra;
    } casos[] = {
        {"NOVO-1", {}, {}, true},
        {"NOVO-1", {}, QStringLiteral("Serial já encontra-se na lista."), false},
        {"SN-A", {}, QStringLiteral("Serial já cadastrado para esse produto."), false},
        {"SN-V", {platform::AnswerNo}, reativar, false},
        {"SN-V", {platform::AnswerYes}, reativar, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.serial);
        hook->clear();
        hook->answers.clear();
        for (int r : caso.respostas)
            hook->answers.push_back(r);
        const int antes = lista->count();
        digitado = QString::fromLatin1(caso.serial);
        f.seriais->BitBtnSerial_NovoClick();
        if (!caso.mensagem.isEmpty()) {
            ASSERT_FALSE(hook->texts().isEmpty());
            EXPECT_EQ(hook->texts().last(), caso.mensagem);
        }
        EXPECT_EQ(lista->count(), antes + (caso.entra ? 1 : 0));
    }
    EXPECT_EQ(compra.linhas.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(2));

    // The search ignores case and moves to the first serial beginning with the text, so "sn-"
    // reaches SN-V past NOVO-1.
    f.seriais->MaskSerialPesquisaKeyUp(QStringLiteral("sn-"));
    EXPECT_EQ(lista->currentItem()->text(), QStringLiteral("SN-V"));
    lista->item(0)->setCheckState(Qt::Unchecked); // NOVO-1, typed here: it leaves the list
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(compra.linhas.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency(), Currency(1));
    f.BitBtnGravarClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    // NOVO-1 left the list when unchecked and took one unit off the quantity, so the purchase
    // receives SN-V alone.
    ASSERT_EQ(compra.seriais.recordCount(), 1);
    EXPECT_EQ(compra.seriais.fieldByName(QStringLiteral("NUM_SERIAL")).asString(), QStringLiteral("SN-V"));
}

TEST_F(EditorItem, DicaDeSimilaresEF6)
{
    // The link between similar products is read in one direction: the row gives 601 as similar to
    // 600, and nothing as similar to 601. The hint therefore hides for 601 and F6 does nothing
    // there, while for 600 it shows and F6 opens the picker.
    InsereProduto({601, 601, QStringLiteral("CAFE MELITTA 500G"), QStringLiteral("7891000100110")});
    Executa(
        test::TestDatabase::instance().connection(),
        QStringLiteral("INSERT INTO TB_EST_SIMILAR (ID_SIMILAR, ID_IDENTIFICADOR, ID_IDENTIFICADOR_SIMILAR)"
                       " VALUES (1, 600, 601)"));
    backoffice::InstalaCadastroEstoque();
    auto f = AbreNovaLinha();
    int abertas = 0;
    // Counts the openings and answers as a cancelled picker. The comma expression raises the
    // counter first and then gives the result.
    f->ExecutaSimilares = [&](QDialog &) { return ++abertas, int(QDialog::Rejected); };
    auto *dica = f->findChild<QLabel *>(QStringLiteral("lblSimilares"));
    ASSERT_NE(dica, nullptr);
    Digita(*f, "EditProduto", QStringLiteral("7891000100110"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_TRUE(dica->isHidden()) << "601 has no similar product";
    f->FormKeyDown(Qt::Key_F6);
    EXPECT_EQ(abertas, 0);
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_FALSE(dica->isHidden());
    f->FormKeyDown(Qt::Key_F6);
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("EditProduto"))->text(),
              QStringLiteral("CAFE EM PO PILAO 500G"))
        << "a cancelled picker changes nothing";

    // the hint clicked before a product is chosen
    auto g = AbreNovaLinha();
    g->ExecutaSimilares = f->ExecutaSimilares;
    // On a line without a product the click gives a message and leaves the counter at 1, so the
    // picker is not opened with nothing to compare.
    g->LabelSimilaresClick();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Informe o item para ver produtos similares."));
    EXPECT_EQ(abertas, 1);
}

TEST_F(EditorItem, F6EscolheUmSimilarQueVaiParaALinhaComEnter)
{
    // Choosing a similar product has two steps: the picker puts the description in the search and
    // hides the tabs, and the line takes the product at the next Enter. Until then the line still
    // belongs to product 600.
    auto &c = test::TestDatabase::instance().connection();
    InsereProduto({601, 601, QStringLiteral("CAFE MELITTA 500G"), QStringLiteral("7891000100110")});
    InsereProduto({602, 602, QStringLiteral("CAFE TRES CORACOES 500G"), QStringLiteral("7891000100127")});
    Executa(c, QStringLiteral(
                   "INSERT INTO TB_EST_SIMILAR (ID_SIMILAR, ID_IDENTIFICADOR, ID_IDENTIFICADOR_SIMILAR)"
                   " VALUES (1, 600, 601)"));
    Executa(c, QStringLiteral(
                   "INSERT INTO TB_EST_SIMILAR (ID_SIMILAR, ID_IDENTIFICADOR, ID_IDENTIFICADOR_SIMILAR)"
                   " VALUES (2, 600, 602)"));
    backoffice::InstalaCadastroEstoque();
    auto f = AbreNovaLinha();
    QStringList listados;
    // Plays the user inside the picker: checks which product it was opened for, reads the
    // descriptions in column 2, selects one and presses the confirm button. A grid that is not
    // found ends as a cancel, because ASSERT cannot be used in a lambda that returns a value.
    f->ExecutaSimilares = [&](QDialog &busca) {
        EXPECT_EQ(busca.windowTitle(), QStringLiteral("Produtos Similares"));
        EXPECT_EQ(busca.property("iId_Identificador").toInt(), 600);
        auto *grade = busca.findChild<QTableWidget *>(QStringLiteral("dbgSimilares"));
        if (!grade)
            return int(QDialog::Rejected);
        for (int r = 0; r < grade->rowCount(); ++r)
            listados << grade->item(r, 2)->text();
        const int linha = int(listados.indexOf(QStringLiteral("CAFE TRES CORACOES 500G")));
        grade->setCurrentCell(linha, 2);
        busca.findChild<QPushButton *>(QStringLiteral("btnConfirmar"))->click();
        return busca.result();
    };
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *abas = f->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    ASSERT_FALSE(abas->isHidden());
    f->FormKeyDown(Qt::Key_F6);
    // The order of the picker's rows is not part of the test, so the descriptions are sorted
    // before they are compared.
    listados.sort();
    EXPECT_EQ(listados,
              (QStringList{QStringLiteral("CAFE MELITTA 500G"), QStringLiteral("CAFE TRES CORACOES 500G")}));

    // the edit holds the chosen one's description, the tabs are hidden and the panel is open again
    auto *edit = f->findChild<QLineEdit *>(QStringLiteral("EditProduto"));
    EXPECT_EQ(edit->text(), QStringLiteral("CAFE TRES CORACOES 500G"));
    EXPECT_TRUE(abas->isHidden());
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("PanelProduto"))->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("DBGridProdutos"))->isHidden());

    // Enter confirms it: the similar product is the line's
    f->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_FALSE(abas->isHidden());
    auto &l = hospede.dados.cdsNFV_Item;
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 602);
    EXPECT_EQ(l.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed(),
              QStringLiteral("CAFE TRES CORACOES 500G"));
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
    f->KvDBEditQuantidadeExit();
    f->BitBtnGravarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 602);
}

// Through the window: a new line opens with the focus in the product search; Enter lists what was found,
// Down goes into the list and Enter picks the product under the cursor (Down+Down+Enter the second one).
TEST_F(EditorItem, TecladoPesquisaDesceNaListaEEnterEscolhe)
{
    // Three products begin with "CAFE", so two presses of Down stay inside the list. The keys go
    // to whatever has the focus, which makes the test fail if the search does not hand the focus
    // to the list.
    InsereProduto({601, 601, QStringLiteral("CAFE MELITTA 500G"), QStringLiteral("7891000100110")});
    InsereProduto({602, 602, QStringLiteral("CAFE TRES CORACOES 500G"), QStringLiteral("7891000100127")});
    for (const int descidas : {1, 2}) {
        SCOPED_TRACE(descidas);
        hospede.dados.NovaLinha();
        TFormCadItem f(nullptr, test::TestDatabase::instance().connection(), hospede, &comp);
        f.Tag = kModoVenda;
        f.scliente_uf = QStringLiteral("SP");
        f.semitente_uf = QStringLiteral("SP");
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        auto *edit = f.findChild<QLineEdit *>(QStringLiteral("EditProduto"));
        auto *grade = f.findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(f.focusWidget(), edit);
        QTest::keyClicks(f.focusWidget(), QStringLiteral("CAFE"));
        QTest::keyClick(f.focusWidget(), Qt::Key_Return);
        ASSERT_FALSE(grade->isHidden());
        for (int i = 0; i < descidas; ++i)
            QTest::keyClick(f.focusWidget(), Qt::Key_Down);
        EXPECT_EQ(f.focusWidget(), grade);
        // Reads the product under the cursor before Enter and compares it with the line
        // afterwards, so the test does not depend on the order in which the search returns the
        // products.
        const int escolhido = grade->dataSet()->fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        QTest::keyClick(f.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(grade->isHidden());
        EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(),
                  escolhido);
        EXPECT_EQ(f.focusWidget(), f.findChild<QWidget *>(QStringLiteral("KvDBEditQuantidade")));
        f.reject();
        // The line of this pass is dropped, as the next pass starts with NovaLinha and needs the
        // dataset free.
        hospede.dados.cdsNFV_Item.cancel();
    }
}

// With the list of a search shown, Enter in the search picks the list's current row (as Down and Enter do);
// a changed text is searched anew first.
TEST_F(EditorItem, EnterNaPesquisaComAListaEscolheALinhaAtual)
{
    // Uses two pairs of products, CAFE and CHA, in the mode "begins with". Both searches give 2
    // records, so the count alone would not show that the list was renewed; the code of the
    // current row, 602 or 603, does.
    InsereProduto({601, 601, QStringLiteral("CAFE MELITTA 500G"), QStringLiteral("7891000100110")});
    InsereProduto({602, 602, QStringLiteral("CHA MATE LEAO"), QStringLiteral("7891000100127")});
    InsereProduto({603, 603, QStringLiteral("CHA VERDE LEAO"), QStringLiteral("7891000100134")});
    hospede.dados.NovaLinha();
    TFormCadItem f(nullptr, test::TestDatabase::instance().connection(), hospede, &comp);
    f.Tag = kModoVenda;
    f.scliente_uf = QStringLiteral("SP");
    f.semitente_uf = QStringLiteral("SP");
    f.modoPesquisa = TModoPesquisa::ComecandoCom;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto *edit = f.findChild<QLineEdit *>(QStringLiteral("EditProduto"));
    auto *grade = f.findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
    ASSERT_EQ(f.focusWidget(), edit);
    QTest::keyClicks(edit, QStringLiteral("CAFE"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_FALSE(grade->isHidden());
    ASSERT_EQ(f.cdsEstoque.recordCount(), 2);
    // the list takes the focus; Esc goes back to the search
    EXPECT_EQ(f.focusWidget(), grade);
    QTest::keyClick(grade, Qt::Key_Escape);
    ASSERT_TRUE(f.isVisible());
    ASSERT_EQ(f.focusWidget(), edit);
    // the text changed: searched anew, the list shows the new products
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("CHA"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_FALSE(grade->isHidden());
    ASSERT_EQ(f.cdsEstoque.recordCount(), 2);
    EXPECT_EQ(f.focusWidget(), grade);
    const int atual = f.cdsEstoque.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
    EXPECT_TRUE(atual == 602 || atual == 603) << atual;
    QTest::keyClick(grade, Qt::Key_Escape);
    ASSERT_EQ(f.focusWidget(), edit);
    // The text is the one the list was searched with, so this Enter takes the current row and does
    // not search again. The focus then moves to the quantity, as after a choice made inside the
    // list.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(grade->isHidden());
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), atual);
    EXPECT_EQ(f.focusWidget(), f.findChild<QWidget *>(QStringLiteral("KvDBEditQuantidade")));
    f.reject();
}

// The list of a search takes the focus: the search follows the row reached (upper-cased) or clicked, Delete
// does nothing there and Esc goes back to the search; a search that finds nothing leaves its text selected.
TEST_F(EditorItem, ListaDaPesquisaRecebeOFocoEOTextoSegueALinha)
{
    // The description is registered in mixed case so that the two ways of showing it can be told
    // apart: upper case when the row is reached by keyboard, as registered when it is clicked.
    InsereProduto({601, 601, QStringLiteral("Cafe Melitta 500g"), QStringLiteral("7891000100110")});
    auto f = MostraNovaLinha();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    auto *edit = f->findChild<QLineEdit *>(QStringLiteral("EditProduto"));
    auto *grade = f->findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
    QTest::keyClicks(edit, QStringLiteral("CAFE"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(f->cdsEstoque.recordCount(), 2);
    ASSERT_EQ(QApplication::focusWidget(), grade);
    const auto descricao = [&] {
        return f->cdsEstoque.fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString().trimmed();
    };
    const int primeira = f->cdsEstoque.recNo();
    // Which of the two products comes first is not assumed: from the first row the test goes down,
    // otherwise up, and so it reaches the other one.
    QTest::keyClick(grade, primeira == 1 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_NE(f->cdsEstoque.recNo(), primeira);
    EXPECT_EQ(edit->text(), descricao().toUpper());
    QTest::keyClick(grade, Qt::Key_Delete);
    EXPECT_EQ(f->cdsEstoque.recordCount(), 2);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 0);
    // a click on a row shows its description as registered
    const QModelIndex celula = grade->model()->index(primeira - 1, 1);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    ASSERT_EQ(f->cdsEstoque.recNo(), primeira);
    EXPECT_EQ(edit->text(), descricao());
    EXPECT_TRUE(edit->text() == QStringLiteral("Cafe Melitta 500g") ||
                edit->text() == QStringLiteral("CAFE EM PO PILAO 500G"))
        << edit->text().toStdString();
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible()) << "Esc in the list does not close the editor";
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // nothing found: the text is selected for the next search
    edit->setText(QStringLiteral("XYZ"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(f->cdsEstoque.recordCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("XYZ"));
    f->reject();
}

// Enter in "Valor Unitário" of a sale line takes the price and accepts the line; a refused price keeps the
// editor open on it.
TEST_F(EditorItem, EnterNoUnitarioAceitaALinha)
{
    // Enter in the unit price both stores the price and presses OK. The price 0 is refused for
    // this product, and the editor stays open with the focus on the edit; 12,50 is taken and
    // closes it in one key.
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    auto *unitario = f->findChild<QLineEdit *>(QStringLiteral("KvDBEditUnitario"));
    ASSERT_NE(unitario, nullptr);
    unitario->setFocus();
    unitario->selectAll();
    QTest::keyClicks(unitario, QStringLiteral("0"));
    QTest::keyClick(unitario, Qt::Key_Return);
    EXPECT_TRUE(f->isVisible()) << "a zero price for an ordinary product is refused";
    EXPECT_EQ(QApplication::focusWidget(), unitario);
    unitario->selectAll();
    QTest::keyClicks(unitario, QStringLiteral("12,50"));
    QTest::keyClick(unitario, Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_FALSE(f->isVisible());
    // fromRaw counts in ten-thousandths, the unit Currency keeps, so 125000 is 12,50 with no
    // conversion from a double.
    EXPECT_EQ(Linha("VLR_UNIT"), Currency::fromRaw(125000));
    EXPECT_EQ(hospede.dados.cdsNFV_Item.state(), platform::dataset::DataSetState::Browse);
}

TEST_F(EditorItem, ImpostosManuaisFaturaEPisCofins)
{
    {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        auto &l = hospede.dados.cdsNFV_Item;
        // The amounts are written to the open line directly, as if the taxes had been computed.
        // Ticking the manual box must carry them to its edits: 1,80 for the ICMS, and 0,00 for the
        // base, which has no value.
        l.fieldByName(QStringLiteral("VLR_ICMS")).setAsCurrency(Currency::fromDouble(1.8));
        l.fieldByName(QStringLiteral("VLR_PIS")).setAsCurrency(Currency::fromDouble(0.17));
        auto *manual = f->findChild<QCheckBox *>(QStringLiteral("chbxImpostoManual"));
        ASSERT_FALSE(manual->isChecked());
        manual->setChecked(true);
        // setChecked emits toggled but not clicked, so the click handler is called by hand after
        // each change of the box. Without the call the edits and the mark IMP_MANUAL would not
        // follow.
        f->impostosManuais->chbxImpostoManualClick();
        EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("KvDBEditVLR_BC_ICMS_Manual"))->text(),
                  QStringLiteral("0,00"));
        EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("KvDBEditVLR_ICMS_Manual"))->text(),
                  QStringLiteral("1,80"));
        EXPECT_EQ(Linha("VLR_ICMS"), Currency::fromDouble(1.8));
        EXPECT_EQ(l.fieldByName(QStringLiteral("IMP_MANUAL")).asString(), QStringLiteral("S"));
        manual->setChecked(false);
        f->impostosManuais->chbxImpostoManualClick();
        EXPECT_EQ(l.fieldByName(QStringLiteral("IMP_MANUAL")).asString(), QStringLiteral("N"));
        manual->setChecked(true);
        f->impostosManuais->chbxImpostoManualClick();
        f->findChild<QCheckBox *>(QStringLiteral("chbxIncluirFatura"))->setChecked(false);
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(l.fieldByName(QStringLiteral("INCLUIR_FATURA")).asString(), QStringLiteral("N"));
        EXPECT_EQ(l.fieldByName(QStringLiteral("VALOR_PIS_COFINS_MANUAL")).asString(), QStringLiteral("N"));
        // The line had 0,17 of PIS before OK. The manual box in use covers ICMS and IPI; with the
        // separate PIS and COFINS box off, the amount is cleared at OK and the mark says "N".
        EXPECT_EQ(Linha("VLR_PIS"), Currency()) << "PIS typed by hand only with its box";
    }
    // The choice of the manual box is kept as a store parameter, so the next new line opens with
    // it ticked. The invoice box behaves differently: it was unticked on the first line and the
    // second is recorded with "S" again.
    EXPECT_EQ(shared::LeParametro(test::TestDatabase::instance().connection(),
                                  QStringLiteral("NFV_ICMS_IPI_MANUAL")),
              QStringLiteral("S"));
    auto f = AbreNovaLinha();
    EXPECT_TRUE(f->findChild<QCheckBox *>(QStringLiteral("chbxImpostoManual"))->isChecked())
        << "the box remembers the last choice";
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    // This time the PIS and COFINS box is ticked and 0,25 typed. The amount survives OK and the
    // mark is "S", the opposite of the first line.
    auto *pis = f->findChild<QCheckBox *>(QStringLiteral("cbPisCofinsManual"));
    pis->setChecked(true);
    f->impostosManuais->cbPisCofinsManualClick();
    Digita(*f, "dbedtVLR_PIS_NFV", QStringLiteral("0,25"));
    Q_EMIT f->findChild<QLineEdit *>(QStringLiteral("dbedtVLR_PIS_NFV"))->editingFinished();
    f->BitBtnGravarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Linha("VLR_PIS"), Currency::fromDouble(0.25));
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("VALOR_PIS_COFINS_MANUAL")).asString(),
              QStringLiteral("S"));
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("INCLUIR_FATURA")).asString(),
              QStringLiteral("S"));
}

// Two lines of a product made at sale with 4 in stock: the first, of 10, produces 6; the second, of 3, counts
// the first line's 10 in the invoice and its 6 planned: 10 + 3 - (4 + 6) = 3. Once the editor is gone the
// compositions no longer read its lines.
TEST_F(EditorItem, LinhaDoProdutoCompostoContaAsOutrasLinhasDaNota)
{
    auto &c = test::TestDatabase::instance().connection();
    // Turns on production at the sale. For the first line the stock covers 4 of the 10 units and 6
    // are to be made; each accepted line adds one entry to cdsProduzir, in the order of the lines.
    Parametro(QStringLiteral("NFVENDA_COMPOSICAO"), QStringLiteral("S"));
    Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 4 WHERE ID_IDENTIFICADOR = 600"));
    InsereProduto({610, 610, QStringLiteral("LEITE INTEGRAL 1L"), {}, 4, 100});
    ComposicaoKit({{610, 1}});
    for (const char *quantidade : {"10", "3"}) {
        SCOPED_TRACE(quantidade);
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QString::fromLatin1(quantidade));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    }
    ASSERT_EQ(comp.cdsProduzir.size(), 2u);
    EXPECT_EQ(comp.cdsProduzir[0].qtdProduzir, Currency(6));
    EXPECT_EQ(comp.cdsProduzir[1].qtdProduzir, Currency(3));
    // Both members are callbacks the editor lends to the module while it is open. The editor was
    // destroyed at the end of the loop's pass, so they have to be empty now; one left behind would
    // read a form that no longer exists.
    EXPECT_FALSE(comp.linhasEditor) << "the editor's lines are read only while it is open";
    EXPECT_FALSE(comp.lotesOutrasLinhas);
}

// A composition whose component takes lots chosen by hand: OK shows the line's composition dialog for
// them; cancelled there, the line leaves the invoice and nothing is to be produced.
TEST_F(EditorItem, ComponenteComLotesEscolhidosAMaoMostraODialogoNoOK)
{
    // The stock is 0, so the 2 units have to be produced. The component is under lot control with
    // its lots taken by hand, "M", and the editor cannot choose them alone; that is why OK opens
    // the dialog although there is a single composition.
    auto &c = test::TestDatabase::instance().connection();
    Parametro(QStringLiteral("NFVENDA_COMPOSICAO"), QStringLiteral("S"));
    Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 0 WHERE ID_IDENTIFICADOR = 600"));
    Produto leite{610, 610, QStringLiteral("LEITE INTEGRAL 1L"), {}, 4, 100};
    leite.controlaLote = QStringLiteral("S");
    leite.baixaLote = QStringLiteral("M");
    InsereProduto(leite);
    ComposicaoKit({{610, 1}});
    int mostrado = 0;
    auto f = AbreNovaLinha();
    // Answers for the dialog without showing it. `mostrado` proves it was asked for exactly once,
    // and the cancel must take out the line and the production planned for it.
    f->ExecutaComposicao = [&mostrado](TFComposicao &) {
        ++mostrado;
        return int(QDialog::Rejected);
    };
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
    f->KvDBEditQuantidadeExit();
    f->BitBtnGravarClick();
    EXPECT_EQ(mostrado, 1) << hook->texts().join(u'|').toStdString();
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_TRUE(comp.cdsProduzir.empty());
    EXPECT_EQ(hospede.dados.cdsNFV_Item.recordCount(), 0);
}

TEST_F(EditorItem, ComposicaoComVariasEscolhidaNoOKOuCanceladaTiraALinha)
{
    // With two compositions for the product the editor has to ask which one to use. The first run
    // cancels and the second confirms, on the same invoice, so the second also shows that the
    // cancelled line left nothing behind.
    auto &c = test::TestDatabase::instance().connection();
    Parametro(QStringLiteral("NFVENDA_COMPOSICAO"), QStringLiteral("S"));
    Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 0 WHERE ID_IDENTIFICADOR = 600"));
    InsereProduto({610, 610, QStringLiteral("LEITE INTEGRAL 1L"), {}, 4, 100});
    // Compositions 7 and 8 use the same component with different quantities: 7 - 6 = 1 and 8 - 6 =
    // 2 per unit.
    for (int composicao : {7, 8}) {
        Executa(c,
                QStringLiteral(
                    "INSERT INTO TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS,"
                    " CTRL_PERCENTUAL, NAO_ALTERAR) VALUES (?, 600, ?, 'A', 'N', 'N')"),
                {composicao, QStringLiteral("KIT %1").arg(composicao)});
        Executa(c,
                QStringLiteral("INSERT INTO TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) "
                               "VALUES (?, 610, ?)"),
                {composicao, composicao - 6});
    }
    int mostrado = 0;
    auto abre = [&](bool confirma) {
        auto f = AbreNovaLinha();
        // `confirma` is copied into the callback because the editor is returned and outlives this
        // call, and with it the parameter. On a confirm the dialog's own OK is run first, since
        // replacing the execution means nobody presses it.
        f->ExecutaComposicao = [&, confirma](TFComposicao &d) {
            ++mostrado;
            if (confirma)
                d.btnOkClick();
            return confirma ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        return f;
    };
    {
        auto f = abre(false);
        EXPECT_EQ(mostrado, 1) << "two compositions: the dialog asks which";
        EXPECT_NE(f->result(), QDialog::Accepted);
        EXPECT_EQ(hospede.dados.cdsNFV_Item.recordCount(), 0)
            << "the cancelled composition takes the line out";
        EXPECT_TRUE(comp.cdsProduzir.empty());
    }
    {
        auto f = abre(true);
        EXPECT_EQ(mostrado, 2);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
        ASSERT_EQ(comp.cdsProduzir.size(), 1u);
        // The stock is 0, so the whole quantity of 2 is to be produced. One entry remains, the
        // confirmed line's.
        EXPECT_EQ(comp.cdsProduzir[0].qtdProduzir, Currency(2));
    }
    // the changed line keeps the confirmed quantity
    auto &l = hospede.dados.cdsNFV_Item;
    l.first();
    auto f = std::make_unique<TFormCadItem>(nullptr, c, hospede, &comp);
    f->sAlteracao = QStringLiteral("S");
    f->FormShow();
    // The production was confirmed for 2 units, so the reopened line shows the quantity as read
    // only; another quantity would no longer match what is to be produced.
    EXPECT_TRUE(f->findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->isReadOnly());
}

TEST_F(EditorItem, ConvenioDoClientePerguntadoUmaVezPorEntradaNoProduto)
{
    // The customer's agreement gives ten percent, so after a Yes the price of 10 becomes 9. The
    // question belongs to entering the product panel: taking a product again without entering it
    // anew asks nothing and gives the plain 10.
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_CLIENTE"), QStringLiteral("TB_CLI_CONVENIO")});
    Executa(
        c, QStringLiteral(
               "INSERT INTO TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) VALUES (7, 'SINDICATO', 10)"));
    Executa(c,
            QStringLiteral("INSERT INTO TB_CLIENTE (ID_CLIENTE, NOME, ID_CONVENIO) VALUES (31, 'ANA', 7)"));
    auto f = AbreNovaLinha();
    // The customer is put on the header after the editor has opened, which shows that the
    // agreement is looked up when the product is chosen.
    hospede.dados.CDSNFVENDA.edit();
    hospede.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(31);
    hook->answers = {platform::AnswerYes};
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    ASSERT_FALSE(hook->entries().empty());
    const auto pergunta = hook->entries().back();
    EXPECT_TRUE(pergunta.question);
    EXPECT_EQ(pergunta.text, QStringLiteral("Confirma o desconto de 10,00% ? "));
    EXPECT_EQ(pergunta.caption, QStringLiteral("Convênio SINDICATO"));
    EXPECT_EQ(Linha("VLR_UNIT"), Currency(9));
    // chosen again without entering the product panel anew: not asked, the plain price
    const size_t antes = hook->entries().size();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_EQ(hook->entries().size(), antes);
    EXPECT_EQ(Linha("VLR_UNIT"), Currency(10));

    // a price table in use leaves the agreement out
    hospede.tabela = 3;
    auto g = AbreNovaLinha();
    hospede.dados.CDSNFVENDA.edit();
    hospede.dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(31);
    // The number of messages is compared before and after, because a question that does not come
    // up leaves nothing else to look at.
    const size_t antesTabela = hook->entries().size();
    Digita(*g, "EditProduto", QStringLiteral("7891000100103"));
    g->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_EQ(hook->entries().size(), antesTabela);
}

TEST_F(EditorItem, ProdutoEscolhidoLevaBaseECSTDoEstadoEOsCodigosDoNaoContribuinte)
{
    // Rate class T18 has general bases of 100 and 80, a base of 61,11 for MG and a different CST
    // for MG and SP. The line must take the base of the customer's state, MG, in every case; an
    // internal sale changes the CST to the issuer's 040 and nothing else.
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_TAXA_UF_CST"), QStringLiteral("TB_TAXA_UF_BC_ST"),
         QStringLiteral("TB_TAXA_UF_BC"), QStringLiteral("TB_TAXA_UF")});
    Executa(c,
            QStringLiteral("INSERT INTO TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, UF_MG, UF_SP)"
                           " VALUES ('T18', 'Tributada', 100, 80, 18, 18)"));
    Executa(c, QStringLiteral("INSERT INTO TB_TAXA_UF_BC (ID_CTI, BC_UF_MG) VALUES ('T18', 61.11)"));
    Executa(c, QStringLiteral(
                   "INSERT INTO TB_TAXA_UF_CST (ID_CTI, CST_MG, CST_SP) VALUES ('T18', '020', '040')"));
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET ID_CTI = 'T18', ID_CTI_CFE = 'C05',"
                              " INFCOMPLEMENTAR = 'PRODUTO NACIONAL' WHERE ID_ESTOQUE = 600"));
    struct Caso
    {
        bool vendaInterna, naoContribuinte;
        const char *taxaCfe;
        // The expected columns differ in one place per rule: the CST for an internal sale, and the
        // class C05 for a non-contributor when the parameter is "1". The last case has a
        // non-contributor with "0", to show that both conditions are needed.
        const char *cst, *idCti;
    } casos[] = {
        {false, false, "0", "020", "T18"}, // the customer's state
        {true, false, "0", "040", "T18"},  // "Venda Interna": the issuer's state gives the CST
        {false, true, "1", "020", "C05"},  // a non-contributor's rate class with TAXA_CFE_NFVENDA "1"
        {false, true, "0", "020", "T18"},
    };
    for (const Caso &k : casos) {
        // The parameter and the host's flag are set before the editor is built, and the editor's
        // own flags before FormShow, so each pass starts with its case in force.
        Parametro(QStringLiteral("TAXA_CFE_NFVENDA"), QString::fromLatin1(k.taxaCfe));
        hospede.vendaInterna = k.vendaInterna;
        hospede.dados.NovaLinha();
        TFormCadItem f(nullptr, c, hospede, &comp);
        f.Tag = kModoVenda;
        f.scliente_uf = QStringLiteral("MG");
        f.semitente_uf = QStringLiteral("SP");
        f.usaInfoNaoContribuinte = k.naoContribuinte;
        f.AtribuirInfComplementar = true;
        f.FormShow();
        Digita(f, "EditProduto", QStringLiteral("7891000100103"));
        f.EditProdutoKeyPress(Qt::Key_Return);
        auto &l = hospede.dados.cdsNFV_Item;
        EXPECT_EQ(Linha("POR_BC_ICMS"), Currency::fromDouble(61.11)) << k.cst;
        EXPECT_EQ(l.fieldByName(QStringLiteral("CST")).asString(), QString::fromLatin1(k.cst));
        EXPECT_EQ(l.fieldByName(QStringLiteral("ID_CTI")).asString(), QString::fromLatin1(k.idCti));
        // With AtribuirInfComplementar on, the product's complementary text becomes the line's
        // observation.
        EXPECT_EQ(l.fieldByName(QStringLiteral("OBSERVACAO")).asString(), QStringLiteral("PRODUTO NACIONAL"));
        l.cancel();
    }
}

TEST_F(EditorItem, ICMSSubstitutoAbaSTEValoresRecusados)
{
    // The product becomes CST 060 after the editor has opened and is still read as such, since the
    // data come with the choice. On that CST the substitute's ICMS can be typed; the change to 000
    // hides the edit and also clears the 3,50 typed, so no amount stays behind a hidden control.
    auto f = AbreNovaLinha();
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_EST_PRODUTO SET CST = '060' WHERE ID_IDENTIFICADOR = 600"));
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *substituto = f->findChild<QLineEdit *>(QStringLiteral("KvDBedtICMSSubstituto"));
    auto &l = hospede.dados.cdsNFV_Item;
    EXPECT_FALSE(substituto->isHidden());
    const int st = f->PageControl1->indexOf(f->findChild<QWidget *>(QStringLiteral("tsST")));
    EXPECT_FALSE(f->PageControl1->isTabVisible(st)) << "CST 060 without MVA has no ST tab on a sale";
    Digita(*f, "KvDBedtICMSSubstituto", QStringLiteral("3,50"));
    Q_EMIT substituto->editingFinished();
    EXPECT_EQ(Linha("VLR_ICMS_SUBSTITUTO"), Currency::fromDouble(3.5));
    auto *cst = f->findChild<QComboBox *>(QStringLiteral("dblCST"));
    cst->setCurrentIndex(cst->findText(QStringLiteral("000")));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CST")).asString(), QStringLiteral("000"));
    EXPECT_TRUE(substituto->isHidden());
    EXPECT_EQ(Linha("VLR_ICMS_SUBSTITUTO"), Currency());

    auto *mva = f->findChild<QLineEdit *>(QStringLiteral("KvDBEditMVA"));
    // The margin is limited to 500: 500,01 is refused and the field is left at zero, while 500
    // itself passes and brings the ST tab into view. The negative PIS rate is handled the same
    // way, with its own message.
    Digita(*f, "KvDBEditMVA", QStringLiteral("500,01"));
    Q_EMIT mva->editingFinished();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Valor inválido."));
    EXPECT_EQ(Linha("MVA"), Currency());
    Digita(*f, "KvDBEditMVA", QStringLiteral("500"));
    Q_EMIT mva->editingFinished();
    EXPECT_EQ(Linha("MVA"), Currency(500));
    EXPECT_TRUE(f->PageControl1->isTabVisible(st)) << "an MVA shows the ST tab";
    auto *pis = f->findChild<QLineEdit *>(QStringLiteral("dbedtPOR_PIS"));
    Digita(*f, "dbedtPOR_PIS", QStringLiteral("-1"));
    Q_EMIT pis->editingFinished();
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgValorNegativo));
    EXPECT_EQ(Linha("POR_PIS"), Currency());
    Digita(*f, "dbedtPOR_PIS", QStringLiteral("1,65"));
    Q_EMIT pis->editingFinished();
    EXPECT_EQ(Linha("POR_PIS"), Currency::fromDouble(1.65));
    auto *cstPis = f->findChild<QComboBox *>(QStringLiteral("dbcbxCST_PIS"));
    cstPis->setCurrentIndex(cstPis->findText(QStringLiteral("49")));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CST_PIS")).asString(), QStringLiteral("49"));
    auto *manual = f->findChild<QCheckBox *>(QStringLiteral("cbPisCofinsManual"));
    manual->setChecked(true);
    f->impostosManuais->cbPisCofinsManualClick();
    EXPECT_FALSE(pis->isEnabled()) << "the typed PIS value replaces the rate";
}

TEST_F(EditorItem, AbasDeExportacaoEPedidoDeCompraDaVenda)
{
    // The export tab depends on the invoice's main CFOP: 7101 shows it, 5102 does not. The line of
    // each pass is cancelled, as the loop starts another.
    for (const auto &[cfop, mostra] : {std::pair{"7101", true}, std::pair{"5102", false}}) {
        hospede.cfop = QString::fromLatin1(cfop);
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        const int exp = f->PageControl1->indexOf(f->findChild<QWidget *>(QStringLiteral("tsNFVExportacao")));
        EXPECT_EQ(f->PageControl1->isTabVisible(exp), mostra) << cfop;
        hospede.dados.cdsNFV_Item.cancel();
    }
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto &l = hospede.dados.cdsNFV_Item;
    // Each row gives the edit, the text typed, the field and the text expected there. The last
    // shows a conversion: the purchase item is a number, so "12a" is stored as "12".
    const struct
    {
        const char *edit, *texto, *campo, *gravado;
    } campos[] = {{"dbedtCHNFE", "35240112345678000190550010000001231000001230", "CHNFE",
                   "35240112345678000190550010000001231000001230"},
                  {"dbedtNDRAW", "20240000001", "NDRAW", "20240000001"},
                  {"dbedtNPED_COMPRA", "PC-778", "NPED_COMPRA", "PC-778"},
                  {"dbedtItem_Compra", "12a", "ITEM_COMPRA", "12"}};
    for (const auto &c : campos) {
        auto *e = f->findChild<QLineEdit *>(QString::fromLatin1(c.edit));
        ASSERT_NE(e, nullptr) << c.edit;
        e->setText(QString::fromLatin1(c.texto));
        Q_EMIT e->editingFinished();
        EXPECT_EQ(l.fieldByName(QString::fromLatin1(c.campo)).asString(), QString::fromLatin1(c.gravado))
            << c.edit;
    }
    auto *qtdTrib = f->findChild<QLineEdit *>(QStringLiteral("DBEditQTD_TRIBUTAVEL"));
    QString texto = QStringLiteral("1,5,");
    int pos = texto.size();
    // The validator judges the text while it is typed, and a second comma is Invalid and not
    // Intermediate, so a keystroke giving it would be rejected. Thousands dots are allowed, and
    // "1.000,5" is stored as 1000,5.
    EXPECT_EQ(qtdTrib->validator()->validate(texto, pos), QValidator::Invalid) << "a second comma";
    texto = QStringLiteral("1.000,5");
    EXPECT_NE(qtdTrib->validator()->validate(texto, pos), QValidator::Invalid);
    qtdTrib->setText(texto);
    Q_EMIT qtdTrib->editingFinished();
    EXPECT_EQ(Linha("QTD_TRIBUTAVEL"), Currency::fromDouble(1000.5));
}

TEST_F(EditorItem, LinhaDePreFaturaTravaProdutoValoresEAbas)
{
    // Records an ordinary line first and opens it again as one of a pre-invoice. The flag is set
    // before FormShow, and the opening then disables the product, the quantity, the prices and the
    // tabs as a whole. OK stays enabled, so the line can still be accepted as it is.
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    f->BitBtnGravarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted);
    hospede.dados.cdsNFV_Item.edit();
    TFormCadItem g(nullptr, test::TestDatabase::instance().connection(), hospede, &comp);
    g.Tag = kModoVenda;
    g.PreFaturaCadItem = true;
    g.FormShow();
    for (const char *nome :
         {"PanelProduto", "KvDBEditQuantidade", "dblUni_medida", "KvDBEditUnitario", "KvDBEditDesc",
          "KvDBEditTotalItem", "dbedtPOR_FCP", "PageControl1", "chbxIncluirFatura"}) {
        auto *w = g.findChild<QWidget *>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_FALSE(w->isEnabled()) << nome;
    }
    EXPECT_TRUE(g.findChild<QWidget *>(QStringLiteral("BitBtnGravar"))->isEnabled());
}

TEST_F(EditorItem, CompraIPIDoProdutoSTRetidoFCPSTPlanoDeContasEDI)
{
    // The product has an IPI amount of 1,50 and also a rate of 5; the purchase takes the amount,
    // and the combo and the label switch to reais to say so. The amount is held in POR_IPI while
    // the line is edited.
    auto &c = test::TestDatabase::instance().connection();
    Executa(
        c, QStringLiteral(
               "UPDATE TB_EST_PRODUTO SET VLR_IPI = 1.5, IPI = 5, CST = '010' WHERE ID_IDENTIFICADOR = 600"));
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET ID_CTAPLA = 75 WHERE ID_ESTOQUE = 600"));
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    auto &l = compra.linhas;
    EXPECT_EQ(l.fieldByName(QStringLiteral("POR_IPI")).asCurrency(), Currency::fromDouble(1.5));
    EXPECT_EQ(f.findChild<QComboBox *>(QStringLiteral("cbIPI"))->currentText(), QStringLiteral("Em R$"));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("LabelPOR_IPI"))->text(), QStringLiteral("R$ IPI:"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_CTAPLA")).asInteger(), 75);
    auto *plano = f.findChild<QComboBox *>(QStringLiteral("dblPlanoContas"));
    EXPECT_EQ(plano->currentData().toInt(), 75);
    EXPECT_EQ(plano->findData(22), -1) << "sales accounts are not offered";
    EXPECT_TRUE(f.PageControl1->isTabVisible(
        f.PageControl1->indexOf(f.findChild<QWidget *>(QStringLiteral("tsPlanoContas")))));

    const int st = f.PageControl1->indexOf(f.findChild<QWidget *>(QStringLiteral("tsST")));
    EXPECT_TRUE(f.PageControl1->isTabVisible(st)) << "a purchase with CST 010 shows the ST tab";
    EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("pnlSTRetido"))->isVisibleTo(&f));
    EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("KvDBedtICMSSubstituto"))->isHidden());
    EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("btnSTCompra"))->isHidden())
        << "the last purchase's ST is offered on sale lines only";
    auto *ret = f.findChild<QLineEdit *>(QStringLiteral("KvDBEdtValorBC_ICMS_Ret"));
    ret->setText(QStringLiteral("1.200,00"));
    Q_EMIT ret->editingFinished();
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_BC_ICMS_ST_RET")).asCurrency(), Currency(1200));

    // A negative entry is reported and the field becomes zero; the 1,50 that came with the product
    // is not put back. The PIS rate behaves alike.
    auto *ipi = f.findChild<QLineEdit *>(QStringLiteral("KvDBEditIPI"));
    ipi->setText(QStringLiteral("-1"));
    Q_EMIT ipi->editingFinished();
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgValorNegativo));
    EXPECT_EQ(l.fieldByName(QStringLiteral("POR_IPI")).asCurrency(), Currency());
    auto *pis = f.findChild<QLineEdit *>(QStringLiteral("KvDBEditPIS"));
    pis->setText(QStringLiteral("-2"));
    Q_EMIT pis->editingFinished();
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgValorNegativo));
    EXPECT_EQ(l.fieldByName(QStringLiteral("POR_PIS")).asCurrency(), Currency());

    auto *por = f.findChild<QLineEdit *>(QStringLiteral("KvDBEditPOR_FCP"));
    auto *base = f.findChild<QLineEdit *>(QStringLiteral("KvDBEditBC_FCP"));
    // The FCP ST is the base times the rate and is computed once both are there: 1.000,00 x 2 % =
    // 20,00, and 500,00 x 2 % = 10,00. Clearing either one brings the result back to zero, in the
    // field and in the text on the tab.
    por->setText(QStringLiteral("2"));
    Q_EMIT por->editingFinished();
    base->setText(QStringLiteral("1.000,00"));
    Q_EMIT base->editingFinished();
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_FCP_ST")).asCurrency(), Currency(20));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("DBTextValorST"))->text(), QStringLiteral("20,00"));
    // a cleared base leaves no FCP value behind; a cleared rate with the base kept neither
    base->clear();
    Q_EMIT base->editingFinished();
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_FCP_ST")).asCurrency(), Currency());
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("DBTextValorST"))->text(), QStringLiteral("0,00"));
    base->setText(QStringLiteral("500,00"));
    Q_EMIT base->editingFinished();
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_FCP_ST")).asCurrency(), Currency(10));
    por->clear();
    Q_EMIT por->editingFinished();
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_FCP_ST")).asCurrency(), Currency());

    auto *cenq = f.findChild<QComboBox *>(QStringLiteral("dblCENQ"));
    cenq->setCurrentIndex(cenq->findData(QStringLiteral("001")));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CENQ")).asString(), QStringLiteral("001"));
    auto *cstIpi = f.findChild<QComboBox *>(QStringLiteral("DBComboBoxCST_IPI"));
    cstIpi->setCurrentIndex(cstIpi->findText(QStringLiteral("49")));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CST_IPI")).asString(), QStringLiteral("49"));
    // Delete on the combo leaves the field null and not empty text, which isNull() tells apart.
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(cstIpi, &apaga);
    EXPECT_TRUE(l.fieldByName(QStringLiteral("CST_IPI")).isNull()) << "Delete clears the CST";

    // the import declaration belongs to an import CFOP; the button asks the purchase form
    EXPECT_FALSE(f.PageControl1->isTabVisible(
        f.PageControl1->indexOf(f.findChild<QWidget *>(QStringLiteral("tsDI")))));
    // The button passes on the item number of the line, which is 1 here. The handler works
    // although the tab it sits on is hidden for this CFOP.
    f.BitBtnDeclaracaoImportacaoClick();
    EXPECT_EQ(compra.declaracoes, QList<int>{1});
}

// A purchase line shows the ST tab as soon as a CST or CSOSN with ST is chosen, and hides it again for one
// without.
TEST_F(EditorItem, CompraEscolhaDoCSTComSTMostraAAbaST)
{
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    const int st = f.PageControl1->indexOf(f.findChild<QWidget *>(QStringLiteral("tsST")));
    auto *cst = f.findChild<QComboBox *>(QStringLiteral("dblCST"));
    auto *csosn = f.findChild<QComboBox *>(QStringLiteral("dblCSOSN"));
    // The codes alternate between with and without ST, so the tab has to appear and to disappear
    // again more than once. With 000 chosen just before it, CSOSN 500 starts with the tab hidden.
    // A code with ST also brings the tab to the front.
    const struct
    {
        QComboBox *combo;
        const char *codigo;
        bool comST;
    } casos[] = {{cst, "000", false}, {cst, "010", true},  {cst, "041", false},
                 {cst, "070", true},  {cst, "000", false}, {csosn, "500", true}};
    for (const auto &k : casos) {
        const int i = k.combo->findText(QString::fromLatin1(k.codigo));
        ASSERT_GE(i, 0) << k.codigo;
        k.combo->setCurrentIndex(i);
        EXPECT_EQ(f.PageControl1->isTabVisible(st), k.comST) << k.codigo;
        if (k.comST) {
            EXPECT_EQ(f.PageControl1->currentIndex(), st) << k.codigo;
        }
    }
}

// Enter in a purchase line's chart account reaches OK without pressing it.
TEST_F(EditorItem, CompraEnterNoPlanoDeContasVaiAoOK)
{
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    f.show();
    f.activateWindow();
    auto *aba = f.findChild<QWidget *>(QStringLiteral("tsPlanoContas"));
    // The tab is hidden for a product without an account of its own, so it is made visible here to
    // give the combo a page that can hold the focus.
    f.PageControl1->setTabVisible(f.PageControl1->indexOf(aba), true);
    f.PageControl1->setCurrentWidget(aba);
    QApplication::processEvents();
    auto *plano = f.findChild<QComboBox *>(QStringLiteral("dblPlanoContas"));
    plano->setFocus();
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(plano, &tecla);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget *>(QStringLiteral("BitBtnGravar")));
    EXPECT_EQ(f.result(), 0) << "the same Enter does not press OK";
    EXPECT_TRUE(f.isVisible());
    f.hide();
}

TEST_F(EditorItem, CompraComFreteComecaPelaLinhaDoFrete)
{
    // With a freight value set, the editor looks for the product named FRETE by itself when it
    // opens, searching for a description that contains the word. The unit price is the 10 handed
    // over and not the product's own 4, and the CFOP is the purchase's 1102.
    InsereProduto({610, 610, QStringLiteral("FRETE"), {}, 4, 0});
    HospedeCompra compra;
    compra.NovaLinha();
    // Opened by hand and not through AbreCompra, which would take the bar-code product and replace
    // the line the opening has just filled.
    TFormCadItem f(nullptr, test::TestDatabase::instance().connection(), compra);
    f.Tag = kModoCompra;
    f.ValorItemFrete = Currency(10);
    f.FormShow();
    auto &l = compra.linhas;
    EXPECT_EQ(f.modoPesquisa, TModoPesquisa::Contendo);
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 610);
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), Currency(10));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("1102"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CST")).asString(), QStringLiteral("000"));
}

TEST_F(EditorItem, VeiculoCompletoComSeusCodigos)
{
    // Special control '1' is a vehicle, as '2' is a weapon in the tests above. The combos show a
    // code with its text, and the line stores the code: "10 - Prata" becomes "10".
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_ESTOQUE SET CONTROLEESP = '1' WHERE ID_ESTOQUE = 600"));
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto &l = hospede.dados.cdsNFV_Item;
    auto *cor = f->findChild<QComboBox *>(QStringLiteral("cbCorDen"));
    ASSERT_NE(cor, nullptr);
    EXPECT_EQ(cor->currentIndex(), -1);
    cor->setCurrentIndex(cor->findText(QStringLiteral("10 - Prata")));
    EXPECT_EQ(l.fieldByName(QStringLiteral("cCorDENTRAN")).asString(), QStringLiteral("10"));
    auto *tipoOp = f->findChild<QComboBox *>(QStringLiteral("cbTipoOp"));
    tipoOp->setCurrentIndex(1);
    EXPECT_EQ(l.fieldByName(QStringLiteral("TPOPVEIC")).asString(), QStringLiteral("1"));
    // Three kinds of value go through the same exit: plain text, a whole number, and a weight with
    // a thousands dot, where "1.250,5" is stored as 1250,5.
    for (const auto &[nome, texto] : {std::pair{"KvDBEdit2", "MOTOR123"}, std::pair{"KvDBEdit14", "5"},
                                      std::pair{"KvDBEdit12", "1.250,5"}}) {
        auto *e = f->findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr) << nome;
        e->setText(QString::fromLatin1(texto));
        Q_EMIT e->editingFinished();
    }
    EXPECT_EQ(l.fieldByName(QStringLiteral("NUMERO_MOTOR")).asString(), QStringLiteral("MOTOR123"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CAP_LOTACAO_VEICULO")).asInteger(), 5);
    EXPECT_EQ(Linha("PESO_BRUTO_VEICULO"), Currency::fromDouble(1250.5));
    f->BitBtnGravarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();

    // reopened, the combos show the line's codes
    l.edit();
    TFormCadItem g(nullptr, test::TestDatabase::instance().connection(), hospede, &comp);
    g.Tag = kModoVenda;
    g.FormShow();
    EXPECT_EQ(g.findChild<QComboBox *>(QStringLiteral("cbCorDen"))->currentText(),
              QStringLiteral("10 - Prata"));
    EXPECT_EQ(g.findChild<QLineEdit *>(QStringLiteral("KvDBEdit2"))->text(), QStringLiteral("MOTOR123"));
}

TEST_F(EditorItem, CompraDeImportacaoComBaseDigitada)
{
    // The box says automatic while the field says typed, so they are opposites: ticked stores "N"
    // and hides the base, unticked stores "S" and lets the user type it. Mixing them up would
    // record a typed base as a computed one.
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    auto &l = compra.linhas;
    auto *automatico = f.findChild<QCheckBox *>(QStringLiteral("dbchbVLR_BC_ICMS_DG"));
    auto *base = f.findChild<QLineEdit *>(QStringLiteral("dbedtVLR_BC_ICMS"));
    const int di = f.PageControl1->indexOf(f.findChild<QWidget *>(QStringLiteral("tsDI")));
    EXPECT_TRUE(automatico->isHidden()) << "not an import CFOP";
    EXPECT_TRUE(base->isHidden());
    // The CFOP is written to the line directly, so the method that shows the import fields is
    // called by hand afterwards.
    l.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("3102"));
    f.compra->ExibeCamposImportacao();
    EXPECT_TRUE(f.PageControl1->isTabVisible(di));
    EXPECT_FALSE(automatico->isHidden());
    EXPECT_TRUE(automatico->isChecked());
    EXPECT_TRUE(base->isHidden());
    automatico->setChecked(false);
    f.compra->dbchbVLR_BC_ICMS_DGClick();
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_BC_ICMS_DG")).asString(), QStringLiteral("S"));
    EXPECT_FALSE(base->isHidden());
    EXPECT_TRUE(base->isEnabled());
    base->setText(QStringLiteral("850,00"));
    Q_EMIT base->editingFinished();
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_BC_ICMS")).asCurrency(), Currency(850));
    automatico->setChecked(true);
    f.compra->dbchbVLR_BC_ICMS_DGClick();
    EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_BC_ICMS_DG")).asString(), QStringLiteral("N"));
    EXPECT_TRUE(base->isHidden());
}

TEST_F(EditorItem, AtalhosDoCadastroDoProdutoSoComAcessoCompleto)
{
    // The rights of the employee logged in decide whether the product registration opens. With the
    // first rights the button gives a message and the callback is not called; with the second it
    // opens. The global employee code is kept and put back at the end.
    auto &c = test::TestDatabase::instance().connection();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FUNC_MODULO")});
    const qint16 logado = shared::CodigoFuncionarioLogado;
    shared::CodigoFuncionarioLogado = 9;
    Executa(c,
            QStringLiteral(
                "INSERT INTO TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) VALUES (9, 3, '10000000')"));
    InsereProduto({620, 620, QStringLiteral("ACUCAR REFINADO 1KG"), QStringLiteral("7891000200200"), 6, 0});
    auto f = AbreNovaLinha();
    QList<int> abertos;
    int respostaCadastro = 0;
    // Plays the registration form. It receives the product to open, 0 for a new one, and returns
    // the product saved, 0 for a cancel. What the user would change there is written to the tables
    // by the test before the button is pressed.
    f->AbreCadastroProduto = [&](int idEstoque) {
        abertos << idEstoque;
        return respostaCadastro;
    };
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    f->spdbtnAlterarClick();
    EXPECT_EQ(hook->texts().last(), QString::fromUtf8(kMsgSemPermissao));
    EXPECT_TRUE(abertos.isEmpty()) << "nothing opens without full rights";

    Executa(c, QStringLiteral("UPDATE TB_FUNC_MODULO SET NIVEL_1 = '11110000' WHERE ID_FUNCIONARIO = 9"));
    // changed in the registration: the line takes the new description and NCM
    respostaCadastro = 600;
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET DESCRICAO = 'CAFE PILAO 500G' WHERE ID_ESTOQUE = 600"));
    Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET COD_NCM = '09012100' WHERE ID_IDENTIFICADOR = 600"));
    // The line must read the product again after the form closes: description and NCM are those
    // just written, although the product was not chosen anew.
    f->spdbtnAlterarClick();
    EXPECT_EQ(abertos, QList<int>{600});
    auto &l = hospede.dados.cdsNFV_Item;
    EXPECT_EQ(l.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("CAFE PILAO 500G"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("NCM")).asString(), QStringLiteral("09012100"));
    // made inactive there: the warning
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET STATUS = 'I' WHERE ID_ESTOQUE = 600"));
    f->spdbtnAlterarClick();
    EXPECT_TRUE(
        hook->texts().last().startsWith(QStringLiteral("Produto não encontrado no cadastro de estoque.")));
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET STATUS = 'A' WHERE ID_ESTOQUE = 600"));

    // a new product: searched as typed, and taken
    respostaCadastro = 620;
    // The new product comes back as 620 and is taken into the line in place of 600. With an answer
    // of 0 the second press leaves 620 there.
    f->Novo1Click();
    EXPECT_EQ(abertos.last(), 0);
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 620);
    // cancelled: nothing changes
    respostaCadastro = 0;
    f->Novo1Click();
    EXPECT_EQ(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 620);
    shared::CodigoFuncionarioLogado = logado;
}

TEST_F(EditorItem, CompraNovaUnidadeDosFatoresDeConversao)
{
    auto &c = test::TestDatabase::instance().connection();
    HospedeCompra compra;
    auto editor = AbreCompra(compra, [&](TFormCadItem &f) {
        // Creates the unit while the button's handler is running, as the registration of units
        // would, so the combo has to load its list again before it can select CX12. The quantity
        // is 1, hence an entry of 12 in stock.
        f.AbreCadastroUnidades = [&c] {
            Executa(
                c, QStringLiteral("UPDATE OR INSERT INTO TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, STATUS)"
                                  " VALUES ('CX12', 0, 12, 'A') MATCHING (UNIDADE)"));
            return QStringLiteral("CX12");
        };
    });
    TFormCadItem &f = *editor;
    EXPECT_FALSE(f.findChild<QWidget *>(QStringLiteral("btnUni_medidaIncluir"))->isHidden());
    f.btnUni_medidaIncluirClick();
    EXPECT_EQ(f.findChild<QComboBox *>(QStringLiteral("dblUni_medida"))->currentText(),
              QStringLiteral("CX12"));
    EXPECT_EQ(compra.linhas.fieldByName(QStringLiteral("UNI_MEDIDA")).asString(), QStringLiteral("CX12"));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("LabelQuantidade"))->text(),
              QStringLiteral("Quantidade (Entrada Estoque: 12)"));
    // Takes the unit out again, so that it is not there for the next test.
    Executa(c, QStringLiteral("DELETE FROM TB_UNI_MEDIDA WHERE UNIDADE = 'CX12'"));
}

// The stock entry shown for a purchase unit follows each quantity typed.
TEST_F(EditorItem, CompraEntradaEstoqueSegueAQuantidadeDigitada)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, STATUS)"
                              " VALUES ('CX12', 0, 12, 'A') MATCHING (UNIDADE)"));
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    auto *unidade = f.findChild<QComboBox *>(QStringLiteral("dblUni_medida"));
    unidade->setCurrentIndex(unidade->findText(QStringLiteral("CX12")));
    auto *rotulo = f.findChild<QLabel *>(QStringLiteral("LabelQuantidade"));
    EXPECT_EQ(rotulo->text(), QStringLiteral("Quantidade (Entrada Estoque: 12)"));
    // The label shows the quantity times the unit's factor: 3 x 12 = 36 and 2,5 x 12 = 30. It is
    // renewed when the quantity is left.
    for (const auto &[digitada, entrada] : {std::pair{"3", "36"}, std::pair{"2,5", "30"}}) {
        Digita(f, "KvDBEditQuantidade", QString::fromLatin1(digitada));
        f.KvDBEditQuantidadeExit();
        EXPECT_EQ(rotulo->text(),
                  QStringLiteral("Quantidade (Entrada Estoque: %1)").arg(QLatin1String(entrada)))
            << digitada;
    }
    Executa(c, QStringLiteral("DELETE FROM TB_UNI_MEDIDA WHERE UNIDADE = 'CX12'"));
}

// While a line is typed the header carries the provisional totals shown at the foot of the editor.
TEST_F(EditorItem, TotaisDoCabecalhoSeguemALinhaDigitada)
{
    // The total of the header is the products, here 2 x 10 = 20, plus an amount that depends on
    // the freight type. With type 2 the freight of 5 counts and the discount of 1 comes off,
    // giving 24; with 1 or none just the discount, 19; with 0 the products alone, 20.
    struct Caso
    {
        const char *tipoFrete;
        double total; // products 2 x price, freight 5, header discount 1
    };
    auto &cab = hospede.dados.CDSNFVENDA;
    for (const Caso &caso : {Caso{"2", 4}, Caso{"1", -1}, Caso{"", -1}, Caso{"0", 0}}) {
        // The header values are posted before the line is started, because the editor works them
        // into the provisional totals while the line is typed.
        cab.edit();
        cab.fieldByName(QStringLiteral("TIPO_FRETE")).setAsString(QString::fromLatin1(caso.tipoFrete));
        cab.fieldByName(QStringLiteral("VLR_FRETE")).setAsCurrency(Currency(5));
        cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency(1));
        cab.post();
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
        f->KvDBEditQuantidadeExit();
        // The products are read back from the line and not assumed, and are asserted to be above
        // zero; otherwise totals that were never computed could pass as equal.
        const Currency produtos = Linha("VLR_TOTPROD");
        ASSERT_GT(produtos, Currency()) << caso.tipoFrete;
        EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTPROD")).asCurrency(), produtos) << caso.tipoFrete;
        EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTSERV")).asCurrency(), Currency()) << caso.tipoFrete;
        const Currency total = produtos + Currency::fromDouble(caso.total);
        EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), total) << caso.tipoFrete;
        EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("LabelTotal"))->text(),
                  QStringLiteral("Total NF - R$ ") +
                      QString::number(total.toDouble(), 'f', 2).replace(u'.', u','))
            << caso.tipoFrete;
        f->reject();
        // The editor writes to the header while it is open, so the header is brought back to
        // browse state for the edit() of the next pass.
        cab.checkBrowseMode();
    }
}

// A sale line offers the CSOSN of a Simples Nacional company (regime code 1) and the CST of a normal-regime
// one or of regime code 2; a purchase line offers both.
TEST_F(EditorItem, CSTOuCSOSNConformeORegimeDaEmpresa)
{
    auto &c = test::TestDatabase::instance().connection();
    // The issuer's row is shared data that may or may not exist in the database. The test notes
    // which and keeps the former regime, so that it can restore the value at the end, or delete
    // the row it had to insert.
    const bool tinha = Valor(QStringLiteral("select count(*) from TB_EMITENTE")).toInt() > 0;
    const QVariant simplesAntes = Valor(QStringLiteral("select first 1 SIMPLES from TB_EMITENTE"));
    if (!tinha)
        Executa(c, QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, SIMPLES) values (1, 'N')"));
    struct Caso
    {
        const char *simples, *crt;
        bool cst, csosn;
    };
    for (const Caso &caso :
         {Caso{"S", "1", false, true}, Caso{"S", "2", true, false}, Caso{"N", "3", true, false}}) {
        SCOPED_TRACE(std::string(caso.simples) + "/" + caso.crt);
        Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = ?"), {QString::fromLatin1(caso.simples)});
        Parametro(QStringLiteral("EMITENTE_CRT"), QString::fromLatin1(caso.crt));
        auto f = AbreNovaLinha();
        EXPECT_EQ(!f->findChild<QWidget *>(QStringLiteral("dblCST"))->isHidden(), caso.cst);
        EXPECT_EQ(!f->findChild<QWidget *>(QStringLiteral("dblCSOSN"))->isHidden(), caso.csosn);
        f->reject();
    }
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    EXPECT_FALSE(editor->findChild<QWidget *>(QStringLiteral("dblCST"))->isHidden());
    EXPECT_FALSE(editor->findChild<QWidget *>(QStringLiteral("dblCSOSN"))->isHidden());
    // The purchase editor is destroyed before the issuer's row goes back to what it was.
    editor.reset();
    if (tinha)
        Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = ?"), {simplesAntes});
    else
        Executa(c, QStringLiteral("delete from TB_EMITENTE"));
}

// Entering the ST tab starts on its base (the last purchase's ST button keeps the focus it is given);
// leaving it on a sale goes to OK; leaving the serials goes to the unit price.
TEST_F(EditorItem, AbasSTESeriaisLevamOFocoAoEntrarESair)
{
    // The margin of 40 is what brings the ST tab into view for this product; without it there
    // would be no tab to enter.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_EST_PRODUTO SET MVA = 40 WHERE ID_IDENTIFICADOR = 600"));
    auto f = MostraNovaLinha();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    const int st = f->PageControl1->indexOf(f->findChild<QWidget *>(QStringLiteral("tsST")));
    ASSERT_TRUE(f->PageControl1->isTabVisible(st));
    f->PageControl1->setCurrentIndex(st);
    QApplication::processEvents();
    auto *quantidade = f->findChild<QWidget *>(QStringLiteral("KvDBEditQuantidade"));
    // Gives a widget the focus and returns the one that has it afterwards. The tabs may pass the
    // focus on while the first change is handled, so events are processed twice to let that second
    // change arrive as well.
    const auto foca = [&](QWidget *w) {
        w->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    foca(quantidade);
    // The margin is asked for and the ST base gets the focus, because the tab is being entered
    // from outside. Going to the quantity from there counts as leaving the tab and lands on OK.
    // The button below is the exception and keeps the focus.
    EXPECT_EQ(foca(f->findChild<QWidget *>(QStringLiteral("KvDBEditMVA"))),
              f->findChild<QWidget *>(QStringLiteral("KvDBEditVLR_BC_ICMS_ST")));
    EXPECT_EQ(foca(quantidade), f->findChild<QWidget *>(QStringLiteral("BitBtnGravar")));
    auto *botao = f->findChild<QWidget *>(QStringLiteral("btnSTCompra"));
    EXPECT_EQ(foca(botao), botao);
    // the serials
    auto *seriais = f->findChild<QWidget *>(QStringLiteral("tsSeriais"));
    f->PageControl1->setTabVisible(f->PageControl1->indexOf(seriais), true);
    f->PageControl1->setCurrentWidget(seriais);
    QApplication::processEvents();
    QWidget *dentro = nullptr;
    // Takes the first control of the serials page that can hold the focus, whichever it is, so the
    // test does not depend on how the page is arranged.
    for (QWidget *w : seriais->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w->isVisible() && w->isEnabled()) {
            dentro = w;
            break;
        }
    ASSERT_NE(dentro, nullptr);
    EXPECT_EQ(foca(dentro), dentro);
    EXPECT_EQ(foca(quantidade), f->findChild<QWidget *>(QStringLiteral("KvDBEditUnitario")));
    f->reject();
}

// A new line opens with the similar-products hint, and F6 before a product is chosen asks for one.
TEST_F(EditorItem, NovaLinhaAbreComADicaDeSimilaresEF6PedeOItem)
{
    // Before a product is chosen the hint is shown, unlike after choosing one without similar
    // products, when it is hidden. F6 then gives the message and the picker is not opened.
    auto f = AbreNovaLinha();
    auto *dica = f->findChild<QLabel *>(QStringLiteral("lblSimilares"));
    ASSERT_NE(dica, nullptr);
    EXPECT_FALSE(dica->isHidden());
    int abertas = 0;
    f->ExecutaSimilares = [&](QDialog &) { return ++abertas, int(QDialog::Rejected); };
    f->FormKeyDown(Qt::Key_F6);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Informe o item para ver produtos similares."));
    EXPECT_EQ(abertas, 0);
}

TEST_F(EditorItem, CFOPDaLinhaGuardaOMovimentoDosSeriaisEOOKSegueACFOPPrincipal)
{
    // 5405 moves stock and 5929 does not. While a serial is checked the line cannot change between
    // them: the message comes up, and both the field and the combo return to 5405. Once the serial
    // is unchecked the same change passes in silence.
    ProdutoComSeriais(2);
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto &l = hospede.dados.cdsNFV_Item;
    ASSERT_EQ(l.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("5405"));
    auto *lista = f->findChild<QListWidget *>(QStringLiteral("CheckListBoxSerial"));
    ASSERT_GT(lista->count(), 0);
    lista->item(0)->setCheckState(Qt::Checked);
    auto *cfop = f->findChild<QComboBox *>(QStringLiteral("dblCFOP"));
    // Entering the combo comes before the change, as leaving it compares the new CFOP with the one
    // found on entering and goes back to that one when refused.
    f->dblCFOPEnter();
    cfop->setCurrentIndex(cfop->findData(QStringLiteral("5929")));
    f->dblCFOPExit();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não é possível alterar para CFOP com tipo de movimentação de "
                             "estoque diferente do anterior.\rO CFOP será alterado para o "
                             "anterior."));
    EXPECT_EQ(l.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("5405"));
    EXPECT_EQ(cfop->currentData().toString(), QStringLiteral("5405"));
    // with no serial checked the other movement is taken and its serials listed
    lista->item(0)->setCheckState(Qt::Unchecked);
    const int mensagens = hook->texts().size();
    f->dblCFOPEnter();
    cfop->setCurrentIndex(cfop->findData(QStringLiteral("5929")));
    f->dblCFOPExit();
    EXPECT_EQ(hook->texts().size(), mensagens);
    EXPECT_EQ(l.fieldByName(QStringLiteral("CFOP")).asString(), QStringLiteral("5929"));
    EXPECT_TRUE(f->findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->isEnabled());
}

TEST_F(EditorItem, LinhaQueMovimentaEstoqueEmNotaQueNaoMovimentaNaoGrava)
{
    // The invoice's main CFOP moves no stock while the product brings 5405, which does, so OK is
    // disabled as soon as the product is taken. Changing the line to 5929 makes the two agree and
    // enables it again.
    hospede.cfop = QStringLiteral("5929");
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *ok = f->findChild<QPushButton *>(QStringLiteral("BitBtnGravar"));
    EXPECT_FALSE(ok->isEnabled()) << "5405 moves stock";
    auto *cfop = f->findChild<QComboBox *>(QStringLiteral("dblCFOP"));
    cfop->setCurrentIndex(cfop->findData(QStringLiteral("5929")));
    f->dblCFOPExit();
    EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(),
              QStringLiteral("5929"));
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(EditorItem, UnitarioForaDoLimiteLimpaPrecoETotal)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto &l = hospede.dados.cdsNFV_Item;
    // Both ends of the range are refused, a negative price and one thousand million. Price and
    // total become null and not zero, so the line does not pass for one priced at nothing. The
    // largest price taken is 999.999.999.
    for (const char *texto : {"-1", "1.000.000.000"}) {
        Digita(*f, "KvDBEditUnitario", QString::fromLatin1(texto));
        f->KvDBEditUnitarioExit();
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Valor inválido.")) << texto;
        EXPECT_TRUE(l.fieldByName(QStringLiteral("VLR_UNIT")).isNull()) << texto;
        EXPECT_TRUE(l.fieldByName(QStringLiteral("VLR_TOTAL")).isNull()) << texto;
    }
    Digita(*f, "KvDBEditUnitario", QStringLiteral("999.999.999"));
    f->KvDBEditUnitarioExit();
    EXPECT_EQ(Linha("VLR_UNIT"), Currency(999999999));
}

TEST_F(EditorItem, EnterPassaPelosCamposDoSTSemGravar)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    const int st = f->PageControl1->indexOf(f->findChild<QWidget *>(QStringLiteral("tsST")));
    f->PageControl1->setTabVisible(st, true);
    f->PageControl1->setCurrentIndex(st);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    const char *caminho[] = {"KvDBEditVLR_BC_ICMS_ST", "KvDBEditVLR_ICMS_ST", "KvDBEditALIQ_ST_DEST",
                             "KvDBEditMVA"};
    // Walks over neighbouring pairs, so the last name serves only as a destination: four edits,
    // three steps of Enter.
    for (size_t i = 0; i + 1 < std::size(caminho); ++i) {
        auto *e = f->findChild<QLineEdit *>(QString::fromLatin1(caminho[i]));
        e->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(e, &enter);
        EXPECT_EQ(QApplication::focusWidget(), f->findChild<QLineEdit *>(QString::fromLatin1(caminho[i + 1])))
            << caminho[i];
    }
    EXPECT_EQ(f->result(), 0) << "Enter in an edit does not press OK";
    EXPECT_TRUE(f->isVisible());
    f->hide();
}

// A partial search lists the products; the list's row is chosen by Enter, by a double-click or by a click
// and OK, as a typed code would be ("feij" finds "FEIJÃO").
// Enter in the tax combo boxes moves on without pressing OK: the CSTs of PIS, COFINS and IPI to their rate
// (a sale's typed PIS and COFINS values disable the rate: then to the base), the IPI framing to the PIS CST,
// the exemption reason to OK, the CFOP, CST and CSOSN to the next control (a purchase's CST with no ST
// value to fill to OK).
TEST_F(EditorItem, EnterNosCombosDeImpostosVaiAoCampoSeguinte)
{
    // Sends Enter to a combo and returns where the focus went. A combo that is not found gives
    // nullptr, which fails the comparison instead of crashing the test.
    const auto enter = [](TFormCadItem &f, const char *origem) -> QWidget * {
        auto *c = f.findChild<QComboBox *>(QString::fromLatin1(origem));
        if (!c)
            return nullptr;
        c->setFocus();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(c, &tecla);
        return QApplication::focusWidget();
    };
    const auto abaAtual = [](TFormCadItem &f, const char *aba) {
        f.PageControl1->setCurrentIndex(
            f.PageControl1->indexOf(f.findChild<QWidget *>(QString::fromLatin1(aba))));
        QApplication::processEvents();
    };
    {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        f->show();
        f->activateWindow();
        abaAtual(*f, "tsPedidoCompra");
        const auto w = [&f](const char *nome) { return f->findChild<QWidget *>(QString::fromLatin1(nome)); };
        EXPECT_EQ(enter(*f, "dbcbxCST_PIS"), w("dbedtPOR_PIS"));
        EXPECT_EQ(enter(*f, "dbcbxCST_COFINS"), w("dbedtPOR_COFINS"));
        auto *manual = f->findChild<QCheckBox *>(QStringLiteral("cbPisCofinsManual"));
        // With PIS and COFINS typed by hand the rate edits are disabled and cannot take the focus,
        // so Enter has to skip them and go to the base.
        manual->setChecked(true);
        f->impostosManuais->cbPisCofinsManualClick();
        EXPECT_EQ(enter(*f, "dbcbxCST_PIS"), w("dbedtPOR_BC_PIS_NFV")) << "the rate is disabled";
        EXPECT_EQ(enter(*f, "dbcbxCST_COFINS"), w("dbedtPOR_BC_COFINS_NFV"));
        // Here the test asks just that the focus leaves the combo for some other control, without
        // naming it, as which control follows is not what is tested.
        for (const char *c : {"dblCST", "dblCSOSN"}) {
            QWidget *depois = enter(*f, c);
            EXPECT_NE(depois, nullptr) << c;
            EXPECT_NE(depois, w(c)) << c << " hands the focus on";
        }
        abaAtual(*f, "tsDesoneracao");
        {
            // the relieved value's edit hands Enter to the reason
            auto *valor = f->findChild<QLineEdit *>(QStringLiteral("dbedtVLR_ICM_DESO"));
            valor->setFocus();
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(valor, &tecla);
            EXPECT_EQ(QApplication::focusWidget(), w("dblID_MOTIVO_DESO"));
        }
        EXPECT_EQ(enter(*f, "dblID_MOTIVO_DESO"), w("BitBtnGravar"));
        EXPECT_EQ(f->result(), 0) << "Enter in a combo box does not press OK";
        EXPECT_TRUE(f->isVisible());
        f->hide();
    }
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    f.show();
    f.activateWindow();
    abaAtual(f, "tsNFCompra");
    const auto w = [&f](const char *nome) { return f.findChild<QWidget *>(QString::fromLatin1(nome)); };
    EXPECT_EQ(enter(f, "DBComboBoxCST_PIS"), w("KvDBEditPIS"));
    EXPECT_EQ(enter(f, "DBComboBoxCST_COFINS"), w("KvDBEditCOFINS"));
    EXPECT_EQ(enter(f, "DBComboBoxCST_IPI"), w("KvDBEditIPI"));
    EXPECT_EQ(enter(f, "dblCENQ"), w("DBComboBoxCST_PIS"));
    // Enter in the last FCP ST edit reaches OK without pressing it
    auto *baseFcp = f.findChild<QLineEdit *>(QStringLiteral("KvDBEditBC_FCP"));
    baseFcp->setFocus();
    QKeyEvent teclaFcp(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(baseFcp, &teclaFcp);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w("BitBtnGravar"));
    EXPECT_EQ(f.result(), 0) << "the same Enter does not press OK";
    EXPECT_TRUE(f.isVisible());
    // a purchase has no sale tab: the CST goes to OK unless the ST values are there to fill
    const int st = f.PageControl1->indexOf(w("tsST"));
    // With the ST tab in view there are values to fill, and Enter in the CST must not go to OK;
    // without the tab it must. In both cases the focus leaves the combo.
    for (const bool comST : {true, false}) {
        f.PageControl1->setTabVisible(st, comST);
        QWidget *depois = enter(f, "dblCST");
        EXPECT_EQ(depois == w("BitBtnGravar"), !comST) << comST;
        EXPECT_NE(depois, w("dblCST")) << comST;
    }
    EXPECT_EQ(f.result(), 0);
    f.hide();
}

TEST_F(EditorItem, ListaDaPesquisaEscolheComEnterCliqueDuploOuOK)
{
    // Three ways of taking a row of the search list, tried on the same second row. The search text
    // is lower case and without the rest of the word, and still finds both beans in the mode
    // "begins with".
    InsereProduto({601, 601, QStringLiteral("FEIJÃO CARIOCA 1KG"), QStringLiteral("7891000100110"), 8, 50,
                   QStringLiteral("UN"), QStringLiteral("5405")});
    InsereProduto({602, 602, QStringLiteral("FEIJÃO PRETO 1KG"), QStringLiteral("7891000100127"), 9, 50,
                   QStringLiteral("UN"), QStringLiteral("5405")});
    for (const char *como : {"Enter", "clique duplo", "clique e OK"}) {
        SCOPED_TRACE(como);
        hospede.dados.NovaNota();
        auto f = AbreNovaLinha();
        f->modoPesquisa = TModoPesquisa::ComecandoCom;
        Digita(*f, "EditProduto", QStringLiteral("feij"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        auto *lista = f->findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(lista->isVisibleTo(f.get()));
        ASSERT_EQ(f->cdsEstoque.recordCount(), 2) << hook->texts().join(u'|').toStdString();
        f->show();
        const QString como_ = QString::fromLatin1(como);
        // the second row: "FEIJÃO PRETO"
        lista->setFocus();
        // Moving the grid's current cell moves the dataset behind it, which the next check
        // confirms. The choice is then made from the dataset's record.
        lista->setCurrentIndex(lista->model()->index(1, 1));
        ASSERT_EQ(f->cdsEstoque.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 602);
        if (como_ == QLatin1String("Enter")) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(lista, &enter);
        } else if (como_ == QLatin1String("clique duplo")) {
            Q_EMIT lista->dblClick();
        }
        // For a click followed by OK the list is still open at this point and the line has no
        // product yet, so these checks wait. BitBtnGravarClick then takes the row and accepts the
        // line in one go, with the price 9 of product 602.
        if (como_ != QLatin1String("clique e OK")) {
            EXPECT_FALSE(lista->isVisibleTo(f.get()));
            EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(),
                      602);
            EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("EditProduto"))->text(),
                      QStringLiteral("FEIJÃO PRETO 1KG"));
        }
        f->BitBtnGravarClick();
        EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 602);
        EXPECT_EQ(Linha("VLR_UNIT"), Currency(9));
    }
}

// The editor fits a 1366 x 768 screen with OK and Cancelar in view.
TEST_F(EditorItem, CabeNaTelaComOKECancelarVisiveis)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    // resize() does not go below the window's minimum size. If the layout needed more than 728 in
    // height, the window would stay taller and the check that follows would fail.
    f->resize(qMin(f->width(), 1366), qMin(f->height(), 728));
    f->show();
    QApplication::processEvents();
    EXPECT_LE(f->height(), 728);
    for (const char *nome : {"BitBtnGravar", "BitBtnCancelar"}) {
        auto *b = f->findChild<QPushButton *>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_TRUE(b->isVisible()) << nome;
        // Maps the lower edge of the button to the editor's own coordinates, since the button sits
        // inside a panel and its own position says nothing about the window.
        EXPECT_LE(b->mapTo(f.get(), QPoint(0, b->height())).y(), f->height()) << nome;
    }
    Foto(*f, QStringLiteral("TFormCadItem_1366x768"));
    f->hide(); // the quantity's exit runs while the editor still exists
}

// Automatic lots of a line changed in the editor: a line not recorded yet takes its lots afresh for its new
// quantity; a recorded one accepted unchanged keeps them, with one unit more takes just that unit more.
TEST_F(EditorItem, LotesAutomaticosSeguemAQuantidadeDaLinhaAlterada)
{
    // The lots are taken in order of validity: 5 units use the 4 of L-A, which expires first, and
    // 1 of L-B. The date is fixed in 2029 for each editor, so both lots are still valid whenever
    // the test runs.
    Produto p{612, 612, QStringLiteral("PARACETAMOL 750MG"), QStringLiteral("7891000100612"), 10, 20};
    p.controlaLote = QStringLiteral("S");
    p.baixaLote = QStringLiteral("A");
    InsereProduto(p);
    Lote(31, 612, QStringLiteral("L-A"), QStringLiteral("2030-01-05"), 4);
    Lote(32, 612, QStringLiteral("L-B"), QStringLiteral("2030-02-05"), 10);
    auto &c = test::TestDatabase::instance().connection();
    auto &l = hospede.dados.cdsNFV_Item;
    auto &lv = hospede.dados.cdsLoteNFVenda;
    // Removes the filter first, so that lots of any line are counted, and adds up per lot, because
    // a lot may appear in more than one record.
    const auto lotes = [&] {
        std::map<int, Currency> r;
        lv.setFiltered(false);
        for (lv.first(); !lv.eof(); lv.next())
            r[lv.fieldByName(QStringLiteral("ID_LOTE")).asInteger()] +=
                lv.fieldByName(QStringLiteral("QTIDADE")).asCurrency();
        return r;
    };
    const auto total = [&] {
        Currency t;
        for (const auto &[lote, qtd] : lotes())
            t += qtd;
        return t;
    };
    // Opens the first line again with sAlteracao set, types the quantity and accepts. It is used
    // for the same quantity too, where OK must leave the lots alone.
    const auto altera = [&](const char *quantidade) {
        l.first();
        l.edit();
        auto f = std::make_unique<TFormCadItem>(nullptr, c, hospede, &comp);
        f->Tag = kModoVenda;
        f->sAlteracao = QStringLiteral("S");
        f->hoje = [] { return QDate(2029, 6, 1); };
        f->FormShow();
        Digita(*f, "KvDBEditQuantidade", QString::fromLatin1(quantidade));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    };
    {
        auto f = AbreNovaLinha();
        f->hoje = [] { return QDate(2029, 6, 1); };
        Digita(*f, "EditProduto", QStringLiteral("7891000100612"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("5"));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    }
    ASSERT_EQ(lotes(), (std::map<int, Currency>{{31, Currency(4)}, {32, Currency(1)}}));
    // not recorded yet: 3 units come from the first lot alone
    altera("3");
    // The second lot stays in the list with zero, so its record is kept and not deleted when the
    // quantity shrinks.
    EXPECT_EQ(lotes(), (std::map<int, Currency>{{31, Currency(3)}, {32, Currency()}}));
    altera("5");
    EXPECT_EQ(lotes(), (std::map<int, Currency>{{31, Currency(4)}, {32, Currency(1)}}));
    // the line as the invoice's load brings back a recorded one
    l.first();
    l.edit();
    l.fieldByName(QStringLiteral("ID_NFVITEM")).setAsInteger(78);
    l.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("U"));
    l.post();
    altera("5");
    EXPECT_EQ(lotes(), (std::map<int, Currency>{{31, Currency(4)}, {32, Currency(1)}}))
        << "accepted unchanged, the lots stay as they were";
    altera("6");
    // Just the sum is checked for the extra unit, 5 + 1 = 6, without saying which lot gives it.
    EXPECT_EQ(total(), Currency(6));
}

// A product whose lots are chosen by hand: its lots' tab comes first, "Quantidade baixar" is typed lot by
// lot and the lots give the line its quantity; a lot asked for more than its balance asks first.
TEST_F(EditorItem, LotesEscolhidosAMaoSaoDigitadosEDaoAQuantidadeDaLinha)
{
    Produto p{610, 610, QStringLiteral("DIPIRONA 500MG"), QStringLiteral("7891000100110"), 10, 20};
    p.controlaLote = QStringLiteral("S");
    p.baixaLote = QStringLiteral("M");
    InsereProduto(p);
    Lote(1, 610, QStringLiteral("L-A"), QStringLiteral("2030-01-05"), 3);
    Lote(2, 610, QStringLiteral("L-B"), QStringLiteral("2030-02-05"), 10);
    // Turns the stock question on, as the asking for a lot taken beyond its balance is part of
    // what is tested.
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    auto f = AbreNovaLinha();
    f->hoje = [] { return QDate(2029, 6, 1); };
    f->show();
    f->activateWindow();
    Digita(*f, "EditProduto", QStringLiteral("7891000100110"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    ASSERT_EQ(f->PageControl1->currentWidget()->objectName(), QStringLiteral("tsLote"));
    auto *grade = f->findChild<platform::ui::DBGrid *>(QStringLiteral("dbgLoteVenda"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->dataModel()->rowCount(), 2);
    EXPECT_EQ(grade->dataModel()->index(0, 0).data().toString(), QStringLiteral("L-A"));
    EXPECT_FALSE(grade->dataModel()->flags(grade->dataModel()->index(0, 2)) & Qt::ItemIsEditable);
    auto *unitario = f->findChild<QLineEdit *>(QStringLiteral("KvDBEditUnitario"));
    auto *quantidade = f->findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"));
    // a digit on the current lot opens its cell; Enter ends the typing
    const auto digita = [&](int linha, Qt::Key tecla) {
        grade->setFocus();
        grade->setCurrentIndex(grade->dataModel()->index(linha, 3));
        QTest::keyClick(grade, tecla);
        auto *celula = qobject_cast<QLineEdit *>(f->focusWidget());
        ASSERT_NE(celula, nullptr) << "the cell opens for typing";
        QTest::keyClick(celula, Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    const auto baixar = [&](int linha) {
        return grade->dataModel()->index(linha, 3).data(Qt::EditRole).toString();
    };

    hook->clear();
    hook->answers = {platform::AnswerNo};
    digita(0, Qt::Key_5);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Estoque:  ")));
    EXPECT_TRUE(hook->texts().first().endsWith(
        QStringLiteral("Não há quantidade suficiente em estoque.\rDeseja dar sequência na venda do item?")))
        << hook->texts().first().toStdString();
    // The quantity already follows the 5 when the question is answered No, so what corrects it is
    // the cell opening again and the 3 typed there.
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(5));
    // No: the same cell opens again
    auto *celula = qobject_cast<QLineEdit *>(f->focusWidget());
    ASSERT_NE(celula, nullptr);
    EXPECT_TRUE(grade->isAncestorOf(celula)) << "the cell is open again";
    celula->selectAll();
    QTest::keyClick(celula, Qt::Key_3);
    QTest::keyClick(celula, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(hook->texts().size(), 1) << "3 of a balance of 3 asks nothing";
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(3));
    EXPECT_EQ(grade->currentIndex().row(), 1) << "Enter goes to the next lot";

    // The lots add up: 3 from the first and 2 from this one make the line's 5. The quantity shown
    // is compared as a number, because its text carries the decimals of the display.
    digita(1, Qt::Key_2);
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(5));
    EXPECT_EQ(LeQuantidade(quantidade->text()), 5.0) << quantidade->text().toStdString();
    EXPECT_EQ(f->focusWidget(), unitario) << "Enter on the last lot goes to the unit price";

    // Ctrl+Delete removes no lot
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grade->dataModel()->rowCount(), 2);

    // a price table that keeps the line's quantity keeps the lot's
    hospede.podeAlterarQtd = false;
    // The digit 1 is typed over the 3 of the first lot, but the table does not let the quantity
    // change. Both the lot and the line keep what they had.
    digita(0, Qt::Key_1);
    EXPECT_EQ(LeQuantidade(baixar(0)), 3.0) << baixar(0).toStdString();
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(5));
    hospede.podeAlterarQtd = true;

    auto *pesquisa = f->findChild<QLineEdit *>(QStringLiteral("edtPesquisarLote"));
    ASSERT_NE(pesquisa, nullptr);
    pesquisa->setText(QStringLiteral("l-b"));
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
    EXPECT_EQ(grade->currentIndex().row(), 1);
    EXPECT_EQ(grade->currentIndex().column(), 3);
    hook->clear();
    pesquisa->setText(QStringLiteral("X"));
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Lote não encontrado")});
    // an empty search goes to the first lot
    pesquisa->clear();
    // The size checked below is still 1, the message of the failed search, so an empty search goes
    // back to the first lot without saying anything.
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
    EXPECT_EQ(grade->currentIndex().row(), 0);
    EXPECT_EQ(hook->texts().size(), 1);
    Foto(*f, QStringLiteral("item_editor_lotes_venda_digitados"));

    // OK: the line goes to the invoice with the quantity of each lot
    hook->clear();
    f->BitBtnGravarClick();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(Linha("QTD_ITEM"), Currency(5));
    auto &lotes = hospede.dados.cdsLoteNFVenda;
    // The editor's work may leave the lots filtered, so the filter is removed before the records
    // of the invoice are read.
    lotes.setFiltered(false);
    std::map<QString, Currency> porLote;
    for (lotes.first(); !lotes.eof(); lotes.next())
        porLote[lotes.fieldByName(QStringLiteral("NUM_LOTE")).asString()] =
            lotes.fieldByName(QStringLiteral("QTIDADE")).asCurrency();
    EXPECT_EQ(porLote[QStringLiteral("L-A")], Currency(3));
    EXPECT_EQ(porLote[QStringLiteral("L-B")], Currency(2));
}

TEST_F(EditorItem, LotesAutomaticosTravamAGradeManuaisTravamAQuantidadeEOsDoCupomNaoAparecem)
{
    // Each case tells how the product's lots are taken and where the line came from, and what may
    // be typed. Automatic lots show a locked grid; lots by hand lock the quantity and the unit, as
    // the lots give the quantity. A line brought by a coupon hides the tab and locks the quantity.
    struct Caso
    {
        const char *nome;
        QString baixaLote;
        QString importacao; // the line's origin as an import brings it ("" typed in the form)
        bool abaLote, gradeAtiva, pesquisaAtiva, quantidadeAtiva, unidadeAtiva;
    };
    const Caso casos[] = {
        {"automatic lots", QStringLiteral("A"), QString(), true, false, false, true, true},
        {"lots by hand", QStringLiteral("M"), QString(), true, true, true, false, false},
        {"line of a coupon", QStringLiteral("M"), QStringLiteral("0"), false, false, false, false, true},
        {"line of an NFC-e", QStringLiteral("A"), QStringLiteral("1"), false, false, false, false, true},
    };
    auto &c = test::TestDatabase::instance().connection();
    int id = 610;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case has its own product, lot and bar code, made from this number, so nothing has
        // to be deleted between the passes.
        ++id;
        const QString barras = QStringLiteral("7891000100%1").arg(id);
        Produto p{id, id, QStringLiteral("AMOXICILINA 500MG %1").arg(id), barras, 10, 20};
        p.controlaLote = QStringLiteral("S");
        p.baixaLote = caso.baixaLote;
        InsereProduto(p);
        Lote(id, id, QStringLiteral("L-%1").arg(id), QStringLiteral("2030-01-05"), 8);
        hospede.dados.NovaLinha();
        auto &l = hospede.dados.cdsNFV_Item;
        // The origin is written to the line before the editor is built, as an import would have
        // done; the editor decides on the lots tab from it.
        if (!caso.importacao.isEmpty())
            l.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).setValue(caso.importacao);
        auto f = std::make_unique<TFormCadItem>(nullptr, c, hospede, &comp);
        f->Tag = kModoVenda;
        f->scliente_uf = QStringLiteral("SP");
        f->semitente_uf = QStringLiteral("SP");
        f->FormShow();
        f->show();
        f->activateWindow();
        Digita(*f, "EditProduto", barras);
        f->EditProdutoKeyPress(Qt::Key_Return);
        QApplication::processEvents();
        auto *tsLote = f->findChild<QWidget *>(QStringLiteral("tsLote"));
        ASSERT_NE(tsLote, nullptr);
        EXPECT_EQ(f->PageControl1->isTabVisible(f->PageControl1->indexOf(tsLote)), caso.abaLote);
        auto *grade = f->findChild<platform::ui::DBGrid *>(QStringLiteral("dbgLoteVenda"));
        auto *pesquisa = f->findChild<QLineEdit *>(QStringLiteral("edtPesquisarLote"));
        auto *quantidade = f->findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"));
        auto *unidade = f->findChild<QComboBox *>(QStringLiteral("dblUni_medida"));
        ASSERT_TRUE(grade && pesquisa && quantidade && unidade);
        if (caso.abaLote) {
            EXPECT_EQ(grade->isEnabled(), caso.gradeAtiva);
            EXPECT_EQ(pesquisa->isEnabled(), caso.pesquisaAtiva);
            EXPECT_EQ(f->findChild<QPushButton *>(QStringLiteral("btnPesquisar"))->isEnabled(),
                      caso.pesquisaAtiva);
        } else {
            EXPECT_EQ(grade->dataModel()->rowCount(), 0) << "a coupon's line took its lots there";
        }
        EXPECT_EQ(quantidade->isEnabled(), caso.quantidadeAtiva);
        EXPECT_EQ(unidade->isEnabled(), caso.unidadeAtiva);
        if (caso.baixaLote == QLatin1String("M") && caso.abaLote) {
            EXPECT_EQ(f->PageControl1->currentWidget(), tsLote);
            EXPECT_EQ(grade->currentIndex().column(), 3) << "the quantity to take is ready for typing";
        }
        f->reject();
        f.reset();
        if (l.state() != platform::dataset::DataSetState::Browse)
            l.cancel();
    }
}

// A sale line on a transfer out is priced at cost and shows the product's selling price beside it; on a
// sale the hint stays hidden.
TEST_F(EditorItem, TransferenciaMostraOPrecoDeVendaAoLadoDoCusto)
{
    // The product costs 5 and sells at 10. On 5152 the line takes 5 and the label shows 10,00; on
    // 5102 the line takes 10 and the label stays hidden.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES"
                           " ('5152', 'TRANSFERENCIA', 'S') MATCHING (CFOP)"));
    for (const auto &[cfop, transferencia] : {std::pair{"5152", true}, std::pair{"5102", false}}) {
        SCOPED_TRACE(cfop);
        hospede.cfop = QString::fromLatin1(cfop);
        hospede.dados.NovaNota();
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        auto *rotulo = f->findChild<QLabel *>(QStringLiteral("lblPrecoVenda"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(!rotulo->isHidden(), transferencia);
        EXPECT_EQ(Linha("VLR_UNIT"), transferencia ? Currency(5) : Currency(10));
        if (transferencia)
            EXPECT_EQ(rotulo->text(), QStringLiteral("Preço de Venda R$ 10,00"));
        f->reject();
    }
}

// A product registered without a unit cannot be taken into a sale line: the warning tells where to fix it,
// the search is emptied and the line keeps no product.
TEST_F(EditorItem, ProdutoSemUnidadeNaoEntraNaLinhaDeVenda)
{
    // The unit is null in the registration. The line's product field stays null as well, so
    // nothing of the refused product has been written to the line.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_ESTOQUE SET UNI_MEDIDA = NULL WHERE ID_ESTOQUE = 600"));
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    ASSERT_FALSE(hook->entries().empty());
    EXPECT_EQ(
        hook->entries().back().text,
        QStringLiteral("Unidade de medida não cadastrada.\rAcesse o cadastro de estoque para informá-la."));
    EXPECT_EQ(hook->entries().back().kind, platform::MessageKind::Warning);
    EXPECT_TRUE(f->findChild<QLineEdit *>(QStringLiteral("EditProduto"))->text().isEmpty());
    EXPECT_TRUE(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).isNull());
}

// With the warning for a product already on the invoice, typing it again asks (No by default): Yes drops
// the new line and names the product for the invoice to open its earlier line; No goes on with the new line;
// without the warning nothing is asked.
TEST_F(EditorItem, ProdutoJaLancadoPerguntaSeAlteraALinhaAnterior)
{
    {
        // Puts a first line of 2 units in the invoice. The text of the question must quote this
        // quantity.
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    }
    struct Caso
    {
        const char *aviso;
        int resposta;
        bool pergunta, fecha;
    } casos[] = {{"S", platform::AnswerYes, true, true},
                 {"S", platform::AnswerNo, true, false},
                 {"N", platform::AnswerYes, false, false}};
    auto &l = hospede.dados.cdsNFV_Item;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.aviso) + (caso.resposta == platform::AnswerYes ? " yes" : " no"));
        Parametro(QStringLiteral("AVISAR_ITEM_LANCADO"), QString::fromLatin1(caso.aviso));
        hook->clear();
        hook->answers = {caso.resposta};
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        // Works on a copy of the entries, so the iterator found below stays valid for the checks.
        // The question is looked up by its caption, as other messages may stand beside it.
        const auto entradas = hook->entries();
        const auto pergunta = std::find_if(entradas.begin(), entradas.end(), [](const auto &e) {
            return e.caption == QStringLiteral("Item já lançado");
        });
        ASSERT_EQ(pergunta != entradas.end(), caso.pergunta) << hook->texts().join(u'|').toStdString();
        if (caso.pergunta) {
            EXPECT_TRUE(pergunta->question);
            EXPECT_TRUE(pergunta->text.startsWith(QStringLiteral("Esse item já foi lançado com 2")))
                << pergunta->text.toStdString();
            EXPECT_TRUE(pergunta->text.endsWith(
                QStringLiteral(" quantidade(s). Deseja alterar a quantidade do item lançado anteriormente?")))
                << pergunta->text.toStdString();
            EXPECT_TRUE(pergunta->flags & platform::MbDefButton2) << "No is the default";
        }
        // The result alone would not do: Rejected is 0, which is also the result of a dialog still
        // open. The product named in iItem_Agrupar is what tells a line given up in favour of the
        // earlier one.
        EXPECT_EQ(f->result() == QDialog::Rejected && f->iItem_Agrupar == 600, caso.fecha);
        if (caso.fecha) {
            EXPECT_EQ(l.state(), platform::dataset::DataSetState::Browse) << "the new line was dropped";
            EXPECT_EQ(l.recordCount(), 1);
        } else {
            EXPECT_EQ(f->iItem_Agrupar, 0);
            EXPECT_EQ(l.state(), platform::dataset::DataSetState::Insert) << "the new line goes on";
            EXPECT_EQ(l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 600);
            f->reject();
        }
    }
}

// A store that hides costs on a sale gets the product list without the cost column.
TEST_F(EditorItem, ListaDeProdutosSemOCustoQuandoALojaEsconde)
{
    // The parameter takes one column off the list, 8 to 7, and the titles show that it is the cost
    // and not another. The list's columns are ready after the opening, before a search is made.
    for (const auto &[mostra, colunas] : {std::pair{"S", 8}, std::pair{"N", 7}}) {
        SCOPED_TRACE(mostra);
        Parametro(QStringLiteral("NFE_MOSTRAR_CUSTO"), QString::fromLatin1(mostra));
        hospede.dados.NovaNota();
        auto f = AbreNovaLinha();
        auto *grade = f->findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
        ASSERT_NE(grade, nullptr);
        ASSERT_EQ(grade->columnCountShown(), colunas);
        QStringList titulos;
        for (int i = 0; i < grade->columnCountShown(); ++i)
            titulos << grade->columnTitle(i);
        EXPECT_EQ(titulos.contains(QStringLiteral("Custo")), colunas == 8)
            << titulos.join(u',').toStdString();
        f->reject();
    }
}

// "Forma de pesquisa" checks the mode the editor was opened with; choosing another mode with a text typed
// searches again in it: "PILAO" begins no description but is contained in one, which is then taken.
TEST_F(EditorItem, FormaDePesquisaTrocaOModoEPesquisaDeNovo)
{
    auto f = AbreNovaLinha();
    auto *menu = f->findChild<QMenu *>(QStringLiteral("PopupMenuPesquisaProduto"));
    ASSERT_NE(menu, nullptr);
    auto acao = [&](const char *nome) { return f->findChild<QAction *>(QString::fromLatin1(nome)); };
    ASSERT_NE(acao("PesquisarContendo"), nullptr);
    QStringList textos;
    for (QAction *a : menu->actions())
        textos << a->text();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Campo inteiro"), QStringLiteral("Começando com"),
                                   QStringLiteral("Contendo"), QStringLiteral("Novo...")}));
    EXPECT_TRUE(acao("PesquisarComecandoCom")->isChecked());
    EXPECT_FALSE(acao("PesquisarContendo")->isChecked());

    auto *lista = f->findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
    Digita(*f, "EditProduto", QStringLiteral("PILAO"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    EXPECT_EQ(lista->dataSet()->recordCount(), 0);
    // trigger() acts as choosing the entry in the menu. The text is still in the search, so the
    // change of mode runs the search again without another Enter.
    acao("PesquisarContendo")->trigger();
    EXPECT_TRUE(acao("PesquisarContendo")->isChecked());
    EXPECT_FALSE(acao("PesquisarComecandoCom")->isChecked());
    EXPECT_EQ(f->modoPesquisa, TModoPesquisa::Contendo);
    ASSERT_EQ(lista->dataSet()->recordCount(), 1) << "searched again, containing the text";
    EXPECT_EQ(lista->dataSet()->fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 600);
    f->reject();

    // the window's mode, handed over by the invoice, is the one checked
    hospede.dados.NovaNota();
    hospede.dados.NovaLinha();
    // The mode is set before FormShow, which ticks the matching entry of the menu.
    TFormCadItem g(nullptr, test::TestDatabase::instance().connection(), hospede, &comp);
    g.Tag = kModoVenda;
    g.modoPesquisa = TModoPesquisa::CampoInteiro;
    g.FormShow();
    EXPECT_TRUE(g.findChild<QAction *>(QStringLiteral("PesquisarCampoInteiro"))->isChecked());
}

// The quantity, the unit price and the discount take only digits and the comma from the keyboard.
TEST_F(EditorItem, QuantidadeUnitarioEDescontoSoAceitamDigitosEVirgula)
{
    // The text is typed key by key, because setText would pass by the filter. Of "2.a-,5 x" the
    // digits and the comma remain, "2,5". Backspace must still work, so the filter may not swallow
    // the keys that edit.
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    for (const char *nome : {"KvDBEditQuantidade", "KvDBEditUnitario"}) {
        SCOPED_TRACE(nome);
        auto *e = f->findChild<QLineEdit *>(QString::fromLatin1(nome));
        e->clear();
        QTest::keyClicks(e, QStringLiteral("2.a-,5 x"));
        EXPECT_EQ(e->text(), QStringLiteral("2,5"));
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->text(), QStringLiteral("2,"));
    }
    // the discount also takes one minus sign: a percentage
    auto *desconto = f->findChild<QLineEdit *>(QStringLiteral("KvDBEditDesc"));
    desconto->clear();
    // The second minus, the letter and the dot are dropped, which leaves "-105". One minus is
    // allowed here because a negative discount means a percentage.
    QTest::keyClicks(desconto, QStringLiteral("--1a0.5"));
    EXPECT_EQ(desconto->text(), QStringLiteral("-105"));
}

// A changed line whose price table does not take another quantity keeps the one it had; a new quantity the
// table takes is the line's.
TEST_F(EditorItem, LinhaAlteradaVoltaAQuantidadeQueATabelaNaoAceita)
{
    {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    }
    auto &l = hospede.dados.cdsNFV_Item;
    // The refusal is tried first, on a line of 2 units: it keeps 2 and a total of 20. The editor
    // is rejected, so the second pass opens the same 2 again, and the table now lets 5 in, for a
    // total of 50.
    for (const auto &[aceita, esperada] : {std::pair{false, 2}, std::pair{true, 5}}) {
        SCOPED_TRACE(aceita ? "taken" : "refused");
        hospede.podeAlterarQtd = aceita;
        l.first();
        l.edit();
        auto f = std::make_unique<TFormCadItem>(nullptr, test::TestDatabase::instance().connection(), hospede,
                                                &comp);
        f->Tag = kModoVenda;
        f->sAlteracao = QStringLiteral("S");
        f->FormShow();
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("5"));
        f->KvDBEditQuantidadeExit();
        EXPECT_EQ(Linha("QTD_ITEM"), Currency(esperada));
        EXPECT_EQ(Linha("VLR_TOTAL"), Currency(10 * esperada));
        f->reject();
    }
}

// A purchase IPI typed as a value follows the quantity: 15,00 for one unit is 45,00 for three.
TEST_F(EditorItem, CompraIPIEmReaisSegueAQuantidade)
{
    HospedeCompra compra;
    auto editor = AbreCompra(compra);
    TFormCadItem &f = *editor;
    f.findChild<QComboBox *>(QStringLiteral("cbIPI"))->setCurrentIndex(1);
    Digita(f, "KvDBEditIPI", QStringLiteral("15,00"));
    Q_EMIT f.findChild<QLineEdit *>(QStringLiteral("KvDBEditIPI"))->editingFinished();
    ASSERT_EQ(compra.linhas.fieldByName(QStringLiteral("POR_IPI")).asCurrency(), Currency(15));
    // The amount grows with the quantity, from 1 unit to 3: 15 x 3 = 45. Leaving the edit a second
    // time with the same 3 must not multiply again, so the amount is scaled from the last quantity
    // and not from 1 each time.
    Digita(f, "KvDBEditQuantidade", QStringLiteral("3"));
    f.KvDBEditQuantidadeExit();
    EXPECT_EQ(compra.linhas.fieldByName(QStringLiteral("POR_IPI")).asCurrency(), Currency(45));
    f.KvDBEditQuantidadeExit(); // leaving again changes nothing more
    EXPECT_EQ(compra.linhas.fieldByName(QStringLiteral("POR_IPI")).asCurrency(), Currency(45));
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("KvDBEditIPI"))->text(), QStringLiteral("45,00"));
}

// A line that may carry no price ("COMPLEMENTO DE ICMS") takes a unit price of 0 and then no discount.
TEST_F(EditorItem, PrecoZeroDeixaODescontoFechadoEmZero)
{
    // For an ordinary product a price of 0 is refused; this description is one that may go without
    // a price. With nothing to discount, the discount is disabled and shows 0,00, and a price of 4
    // opens it again.
    InsereProduto({610, 610, QStringLiteral("COMPLEMENTO DE ICMS"), QStringLiteral("7891000100610"), 10, 50,
                   QStringLiteral("UN"), QStringLiteral("5102")});
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100610"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    ASSERT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(), 610);
    auto *desconto = f->findChild<QLineEdit *>(QStringLiteral("KvDBEditDesc"));
    Digita(*f, "KvDBEditUnitario", QStringLiteral("0"));
    EXPECT_TRUE(f->KvDBEditUnitarioExit());
    EXPECT_FALSE(desconto->isEnabled());
    EXPECT_EQ(desconto->text(), QStringLiteral("0,00"));
    Digita(*f, "KvDBEditUnitario", QStringLiteral("4"));
    EXPECT_TRUE(f->KvDBEditUnitarioExit());
    EXPECT_TRUE(desconto->isEnabled());
}

// A line of a return linked to its purchase keeps the lots it came with (no other lot of the product is
// offered); on a whole return its lots open only when part was returned before, and a return without a
// linked document is offered every lot.
TEST_F(EditorItem, LinhaDeDevolucaoVinculadaFicaComOsSeusLotes)
{
    // The CFOP 5202 is marked as a return in DEV_RET. The product has two lots, and the line came
    // with L-A; whether L-B is listed tells if the editor kept to the line's own lots.
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX, DEV_RET) VALUES"
                              " ('5202', 'DEVOLUCAO DE COMPRA', 'S', 'S') MATCHING (CFOP)"));
    Produto p{620, 620, QStringLiteral("XAROPE 100ML"), QStringLiteral("7891000100620"), 10, 20};
    p.controlaLote = QStringLiteral("S");
    InsereProduto(p);
    Lote(21, 620, QStringLiteral("L-A"), QStringLiteral("2030-01-05"), 8);
    Lote(22, 620, QStringLiteral("L-B"), QStringLiteral("2030-02-05"), 5);
    hospede.cfop = QStringLiteral("5202");
    // `lotes` is the number of lots offered: 1 for the line's own, 2 when the whole product is
    // open. `painelAtivo` tells whether they may be typed: not on a whole return, unless it
    // returns what an earlier one left.
    struct Caso
    {
        const char *nome, *integral;
        bool totalRestante, semVinculo;
        bool painelAtivo;
        int lotes;
    } casos[] = {
        {"whole return", "S", false, false, false, 1},
        {"whole return of the rest", "S", true, false, true, 1},
        {"partial return", "N", false, false, true, 1},
        {"return without a linked document", "S", false, true, true, 2},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        hospede.dados.NovaNota();
        // the line and its lot as the return's load leaves them in the invoice
        hospede.dados.NovaLinha();
        auto &l = hospede.dados.cdsNFV_Item;
        // The number of the line is kept to be written on its lot below; it is what ties the two
        // records together when the editor looks for the line's lots.
        const int numItem = l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
        l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(620);
        l.fieldByName(QStringLiteral("ID_ESTOQUE")).setAsInteger(620);
        l.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("5202"));
        l.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency(3));
        l.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(Currency(10));
        l.fieldByName(QStringLiteral("DEV_INTEGRAL")).setAsString(QString::fromLatin1(caso.integral));
        l.post();
        auto &lv = hospede.dados.cdsLoteNFVenda;
        lv.append();
        lv.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(620);
        lv.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(21);
        lv.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(QStringLiteral("L-A"));
        lv.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
        lv.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(Currency(8));
        lv.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(Currency(3));
        lv.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
        lv.post();

        l.edit();
        auto f = std::make_unique<TFormCadItem>(nullptr, c, hospede, &comp);
        f->Tag = kModoVenda;
        f->sAlteracao = QStringLiteral("S");
        // Both flags are the invoice's knowledge about the return and are set before FormShow,
        // which loads the lots and enables the panel.
        f->bTotalRestante = caso.totalRestante;
        f->bDevSemVinculo = caso.semVinculo;
        f->hoje = [] { return QDate(2029, 6, 1); };
        f->FormShow();
        auto *painel = f->findChild<QWidget *>(QStringLiteral("pnlLoteVenda"));
        auto *grade = f->findChild<platform::ui::DBGrid *>(QStringLiteral("dbgLoteVenda"));
        ASSERT_TRUE(painel && grade);
        EXPECT_EQ(painel->isEnabled(), caso.painelAtivo);
        ASSERT_EQ(grade->dataModel()->rowCount(), caso.lotes);
        EXPECT_EQ(grade->dataModel()->index(0, 0).data().toString(), QStringLiteral("L-A"));
        f->reject();
        f.reset();
        if (l.state() != platform::dataset::DataSetState::Browse)
            l.cancel();
    }
}

// The composition dialog: one composition puts the focus on its components and F3 records it; a saved
// line shows the components its save removed; any close keeps only the chosen composition's lots; a line
// the stock covers closes the dialog by itself, unconfirmed.
TEST_F(EditorItem, DialogoDaComposicaoTeclasRemovidosGravadosEFechamento)
{
    // The stock starts at 0 so that the 2 units have to be produced and the dialog has work to do.
    // The last block raises it to 10 for the opposite case.
    auto &c = test::TestDatabase::instance().connection();
    Parametro(QStringLiteral("NFVENDA_COMPOSICAO"), QStringLiteral("S"));
    Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 0 WHERE ID_IDENTIFICADOR = 600"));
    InsereProduto({610, 610, QStringLiteral("LEITE INTEGRAL 1L"), {}, 4, 100});
    InsereProduto({611, 611, QStringLiteral("ACUCAR 1KG"), {}, 4, 100});
    ComposicaoKit({{610, 1}, {611, 1}});
    // Loads the compositions of the product for item 1; the module keeps the one it found in
    // iIDsComposicao, and Seleciona_Composicao then brings its components. The dialog expects both
    // steps to be done before it opens.
    ASSERT_TRUE(comp.VerificaComposicao(600, 1));
    auto lista = [](TFComposicao &d) { return d.findChild<QListWidget *>(QStringLiteral("DBCtrlGrid1")); };
    {
        comp.Seleciona_Composicao(comp.iIDsComposicao);
        // a lot kept for another composition of the line goes at any close
        comp.cdsLotes.push_back({1, Currency(2), 1, 610, 7});
        // The last value is the composition the lot was kept for: 7 is the one chosen and 9
        // another. Just the first lot may remain when the dialog closes.
        comp.cdsLotes.push_back({2, Currency(2), 1, 610, 9});
        TFComposicao d(nullptr, comp, 0, 1, 600, Currency(2));
        d.FormShow();
        EXPECT_EQ(d.focusWidget(), lista(d)) << "one composition: the components have the focus";
        QTest::keyClick(&d, Qt::Key_F3);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(d.Cancelou);
        ASSERT_EQ(comp.cdsLotes.size(), 1u);
        EXPECT_EQ(comp.cdsLotes[0].idComposicao, 7);
        // The foreign lot is put back after the accepted close, to see that a cancel clears it
        // too.
        comp.cdsLotes.push_back({2, Currency(2), 1, 610, 9});
        d.reject();
        EXPECT_EQ(comp.cdsLotes.size(), 1u) << "Cancel keeps the chosen composition's lots only";
        comp.cdsLotes.clear();
    }
    {
        // a saved line: the component its save recorded as removed shows struck out
        Executa(c,
                QStringLiteral("INSERT INTO TB_NFVENDA_ITEM_MODIFICADO (ID_ITEMMOD, ID_NFV_ITEM, ID_IDENTIF,"
                               " SITUACAO) VALUES (1, 55, 611, 'R')"));
        comp.Seleciona_Composicao(comp.iIDsComposicao);
        // Here the third argument is 55, the saved line named in the row inserted above, so the
        // dialog can find the component removed at its last save. In the block before it was 0, a
        // line not recorded yet.
        TFComposicao d(nullptr, comp, 55, 1, 600, Currency(2));
        d.FormShow();
        ASSERT_EQ(lista(d)->count(), 2);
        for (int i = 0; i < 2; ++i) {
            const QListWidgetItem *item = lista(d)->item(i);
            EXPECT_EQ(item->font().strikeOut(), item->data(Qt::UserRole).toInt() == 611)
                << item->text().toStdString();
        }
    }
    {
        // the stock covers the line: nothing to produce, the dialog closes as it shows
        Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 10 WHERE ID_IDENTIFICADOR = 600"));
        comp.Seleciona_Composicao(comp.iIDsComposicao);
        TFComposicao d(nullptr, comp, 0, 1, 600, Currency(2));
        d.FormShow();
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Não há necessidade de produzir o produto."));
        // exec() would wait for ever if the dialog did not close by itself. The timer ends it
        // after two seconds with 99, a result the check does not accept, and it is bound to the
        // dialog, so it does not fire once the dialog is gone.
        QTimer::singleShot(2000, &d, [&d] { d.done(99); }); // a dialog left open fails below
        EXPECT_EQ(d.exec(), int(QDialog::Rejected));
        EXPECT_TRUE(d.Cancelou);
    }
}

// With a price table chosen, the wholesale price reaching a group's lines brings the table along: a discount
// table keeps each line's discount as the same share of its new value, a unit-price table is applied again
// to every line of the group.
TEST_F(EditorItem, AtacadoComTabelaDePrecoMantemODescontoOuReaplicaATabela)
{
    // The wholesale price of 8 holds from 10 units on. The lines of 4 and 6 units reach it
    // together at the second OK, which is when the table has to be brought into line with the new
    // price.
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_ESTOQUE SET PRC_ATACADO = 8, QTD_ATACADO = 10, TP_PRC_ATACADO = 0"
                           " WHERE ID_ESTOQUE = 600"));
    hospede.tabela = 5;
    for (const auto tipo : {IHospedeItem::kTabelaDesconto, IHospedeItem::kTabelaUnitario}) {
        SCOPED_TRACE(int(tipo));
        hospede.dados.NovaNota();
        hospede.tipoTabela = IHospedeItem::kTabelaNaoAltera;
        int aplicacoes = 0;
        // Plays a table that sets the unit price to 7, and does nothing while it is only tried or
        // while the type is another. It refers to `aplicacoes`, which lives for one pass, so it is
        // replaced in each pass and emptied at the end of the test.
        hospede.aplicaTabela = [&](bool testar) {
            if (testar || hospede.tipoTabela != IHospedeItem::kTabelaUnitario)
                return false;
            ++aplicacoes;
            hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(Currency(7));
            return true;
        };
        // 4 units with a discount of 4,00 (a tenth of 40,00), then 6 units: the group reaches wholesale
        for (const auto &[qtd, desconto] : {std::pair{"4", "4"}, std::pair{"6", "0"}}) {
            auto f = AbreNovaLinha();
            Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
            f->EditProdutoKeyPress(Qt::Key_Return);
            Digita(*f, "KvDBEditQuantidade", QString::fromLatin1(qtd));
            f->KvDBEditQuantidadeExit();
            Digita(*f, "KvDBEditDesc", QString::fromLatin1(desconto));
            f->KvDBEditDescExit();
            // The table is switched on just for OK. During the typing it reports that it changes
            // nothing, so the prices and the discount stay as typed until the group is priced.
            hospede.tipoTabela = tipo;
            f->BitBtnGravarClick();
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
            hospede.tipoTabela = IHospedeItem::kTabelaNaoAltera;
        }
        auto &l = hospede.dados.cdsNFV_Item;
        ASSERT_EQ(l.recordCount(), 2);
        l.first();
        if (tipo == IHospedeItem::kTabelaDesconto) {
            EXPECT_EQ(Linha("VLR_UNIT"), Currency(8));
            // The discount was 4 of 40,00, a tenth. At 8,00 the line is worth 32,00, so the
            // discount becomes 3,20 and the total 28,80. A discount kept at 4,00 would be more
            // than the tenth given.
            EXPECT_EQ(Linha("VLR_DESC"), Currency::fromDouble(3.2)) << "a tenth of 4 x 8,00";
            EXPECT_EQ(Linha("VLR_TOTAL"), Currency::fromDouble(28.8));
        } else {
            // At least two, as the table may be applied to a line more than once; what counts is
            // that both lines end at 7 and not at the wholesale 8.
            EXPECT_GE(aplicacoes, 2) << "each line of the group";
            for (; !l.eof(); l.next()) {
                EXPECT_EQ(Linha("VLR_UNIT"), Currency(7));
                EXPECT_EQ(Linha("VLR_TOTAL"), Currency(7) * Linha("QTD_ITEM") - Linha("VLR_DESC"));
            }
        }
    }
    hospede.tabela = 0;
    hospede.aplicaTabela = {};
}

// A saved line offers only the CFOPs that move stock as its own does; a new line is offered them all. A line
// of a package shows "Embalagem" when it is opened again.
TEST_F(EditorItem, LinhaGravadaSoTrocaPorCFOPDeMesmoMovimento)
{
    // Two CFOPs are seeded, one that moves stock and one that does not. The line itself has 5405,
    // which moves stock, so once it is recorded 5949 may no longer be offered, while a new line
    // still lists it.
    auto &c = test::TestDatabase::instance().connection();
    for (const char *sql :
         {"UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES ('5102', 'VENDA', "
          "'S') MATCHING (CFOP)",
          "UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES ('5949', 'OUTRA', "
          "'N') MATCHING (CFOP)"})
        Executa(c, QString::fromLatin1(sql));
    const auto cfops = [](TFormCadItem &f) {
        QStringList r;
        auto *combo = f.findChild<QComboBox *>(QStringLiteral("dblCFOP"));
        for (int i = 0; i < combo->count(); ++i)
            r << combo->itemData(i).toString();
        return r;
    };
    {
        auto f = AbreNovaLinha();
        EXPECT_TRUE(cfops(*f).contains(QStringLiteral("5949")));
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    }
    auto &l = hospede.dados.cdsNFV_Item;
    l.first();
    l.edit();
    // the line as the invoice's load brings back a recorded one
    l.fieldByName(QStringLiteral("ID_NFVITEM")).setAsInteger(77);
    l.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("U"));
    l.fieldByName(QStringLiteral("ID_KIT")).setAsInteger(3);
    TFormCadItem f(nullptr, c, hospede, &comp);
    f.Tag = kModoVenda;
    f.sAlteracao = QStringLiteral("S");
    f.FormShow();
    const QStringList lista = cfops(f);
    EXPECT_TRUE(lista.contains(QStringLiteral("5405"))) << lista.join(u',').toStdString();
    EXPECT_FALSE(lista.contains(QStringLiteral("5949"))) << lista.join(u',').toStdString();
    EXPECT_FALSE(f.findChild<QLabel *>(QStringLiteral("LabelEmbalagem"))->isHidden());
    f.reject();
}

// Fewer units that no longer earn the line's price table take the table off the line with what it gave (the
// discount, or the unit price back to the registered one) and tell the user; the lots' own check of the
// quantity leaves the table alone.
TEST_F(EditorItem, MenosUnidadesTiramATabelaDePrecoDaLinha)
{
    // modoTabela tells what the table had given, the discount or the price, and tipoTabela that it
    // gives nothing at the present quantity. Together they make the editor take back just what
    // belongs to the table.
    hospede.tabela = 3;
    for (const auto modo : {IHospedeItem::kTabelaDesconto, IHospedeItem::kTabelaUnitario}) {
        SCOPED_TRACE(int(modo));
        hospede.dados.NovaNota();
        hospede.modoTabela = modo;
        hospede.tipoTabela = IHospedeItem::kTabelaNaoAltera;
        hospede.avisosTabelaRemovida = 0;
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("5"));
        f->KvDBEditQuantidadeExit();
        // what the table gave the line at 5 units
        auto &l = hospede.dados.cdsNFV_Item;
        // The table's mark and its effect are written by hand, as they would stand at 5 units: a
        // discount of 5, or a unit price of 9 instead of 10.
        l.fieldByName(QStringLiteral("ID_TAB_PRECO")).setAsInteger(3);
        if (modo == IHospedeItem::kTabelaDesconto)
            l.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency(5));
        else
            l.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(Currency(9));
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
        // With false the handler runs as the check made for the lots, and the table stays. The
        // next call uses the default, as leaving the edit does, and there the table goes: no mark,
        // no discount, price 10 and a total of 2 x 10 = 20.
        f->KvDBEditQuantidadeExit(false);
        EXPECT_EQ(hospede.avisosTabelaRemovida, 0) << "not the quantity edit itself";
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
        f->KvDBEditQuantidadeExit();
        EXPECT_EQ(hospede.avisosTabelaRemovida, 1);
        EXPECT_EQ(l.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger(), 0);
        EXPECT_EQ(Linha("VLR_DESC"), Currency());
        EXPECT_EQ(Linha("VLR_UNIT"), Currency(10));
        EXPECT_EQ(Linha("VLR_TOTAL"), Currency(20));
        f->reject();
    }
    hospede.tabela = 0;
    hospede.modoTabela = IHospedeItem::kTabelaNaoAltera;
}

// A quantity short of stock that the user takes on: OK stays off and, when the line moves stock on an invoice
// whose main CFOP moves none, the CFOP is to be changed (its box and the focus); otherwise the quantity keeps
// the focus.
TEST_F(EditorItem, SemSaldoAceitoLevaOFocoAoCFOPOuAQuantidade)
{
    // One unit in stock and 5 asked for, answered Yes. The line's own CFOP is 5405 in both cases
    // and moves stock; what differs is the main CFOP, 5949 without movement or 5102 with it.
    auto &c = test::TestDatabase::instance().connection();
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    Executa(c, QStringLiteral(
                   "UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES ('5949', 'OUTRA',"
                   " 'N') MATCHING (CFOP)"));
    Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 1 WHERE ID_IDENTIFICADOR = 600"));
    for (const auto &[principal, paraOCFOP] : {std::pair{"5949", true}, std::pair{"5102", false}}) {
        SCOPED_TRACE(principal);
        hospede.cfop = QString::fromLatin1(principal);
        hospede.dados.NovaNota();
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        ASSERT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(),
                  QStringLiteral("5405"));
        hook->clear();
        hook->answers = {platform::AnswerYes};
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("5"));
        f->KvDBEditQuantidadeExit();
        EXPECT_FALSE(f->findChild<QPushButton *>(QStringLiteral("BitBtnGravar"))->isEnabled());
        EXPECT_EQ(hook->texts().contains(
                      QStringLiteral("Para continuar informe um CFOP que não movimenta estoque")),
                  paraOCFOP)
            << hook->texts().join(u'|').toStdString();
        // The window is not shown here. QWidget::focusWidget() still gives the child that was last
        // asked to take the focus, so the destination can be checked without an active window.
        EXPECT_EQ(f->focusWidget()->objectName(),
                  paraOCFOP ? QStringLiteral("dblCFOP") : QStringLiteral("KvDBEditQuantidade"));
        f->reject();
    }
}

// A recorded line opens on OK (Enter accepts it as it was), or on its quantity when the invoice reopened it
// for a product typed again; the relief tab warns to ask the accountant and the weapon description says
// what it must hold.
TEST_F(EditorItem, LinhaExistenteAbreNoOKOuNaQuantidadeEAvisosDasAbas)
{
    {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    }
    auto &l = hospede.dados.cdsNFV_Item;
    for (const auto &[agrupar, foco] : {std::pair{0, "BitBtnGravar"}, std::pair{600, "KvDBEditQuantidade"}}) {
        SCOPED_TRACE(foco);
        l.first();
        l.edit();
        TFormCadItem f(nullptr, test::TestDatabase::instance().connection(), hospede, &comp);
        f.Tag = kModoVenda;
        f.sAlteracao = QStringLiteral("S");
        // The number of the product is what the editor reports after a Yes to the question about a
        // repeated item. Handed to the next editor before it shows, it moves the focus to the
        // quantity, which is what the user wanted to change.
        f.iItem_Agrupar = agrupar;
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(f.focusWidget(), f.findChild<QWidget *>(QString::fromLatin1(foco)));
        auto *aviso = f.findChild<QLabel *>(QStringLiteral("lblAvisoDesoneracao"));
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->text(),
                  QStringLiteral(
                      "Atenção!\nPara o preenchimento correto dos valores, consulte o seu contabilista."));
        auto *arma = f.findChild<QPlainTextEdit *>(QStringLiteral("DBMemoDescArma"));
        ASSERT_NE(arma, nullptr);
        EXPECT_TRUE(arma->toolTip().startsWith(
            QStringLiteral("Descrição completa da arma, compreendendo: \ncalibre")));
        EXPECT_TRUE(arma->toolTip().endsWith(QStringLiteral("perfeita identificação.")));
        auto *rotuloUnidade = f.findChild<QLabel *>(QStringLiteral("LabelUnidade"));
        ASSERT_NE(rotuloUnidade, nullptr);
        // A sale calls it plainly the unit; the same label on a purchase speaks of the conversion
        // unit.
        EXPECT_EQ(rotuloUnidade->text(), QStringLiteral("Unidade"));
        f.reject();
    }
}

// Leaving the product panel with Tab: an empty edit is asked for, a text that no product of the search holds
// is cleared, and a text the listed product's description holds takes that product, as a double click.
TEST_F(EditorItem, TabForaDoProdutoPedeOuTomaOProdutoDaPesquisa)
{
    // `pesquisa` tells whether Enter was pressed before leaving. "CAFE" without a search is
    // refused although products carry the word, because nothing is listed to take it from. "CAFE
    // EM PO" is searched, lists the product, and leaving the panel takes it.
    const struct
    {
        const char *texto;
        bool pesquisa;
        const char *mensagem; // none: the listed product is taken
    } casos[] = {{"", false, "Campo Produto deve ser preenchido."},
                 {"CAFE", false, "Produto não encontrado no cadastro de estoque."},
                 {"ACUCAR", true, "Produto não encontrado no cadastro de estoque."},
                 {"CAFE EM PO", true, nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        hook->clear();
        auto editor = MostraNovaLinha();
        TFormCadItem &f = *editor;
        auto *edit = f.findChild<QLineEdit *>(QStringLiteral("EditProduto"));
        ASSERT_EQ(f.focusWidget(), edit);
        QTest::keyClicks(edit, QString::fromUtf8(c.texto));
        if (c.pesquisa)
            QTest::keyClick(edit, Qt::Key_Return);
        QWidget *quantidade = f.findChild<QWidget *>(QStringLiteral("KvDBEditQuantidade"));
        // Moving the focus with the Tab reason plays the key. The panel may send it back, so the
        // events are processed before the focus is read.
        quantidade->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (c.mensagem) {
            EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(f.focusWidget(), edit);
            EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(),
                      0);
        } else {
            EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
            EXPECT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(),
                      600);
            EXPECT_EQ(f.focusWidget(), quantidade);
        }
        if (c.mensagem && std::string(c.texto) == "ACUCAR") {
            EXPECT_TRUE(edit->text().isEmpty());
        }
        f.reject();
        hospede.dados.cdsNFV_Item.cancel();
    }
}

// A transfer out priced at cost and a return keep their price when the product is chosen on an invoice
// with a price table; a sale takes the table.
TEST_F(EditorItem, TabelaDePrecoNaoAlcancaTransferenciaNemDevolucao)
{
    // The product's own CFOP is removed below so that the line keeps the main CFOP of each case;
    // with 5405 in place the three cases would not differ in the way intended.
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES"
                              " ('5152', 'TRANSFERENCIA', 'S') MATCHING (CFOP)"));
    Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES"
                              " ('5202', 'DEVOLUCAO DE COMPRA', 'S') MATCHING (CFOP)"));
    // the product names no CFOP of its own: the line keeps the invoice's
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET CFOP_NF = NULL WHERE ID_ESTOQUE = 600"));
    int chamadas = 0;
    // Counts the calls and reports success without touching the line. For the transfer and the
    // return the count has to stay at 0 although a table is chosen and the operation applies one.
    hospede.aplicaTabela = [&](bool) {
        ++chamadas;
        return true;
    };
    hospede.tabela = 3;
    for (const auto &[cfop, aplica] :
         {std::pair{"5152", false}, std::pair{"5202", false}, std::pair{"5102", true}}) {
        SCOPED_TRACE(cfop);
        chamadas = 0;
        hospede.cfop = QString::fromLatin1(cfop);
        hospede.dados.NovaNota();
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        ASSERT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(),
                  QString::fromLatin1(cfop));
        EXPECT_EQ(chamadas > 0, aplica);
        f->reject();
    }
}

// A quantity of 0 left with Tab keeps the focus on the quantity and OK off until a quantity is typed.
TEST_F(EditorItem, QuantidadeZeroSeguraOFocoEDesligaOOK)
{
    // Goes through the keyboard from the search on, because the focus is the subject. The zero
    // keeps the Tab from leaving and turns OK off; typing 2 in the same edit lets the Tab go and
    // turns OK on again.
    auto editor = MostraNovaLinha();
    TFormCadItem &f = *editor;
    auto *edit = f.findChild<QLineEdit *>(QStringLiteral("EditProduto"));
    QTest::keyClicks(edit, QStringLiteral("7891000100103"));
    QTest::keyClick(edit, Qt::Key_Return);
    auto *quantidade = f.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"));
    auto *ok = f.findChild<QPushButton *>(QStringLiteral("BitBtnGravar"));
    ASSERT_EQ(f.focusWidget(), quantidade);
    quantidade->selectAll();
    QTest::keyClicks(quantidade, QStringLiteral("0"));
    QTest::keyClick(quantidade, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(f.focusWidget(), quantidade);
    EXPECT_FALSE(ok->isEnabled());
    quantidade->selectAll();
    QTest::keyClicks(quantidade, QStringLiteral("2"));
    QTest::keyClick(quantidade, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(f.focusWidget(), quantidade);
    EXPECT_TRUE(ok->isEnabled());
    f.reject();
}

// The list of products found closes when the search is emptied with Backspace, and stays when Delete empties
// it.
TEST_F(EditorItem, PesquisaApagadaFechaALista)
{
    InsereProduto({601, 601, QStringLiteral("CAFE MELITTA 500G"), QStringLiteral("7891000100110")});
    // Both keys empty the same four letters, one by one. Backspace takes them from the end, where
    // the typing left the cursor; Delete removes what follows the cursor, so it goes to the start
    // first.
    for (const auto &[tecla, fecha] :
         {std::pair{Qt::Key_Backspace, true}, std::pair{Qt::Key_Delete, false}}) {
        SCOPED_TRACE(fecha ? "Backspace" : "Delete");
        auto editor = MostraNovaLinha();
        TFormCadItem &f = *editor;
        auto *edit = f.findChild<QLineEdit *>(QStringLiteral("EditProduto"));
        auto *grade = f.findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
        QTest::keyClicks(edit, QStringLiteral("CAFE"));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_FALSE(grade->isHidden());
        // The list took the focus after the search, so the edit has to get it back before the keys
        // are sent.
        edit->setFocus();
        if (tecla == Qt::Key_Delete)
            edit->home(false);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(edit, tecla);
        ASSERT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(grade->isHidden(), fecha);
        f.reject();
        hospede.dados.cdsNFV_Item.cancel();
    }
}

// "Gravar" with a component's serials missing moves the list to that component and says how many are missing.
TEST_F(EditorItem, GravarDaComposicaoVaiAoComponenteSemSeriais)
{
    // The stock is 0, so 2 units are to be produced and the component 611, one per unit under
    // serial control, needs 2 serials. None is chosen, so saving has to stop there.
    auto &c = test::TestDatabase::instance().connection();
    Parametro(QStringLiteral("NFVENDA_COMPOSICAO"), QStringLiteral("S"));
    Executa(c, QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 0 WHERE ID_IDENTIFICADOR = 600"));
    InsereProduto({610, 610, QStringLiteral("LEITE INTEGRAL 1L"), {}, 4, 100});
    InsereProduto({611, 611, QStringLiteral("PANELA"), {}, 4, 100});
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET GRADE_SERIE = 'S' WHERE ID_ESTOQUE = 611"));
    ComposicaoKit({{610, 1}, {611, 1}});
    ASSERT_TRUE(comp.VerificaComposicao(600, 1));
    comp.Seleciona_Composicao(comp.iIDsComposicao);
    TFComposicao d(nullptr, comp, 0, 1, 600, Currency(2));
    d.FormShow();
    auto *lista = d.findChild<QListWidget *>(QStringLiteral("DBCtrlGrid1"));
    ASSERT_NE(lista, nullptr);
    // Starts on the other component, 610, so that finding 611 current afterwards shows that the
    // save moved the list.
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toInt() == 610)
            lista->setCurrentRow(i);
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("É necessário informar 2 serial(is) para o produto 611 - PANELA"));
    ASSERT_NE(lista->currentItem(), nullptr);
    EXPECT_EQ(lista->currentItem()->data(Qt::UserRole).toInt(), 611);
    d.reject();
}
