/*
 * Seeds the database and offers helpers for tests that work the product form without a user. SetUp
 * creates the application if none exists, logs an employee in and stores groups, subgroups, a
 * supplier, a tax indicator and rates under fixed ids that the tests refer to. The helpers store
 * products, choose combo entries by their data and read back the questions the message hook
 * recorded. A modal dialog is handled by a callback queued before the blocking call that opens it.
 * A separate event filter keeps a list of key presses.
 */
#pragma once

// The product form's controls driven offscreen through the form and its save: the fixture of their tests.
#include "product_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QtTest/QTest>

#include "backoffice/registrations/products/location_operations.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_lists.h"
#include "backoffice/registrations/products/product_tax_helpers.h"
#include "backoffice/registrations/products/ui/product_batches_tab.h"
#include "backoffice/registrations/products/ui/product_fiscal_fields.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_grid_tab.h"
#include "backoffice/registrations/products/ui/product_locations_tab.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_registration_tab.h"
#include "backoffice/registrations/products/ui/product_serials_tab.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/system/program_values.h"

namespace tavil::test {

using namespace backoffice;
using platform::Currency;

class ProductFormControlsTest : public ProductFormFixture
{
protected:
    // A stored product controlled by serial.
    TCadastroProduto produtoComSerial(const QString &descricao)
    {
        auto c = produtoValido(descricao);
        c.estoque.gradeSerie = QStringLiteral("S");
        EXPECT_TRUE(GravaProduto(c, contexto()).sucesso);
        return c;
    }

    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, so both are static.
        // The object is not deleted here and serves the tests that follow.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_products_controls";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        TestDatabase::instance().emptyTables({"TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO"});
        ProductTest::SetUp();
        LogaFuncionarioDaLoja();
        // Ids from 900 up belong to these tests, including 903 and 922 that a test inserts itself.
        // Subgroups go first because they carry their group's id.
        exec(QStringLiteral("delete from TB_EST_SUBGRUPO where ID_SUBGRUPO >= 900"));
        exec(QStringLiteral("delete from TB_EST_GRUPO where ID_GRUPO >= 900"));
        exec(QStringLiteral("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (901, 'BEBIDAS')"));
        exec(QStringLiteral("insert into TB_EST_GRUPO (ID_GRUPO, DESCRICAO) values (902, 'MERCEARIA')"));
        exec(
            QStringLiteral("insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values (911, 901, "
                           "'REFRIGERANTES')"));
        exec(
            QStringLiteral("insert into TB_EST_SUBGRUPO (ID_SUBGRUPO, ID_GRUPO, DESCRICAO) values (921, 902, "
                           "'GRAOS')"));
        exec(QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME) values (951, 'A', "
                            "'DISTRIBUIDORA XPTO') matching (ID_FORNEC)"));
        // Products let go of their indicator before the indicators are deleted, so no product is
        // left pointing at a removed row.
        exec(QStringLiteral("update TB_ESTOQUE set ID_TRIBUTACAO = null"));
        exec(QStringLiteral("delete from TB_INDICADOR_TRIBUTACAO"));
        exec(QStringLiteral(
            "insert into TB_INDICADOR_TRIBUTACAO (ID_TRIBUTACAO, DESCRICAO, ID_CTI_CONTRIB, "
            "ID_CTI_N_CONTRIB, "
            "CST_NFE, CST_CFE, CSOSN_NFE, CSOSN_CFE, IPI, CST_IPI, CENQ, EXT_IPI, COFINS, CST_COFINS, PIS, "
            "CST_PIS, MVA, CFOP_PDV, CFOP_NF, ALIQ_INTERNA, NAT_RECEITA, STATUS) values (7, 'REVENDA ST', "
            "'F01', 'F01', '060', '060', '500', '500', 0, null, '999', -1, 7.6, '01', 1.65, '01', 35, "
            "'5405', "
            "'5405', 18, null, 'A')"));
        // The arg call replaces both %1 marks, so F01 gets the description "TAXA F01". Matching on
        // the id lets the statement run again before the next test.
        for (const char *cti : {"F01", "T01", "C17"})
            exec(
                QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, "
                               "BASE_ISS) values ('%1', 'TAXA %1', 100, 100, 0) matching (ID_CTI)")
                    .arg(QLatin1String(cti)));
    }
    void TearDown() override
    {
        TestDatabase::instance().emptyTables({"TB_EST_COMP_ITEM", "TB_EST_COMPOSICAO"});
        DeslogaFuncionarioDaLoja();
        ProductTest::TearDown();
    }
    static void foto(QWidget *w, const QString &nome)
    {
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }
    static void escolhe(QComboBox *c, const QVariant &dado)
    {
        // A missing entry fails the test but returns from this helper alone; the caller goes on
        // with the old choice. Choosing by code does not emit the combo's activated signal, so
        // tests call the form's handlers themselves.
        const int i = c->findData(dado);
        ASSERT_GE(i, 0) << dado.toString().toStdString();
        c->setCurrentIndex(i);
    }
    static void mostraPagina(TFormCadEstoque &form, const QString &pagina)
    {
        for (int t = 0; t < form.paginas()->count(); ++t)
            if (form.paginas()->tabText(t) == pagina)
                form.paginas()->setCurrentIndex(t);
    }
    // Runs `f` on the dialog of type T the next modal show opens, then closes it if still open.
    template <typename T, typename F> static void aoAbrir(F f)
    {
        // The zero timer fires once an event loop runs, which is the dialog's own loop, so this
        // must be called before the code that opens the dialog. If another dialog is active it is
        // rejected, so the blocked call can return and the test does not hang.
        QTimer::singleShot(0, [f] {
            auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "the dialog did not open";
                if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    w->reject();
                return;
            }
            f(*d);
            // The callback may have closed the dialog already; a second reject is then skipped.
            if (d->isVisible())
                d->reject();
        });
    }
    static QString celula(QTableWidget *g, int r, int c)
    {
        return g->item(r, c) ? g->item(r, c)->text() : QString();
    }
    QStringList perguntas() const
    {
        // Holds the questions since the hook was last cleared, in order, so counts add up over a
        // test that does not clear it.
        QStringList r;
        for (const auto &e : hook->entries())
            if (e.question)
                r << e.text;
        return r;
    }
    TCadastroProduto gravado(const QString &descricao, const QString &statusImendes = QString())
    {
        auto c = produtoValido(descricao);
        c.atual().statusImendes = statusImendes;
        EXPECT_TRUE(GravaProduto(c, contexto()).sucesso);
        return c;
    }
};

// Records the keys that reach a widget after the form has filtered them.
class TeclasRecebidas : public QObject
{
public:
    QStringList textos;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Backspace has a control character as its text, so a readable mark is stored instead.
            textos << (k->key() == Qt::Key_Backspace ? QStringLiteral("<bs>") : k->text());
        }
        // False lets the key go on to the widget, so recording does not change what is typed.
        return false;
    }
};

} // namespace tavil::test
