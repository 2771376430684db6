#include "tax_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "backoffice/registrations/tax/ui/declaracao_importacao_form.h"
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "backoffice/registrations/tax/ui/tax_widgets.h"
#include "backoffice/registrations/tax/ui/uma_taxa.h"
#include "forms_test_support.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/image_button.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class TaxFormsTest : public TaxRegistrationTest
{
protected:
    void SetUp() override
    {
        formsApp();
        TaxRegistrationTest::SetUp();
    }

    static void celula(QTableWidget *grade, const QString &uf, const QString &texto)
    {
        const int coluna = int(EstadosBrasileiros().indexOf(uf));
        grade->setItem(0, coluna, new QTableWidgetItem(texto));
    }
};

TEST_F(TaxFormsTest, RateDialogSavesPerStateValuesAndRefusesATakenCode)
{
    {
        TFormUmaTaxa dialogo;
        dialogo.show();
        EXPECT_EQ(dialogo.edtPorDif->text(), QStringLiteral("0,0000"));
        dialogo.edtIdCti->setText(QStringLiteral("018"));
        dialogo.edtDescricao->setText(QStringLiteral("ICMS 18%"));
        dialogo.edtBaseIcms->setText(QStringLiteral("100"));
        celula(dialogo.DBGridTaxa, QStringLiteral("SP"), QStringLiteral("18"));
        dialogo.cbBCPorUF->setChecked(true);
        EXPECT_TRUE(dialogo.pnlBCPorUF->isVisible());
        celula(dialogo.dbgBC, QStringLiteral("SP"), QStringLiteral("61,2"));
        celula(dialogo.dbgCstUf, QStringLiteral("RJ"), QStringLiteral("020"));
        saveScreenshot(&dialogo, QStringLiteral("TFormUmaTaxa"));
        dialogo.btngravarClick();
        EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    }
    EXPECT_EQ(le(QStringLiteral("select BC_UF_SP from TB_TAXA_UF_BC where ID_CTI = '018'")), QStringLiteral("61.2"));
    EXPECT_EQ(le(QStringLiteral("select CST_RJ from TB_TAXA_UF_CST where ID_CTI = '018'")), QStringLiteral("020"));

    TFormUmaTaxa segunda;
    segunda.show();
    segunda.edtIdCti->setText(QStringLiteral("018"));
    segunda.edtIdCtiExit();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Esta taxa já foi cadastrada."));
    EXPECT_EQ(segunda.edtIdCti->text(), QString());
    segunda.edtDescricao->setText(QStringLiteral("Outra"));
    segunda.btngravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Taxa deve ser preenchido."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_TAXA_UF")), 1);

    TFormUmaTaxa alteracao;
    alteracao.sid_cti = QStringLiteral("018");
    alteracao.show();
    EXPECT_TRUE(alteracao.edtIdCti->isReadOnly());
    EXPECT_TRUE(alteracao.cbBCPorUF->isChecked());
    EXPECT_EQ(alteracao.dbgBC->item(0, int(EstadosBrasileiros().indexOf(QStringLiteral("SP"))))->text(),
              QStringLiteral("61,20"));
}

TEST_F(TaxFormsTest, IndicatorDialogStartsFromTheNewestActiveIndicator)
{
    exec(QStringLiteral("insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, STATUS, CST_NFE, CST_PIS, "
                        "CST_COFINS, NAT_RECEITA, PIS) values (3, 'Tributado', 'A', '000', '01', '01', 12, 0)"));
    TFormCadIndicadorTributacao dialogo;
    dialogo.indicadorTributacao().idTributacao = 0;
    dialogo.show();
    EXPECT_EQ(dialogo.edtDescricao->text(), QStringLiteral("Novo Indicador"));
    EXPECT_TRUE(dialogo.cbAtivo->isChecked());
    EXPECT_EQ(dialogo.edtIdTributacao->text(), QStringLiteral("0"));
    EXPECT_EQ(CodigoSelecionado(dialogo.dblCSTNFe), QStringLiteral("000"));
    EXPECT_FALSE(dialogo.edtNatReceita->isEnabled()); // CST PIS and COFINS "01"
    EXPECT_EQ(dialogo.edtNatReceita->text(), QString());
    EXPECT_EQ(dialogo.edtPIS->text(), QString()); // stored 0 shows empty
    for (int i = 0; i < dialogo.dblCFOP_NF->count(); ++i)
        EXPECT_TRUE(dialogo.dblCFOP_NF->itemData(i).toString().isEmpty() ||
                    dialogo.dblCFOP_NF->itemData(i).toString().startsWith(u'5'));
    SelecionaCodigo(dialogo.dblCSTCOFINS, QStringLiteral("06"));
    EXPECT_TRUE(dialogo.edtNatReceita->isEnabled());
    saveScreenshot(&dialogo, QStringLiteral("TFormCadIndicadorTributacao"));

    dialogo.edtDescricao->setText(QStringLiteral("Monofásico"));
    dialogo.edtNatReceita->setText(QStringLiteral("403"));
    dialogo.btngravarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    EXPECT_EQ(le(QStringLiteral("select NAT_RECEITA || '/' || EXT_IPI || '/' || CST_COFINS from TB_INDICADOR_TRIBUTACAO "
                                "where DESCRICAO = 'Monofásico'")),
              QStringLiteral("403/-1/06"));
}

TEST_F(TaxFormsTest, NatureDialogShowsTheDefaultsAndSaves)
{
    exec(QStringLiteral("insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ISS, POR_DIF) values ('018', 'ICMS 18', 0, 0)"));
    TFormCadUmaNatureza dialogo;
    dialogo.show();
    EXPECT_TRUE(dialogo.cbAtivo->isChecked());
    EXPECT_TRUE(dialogo.CheckBoxGeraFinanceiro->isChecked());
    EXPECT_TRUE(dialogo.cbCalculaIpi->isChecked());
    EXPECT_TRUE(dialogo.cbGravaTotTributos->isChecked());
    EXPECT_FALSE(dialogo.cbRetInss->isChecked());
    dialogo.KvDBEditDescricao->setText(QStringLiteral("VENDA DE MERCADORIA"));
    SelecionaCodigo(dialogo.DBLookupComboBoxCFOP, QStringLiteral("5102"));
    SelecionaCodigo(dialogo.DBLookupComboBoxTaxa_Uf, QStringLiteral("018"));
    EXPECT_TRUE(dialogo.cbNaoInfDataHora->isEnabled());
    EXPECT_FALSE(dialogo.chbxEST_BX->isEnabled());
    saveScreenshot(&dialogo, QStringLiteral("TFormCadUmaNatureza"));
    SelecionaCodigo(dialogo.DBLookupComboBoxCFOP, QStringLiteral("1102"));
    EXPECT_FALSE(dialogo.cbNaoInfDataHora->isEnabled());
    EXPECT_FALSE(dialogo.cbNaoAplicaTabPreco->isVisibleTo(&dialogo));
    SelecionaCodigo(dialogo.DBLookupComboBoxCFOP, QStringLiteral("5102"));
    dialogo.btngravarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    EXPECT_GT(dialogo.iID_NatOpe, 0);
    EXPECT_EQ(le(QStringLiteral("select CFOP || ID_CTI || GFR || STATUS from TB_NAT_OPERACAO")),
              QStringLiteral("5102018FA"));
}

TEST_F(TaxFormsTest, BenefitCodeWindowListsAndSaves)
{
    TFormCadCodigoBeneficio janela;
    janela.show();
    EXPECT_FALSE(janela.pnlCadastro->isEnabled());
    janela.btnIncluirClick();
    janela.edtCodBeneficio->setText(QStringLiteral("SP000001"));
    janela.chklstCST->findItems(QStringLiteral("CST 20"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    janela.chklstCFOP->findItems(QStringLiteral("5102"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    janela.btnOKClick();
    ASSERT_EQ(janela.dbgRegistros->rowCount(), 1);
    EXPECT_EQ(janela.dbgRegistros->item(0, 1)->text(), QStringLiteral("CST 20"));
    EXPECT_EQ(janela.dbgRegistros->item(0, 2)->text(), QStringLiteral("5102"));
    janela.dbgRegistros->setCurrentCell(0, 0);
    janela.btnAlterarClick();
    EXPECT_EQ(janela.edtCodBeneficio->text(), QStringLiteral("SP000001"));
    saveScreenshot(&janela, QStringLiteral("TFormCadCodigoBeneficio"));
}

TEST_F(TaxFormsTest, ImportedProductRulesWindow)
{
    exec(QStringLiteral("insert into TB_CFOP_CST (ID, CFOP, CST, TAXA_ICMS, CFOP_NFE, CST_NFE, MVA, IGNORARPRICST) "
                        "values (1, '5405', '060', 18, '5405', '060', 0, 'I')"));
    TFormParametrizacaoTributos janela;
    janela.show();
    ASSERT_EQ(janela.dbgConfiguracao->rowCount(), 1);
    EXPECT_EQ(janela.dbgConfiguracao->item(0, 3)->text(), QStringLiteral("18,00"));
    EXPECT_FALSE(janela.lblImendes->isVisible());
    saveScreenshot(&janela, QStringLiteral("TFormParametrizacaoTributos"));
}

TEST_F(TaxFormsTest, BlocoXWindowListsTheFilesAndHidesTheSenderWithoutOne)
{
    exec(QStringLiteral("insert into TB_IFS (ID_IFS, FABRICACAO) values (1, 'BE0101')"));
    exec(QStringLiteral("insert into TB_REDUCAOZ (ID_CONTADZ, ID_IFS, DT_MOVTO, DT_REDUZ) values (10, 1, '2024-03-05', '2024-03-05')"));
    exec(QStringLiteral("insert into TB_PAF_FISCO_RZ (ID_CONTADZ, STATUS_ENVIO) values (10, 1)"));
    exec(QStringLiteral("insert into TB_PAF_FISCO_ESTOQUE (ID, MES_ANO) values (5, '03.2024')"));
    TfrmConsultaBlocoX janela;
    ASSERT_TRUE(showActive(&janela));
    EXPECT_EQ(janela.CDSCADASTRO.recordCount(), 2);
    EXPECT_FALSE(janela.EnviarBlocoX->isVisible());
    EXPECT_FALSE(janela.ImageButtonNovo->isVisible());
    saveScreenshot(&janela, QStringLiteral("TfrmConsultaBlocoX"));
}

class DeclaracaoImportacaoFormTest : public TaxFormsTest
{
protected:
    void abre(TFDeclaracaoImportacao &dialogo)
    {
        dialogo.QRYALTERACAO->setSql(QStringLiteral("select * from TB_NFC_ITEM_IMPORTACAO where ID_NFCITEM = -1"));
        dialogo.CDSALTERACAO.open();
        dialogo.CDSALTERACAO.append();
        dialogo.CDSALTERACAOAfterInsert();
        dialogo.CDSALTERACAO.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(1);
    }
    static void preenche(TFDeclaracaoImportacao &d)
    {
        auto &c = d.CDSALTERACAO;
        c.fieldByName(QStringLiteral("NUM_DECL")).setAsString(QStringLiteral("2401234567"));
        c.fieldByName(QStringLiteral("LOC_DESEMB")).setAsString(QStringLiteral("Santos"));
        c.fieldByName(QStringLiteral("COD_EXPORTADOR")).setAsString(QStringLiteral("EXP1"));
        c.fieldByName(QStringLiteral("NUM_ADICAO")).setAsInteger(1);
        c.fieldByName(QStringLiteral("SEQ_ADICAO")).setAsInteger(1);
        c.fieldByName(QStringLiteral("COD_FABEST")).setAsString(QStringLiteral("FAB1"));
        c.fieldByName(QStringLiteral("VLR_DESITEM")).setAsCurrency(platform::Currency(0));
        c.fieldByName(QStringLiteral("VLR_BCIIMPI")).setAsCurrency(platform::Currency(1000));
        c.fieldByName(QStringLiteral("VLR_IMPIMP")).setAsCurrency(platform::Currency::fromRaw(1234560));
        c.fieldByName(QStringLiteral("VLR_IMPIOF")).setAsCurrency(platform::Currency(0));
        c.fieldByName(QStringLiteral("ID_VIA_TRANSP")).setAsInteger(1);
        d.cbUF_DESEMB->setCurrentText(QStringLiteral("SP"));
        d.cbUF_TERCEIRO->setCurrentText(QStringLiteral("SP"));
        d.cbTPINTERMEDIO->setCurrentIndex(1);
    }
};

TEST_F(DeclaracaoImportacaoFormTest, CancelOnANewDeclarationLeavesNoRow)
{
    TFDeclaracaoImportacao dialogo;
    abre(dialogo);
    dialogo.show();
    EXPECT_TRUE(dialogo.CDSALTERACAO.fieldByName(QStringLiteral("DT_REGDECL")).asDate().isValid());
    saveScreenshot(&dialogo, QStringLiteral("TFDeclaracaoImportacao"));
    dialogo.btnCancelarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrCancel);
    EXPECT_EQ(dialogo.CDSALTERACAO.recordCount(), 0);
}

TEST_F(DeclaracaoImportacaoFormTest, DrawbackLengthAndTheImportTaxRounding)
{
    TFDeclaracaoImportacao dialogo;
    abre(dialogo);
    dialogo.show();
    preenche(dialogo);
    dialogo.CDSALTERACAO.fieldByName(QStringLiteral("NDRAW")).setAsString(QStringLiteral("1234567890"));
    dialogo.btngravarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Número do ato concessório de Drawback deve possuir 11 dígitos."));
    EXPECT_TRUE(dialogo.isVisible());

    dialogo.CDSALTERACAO.fieldByName(QStringLiteral("NDRAW")).setAsString(QStringLiteral("12345678901"));
    dialogo.btngravarClick();
    EXPECT_EQ(dialogo.result(), platform::ui::mrOk);
    ASSERT_EQ(dialogo.CDSALTERACAO.recordCount(), 1);
    EXPECT_EQ(dialogo.CDSALTERACAO.fieldByName(QStringLiteral("VLR_IMPIMP")).asCurrency(), platform::Currency::fromRaw(1234600));
    EXPECT_EQ(dialogo.CDSALTERACAO.fieldByName(QStringLiteral("TPINTERMEDIO")).asString(), QStringLiteral("1"));

    exec(QStringLiteral("delete from TB_NFC_ITEM_IMPORTACAO"));
    dialogo.CDSALTERACAO.applyUpdates();
    EXPECT_EQ(le(QStringLiteral("select VLR_IMPIMP || '/' || UF_DESEMB from TB_NFC_ITEM_IMPORTACAO")),
              QStringLiteral("123.4600/SP"));
    exec(QStringLiteral("delete from TB_NFC_ITEM_IMPORTACAO"));
}

} // namespace
} // namespace tavil::test
