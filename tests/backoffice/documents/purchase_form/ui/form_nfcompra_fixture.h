// The purchase window's tests: a fresh window on the test database, its screenshots and typed keys.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/purchase/ui/escolha_endereco_entrega_nfcompra.h"
#include "backoffice/documents/purchase/ui/form_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_datas_chave_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_numero_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"
#include "backoffice/documents/purchase_form/compra_form_fixture.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::purchase_form;
using namespace tavil::test::compra_form;

namespace tavil::test::compra_form {

// Puts the test database in a known state before each test and hands out purchase windows opened
// on it. SetUp creates the application if there is none, rebuilds the rows a purchase refers to
// and installs the message hook, so a fixture that overrides it must call it first. Abre then
// opens a window with a fixed clock. Tests act on that window by sending keys to its edits and
// read the result back from the header dataset behind them, while messages and help topics collect
// in the fixture.
class FormNFCompraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so they are static and outlive SetUp.
        // The application is never deleted: later tests in the same process find qApp set and
        // reuse it.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_purchase_form_ui";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_ITEM_FCP"),
                                                    QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFE"),
                                                    QStringLiteral("TB_NFVENDA")});
        PreparaFornecedores();
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_FUNC_AUDITORIA_SIS"), QStringLiteral("TB_NAT_OPERACAO")});
        Executa(Conexao(),
                QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                               "(7, 'COMPRA PARA REVENDA', '1102', 'A')"));
        // The purchase names supplier 123 and nature 7, so it is inserted after the suppliers are
        // prepared and the nature is written.
        Executa(Conexao(),
                QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                               "ID_FORNEC, ID_NATOPE, STATUS) values (1, 123, '1', '55', 123, 7, 'A')"));
        Executa(Conexao(), QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, "
                                          "NF_PROXIMA) values ('1', '55', 'A', 41)"));
        test::items::Parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"));
        shared::CodigoFuncionarioLogado = 0;
        hook = test::RecordingMessageHook::install();
    }

    std::unique_ptr<TFormNFCompra> Abre(bool notaFiscal = false)
    {
        auto f = std::make_unique<TFormNFCompra>(Conexao());
        // A fixed clock lets tests compare dates filled in from "now" with a literal, such as
        // 18/12/2026.
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41, 27)); };
        // The lambda writes to the fixture's own list through this, so the window must not outlive
        // the fixture.
        f->abreAjuda = [this](const QString &t) {
            ajuda << t;
            return true;
        };
        // Set before FormShow, so the window already knows its kind when it prepares itself.
        f->bNotaFiscal = notaFiscal;
        EXPECT_TRUE(f->FormShow());
        return f;
    }

    static void Foto(QWidget &w, const QString &nome)
    {
        w.show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome)));
    }

    static QString Cab(TFormNFCompra &f, const char *campo)
    {
        // A null field comes back as an empty string, so a caller that must tell null from blank
        // has to ask the field itself.
        const auto &c = f.dados.CDSNFCOMPRA().fieldByName(QString::fromLatin1(campo));
        return c.isNull() ? QString() : c.asString();
    }

    // Types the text into the edit as the user does (its key filters and the dataset binding see it).
    static void Escreve(QLineEdit *e, const QString &texto)
    {
        e->selectAll();
        Tecla(e, Qt::Key_Backspace, QStringLiteral("\b"));
        for (const QChar c : texto)
            Tecla(e, 0, QString(c));
    }

    static void Tecla(QWidget *w, int tecla, const QString &texto = {})
    {
        // sendEvent delivers at once and straight to the widget, whether or not it has the focus.
        // Escreve passes key code 0 for ordinary characters, so those are recognised by their text
        // alone.
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &e);
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    QStringList ajuda;
};

} // namespace tavil::test::compra_form
