#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "backoffice/documents/items/composition.h"
#include "backoffice/documents/items/item_host.h"
#include "backoffice/documents/items/ui/form_cad_item.h"
#include "backoffice/documents/items/ui/form_composicao.h"
#include "backoffice/documents/sale/dados_nfvenda.h"
#include "items_fixture.h"
#include "platform/dataset/field.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::items;
using namespace tavil::test::items;
using platform::Currency;

namespace {

// The sale invoice as the editor's caller: its datasets, the main CFOP and the ST mark.
class HospedeVenda : public IHospedeItem
{
public:
    backoffice::sale::TDadosNFVenda dados;
    QString cfop = QStringLiteral("5102");
    int temST = 0;

    platform::dataset::ClientDataSet &Linhas() override { return dados.cdsNFV_Item; }
    platform::dataset::ClientDataSet &Cabecalho() override { return dados.CDSNFVENDA; }
    platform::dataset::ClientDataSet *Seriais() override { return &dados.CDSNFV_SERIAL; }
    platform::dataset::ClientDataSet *LotesVenda() override { return &dados.cdsLoteNFVenda; }
    QString CFOPPrincipal() const override { return cfop; }
    void MarcaTemST() override { temST = 1; }
};

class EditorItem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_items_editor";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        LimpaTabelas();
        auto &c = test::TestDatabase::instance().connection();
        shared::ConexaoPrincipal = &c;
        hook = test::RecordingMessageHook::install();
        Executa(c, QStringLiteral(
                       "UPDATE OR INSERT INTO TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, VENDA_FRACIONADA,"
                       " STATUS) VALUES ('UN', 0, 1, 'N', 'A') MATCHING (UNIDADE)"));
        Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES"
                                  " ('6405', 'VENDA ST FORA DO ESTADO', 'S') MATCHING (CFOP)"));
        Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("S"));
        InsereProduto({600, 600, QStringLiteral("CAFE EM PO PILAO 500G"), QStringLiteral("7891000100103"), 10,
                       50, QStringLiteral("UN"), QStringLiteral("5405")});
        hospede.dados.NovaNota();
    }

    std::unique_ptr<TFormCadItem> AbreNovaLinha()
    {
        hospede.dados.NovaLinha();
        auto f = std::make_unique<TFormCadItem>(nullptr, test::TestDatabase::instance().connection(), hospede,
                                                &comp);
        f->Tag = kModoVenda;
        f->scliente_uf = QStringLiteral("SP");
        f->semitente_uf = QStringLiteral("SP");
        f->FormShow();
        return f;
    }

    static void Digita(TFormCadItem &f, const char *nome, const QString &texto)
    {
        auto *e = f.findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr) << nome;
        e->setText(texto);
    }

    static void Foto(QWidget &w, const QString &nome)
    {
        w.show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome)));
    }

    Currency Linha(const char *campo)
    {
        return hospede.dados.cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).asCurrency();
    }

    HospedeVenda hospede;
    TDMComposicao comp{test::TestDatabase::instance().connection()};
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

TEST_F(EditorItem, CodigoDeBarrasQuantidade2OKGravaALinhaComTotais)
{
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("2"));
    f->KvDBEditQuantidadeExit();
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

TEST_F(EditorItem, SemSaldoMostraASaidaDaNotaEAbortaNoNao)
{
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("UPDATE TB_EST_PRODUTO SET QTD_ATUAL = 10 WHERE ID_IDENTIFICADOR = 600"));
    {
        auto f = AbreNovaLinha();
        Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
        f->EditProdutoKeyPress(Qt::Key_Return);
        Digita(*f, "KvDBEditQuantidade", QStringLiteral("6"));
        f->KvDBEditQuantidadeExit();
        f->BitBtnGravarClick();
        ASSERT_EQ(f->result(), QDialog::Accepted);
    }
    hook->answers = {platform::AnswerNo};
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    Digita(*f, "KvDBEditQuantidade", QStringLiteral("5"));
    f->KvDBEditQuantidadeExit();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("Saída nessa NF: 11")))
        << hook->texts().last().toStdString();
    EXPECT_EQ(f->result(), 3);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.recordCount(), 1) << "the new line was cancelled";
}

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
        f->PageControl1->setTabVisible(i, true);
        f->PageControl1->setCurrentIndex(i);
        Foto(*f, QString::fromLatin1(a.arquivo));
    }
    f->hide();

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
    TFComposicao dlg(nullptr, comp, 0, 1, 600, Currency(100));
    dlg.FormShow();
    Foto(dlg, QStringLiteral("item_editor_composicao"));
    dlg.btnOkClick();
    EXPECT_FALSE(dlg.Cancelou);
}

TEST_F(EditorItem, TresSeriaisMarcadosDaoQuantidade3)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET GRADE_SERIE = 'S' WHERE ID_ESTOQUE = 600"));
    for (int i = 1; i <= 4; ++i)
        Executa(c,
                QStringLiteral("INSERT INTO TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS)"
                               " VALUES (?, 600, ?, 'A')"),
                {i, QStringLiteral("SN-%1").arg(i)});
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

TEST_F(EditorItem, RecusasDoOKDeixamALinhaComoEstava)
{
    auto &c = test::TestDatabase::instance().connection();
    Executa(c, QStringLiteral("UPDATE OR INSERT INTO TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) VALUES"
                              " ('5152', 'TRANSFERENCIA', 'S') MATCHING (CFOP)"));
    Executa(c, QStringLiteral("UPDATE TB_ESTOQUE SET PRC_CUSTO = 0 WHERE ID_ESTOQUE = 600"));
    hospede.cfop = QStringLiteral("5152");
    auto f = AbreNovaLinha();
    Digita(*f, "EditProduto", QStringLiteral("7891000100103"));
    f->EditProdutoKeyPress(Qt::Key_Return);
    auto *cfop = f->findChild<QComboBox *>(QStringLiteral("dblCFOP"));
    ASSERT_EQ(hospede.dados.cdsNFV_Item.fieldByName(QStringLiteral("CFOP")).asString(),
              QStringLiteral("5152"))
        << cfop->currentText().toStdString();
    f->BitBtnGravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O custo do item está zerado no estoque."));
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(hospede.dados.cdsNFV_Item.state(), platform::dataset::DataSetState::Insert) << "not posted";
}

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
