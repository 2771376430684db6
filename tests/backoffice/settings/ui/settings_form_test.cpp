/*
 * Drives the settings form against a test database, from stored rows through the controls and back
 * to rows. A typical test inserts parameters, opens the form so that it loads them, acts on the
 * controls, calls BitBtnOKClick and then reads the tables and the messages caught by the hook.
 * Rows have to be in place before the form is shown. The tests also cover a save that the database
 * refuses, the side effects of a successful save, keyboard handling and screenshots. Table
 * contents persist between forms within a test, so loops that need a fresh start empty the tables
 * themselves.
 */
#include "settings_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "backoffice/settings/charging_rules.h"
#include "backoffice/settings/settings_table.h"
#include "backoffice/settings/ui/parametrizacoes_form.h"
#include "forms_test_support.h"
#include "platform/core/currency.h"
#include "platform/core/scramble.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/text/stored_secret.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;
using platform::Currency;

class SettingsFormTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        formsApp();
        SettingsTest::SetUp();
        // The four rows differ in series, model or status so that the form's filter can be seen:
        // only the two with model 55 and status A are offered in the series list.
        exec(
            QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, ID_SERMOD) values "
                           "('1', '55', 'A', 11)"));
        exec(
            QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, ID_SERMOD) values "
                           "('2', '55', 'A', 12)"));
        exec(
            QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, ID_SERMOD) values "
                           "('1', '65', 'A', 13)"));
        exec(
            QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, ID_SERMOD) values "
                           "('3', '55', 'I', 14)"));
    }

    static void grava(const QString &chave, const QString &valor)
    {
        // This always inserts and never updates, so storing a key a second time adds a row. Tests
        // that store a key repeatedly empty TB_PARAMETRO in between.
        platform::db::Query q(conexao(), QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, "
                                                        "CONTEUDO, ID_FUNCIONARIO) values "
                                                        "(gen_id(GEN_TB_PARAMETRO_ID, 1), :I, :C, 0)"));
        q.param(QStringLiteral("I")).setString(chave);
        q.param(QStringLiteral("C")).setString(valor);
        q.execute();
    }

    static void emitente(const char *simples)
    {
        // The value goes into the statement as it is, and the id is fixed at 1. The case loop
        // clears TB_EMITENTE before each call so that one issuer remains.
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, SIMPLES) values (1, '%1')")
                 .arg(QLatin1String(simples)));
    }

    // A stored value of each key in its canonical form, different from the empty state.
    static QString valorDeTeste(const TParametroForm &p, int n)
    {
        // Callers pass a running n, which alternates the marks and makes the free texts and
        // passwords distinct, so a value that ends up under another key is likely to show.
        switch (p.codificacao) {
        case TCodificacao::SimNao:
            return n % 2 ? QStringLiteral("S") : QStringLiteral("N");
        case TCodificacao::UmZero:
        case TCodificacao::UmZeroNaoZero:
            return n % 2 ? QStringLiteral("1") : QStringLiteral("0");
        case TCodificacao::Inteiro:
            // The upper limit is still in range, so it is not cut on loading.
            // DIAS_IMPORTAR_DOC_GERENCIAL gets 31, for example.
            return QString::number(p.maximo);
        case TCodificacao::Decimal:
            return QStringLiteral("1,5");
        case TCodificacao::Texto:
            // A field limited to two characters could not hold a text like "Campo 5", so it gets a
            // two-digit one.
            return p.tamanhoMaximo == 2 ? QStringLiteral("17") : QStringLiteral("Campo %1").arg(n);
        case TCodificacao::Indice:
            return QString::number(p.maximo);
        case TCodificacao::ComboValor:
            // Must match a list item without its padding: 2,5 selects 2,50 and is written back as
            // 2,5.
            return QStringLiteral("2,5");
        case TCodificacao::Cor:
            return QStringLiteral("FF8000");
        case TCodificacao::Serie:
            // This is the ID_SERMOD of a row inserted in SetUp, series 2 of model 55. An id
            // outside the offered list could not be selected.
            return QStringLiteral("12");
        case TCodificacao::Senha:
            // Stored in the older scrambled form, so that the save has to convert it.
            return platform::EmbaralhaTexto(QStringLiteral("Senha %1").arg(n));
        }
        return QString();
    }

    // Looks for a message equal to this whole text, wherever it stands among those caught. Tests
    // that care about order or extra messages compare the full list.
    bool sucesso() const { return hook->texts().contains(QStringLiteral("Dados gravados com sucesso.")); }
};

TEST_F(SettingsFormTest, EveryKeyOfThePagesRoundTripsByteForByte)
{
    emitente("N");
    int n = 0;
    QHash<QString, QString> esperados;
    for (const TParametroForm &p : TabelaParametrizacoes()) {
        QString valor = valorDeTeste(p, ++n);
        // The supervisor option has to be on, because saving with it off writes 0 to
        // SENHA_GERENTE_NFV_TETO and that key would not round trip.
        if (p.chave == QLatin1String("SENHA_GERENTE_NFV"))
            valor = QStringLiteral("S");
        grava(p.chave, valor);
        esperados.insert(p.chave, valor);
    }
    TFormParametrizacoes form;
    form.braskNovo = true;
    form.idFuncionario = 2;
    form.show();
    EXPECT_EQ(form.Controle<QComboBox>(QStringLiteral("ComboBoxAliqIR"))->currentText(),
              QStringLiteral("2,50"));
    EXPECT_EQ(form.Controle<QSpinBox>(QStringLiteral("seLimiteDias"))->value(), 31);
    EXPECT_EQ(form.Controle<TKvNumEdit>(QStringLiteral("kvnedtTetoIR"))->NumericValue(), 1.5);
    // The stored 12 is shown as series and model, not as the id.
    EXPECT_EQ(form.dblSerieModelo->currentText(), QStringLiteral("Série: 2/Modelo: 55"));
    EXPECT_EQ(form.dblSerieModelo->count(), 2);
    EXPECT_EQ(form.CorListra(), 0xFF8000);
    // The number keeps red in the lowest byte: FF8000 is blue FF, green 80 and red 00, which
    // QColor takes in the opposite order.
    EXPECT_EQ(form.EditCorListra->palette().color(QPalette::Base), QColor(0x00, 0x80, 0xFF));
    // The rows are removed after loading, so whatever is found after the save was written from the
    // form and not left over from the setup.
    TestDatabase::instance().emptyTables({"TB_PARAMETRO"});

    EXPECT_TRUE(form.BitBtnOKClick());
    EXPECT_TRUE(sucesso());
    for (const TParametroForm &p : TabelaParametrizacoes()) {
        if (p.codificacao == TCodificacao::Senha) {
            // a password read in the scramble of earlier versions is written again encrypted
            EXPECT_TRUE(shared::SegredoProtegido(parametro(p.chave))) << p.chave.toStdString();
            // The two stored texts differ, one encrypted and one scrambled, so the passwords are
            // compared after reading each of them.
            EXPECT_EQ(shared::LeSenhaParametro(parametro(p.chave)),
                      shared::LeSenhaParametro(esperados.value(p.chave)))
                << p.chave.toStdString();
        } else {
            EXPECT_EQ(parametro(p.chave), esperados.value(p.chave)) << p.chave.toStdString();
        }
    }
    // The description is written along with the value and comes from the table entry.
    EXPECT_EQ(
        le(QStringLiteral("select DESCRICAO from TB_PARAMETRO where INFORMACAO = 'NFE_USAR_TABELA_PRECO'")),
        QStringLiteral("Usar Tabela de Preços na NF-e"));
}

TEST_F(SettingsFormTest, ADatabaseWithoutTheKeysOpensEmptyAndSavingWritesEveryKey)
{
    TFormParametrizacoes form;
    form.show();
    for (const TParametroForm &p : TabelaParametrizacoes()) {
        // The typed lookup gives null when the entry's control is of another kind, so this looks
        // at the check boxes only.
        if (auto *caixa = form.Controle<QCheckBox>(p.controle)) {
            EXPECT_FALSE(caixa->isChecked()) << p.controle.toStdString();
        }
    }
    // These defaults differ from key to key and come from the reading rules, not from any stored
    // row.
    EXPECT_EQ(form.Controle<QSpinBox>(QStringLiteral("SpinEditViasRecibo"))->value(), 1);
    EXPECT_EQ(form.Controle<QSpinBox>(QStringLiteral("SpinEditCasasDecimaisPreco"))->value(), 2);
    EXPECT_EQ(form.Controle<QSpinBox>(QStringLiteral("SpinEditCasasDecimaisQtde"))->value(), 2);
    EXPECT_EQ(form.Controle<QSpinBox>(QStringLiteral("seLimiteDias"))->value(), 7);
    EXPECT_EQ(form.Controle<QComboBox>(QStringLiteral("ComboBoxAliqIR"))->currentIndex(), -1);
    EXPECT_EQ(form.dblSerieModelo->currentIndex(), -1);
    EXPECT_EQ(form.PageControlParametros->currentWidget()->objectName(), QStringLiteral("TabSheetImpostos"));
    EXPECT_EQ(form.PageControlParametros->count(), 14);

    EXPECT_TRUE(form.BitBtnOKClick());
    // Every key of the table, the 17 accounts and the keys with encodings of their own, each once.
    QSet<QString> esperadas;
    for (const TParametroForm &p : TabelaParametrizacoes())
        esperadas.insert(p.chave);
    for (const TContaParametro &c : ContasParametrizacoes())
        esperadas.insert(c.chave);
    // These keys are not entries of the settings table, so they have to be listed by hand. A key
    // added to the save outside the table must be added here too.
    for (const char *chave :
         {"BACKUP_EXE1", "BACKUP_NOME1", "BACKUP_PARAM1", "BACKUP_EXE2", "BACKUP_NOME2", "BACKUP_PARAM2",
          "TIPO_JUROS", "VCTO_DIA_UTIL", "LIMITE_DESC_RECEB_CONTAS", "BLOQUEAR_VENDA_PRAZO_DIAS",
          "TIPO_ETIQUETA_BALANCA", "SPC_UTILIZA_CONSULTA_API"})
        esperadas.insert(QString::fromLatin1(chave));
    QSet<QString> gravadas;
    {
        platform::db::Query q(conexao(), QStringLiteral("select INFORMACAO from TB_PARAMETRO"));
        for (q.open(); !q.eof(); q.next())
            gravadas.insert(q.field(0).asString());
    }
    // The set hides duplicates, so the row count is compared as well: equal sizes show that no key
    // was written twice.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PARAMETRO")), int(esperadas.size()));
    EXPECT_EQ(gravadas, esperadas);
    EXPECT_EQ(parametro(QStringLiteral("VIAS_RECIBO")), QStringLiteral("1"));
    EXPECT_EQ(parametro(QStringLiteral("DIAS_IMPORTAR_DOC_GERENCIAL")), QStringLiteral("7"));
    // An empty selection is stored differently by the two combos: 0 for the rate, an empty text
    // for the series.
    EXPECT_EQ(parametro(QStringLiteral("PERC_IRRF")), QStringLiteral("0"));
    EXPECT_EQ(parametro(QStringLiteral("NFV_SERIE_MODELO_PADRAO")), QString());
    EXPECT_EQ(parametro(QStringLiteral("BASE_FRETE")), QStringLiteral("N"));
    EXPECT_EQ(parametro(QStringLiteral("NOVO_DASH")), QStringLiteral("0"));
}

TEST_F(SettingsFormTest, ReceiptCopiesOutsideTheSpinShowItsLimit)
{
    for (const auto &[armazenado, esperado] : {std::pair{"5", 2}, std::pair{"x", 1}}) {
        // Needed on each pass, since grava would otherwise add a second VIAS_RECIBO row next to
        // the one from the pass before.
        TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
        grava(QStringLiteral("VIAS_RECIBO"), QString::fromLatin1(armazenado));
        TFormParametrizacoes form;
        form.show();
        EXPECT_EQ(form.Controle<QSpinBox>(QStringLiteral("SpinEditViasRecibo"))->value(), esperado)
            << armazenado;
    }
}

TEST_F(SettingsFormTest, EdgeCasesOfTheTaxInvoiceAndAdjustmentPages)
{
    // One scenario: prepara stores rows before the form opens, age acts on the open form and may
    // be empty, and after the save the row of chave must hold esperado.
    struct Caso
    {
        const char *nome;
        const char *simples;
        std::function<void()> prepara;
        std::function<void(TFormParametrizacoes &)> age;
        const char *chave;
        QString esperado;
    };
    const QList<Caso> casos = {
        {"IRRF 1,5", "N", [] { grava(QStringLiteral("PERC_IRRF"), QStringLiteral("1,5")); },
         [](TFormParametrizacoes &f) {
             // The display is padded to 1,50, yet the save has to give back 1,5, so opening and
             // saving does not alter the row.
             EXPECT_EQ(f.Controle<QComboBox>(QStringLiteral("ComboBoxAliqIR"))->currentText(),
                       QStringLiteral("1,50"));
         },
         "PERC_IRRF", QStringLiteral("1,5")},
        {"IRRF 5", "N", [] { grava(QStringLiteral("PERC_IRRF"), QStringLiteral("5")); },
         [](TFormParametrizacoes &f) {
             EXPECT_EQ(f.Controle<QComboBox>(QStringLiteral("ComboBoxAliqIR"))->currentText(),
                       QStringLiteral("5,00"));
         },
         "PERC_IRRF", QStringLiteral("5")},
        {"Simples subtrai N", "S", [] { grava(QStringLiteral("SUBTRAI_ICMS_CUSTO"), QStringLiteral("S")); },
         [](TFormParametrizacoes &f) {
             // With SIMPLES set to S the option is hidden, and the stored S is replaced by N on
             // saving even though the user never touched it.
             EXPECT_TRUE(f.Controle(QStringLiteral("CheckBoxSubtrairICMS"))->isHidden());
             EXPECT_TRUE(f.ButtonCadAliqICMS_SIM->isEnabled());
             EXPECT_FALSE(f.gbDiferencaAliq->isHidden());
             EXPECT_FALSE(f.Controle(QStringLiteral("cbxNaoContribuinteIPI"))->isEnabled());
         },
         "SUBTRAI_ICMS_CUSTO", QStringLiteral("N")},
        {"normal regime", "N", [] { grava(QStringLiteral("SUBTRAI_ICMS_CUSTO"), QStringLiteral("S")); },
         [](TFormParametrizacoes &f) {
             // The mirror of the case above: with SIMPLES set to N the same controls swap state
             // and the stored S survives.
             EXPECT_FALSE(f.ButtonCadAliqICMS_SIM->isEnabled());
             EXPECT_TRUE(f.gbDiferencaAliq->isHidden());
             EXPECT_TRUE(f.Controle(QStringLiteral("cbxNaoContribuinteIPI"))->isEnabled());
         },
         "SUBTRAI_ICMS_CUSTO", QStringLiteral("S")},
        {"supervisor off", "N",
         [] {
             // Both rows are needed: the option enables the ceiling, and the ceiling of 10 shows
             // that a loaded value is discarded.
             grava(QStringLiteral("SENHA_GERENTE_NFV"), QStringLiteral("S"));
             grava(QStringLiteral("SENHA_GERENTE_NFV_TETO"), QStringLiteral("10"));
         },
         [](TFormParametrizacoes &f) {
             EXPECT_EQ(f.Controle<TKvNumEdit>(QStringLiteral("KvNumEditDescontoSenha"))->NumericValue(),
                       10.0);
             EXPECT_TRUE(f.LabelTeto1->isEnabled());
             // Switching the option off disables the labels at once, and the save then writes 0 in
             // place of 10.
             f.Controle<QCheckBox>(QStringLiteral("CheckBoxSenhaGerenteNFVenda"))->click();
             EXPECT_FALSE(f.LabelTeto1->isEnabled());
             EXPECT_FALSE(f.LabelTeto2->isEnabled());
         },
         "SENHA_GERENTE_NFV_TETO", QStringLiteral("0")},
        {"Delete on series", "N",
         [] { grava(QStringLiteral("NFV_SERIE_MODELO_PADRAO"), QStringLiteral("11")); },
         [](TFormParametrizacoes &f) {
             // The item data carries the ID_SERMOD that is stored, while the item text only shows
             // series and model.
             EXPECT_EQ(f.dblSerieModelo->currentData().toInt(), 11);
             f.dblSerieModelo->setFocus();
             // Delete is the way back to no selection, which is saved as an empty text and not as
             // 0.
             QTest::keyClick(f.dblSerieModelo, Qt::Key_Delete);
             EXPECT_EQ(f.dblSerieModelo->currentIndex(), -1);
         },
         "NFV_SERIE_MODELO_PADRAO", QString()},
        {"colour FF8000",
         "N",
         [] { grava(QStringLiteral("COR_LISTRA"), QStringLiteral("FF8000")); },
         {},
         "COR_LISTRA",
         QStringLiteral("FF8000")},
        {"pure red", "N", [] {},
         [](TFormParametrizacoes &f) {
             // Answers in place of a colour dialog: the colour is handed back through the
             // reference, and true accepts it.
             f.EscolheCor = [](int &cor) {
                 cor = 0xFF;
                 return true;
             };
             QTest::mouseClick(f.EditCorListra, Qt::LeftButton);
             // 0xFF has only the low byte set, which is red, so the field turns red and the stored
             // text is 0000FF.
             EXPECT_EQ(f.EditCorListra->palette().color(QPalette::Base), QColor(Qt::red));
         },
         "COR_LISTRA", QStringLiteral("0000FF")},
        {"aliquot as typed", "S",
         [] { grava(QStringLiteral("ALIQUOTA_INTERNA_CUSTO_ITEM"), QStringLiteral("12")); },
         [](TFormParametrizacoes &f) {
             // Clearing the field replaces the stored 12 with an empty text. This key is kept as
             // typed, with no number filled in.
             f.Controle<QLineEdit>(QStringLiteral("edtAliquotaInternaCusto"))->clear();
         },
         "ALIQUOTA_INTERNA_CUSTO_ITEM", QString()},
        {"aliquot blank kept", "S", [] {},
         [](TFormParametrizacoes &f) {
             // The leading blank must survive the save, as this key is not trimmed.
             f.Controle<QLineEdit>(QStringLiteral("edtAliquotaInternaCusto"))->setText(QStringLiteral(" 7"));
         },
         "ALIQUOTA_INTERNA_CUSTO_ITEM", QStringLiteral(" 7")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::instance().emptyTables({"TB_PARAMETRO", "TB_EMITENTE"});
        emitente(c.simples);
        c.prepara();
        TFormParametrizacoes form;
        form.show();
        // Calling an empty std::function throws, and the case "colour FF8000" passes none because
        // it only opens and saves.
        if (c.age)
            c.age(form);
        // A failed save ends the whole test here, so the remaining cases do not run. The trace
        // above names the case that failed.
        ASSERT_TRUE(form.BitBtnOKClick());
        EXPECT_EQ(parametro(QString::fromLatin1(c.chave)), c.esperado);
    }
}

TEST_F(SettingsFormTest, ARefusedKeyKeepsTheFormOpenWithWhatWasTyped)
{
    // The row must exist beforehand, since the refusal applies to updates and a missing key would
    // be inserted instead.
    grava(QStringLiteral("AD_CLIENTE1"), QStringLiteral("Antigo"));
    recusa(QStringLiteral("TG_TESTE_RECUSA_AD"), QStringLiteral("TB_PARAMETRO"), QStringLiteral("update"),
           QStringLiteral("new.INFORMACAO = 'AD_CLIENTE1'"));
    TFormParametrizacoes form;
    form.show();
    form.Controle<QLineEdit>(QStringLiteral("EditClientes1"))->setText(QStringLiteral("Novo"));
    // Gives the save an audit entry to write as well, so the last check can show that none is left
    // behind.
    form.Controle<QCheckBox>(QStringLiteral("chbxEstoqueNegativo"))->setChecked(true);

    EXPECT_FALSE(form.BitBtnOKClick());

    EXPECT_FALSE(sucesso());
    // The refusal must be the only message. Just its beginning is compared, as more text may
    // follow the key name.
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(
        hook->texts().first().startsWith(QStringLiteral("Não foi possível gravar o parâmetro AD_CLIENTE1.")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Controle<QLineEdit>(QStringLiteral("EditClientes1"))->text(), QStringLiteral("Novo"));
    // A full save writes every key, so a single remaining row with its old text means that the
    // refused save left nothing behind, not even the keys that were accepted.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_PARAMETRO")), 1);
    EXPECT_EQ(parametro(QStringLiteral("AD_CLIENTE1")), QStringLiteral("Antigo"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
}

TEST_F(SettingsFormTest, NegativeStockAuditOnlyWhenTheOptionReallyChanged)
{
    {
        TFormParametrizacoes form;
        form.idFuncionario = 5;
        form.show();
        auto *caixa = form.Controle<QCheckBox>(QStringLiteral("chbxEstoqueNegativo"));
        // Two clicks bring the box back to its loaded state. The audit compares the final state
        // with the loaded one and does not count clicks.
        caixa->click();
        caixa->click();
        ASSERT_TRUE(form.BitBtnOKClick());
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
    }
    // The first save stored the option as off, so this form starts unticked and a single click is
    // a real change.
    TFormParametrizacoes form;
    form.idFuncionario = 5;
    form.show();
    form.Controle<QCheckBox>(QStringLiteral("chbxEstoqueNegativo"))->click();
    ASSERT_TRUE(form.BitBtnOKClick());
    // The columns are joined into one text so that one comparison covers the audit type, the
    // employee set on the form and the description.
    EXPECT_EQ(le(QStringLiteral("select ID_AUDTIPO || '|' || ID_FUNCIONARIO || '|' || DESCRICAO from "
                                "TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("11|5|\"Permitir vender com estoque zerado\" alterado para PERMITIR."));
}

TEST_F(SettingsFormTest, TheServiceMunicipalityCreatesTheProductOnlyWithAnActiveFiscalPrinter)
{
    // The order matters: the pass without a printer has to come first, because the printer row and
    // the product stay in the database afterwards. In the second pass the option is already stored
    // as S, so the product depends on the printer at the time of saving and not on the option
    // having just changed.
    for (const bool impressora : {false, true}) {
        SCOPED_TRACE(impressora);
        // Drops the messages of the previous pass, which would otherwise break the exact list
        // comparison below.
        hook->clear();
        if (impressora)
            exec(QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (1, 'S')"));
        TFormParametrizacoes form;
        form.show();
        form.Controle<QCheckBox>(QStringLiteral("chbxImportarServicosECF"))->setChecked(true);
        ASSERT_TRUE(form.BitBtnOKClick());
        EXPECT_EQ(parametro(QStringLiteral("ECF_IMPORTAR_SERVICO")), QStringLiteral("S"));
        EXPECT_EQ(
            conta(QStringLiteral("select count(*) from TB_EST_PRODUTO where COD_BARRA = '99999999999999'")),
            impressora ? 1 : 0);
        const QStringList esperadas =
            impressora
                ? QStringList{QStringLiteral(
                                  "Produto cadastrado automaticamente: \rPRESTAÇÃO DE SERVIÇO MUNICIPAL"),
                              QStringLiteral("Dados gravados com sucesso.")}
                : QStringList{QStringLiteral("Dados gravados com sucesso.")};
        // The order counts too: the product is announced before the success message.
        EXPECT_EQ(hook->texts(), esperadas);
    }
    // Saves once more with the product already there. TB_ESTOQUE still has one row, so the
    // creation is not repeated.
    TFormParametrizacoes form;
    form.show();
    EXPECT_TRUE(form.Controle(QStringLiteral("chbxImpDAV_TransfDesc"))->isHidden());
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE")), 1);
}

TEST_F(SettingsFormTest, EverySaveResetsTheLoggedInEmployeesInitialFiltersAndTellsTheOpener)
{
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                        "values (6, 1, 2)"));
    // A second employee with the same filter shows that the reset stays with the one who is logged
    // in.
    exec(QStringLiteral("insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, FILTRO_INICIAL) "
                        "values (9, 1, 2)"));
    grava(QStringLiteral("FILTROS_INICIAIS"), QStringLiteral("S"));
    grava(QStringLiteral("NFVENDA_COMPOSICAO"), QStringLiteral("S"));
    QList<QList<int>> usos;
    // The recorder is shared by the whole program and holds a reference to usos. The previous one
    // is kept so that it can be put back.
    const auto anterior = shared::setRegistroUsoRecurso([&](int modulo, int recurso, int quantidade) {
        usos.append({modulo, recurso, quantidade});
    });
    TFormParametrizacoes form;
    form.idFuncionario = 6;
    int chamadas = 0;
    bool filtros = false;
    // Counts the calls as well as keeping the flag, since the opener must be told once per save.
    form.AposGravar = [&](bool f) {
        ++chamadas;
        filtros = f;
    };
    form.show();
    ASSERT_TRUE(form.BitBtnOKClick());
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(filtros);
    // Employee 6 goes from 2 to 99, while employee 9 below keeps 2.
    EXPECT_EQ(
        le(QStringLiteral("select FILTRO_INICIAL from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 6")),
        QStringLiteral("99"));
    EXPECT_EQ(
        le(QStringLiteral("select FILTRO_INICIAL from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 9")),
        QStringLiteral("2"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Must happen before usos goes out of scope, or a later use would write to a list that no
    // longer exists.
    shared::setRegistroUsoRecurso(anterior);
    // One use is recorded for the whole save, in the order module, resource, quantity.
    EXPECT_EQ(usos, (QList<QList<int>>{{5, 159, 1}}));
}

TEST_F(SettingsFormTest, KeysMoveBetweenControlsAndF1OpensTheHelpOfThePage)
{
    const auto abertos = recordDesktopOpens();
    TFormParametrizacoes form;
    // Qt reports a focus widget only while a window of the application is active, so a plain
    // show() would not be enough for the checks below.
    ASSERT_TRUE(showActive(&form));
    // it opens with the focus on one of its controls, where the keys go at once
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), &form);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());
    // The two fields are on this page, and a field on a hidden page cannot take the focus.
    form.PageControlParametros->setCurrentIndex(2);
    auto *primeiro = form.Controle<QLineEdit>(QStringLiteral("EditClientes1"));
    auto *segundo = form.Controle<QLineEdit>(QStringLiteral("EditClientes2"));
    primeiro->setFocus();
    // Return and Down go to the next field, Up goes back.
    QTest::keyClick(primeiro, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), segundo);
    QTest::keyClick(segundo, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), primeiro);
    QTest::keyClick(primeiro, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), segundo);

    // Enter on a focused button presses it
    for (int i = 0; i < form.PageControlParametros->count(); ++i)
        if (form.PageControlParametros->widget(i)->isAncestorOf(form.btnNFeConfiguracao))
            form.PageControlParametros->setCurrentIndex(i);
    int pressionado = 0;
    QObject::connect(form.btnNFeConfiguracao, &QPushButton::clicked, &form, [&] { ++pressionado; });
    // The loop above brought the button's page to the front, wherever it is in the tab order,
    // because the button has to be visible to take the focus.
    form.btnNFeConfiguracao->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form.btnNFeConfiguracao);
    QTest::keyClick(form.btnNFeConfiguracao, Qt::Key_Return);
    EXPECT_EQ(pressionado, 1);
    // The focus must not move on: on a button, Enter presses it and does not also act as a step to
    // the next control.
    EXPECT_EQ(QApplication::focusWidget(), form.btnNFeConfiguracao);
    // Forgets whatever has been opened so far, so that the list holds only the two help requests
    // that follow.
    abertos->targets.clear();
    form.PageControlParametros->setCurrentIndex(2);

    QTest::keyClick(segundo, Qt::Key_F1);
    form.PageControlParametros->setCurrentIndex(6);
    // After the page change there may be no focused control, in which case the key goes to the
    // form itself. The help file follows the current page either way.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&form),
                    Qt::Key_F1);
    ASSERT_EQ(abertos->targets.size(), 2);
    EXPECT_TRUE(abertos->targets.at(0).endsWith(QStringLiteral("ajustes.htm")))
        << abertos->targets.at(0).toStdString();
    EXPECT_TRUE(abertos->targets.at(1).endsWith(QStringLiteral("backup.htm")))
        << abertos->targets.at(1).toStdString();
    EXPECT_FALSE(form.btnDevolucao->isEnabled());

    // The return button depends on a form being registered under this name. It was disabled above
    // without one, and a form created after the registration has it enabled.
    shared::RegistraFormulario(QStringLiteral("TFormDevolucaoAutomatica"),
                               [](QWidget *dono) { return new QWidget(dono); });
    TFormParametrizacoes instalada;
    instalada.show();
    EXPECT_TRUE(instalada.btnDevolucao->isEnabled());
    // An empty factory takes the registration back, so that later tests in the same run do not
    // find the button enabled.
    shared::RegistraFormulario(QStringLiteral("TFormDevolucaoAutomatica"), {});
}

TEST_F(SettingsFormTest, ScreenshotsOfTheFourPages)
{
    // With S the controls that depend on this regime, such as the rate difference group, are
    // visible in the pictures.
    emitente("S");
    TFormParametrizacoes form;
    form.show();
    const QStringList paginas = NomesPaginasParametrizacoes();
    for (const QString &nome :
         {QStringLiteral("TabSheetImpostos"), QStringLiteral("TabSheetNF"), QStringLiteral("TabSheetAjustes"),
          QStringLiteral("TabSheetCamposAdicionais")}) {
        // The position in the list of names is used as the tab index, so that list must keep the
        // order of the tabs.
        form.PageControlParametros->setCurrentIndex(int(paginas.indexOf(nome)));
        // Only the existence of the file is checked; the picture itself is not compared with
        // anything.
        EXPECT_TRUE(QFile::exists(saveScreenshot(&form, QStringLiteral("TFormParametrizacoes_") + nome)));
    }
}

} // namespace
} // namespace tavil::test
