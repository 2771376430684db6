// "Finalizar" of the purchase window, offscreen: the purchase typed in the window is recorded whole, a
// refused check leaves it open with the focus on its control, a failing statement writes nothing.
#include "backoffice/documents/purchase/rules/padroes_nfcompra.h"
#include "backoffice/documents/purchase_form/ui/form_nfcompra_fixture.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/registrations/prices/ui/readjustment_form.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/sql_writes.h"

#include <QLabel>
#include <QTableWidget>

namespace {

using platform::Currency;

class FormNFCompraFinalizar : public FormNFCompraTest
{
protected:
    void SetUp() override
    {
        FormNFCompraTest::SetUp();
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFC_ITEM_LOTE"), QStringLiteral("TB_NFC_SERIAL"),
             QStringLiteral("TB_NFC_ITEM_ST"), QStringLiteral("TB_NFC_ITEM_ICMS"),
             QStringLiteral("TB_NFC_ITEM_IPI"), QStringLiteral("TB_NFC_ITEM_PIS"),
             QStringLiteral("TB_NFC_ITEM_COFINS"), QStringLiteral("TB_NFC_ITEM_OBSERV"),
             QStringLiteral("TB_NFC_ITEM"), QStringLiteral("TB_NFC_TRANSPORTADOR"),
             QStringLiteral("TB_NFC_PROD_RURAL"), QStringLiteral("TB_NFCOMPRA"),
             QStringLiteral("TB_EST_PRODUTO"), QStringLiteral("TB_EST_IDENTIFICADOR"),
             QStringLiteral("TB_ESTOQUE")});
        test::items::InsereProduto({1001, 2001, QStringLiteral("PARAFUSO")});
        Executa(Conexao(), QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 10, PRC_MEDIO = 5 where "
                                          "ID_IDENTIFICADOR = 2001"));
        Executa(Conexao(),
                QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1102', 'S', 'N')"));
    }

    static QString Valor(const QString &sql)
    {
        platform::db::Query q(Conexao(), sql);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
    }

    // Supplier 123, number 4321/1/55 issued on 18/12/2026, nature 7 (1102), freight by the issuer, and one
    // item of 10 PARAFUSO for 70,00 typed in the window's datasets.
    std::unique_ptr<TFormNFCompra> Preenchida()
    {
        auto f = Abre();
        f->show();
        QApplication::processEvents();
        auto &cab = f->dados.CDSNFCOMPRA();
        cab.edit();
        cab.fieldByName(QStringLiteral("ID_FORNEC")).setAsInteger(123);
        cab.fieldByName(QStringLiteral("ID_NATOPE")).setAsInteger(7);
        cab.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2026, 12, 18), QTime()));
        cab.fieldByName(QStringLiteral("DT_ENTRADA")).setValue(QDateTime(QDate(2026, 12, 18), QTime()));
        cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(70));
        cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(70));
        // The supplier's NF-e key (number 4321, series 1, model 55).
        cab.fieldByName(QStringLiteral("NFE_ORIGEM")).setAsString(QStringLiteral("41261245997418000153550010000043211123456789"));
        cab.post();
        Escreve(f->numero->C4DBEditNF_NUMERO, QStringLiteral("4321"));
        Escreve(f->numero->DBEditNF_SERIE, QStringLiteral("1"));
        Escreve(f->numero->C4DBEditNF_MODELO, QStringLiteral("55"));
        f->natureza->EditCFOP->setText(QStringLiteral("1102"));
        f->transporte->ComboBoxFrete->setCurrentIndex(0);
        f->dados.NovaLinha();
        auto &i = f->dados.cdsNFC_Item;
        i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(2001);
        i.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("PARAFUSO"));
        i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency(10));
        i.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(Currency(7));
        i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(70));
        i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(70));
        i.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("000"));
        i.fieldByName(QStringLiteral("CST_IPI")).setAsString(QStringLiteral("49"));
        i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1102"));
        i.post();
        return f;
    }

    // The purchase of `Preenchida` numbered 0 in the store's own sale series, its supplier chosen in its
    // panel as the user does and matched to customer 77 of the same CNPJ, name and IE.
    std::unique_ptr<TFormNFCompra> ComoNotaDeEntrada()
    {
        test::compra_form::Cliente(77, QStringLiteral("DISTRIBUIDORA ALFA LTDA"),
                                   QStringLiteral("45.997.418/0001-53"), QStringLiteral("9012345678"));
        auto f = Preenchida();
        f->fornecedor->EditFornecedor->setFocus();
        f->fornecedor->EditFornecedor->setText(QStringLiteral("123"));
        f->fornecedor->EditFornecedor->setProperty("Tag", 0);
        Tecla(f->fornecedor->EditFornecedor, Qt::Key_Return);
        f->fornecedor->PanelFornecedorExit();
        auto &cab = f->dados.CDSNFCOMPRA();
        cab.edit();
        cab.fieldByName(QStringLiteral("NFE_ORIGEM")).clear();
        cab.post();
        Escreve(f->numero->C4DBEditNF_NUMERO, QStringLiteral("0"));
        f->bconfirmou_emitir_nfvenda = true;
        return f;
    }

    static void Finaliza(TFormNFCompra &f)
    {
        ASSERT_TRUE(f.BitBtnImprimir->isEnabled());
        QTest::mouseClick(f.BitBtnImprimir, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(FormNFCompraFinalizar, GravaACompraInteiraEFechaComOk)
{
    auto f = Preenchida();
    auto &cab = f->dados.CDSNFCOMPRA();
    cab.edit();
    cab.fieldByName(QStringLiteral("ESPECIE")).setAsString(QStringLiteral("CAIXA"));
    cab.fieldByName(QStringLiteral("MARCA")).setAsString(QStringLiteral("ALFA"));
    cab.post();
    Foto(*f, QStringLiteral("nfcompra_finalizar"));
    Finaliza(*f);
    // The next new purchase proposes the volume kind and brand.
    EXPECT_EQ(backoffice::purchase_form::PadroesNFCompra().especie, QStringLiteral("CAIXA"));
    EXPECT_EQ(backoffice::purchase_form::PadroesNFCompra().marca, QStringLiteral("ALFA"));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(Valor(QStringLiteral("select NF_NUMERO || '/' || NF_SERIE || '/' || NF_MODELO || ' ' || STATUS from "
                                   "TB_NFCOMPRA where NF_NUMERO = 4321")),
              QStringLiteral("4321/1/55 E"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFC_ITEM_IPI")), QStringLiteral("1"));
    // Stock 10 at 5,00 plus 10 for 70,00.
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) || ' ' || cast(PRC_MEDIO as numeric(18,2)) from "
                                   "TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("20 6.00"));
}

// The store's own entry document: number 0 takes the sale series' next number, in the purchase and in its
// entry document, whose NF-e waits for the issuing.
TEST_F(FormNFCompraFinalizar, NumeroZeroGravaANotaDeEntradaNaSerieDeVenda)
{
    auto f = ComoNotaDeEntrada();
    Finaliza(*f);
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
    EXPECT_EQ(Valor(QStringLiteral("select list(NF_NUMERO) from TB_NFCOMPRA")),
              QStringLiteral("41"));
    EXPECT_EQ(Valor(QStringLiteral("select NF_NUMERO || '/' || ENT_SAI || '/' || ID_CLIENTE from TB_NFVENDA")),
              QStringLiteral("41/0/77"));
    EXPECT_EQ(Valor(QStringLiteral("select TIPO || '/' || NF_NUMERO from V_NFE")), QStringLiteral("0/41"));
    EXPECT_EQ(Valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("42"));
}

// An entry NF-e goes from the window to the NF-e dialog the program installs, with its document and number,
// in place of the success message.
TEST_F(FormNFCompraFinalizar, ANotaDeEntradaNFeAbreODialogoDaNFe)
{
    int idDialogo = 0, numeroDialogo = 0;
    QString integridade;
    auto etapas = backoffice::sale_save::EtapasAposGravacaoNFVenda();
    etapas.dialogoNFeEntrada = [&](int id, int numero) {
        idDialogo = id;
        numeroDialogo = numero;
        integridade = backoffice::sale_save::TextoIntegridadeNFe();
    };
    const auto anteriores = backoffice::sale_save::DefineEtapasAposGravacaoNFVenda(etapas);
    // the installation's key, which the NF-e the dialog issues carries as its integrity text
    shared::AtualizaCampoRdbSup(QStringLiteral("CHAVE"), QStringLiteral("9f86d081884c7d65"));
    auto f = ComoNotaDeEntrada();
    Finaliza(*f);
    shared::AtualizaCampoRdbSup(QStringLiteral("CHAVE"), QString());
    backoffice::sale_save::DefineEtapasAposGravacaoNFVenda(anteriores);
    EXPECT_EQ(integridade, QStringLiteral("MD5: 9F86D081884C7D65"));
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")));
    const QString numero = Valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ENT_SAI = '0'"));
    EXPECT_EQ(QString::number(numeroDialogo), numero);
    EXPECT_EQ(QString::number(idDialogo),
              Valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA where ENT_SAI = '0'")));
}

// What the window's save writes is what the store's entry document is built from: the lines' view gives the
// CST, ICMS, ST (with its rate, margin and base), IPI, PIS and COFINS typed on the line, from the tax rows
// the save writes, and the product's origin; the purchase's totals add the ST and the IPI.
TEST_F(FormNFCompraFinalizar, AsLinhasGravadasSaoAsQueANotaDeEntradaLe)
{
    Executa(Conexao(),
            QStringLiteral("update TB_EST_PRODUTO set ORIGEM = '1' where ID_IDENTIFICADOR = 2001"));
    auto f = Preenchida();
    auto &i = f->dados.cdsNFC_Item;
    i.first();
    i.edit();
    const auto valor = [&](const char *campo, const char *texto) {
        Currency c;
        ASSERT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c));
        i.fieldByName(QString::fromLatin1(campo)).setAsCurrency(c);
    };
    i.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("110"));
    valor("POR_ICMS", "12");
    valor("POR_BC_ICMS", "100");
    valor("VLR_BC_ICMS", "70");
    valor("VLR_ICMS", "8.4");
    valor("ALIQ_ST_DEST", "18");
    valor("ALIQ_ST_ORIG", "12");
    valor("MVA", "40");
    valor("POR_BC_ICMS_ST", "100");
    valor("VLR_BC_ICMS_ST", "102.9");
    valor("VLR_ICMS_ST", "10.12");
    // the save's checks give an entry's IPI its CST (49)
    i.fieldByName(QStringLiteral("CST_IPI")).setAsString(QStringLiteral("50"));
    valor("POR_IPI", "5");
    valor("VLR_IPI", "3.5");
    i.fieldByName(QStringLiteral("CST_PIS")).setAsString(QStringLiteral("01"));
    valor("POR_PIS", "1.65");
    valor("VLR_PIS", "1.16");
    i.fieldByName(QStringLiteral("CST_COFINS")).setAsString(QStringLiteral("01"));
    valor("POR_COFINS", "7.6");
    valor("VLR_COFINS", "5.32");
    i.post();
    auto &cab = f->dados.CDSNFCOMPRA();
    cab.edit();
    cab.fieldByName(QStringLiteral("VLR_TOTAL"))
        .setAsCurrency(Currency::fromRaw(836200)); // 70 + 10,12 + 3,50
    cab.post();
    Finaliza(*f);
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "select CST_ICMS || '|' || cast(ALIQ_ICMS as numeric(18,2)) || '|' || cast(VLR_ICMS as "
                  "numeric(18,2)) || '|' || cast(ALIQ_ST_DEST as numeric(18,2)) || '|' || cast(MVA as "
                  "numeric(18,2)) || '|' || cast(VLR_BC_ICMS_ST as numeric(18,2)) || '|' || cast(VLR_ST as "
                  "numeric(18,2)) || '|' || CST_IPI || '|' || cast(ALIQ_IPI as numeric(18,2)) || '|' || "
                  "cast(VLR_IPI as numeric(18,2)) || '|' || CST_PIS || '|' || cast(VLR_PIS as numeric(18,2)) "
                  "|| '|' || CST_COFINS || '|' || cast(VLR_COFINS as numeric(18,2)) || '|' || ORIGEM_PRODUTO "
                  "from V_NFC_ITEM"))
            .toStdString(),
        "110|12.00|8.40|18.00|40.00|102.90|10.12|49|5.00|3.50|01|1.16|01|5.32|1");
    EXPECT_EQ(
        Valor(QStringLiteral("select cast(TOT_ST as numeric(18,2)) || '|' || cast(TOT_IPI as numeric(18,2)) "
                             "|| '|' || cast(TOT_NF as numeric(18,2)) from V_NFC"))
            .toStdString(),
        "10.12|3.50|83.62");
}

// A customer's return: after the save its nature is kept as the one proposed for the next return.
TEST_F(FormNFCompraFinalizar, UmaDevolucaoDeVendaGuardaSuaNatureza)
{
    auto f = Preenchida();
    f->bDevolucaoVenda = true;
    f->natureza->EditNatOperacao->setText(QStringLiteral("DEVOLUCAO DE VENDA"));
    Finaliza(*f);
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shared::LeParametro(Conexao(), QStringLiteral("NAT_OPERACAO_DEV_VENDA")), QStringLiteral("DEVOLUCAO DE VENDA"));
    EXPECT_FALSE(f->bDevolucaoVenda);
}

// With REAJUSTAR_PRECO_COMPRA "S", a Yes opens the price readjustment on the purchase's items: each with
// the quantity bought (not the stock), its unit ("UN" when the item has none) and the unit cost this
// purchase gives it, the filter of the list that opened the purchase in its status bar, and saving there
// without a closing message of its own.
TEST_F(FormNFCompraFinalizar, DepoisDeGravarOfereceOReajusteDosPrecos)
{
    test::items::Parametro(QStringLiteral("REAJUSTAR_PRECO_COMPRA"), QStringLiteral("S"));
    shared::RegistraFormulario(QStringLiteral("TFormEstoque_Reajuste"), [](QWidget *dono) -> QWidget * {
        return new backoffice::TFormEstoque_Reajuste(dono, &Conexao());
    });
    auto f = Preenchida();
    f->filtrosBrowse = QStringLiteral("Emissão entre 01/12/2026 e 31/12/2026");
    QStringList linha;
    QVariant mensagem;
    QString filtros;
    f->executaDialogo = [&](QDialog &d) {
        auto *grade = d.findChild<QTableWidget *>(QStringLiteral("DBGridAlteracao"));
        if (grade && grade->rowCount() == 1)
            for (int c = 0; c < 7; ++c)
                linha << grade->item(0, c)->text();
        mensagem = d.property("bMensagem");
        if (const auto *barra = d.findChild<QLabel *>(QStringLiteral("StatusBarBrowse")))
            filtros = barra->text();
        return int(QDialog::Accepted);
    };
    Finaliza(*f);
    test::items::Parametro(QStringLiteral("REAJUSTAR_PRECO_COMPRA"), QStringLiteral("N"));
    // The question comes after the commit and before the success message.
    const QStringList textos = hook->texts();
    EXPECT_LT(textos.indexOf(QStringLiteral("Deseja reajustar o preço dos itens dessa nota?")),
              textos.indexOf(QStringLiteral("Dados gravados com sucesso.")));
    EXPECT_GE(textos.indexOf(QStringLiteral("Deseja reajustar o preço dos itens dessa nota?")), 0);
    // Ident., description, unit, quantity, US$, sale price and the last purchase's cost.
    EXPECT_EQ(linha.join(QLatin1Char('|')).toStdString(), "2001|PARAFUSO|UN|10|0,00|10,00|7,00");
    EXPECT_EQ(Valor(QStringLiteral(
                  "select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("20"));
    EXPECT_EQ(mensagem, QVariant(false));
    // The status bar shows the filter of the list the purchase was opened from.
    EXPECT_EQ(filtros, QStringLiteral("Emissão entre 01/12/2026 e 31/12/2026"));
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

TEST_F(FormNFCompraFinalizar, UmaConferenciaRecusadaFocaOControleENaoGrava)
{
    auto f = Preenchida();
    Escreve(f->numero->DBEditNF_SERIE, QString());
    Finaliza(*f);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Campo Série deve ser preenchido.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->numero->DBEditNF_SERIE);
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFCOMPRA where NF_NUMERO = 4321")), QStringLiteral("0"));
}

// A nature with payables: instalments that no longer add up to the total ask whether to go on; No
// generates them again from the plan, focuses the products' total and records nothing.
TEST_F(FormNFCompraFinalizar, ParcelasForaDoTotalRefeitasQuandoNaoProssegue)
{
    Executa(Conexao(), QStringLiteral("update TB_NAT_OPERACAO set GFR = 'F' where ID_NATOPE = 7"));
    test::compra_form::FormasPagamentoDoSistema();
    auto f = Preenchida();
    f->natureza->EditNatOperacao->setFocus();
    Escreve(f->natureza->EditNatOperacao, QStringLiteral("COMPRA PARA REVENDA"));
    Tecla(f->natureza->EditNatOperacao, Qt::Key_Return);
    QApplication::processEvents();
    f->AlternaSecaoExclusiva(f->PanelFatura);
    for (const auto &[lista, id] :
         {std::pair{f->fatura->dblFormaPagamento, 5}, {f->fatura->dblParcelamento, 9}}) {
        const int i = lista->findData(id);
        ASSERT_GE(i, 0) << id;
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }
    auto &p = f->dados.CDSCONTA_PAGAR();
    const auto valores = [&p] {
        QStringList l;
        for (p.first(); !p.eof(); p.next())
            l << p.fieldByName(QStringLiteral("VLR_CTAPAG")).asCurrency().toPlainString();
        return l;
    };
    const QStringList doPlano = valores();
    ASSERT_EQ(doPlano.size(), 3);
    p.first();
    p.edit();
    p.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(Currency(30));
    p.post();
    ASSERT_NE(valores(), doPlano);

    hook->answers = {platform::AnswerNo};
    Finaliza(*f);
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("O valor total da nota é diferente do total das parcelas. Deseja prosseguir?")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valores(), doPlano);
    EXPECT_EQ(f->fatura->DBGridFatura->model()->rowCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), f->totais->KvDBEditTotalProd);
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFCOMPRA where NF_NUMERO = 4321")),
              QStringLiteral("0"));
}

// The cost settings of a Simples Nacional store: an interstate item at 12 % over an internal rate of 7 %
// adds the 5 % difference on the item's value to its unit cost (70,00 + 3,50 for 10 units), and no ICMS
// comes off the cost nor off the average (10 at 5,00 and 10 for 70,00).
TEST_F(FormNFCompraFinalizar, LojaDoSimplesSomaADiferencaDeAliquotaAoCusto)
{
    const QString emitentes = Valor(QStringLiteral("select count(*) from TB_EMITENTE"));
    ASSERT_EQ(emitentes, QStringLiteral("0"));
    Executa(Conexao(),
            QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, ID_CIDADE, SIMPLES) values (1, "
                           "'99.888.777/0001-00', 4106902, 'S')"));
    Executa(Conexao(),
            QStringLiteral(
                "update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('2102', 'S', 'N')"));
    test::items::Parametro(QStringLiteral("ALIQUOTA_INTERNA_CUSTO_ITEM"), QStringLiteral("7"));
    test::items::Parametro(QStringLiteral("DIFERENCA_ALIQUOTA_CUSTO_ITEM"), QStringLiteral("1"));
    {
        auto f = Preenchida();
        auto &i = f->dados.cdsNFC_Item;
        i.first();
        i.edit();
        i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("2102"));
        i.fieldByName(QStringLiteral("POR_ICMS")).setAsCurrency(Currency(12));
        i.fieldByName(QStringLiteral("VLR_BC_ICMS")).setAsCurrency(Currency(70));
        i.fieldByName(QStringLiteral("VLR_ICMS")).setAsCurrency(Currency::fromDouble(8.4));
        i.post();
        Finaliza(*f);
        EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    }
    const QString medio =
        Valor(QStringLiteral("select cast(PRC_MEDIO as numeric(18,4)) from TB_EST_PRODUTO where "
                             "ID_IDENTIFICADOR = 2001"));
    const QString custoItem =
        Valor(QStringLiteral("select cast(PRC_CUSTO as numeric(18,4)) from TB_NFC_ITEM"));
    const QString custoProduto =
        Valor(QStringLiteral("select cast(PRC_CUSTO as numeric(18,4)) from TB_ESTOQUE where "
                             "ID_ESTOQUE = 1001"));
    Executa(Conexao(),
            QStringLiteral("delete from TB_PARAMETRO where INFORMACAO in ('ALIQUOTA_INTERNA_CUSTO_ITEM', "
                           "'DIFERENCA_ALIQUOTA_CUSTO_ITEM')"));
    Executa(Conexao(), QStringLiteral("delete from TB_EMITENTE"));
    EXPECT_EQ(custoItem, QStringLiteral("7.35"));
    EXPECT_EQ(custoProduto, QStringLiteral("7.35"));
    EXPECT_EQ(medio, QStringLiteral("6"));
}

TEST_F(FormNFCompraFinalizar, UmaFalhaNoMeioNaoDeixaNadaEAJanelaGuardaOQueFoiDigitado)
{
    Executa(Conexao(), QStringLiteral("create exception EX_TESTE_JANELA 'falha de teste'"));
    Executa(Conexao(), QStringLiteral("create trigger TG_TESTE_JANELA for TB_NFC_ITEM_IPI before insert as begin "
                                      "exception EX_TESTE_JANELA; end"));
    auto f = Preenchida();
    Finaliza(*f);
    Executa(Conexao(), QStringLiteral("drop trigger TG_TESTE_JANELA"));
    Executa(Conexao(), QStringLiteral("drop exception EX_TESTE_JANELA"));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFCOMPRA where NF_NUMERO = 4321")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFC_ITEM")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("10"));
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->dados.cdsNFC_Item.recordCount(), 1);
    EXPECT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("4321"));

    // The next press stores it whole.
    hook->clear();
    Finaliza(*f);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFC_ITEM_IPI")), QStringLiteral("1"));
}

// A purchase saved in the window opens again for a change: the new quantity moves only the difference,
// the item keeps its running number and the window closes (with Cancel) after the success message.
TEST_F(FormNFCompraFinalizar, UmaCompraGravadaAlteradaNaJanelaMoveSoADiferenca)
{
    {
        auto f = Preenchida();
        Finaliza(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    }
    const int id = Valor(QStringLiteral("select ID_NFCOMPRA from TB_NFCOMPRA where NF_NUMERO = 4321")).toInt();
    ASSERT_GT(id, 0);
    hook->clear();
    TFormNFCompra f(Conexao());
    f.agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)); };
    f.Tag = id;
    ASSERT_TRUE(f.FormShow());
    f.show();
    QApplication::processEvents();
    auto &i = f.dados.cdsNFC_Item;
    ASSERT_EQ(i.recordCount(), 1);
    i.first();
    i.edit();
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency(12));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(84));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(84));
    i.post();
    auto &cab = f.dados.CDSNFCOMPRA();
    cab.edit();
    cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(84));
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(Currency(84));
    cab.post();
    Finaliza(f);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    // An altered purchase closes the window with Cancel.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) || ' ' || max(NUM_ITEM) || ' ' || cast(max(QTD_ITEM) as integer) "
                                   "from TB_NFC_ITEM")),
              QStringLiteral("1 1 12"));
    EXPECT_EQ(Valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2001")),
              QStringLiteral("22"));
}

} // namespace
