#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/purchase/returns/ui/form_nfcompra_pesquisa_devolucao.h"
#include "backoffice/documents/purchase/returns/ui/painel_vinculos_manuais_compra.h"
#include "backoffice/documents/purchase_form/ui/form_nfcompra_fixture.h"

// A customer's return through the purchase window: "Devolução" opens the return picker, the sale chosen
// there becomes the purchase's supplier, items (taxes scaled to the quantity returned), lots and reference
// lines.

namespace {

using backoffice::purchase_returns::TFormNFCompra_Pesquisa_Devolucao;
using platform::Currency;

Currency M(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

class FormNFCompraDevolucaoVendaTest : public FormNFCompraTest
{
protected:
    void SetUp() override
    {
        FormNFCompraTest::SetUp();
        ASSERT_GT(GravaVendaDevolvida(),
                  0); // products 2001 PARAFUSO and 2002 FURADEIRA, nature 8 (1202), account 77
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFV_LOTE"), QStringLiteral("TB_CUPOM_ITEM_LOTE"),
             QStringLiteral("TB_NFV_SERIAL"), QStringLiteral("TB_NFV_ITEM_ST"),
             QStringLiteral("TB_NFC_ITEM_DEVOLUCAO"), QStringLiteral("TB_CUPOM_ITEM_DESC"),
             QStringLiteral("TB_CUPOM_ITEM"), QStringLiteral("TB_CUPOM")});
        auto &c = Conexao();
        // NF-e 555 of customer 60 (the CNPJ of supplier 123): 4 PARAFUSO at 10,00 less 2,00 with ICMS 7,20,
        // sold from two lots; 1 FURADEIRA of CST 060 with a substitution it does not pass on.
        for (const auto &[id, numero] : {std::pair{71, "L-A"}, std::pair{72, "L-B"}})
            test::items::Lote(id, 2001, QString::fromLatin1(numero), QStringLiteral("2027-06-30"), 10);
        venda = GravaVendaNFe();
        ASSERT_GT(venda, 0);
        itemParafuso = LinhaDaVenda(venda, 2001);
        // Coupon 777 of customer 60: 5 PARAFUSO at 10,00 with 1,00 off and 18% ICMS.
        Executa(c, QStringLiteral("insert into TB_CUPOM (ID_CUPOM, COO, DT_CUPOM, IND_CANCEL, VLR_TOTAL, "
                                  "ID_CLIENTE) values (31, 777, '2026-12-12', 'N', 49, 60)"));
        Executa(c, QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, "
                                  "QTD_ITEM, VLR_UNIT, VLR_TOTAL, VLR_ICM, ALI_ICM, CST, UNI_MEDIDA, ITEM_CANCEL) "
                                  "values (311, 31, 2001, 'PARAFUSO', 5, 10, 50, 9, 18, '000', 'UN', 'N')"));
        Executa(c, QStringLiteral("insert into TB_CUPOM_ITEM_DESC (ID_ITEMCUP, VLR_DESC) values (311, 1)"));
        hook->clear();
    }

    // The sale as the sale invoice's "&Finalizar" records it (series 3, number 555, issued 11/12/2026, nature
    // 11): line 1 4 PARAFUSO at 10,00 less 2,00, ICMS 18 % on 40,00 (CST 000), 2 from each of lots 71 and 72;
    // line 2 1 FURADEIRA at 120,00 of CST 060 with the ST withheld before (base 50,00 at 18 %, 5,00);
    // nothing billed. Its id back (0 when the save failed).
    static int GravaVendaNFe()
    {
        Executa(Conexao(),
                QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, "
                               "STATUS, GFR) values (11, 'VENDA DE MERCADORIA', '5102', 'A', 'N')"));
        LinhaVenda furadeira{2002, "060", "1", "120", "0"};
        furadeira.baseST = "50";
        furadeira.st = "5";
        return GravaVenda("3", 555, 11, 60, QDate(2026, 12, 11),
                          {{2001, "000", "4", "10", "2", "40", "18", "7.2"}, furadeira},
                          {{1, 71, "2"}, {1, 72, "2"}});
    }

    int venda = 0;        // NF-e 555
    QString itemParafuso; // its PARAFUSO line

    // The window on nature 8 (a return), or 7 (a purchase).
    std::unique_ptr<TFormNFCompra> AbreNatureza(const QString &cfop)
    {
        auto f = Abre();
        f->show();
        QApplication::processEvents();
        f->natureza->EditNatOperacao->setFocus();
        Escreve(f->natureza->EditNatOperacao, cfop);
        Tecla(f->natureza->EditNatOperacao, Qt::Key_Return);
        f->natureza->PanelNatOperacaoExit();
        hook->clear();
        return f;
    }

    // "Devolução" with the picker driven by `escolhe` (its answer is the modal result); the other dialogs
    // are accepted.
    void Devolve(TFormNFCompra &f, const std::function<int(TFormNFCompra_Pesquisa_Devolucao &)> &escolhe)
    {
        LigaPesquisa(f, escolhe);
        QTest::mouseClick(f.itens->btnDevolucao, Qt::LeftButton);
    }

    // The picker, whenever the window opens it, driven by `escolhe`; the other dialogs are accepted.
    void LigaPesquisa(TFormNFCompra &f, const std::function<int(TFormNFCompra_Pesquisa_Devolucao &)> &escolhe)
    {
        abriuPesquisa = false;
        f.executaDialogo = [this, escolhe](QDialog &d) {
            if (auto *p = qobject_cast<TFormNFCompra_Pesquisa_Devolucao *>(&d)) {
                abriuPesquisa = true;
                p->show();
                QApplication::processEvents();
                if (!foto.isEmpty())
                    Foto(*p, foto);
                return escolhe(*p);
            }
            return int(QDialog::Accepted);
        };
    }

    // The picker's document `numero` chosen (coupon or invoice) with the quantities typed (none: the whole
    // return).
    static std::function<int(TFormNFCompra_Pesquisa_Devolucao &)> Escolhe(bool cupom, const QString &numero,
                                                                         QStringList quantidades = {})
    {
        return [=](TFormNFCompra_Pesquisa_Devolucao &p) {
            (cupom ? p.rbCupom : p.rbNota)->setChecked(true);
            p.maskPesquisa->setText(numero);
            QTest::keyClick(p.maskPesquisa, Qt::Key_Return);
            if (p.DBGridOrigem->rowCount() == 0)
                return int(QDialog::Rejected);
            p.btnSelecionar->click();
            if (!quantidades.isEmpty()) {
                p.chbxDevolucaoTotal->setChecked(false);
                for (int i = 0; i < quantidades.size(); ++i)
                    p.grdItens->item(i, 4)->setText(quantidades[i]);
            }
            p.btngravar->click();
            return p.result();
        };
    }

    static Currency Moeda(platform::dataset::ClientDataSet &ds, const char *campo)
    {
        return ds.fieldByName(QString::fromLatin1(campo)).asCurrency();
    }
    static QString Texto(platform::dataset::ClientDataSet &ds, const char *campo)
    {
        const auto &f = ds.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QString() : f.asString();
    }

    QString modelo = QStringLiteral("55");
    QString foto;
    bool abriuPesquisa = false;
};

} // namespace

TEST_F(FormNFCompraDevolucaoVendaTest, APartialReturnOfASaleInvoiceBecomesThePurchase)
{
    auto f = AbreNatureza(QStringLiteral("1202"));
    ASSERT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("1202"));
    EXPECT_TRUE(f->itens->btnDevolucao->isEnabled());
    EXPECT_EQ(f->itens->btnDevolucao->text(), QStringLiteral("Devolução"));
    foto = QStringLiteral("TFormNFCompra_Devolucao_pesquisa");
    Devolve(*f, Escolhe(false, QStringLiteral("555"), {QStringLiteral("3"), QStringLiteral("0")}));
    ASSERT_TRUE(abriuPesquisa);
    // the customer's CNPJ found supplier 123; the returned sales' account, locked
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("123"));
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    EXPECT_EQ(f->faturamento.dblPlanoContas, 77);
    EXPECT_FALSE(f->fatura->dblPlanoContas->isEnabled());
    EXPECT_TRUE(f->natureza->EditNatOperacao->isReadOnly());
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), QStringLiteral("DEVOLUCAO DE VENDA"));

    auto &i = f->dados.cdsNFC_Item;
    ASSERT_EQ(i.recordCount(), 1); // nothing of FURADEIRA
    i.first();
    EXPECT_EQ(Texto(i, "DESCRICAO"), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(Moeda(i, "QTD_ITEM"), M("3"));
    EXPECT_EQ(Moeda(i, "VLR_TOTAL"), M("28.5"));
    EXPECT_EQ(Moeda(i, "VLR_TOTPROD"), M("30"));
    EXPECT_EQ(Moeda(i, "VLR_DESC"), M("1.5"));
    // a new purchase takes the discount off the ICMS base: 18% of 28.50
    EXPECT_EQ(Moeda(i, "VLR_ICMS"), M("5.13"));
    EXPECT_EQ(Moeda(i, "VLR_BC_ICMS"), M("28.5"));
    EXPECT_EQ(Moeda(i, "POR_ICMS"), M("18"));
    EXPECT_EQ(Texto(i, "CFOP"), QStringLiteral("1202"));
    EXPECT_EQ(Texto(i, "STATUSGRAVACAO"), QStringLiteral("I"));
    EXPECT_EQ(Texto(i, "ID_ITEM_DEVOLUCAO"), itemParafuso);
    EXPECT_EQ(Texto(i, "DEV_TIPO_DOCTO"), QStringLiteral("V"));
    EXPECT_EQ(Texto(i, "DEV_ID_NFVENDA"), QString::number(venda));
    EXPECT_EQ(Texto(i, "DEV_NF_NUMERO"), QStringLiteral("555"));
    EXPECT_EQ(Texto(i, "DEV_ID_CLIENTE"), QStringLiteral("60"));
    EXPECT_FALSE(i.fieldByName(QStringLiteral("DEV_DEV_TOTAL")).asBoolean());
    const int primeiro = i.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    EXPECT_EQ(Cab(*f, "VLR_TOTAL"), QStringLiteral("28,5"));

    // two lots for 3 returned: both zeroed for the user to split
    auto &l = f->dados.CDSLOTE;
    ASSERT_EQ(l.recordCount(), 2);
    for (l.first(); !l.eof(); l.next()) {
        EXPECT_EQ(l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger(), primeiro);
        EXPECT_EQ(Moeda(l, "QTD_ENTRADA"), Currency());
    }
    EXPECT_TRUE(f->adicionais->dbredtINF_COMP_EDIT->toPlainText().contains(
        QStringLiteral("NF referente a devolução da NF de Venda 555")));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de Devolução.\r\n\r\nAbra o "
                             "item %1 e ajuste as quantidades de lote a serem devolvidas.")
                  .arg(primeiro));
    Foto(*f, QStringLiteral("TFormNFCompra_Devolucao"));

    // the same invoice again copies nothing
    hook->clear();
    foto.clear();
    Devolve(*f, Escolhe(false, QStringLiteral("555")));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nota fiscal já foi selecionada para devolução.")});
    EXPECT_EQ(i.recordCount(), 1);
}

// Leaving the supplier of a customer's return keeps the returned sale's customer as the entry invoice's
// party, even when the customer is registered under another name than the supplier: nothing is offered.
TEST_F(FormNFCompraDevolucaoVendaTest, LeavingTheSupplierKeepsTheReturnedSalesCustomer)
{
    Executa(Conexao(),
            QStringLiteral("update TB_CLIENTE set NOME = 'ALFA DISTRIBUIDORA' where ID_CLIENTE = 60"));
    auto f = AbreNatureza(QStringLiteral("1202"));
    Devolve(*f, Escolhe(false, QStringLiteral("555"), {QStringLiteral("3"), QStringLiteral("0")}));
    ASSERT_TRUE(abriuPesquisa);
    ASSERT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("123"));
    ASSERT_EQ(Texto(f->dados.cdsNFC_Item, "DEV_ID_CLIENTE"), QStringLiteral("60"));
    int ofertas = 0;
    f->copiaFornecedorParaCliente = [&] { ++ofertas; };
    f->iid_cliente = 0;
    f->fornecedor->EditFornecedor->setFocus();
    f->fornecedor->PanelFornecedorExit();
    EXPECT_EQ(ofertas, 0);
    EXPECT_EQ(f->iid_cliente, 60);
}

TEST_F(FormNFCompraDevolucaoVendaTest, ANatureThatIsNotAReturnOpensNoPicker)
{
    auto f = AbreNatureza(QStringLiteral("1102"));
    ASSERT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("1102"));
    Devolve(*f, Escolhe(false, QStringLiteral("555")));
    EXPECT_FALSE(abriuPesquisa);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Necessário selecionar uma Natureza da Operação de devolução.")});
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->natureza->EditNatOperacao);
}

TEST_F(FormNFCompraDevolucaoVendaTest, ACancelledPickerCopiesNothing)
{
    auto f = AbreNatureza(QStringLiteral("1202"));
    Devolve(*f, [](TFormNFCompra_Pesquisa_Devolucao &) { return int(QDialog::Rejected); });
    EXPECT_TRUE(abriuPesquisa);
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 0);
    EXPECT_FALSE(f->natureza->EditNatOperacao->isReadOnly());
    EXPECT_EQ(f->PesquisaDevolucao(), nullptr);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(FormNFCompraDevolucaoVendaTest, ACouponReturnedInPartTakesItsShareOfTheDiscount)
{
    auto f = AbreNatureza(QStringLiteral("1202"));
    Devolve(*f, Escolhe(true, QStringLiteral("777"), {QStringLiteral("2")}));
    auto &i = f->dados.cdsNFC_Item;
    ASSERT_EQ(i.recordCount(), 1);
    i.first();
    EXPECT_EQ(Moeda(i, "QTD_ITEM"), M("2"));
    EXPECT_EQ(Moeda(i, "VLR_UNIT"), M("10"));
    EXPECT_EQ(Texto(i, "DEV_TIPO_DOCTO"), QStringLiteral("C"));
    EXPECT_EQ(Texto(i, "DEV_COO"), QStringLiteral("777"));
    EXPECT_EQ(Texto(i, "ID_ITEM_DEVOLUCAO"), QStringLiteral("311"));
    EXPECT_EQ(Moeda(i, "POR_ICMS"), M("18"));
    EXPECT_EQ(Moeda(f->dados.CDSNFCOMPRA(), "VLR_DESC"), M("0.4")); // 2 of 5 of the 1,00 off
    EXPECT_TRUE(f->adicionais->dbredtINF_COMP_EDIT->toPlainText().contains(
        QStringLiteral("NF referente a devolução do CF 777")));
    EXPECT_FALSE(f->fatura->dblFormaPagamento->isEnabled());
    EXPECT_FALSE(f->fatura->dblParcelamento->isEnabled());
    hook->clear();
    Devolve(*f, Escolhe(true, QStringLiteral("777")));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cupom fiscal já foi selecionado para devolução.")});
    EXPECT_EQ(i.recordCount(), 1);
}

TEST_F(FormNFCompraDevolucaoVendaTest, TheReferenceLineNamesTheReturnedModel)
{
    const std::pair<const char *, const char *> casos[] = {{"65", "NF referente a devolução da NFC-e 555"},
                                                           {"59", "NF referente a devolução do SAT 555"}};
    for (const auto &[m, linha] : casos) {
        SCOPED_TRACE(m);
        Executa(Conexao(), QStringLiteral("update TB_NFVENDA set NF_MODELO = ? where ID_NFVENDA = ?"),
                {QString::fromLatin1(m), venda});
        auto f = AbreNatureza(QStringLiteral("1202"));
        Devolve(*f, Escolhe(false, QStringLiteral("555")));
        EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 2);
        EXPECT_TRUE(f->adicionais->dbredtINF_COMP_EDIT->toPlainText().contains(QString::fromUtf8(linha)))
            << f->adicionais->dbredtINF_COMP_EDIT->toPlainText().toStdString();
        // a whole return keeps each lot's quantity
        auto &l = f->dados.CDSLOTE;
        ASSERT_EQ(l.recordCount(), 2);
        l.first();
        EXPECT_EQ(Moeda(l, "QTD_ENTRADA"), M("2"));
        EXPECT_EQ(hook->texts().last(),
                  QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de Devolução."));
    }
}

TEST_F(FormNFCompraDevolucaoVendaTest, AnAutomaticPartialReturnOpensThePickerOnItsSale)
{
    auto f = std::make_unique<TFormNFCompra>(Conexao());
    f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)); };
    f->ID_NFDevolucaoVenda = venda;
    f->DevolucaoParcial = true;
    QString numero;
    int achados = -1;
    // the opening itself opens the picker
    LigaPesquisa(*f, [&](TFormNFCompra_Pesquisa_Devolucao &p) {
        EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("1202"));
        numero = p.maskPesquisa->text();
        achados = p.DBGridOrigem->rowCount();
        p.btnSelecionar->click();
        p.chbxDevolucaoTotal->setChecked(false);
        p.grdItens->item(0, 4)->setText(QStringLiteral("1"));
        p.grdItens->item(1, 4)->setText(QStringLiteral("0"));
        p.btngravar->click();
        return p.result();
    });
    ASSERT_TRUE(f->FormShow());
    ASSERT_TRUE(abriuPesquisa);
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(numero, QStringLiteral("555"));
    EXPECT_EQ(achados, 1);
    ASSERT_EQ(f->dados.cdsNFC_Item.recordCount(), 1);
    EXPECT_EQ(Moeda(f->dados.cdsNFC_Item, "QTD_ITEM"), M("1"));
    EXPECT_EQ(Cab(*f, "ID_FORNEC"), QStringLiteral("123"));
}

// A consigned NFC-e: the whole consignment comes back with the purchase and what the customer keeps goes
// to the save as the new order's goods.
TEST_F(FormNFCompraDevolucaoVendaTest, AConsignedNFCeReturnedInPartLeavesTheKeptGoodsToTheSave)
{
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CONSIGNADO")});
    Executa(Conexao(), QStringLiteral("update TB_NFVENDA set NF_MODELO = '65' where ID_NFVENDA = ?"),
            {venda});
    Executa(Conexao(), QStringLiteral("insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA) values (?, 50)"),
            {venda});
    auto f = AbreNatureza(QStringLiteral("1202"));
    Devolve(*f, Escolhe(false, QStringLiteral("555"), {QStringLiteral("3"), QStringLiteral("1")}));
    ASSERT_TRUE(abriuPesquisa);
    EXPECT_TRUE(f->dados.estado.bConsignado);
    EXPECT_EQ(f->dados.estado.sTipoDevolucao, QStringLiteral("P"));
    ASSERT_EQ(f->dados.cdsNFC_Item.recordCount(), 2);
    f->dados.cdsNFC_Item.first();
    EXPECT_EQ(Moeda(f->dados.cdsNFC_Item, "QTD_ITEM"), M("4"));
    const auto c = f->ContextoGravacao();
    EXPECT_EQ(c.consignado.idNFVenda, venda);
    EXPECT_EQ(c.consignado.tipo, QStringLiteral("P"));
    ASSERT_EQ(c.consignado.itensNovoPedido.size(), 1u);
    EXPECT_EQ(c.consignado.itensNovoPedido[0].idIdentificador, 2001);
    EXPECT_EQ(c.consignado.itensNovoPedido[0].qtd, M("1"));
    EXPECT_EQ(c.consignado.itensNovoPedido[0].qtdOriginal, M("4"));
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CONSIGNADO")});
}

// Documents of origin typed by hand: nothing copied, the references go to the save.
TEST_F(FormNFCompraDevolucaoVendaTest, DocumentsTypedByHandGoToTheSave)
{
    auto f = AbreNatureza(QStringLiteral("1202"));
    Devolve(*f, [](TFormNFCompra_Pesquisa_Devolucao &p) {
        p.PageControl->setCurrentIndex(1);
        auto *v = p.painelSemVinculo;
        v->btnSemVinculoIncluir->click();
        v->rbCupom->click();
        QTest::keyClicks(v->dbedtCAIXA, QStringLiteral("2"));
        QTest::keyClicks(v->dbedtCOO, QStringLiteral("8811"));
        v->btnSemVinculoOK->click();
        return p.result();
    });
    ASSERT_TRUE(abriuPesquisa);
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 0);
    const auto c = f->ContextoGravacao();
    ASSERT_EQ(c.vinculosManuais.size(), 1u);
    EXPECT_EQ(c.vinculosManuais[0].modelo, QStringLiteral("2D"));
    EXPECT_EQ(c.vinculosManuais[0].serie, QStringLiteral("2"));
    EXPECT_EQ(c.vinculosManuais[0].numero, 8811);
    EXPECT_EQ(c.consignado.idNFVenda, 0);
}

// A sale to be delivered: the state of the customer's delivery address against the store's chooses the
// return's CFOP (the window's and the items'); a sale without delivery keeps the nature's.
TEST_F(FormNFCompraDevolucaoVendaTest, TheDeliveryStateChoosesTheReturnCFOP)
{
    auto &c = Conexao();
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_EMITENTE"), QStringLiteral("TB_CLI_END_CMPL")});
    Executa(c, QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, ID_CIDADE) values (1, "
                              "'99.888.777/0001-00', 4106902)"));
    Executa(c,
            QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, "
                           "'Florianópolis', 'SC')"));
    Executa(
        c, QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                          "(9, 'DEVOLUCAO DE VENDA INTERESTADUAL', '2202', 'A')"));
    struct Caso
    {
        const char *natureza, *entrega;
        int cidade;
        const char *cfop, *uf;
    };
    const Caso casos[] = {{"1202", "S", 4205407, "2202", "SC"},
                          {"2202", "S", 4106902, "1202", "PR"},
                          {"1202", "N", 4205407, "1202", ""},
                          {"2202", "S", 0, "2202", ""}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.natureza) + " " + k.entrega + " " + std::to_string(k.cidade));
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CLI_END_CMPL")});
        if (k.cidade)
            Executa(c,
                    QStringLiteral("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, "
                                   "ID_CIDADE, END_LOGRAD, END_NUMERO) values (1, 60, '2', ?, 'Rua do "
                                   "Cliente', '5')"),
                    {k.cidade});
        Executa(c, QStringLiteral("update TB_NFVENDA set ENDERECO_ENTREGA = ? where ID_NFVENDA = ?"),
                {QString::fromLatin1(k.entrega), venda});
        auto f = AbreNatureza(QString::fromLatin1(k.natureza));
        ASSERT_EQ(f->natureza->EditCFOP->text(), QString::fromLatin1(k.natureza));
        ASSERT_EQ(f->sEstado, QStringLiteral("PR"));
        Devolve(*f, Escolhe(false, QStringLiteral("555")));
        ASSERT_EQ(f->dados.cdsNFC_Item.recordCount(), 2);
        EXPECT_EQ(f->natureza->EditCFOP->text(), QString::fromLatin1(k.cfop));
        EXPECT_EQ(f->dados.estado.EditCFOP, QString::fromLatin1(k.cfop));
        EXPECT_EQ(Cab(*f, "UF_ENDERECO_ENTREGA"), QString::fromLatin1(k.uf));
        for (f->dados.cdsNFC_Item.first(); !f->dados.cdsNFC_Item.eof(); f->dados.cdsNFC_Item.next())
            EXPECT_EQ(Texto(f->dados.cdsNFC_Item, "CFOP"), QString::fromLatin1(k.cfop));
    }
}

namespace {

const QString kChaveDigitada = QStringLiteral("41261145997418000153550010000009871123456780");

// The picker's tab "Documentos sem vínculo" with an NF-e by its key and a coupon of register 2, COO 8811.
void DigitaDocumentosSemVinculo(TFormNFCompra_Pesquisa_Devolucao &p)
{
    p.PageControl->setCurrentIndex(1);
    auto *v = p.painelSemVinculo;
    v->btnSemVinculoIncluir->click();
    v->rbChave->click();
    QTest::keyClicks(v->dbedtCHAVE, kChaveDigitada);
    v->btnSemVinculoIncluir->click();
    v->rbCupom->click();
    QTest::keyClicks(v->dbedtCAIXA, QStringLiteral("2"));
    QTest::keyClicks(v->dbedtCOO, QStringLiteral("8811"));
}

int Ocorrencias(const QString &texto, const QString &linha)
{
    return int(texto.count(linha));
}

} // namespace

// Each document typed by hand puts its reference line in the additional information, once however often
// the picker is opened again.
TEST_F(FormNFCompraDevolucaoVendaTest, DocumentsTypedByHandAddTheirReferenceLinesOnce)
{
    auto f = AbreNatureza(QStringLiteral("1202"));
    Devolve(*f, [](TFormNFCompra_Pesquisa_Devolucao &p) {
        DigitaDocumentosSemVinculo(p);
        p.painelSemVinculo->btnSemVinculoOK->click();
        return p.result();
    });
    ASSERT_TRUE(abriuPesquisa);
    const QString chave = QStringLiteral("NF referente a devolução da NFe/NFCe 000000987");
    const QString cupom = QStringLiteral("NF referente a devolução do CF 8811");
    EXPECT_EQ(Ocorrencias(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(), chave), 1)
        << f->adicionais->dbredtINF_COMP_EDIT->toPlainText().toStdString();
    EXPECT_EQ(Ocorrencias(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(), cupom), 1);
    EXPECT_TRUE(f->dados.estado.bDevol_SemVinculo);
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 0);
    // still a return of sales: their account, locked, and the user asked to check
    EXPECT_EQ(f->faturamento.dblPlanoContas, 77);
    EXPECT_FALSE(f->fatura->dblPlanoContas->isEnabled());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Confirme todos os dados antes de finalizar essa nota fiscal de Devolução.")});

    // opened again and closed: the lines stay single, the documents stay for the save
    Devolve(*f, [](TFormNFCompra_Pesquisa_Devolucao &p) {
        EXPECT_EQ(p.painelSemVinculo->grdSemVinculo->rowCount(), 2);
        p.btnCancelar->click();
        return p.result();
    });
    EXPECT_EQ(Ocorrencias(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(), chave), 1);
    EXPECT_EQ(Ocorrencias(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(), cupom), 1);
    EXPECT_EQ(f->ContextoGravacao().vinculosManuais.size(), 2u);

    // a sale chosen afterwards adds its own line and keeps the others single
    Devolve(*f, Escolhe(false, QStringLiteral("555")));
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 2);
    const QString texto = f->adicionais->dbredtINF_COMP_EDIT->toPlainText();
    EXPECT_EQ(Ocorrencias(texto, QStringLiteral("NF referente a devolução da NF de Venda 555")), 1);
    EXPECT_EQ(Ocorrencias(texto, chave), 1);
    EXPECT_EQ(Ocorrencias(texto, cupom), 1);
}

// Closing the picker drops only the row left in edit: the documents already kept stay for the save and put
// their lines in the additional information.
TEST_F(FormNFCompraDevolucaoVendaTest, DocumentsTypedInACancelledPickerAreKept)
{
    auto f = AbreNatureza(QStringLiteral("1202"));
    const int conta = f->faturamento.dblPlanoContas;
    ASSERT_NE(conta, 77);
    Devolve(*f, [](TFormNFCompra_Pesquisa_Devolucao &p) {
        DigitaDocumentosSemVinculo(p); // the key kept, the coupon still in edit
        p.btnCancelar->click();
        return p.result();
    });
    ASSERT_TRUE(abriuPesquisa);
    const auto c = f->ContextoGravacao();
    ASSERT_EQ(c.vinculosManuais.size(), 1u);
    EXPECT_EQ(c.vinculosManuais[0].chave, kChaveDigitada);
    EXPECT_EQ(c.vinculosManuais[0].modelo, QStringLiteral("55"));
    const QString texto = f->adicionais->dbredtINF_COMP_EDIT->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("NF referente a devolução da NFe/NFCe 000000987")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("8811")));
    EXPECT_TRUE(f->dados.estado.bDevol_SemVinculo);
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 0);
    EXPECT_EQ(f->faturamento.dblPlanoContas, conta); // cancelled: the account is left as it was
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    // the item typed next is one of a return with no sale in the database
    bool semVinculo = false, abriu = false;
    f->executaEditorItem = [&](backoffice::items::TFormCadItem &e) {
        abriu = true;
        semVinculo = e.bDevSemVinculo;
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(f->itens->BitBtnIncluir, Qt::LeftButton);
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(semVinculo);
}
