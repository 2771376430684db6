/*
 * Drives the item types dialog with mouse and key events against the test database. The first test
 * changes marks, presses OK and compares the table's column with the marks the dialog holds. The
 * second makes the database refuse one row and expects all of them to keep their values.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "pos/settings/ui/item_types_dialog.h"
#include "settings_ui_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

// Gives one character per type, in order of DESCRICAO, so a position in the text can be set
// against a row of the dialog. A null comes out as '-', because list() would skip it and shift the
// rest.
QString marcas()
{
    platform::db::Query q(conexao(), QStringLiteral("select list(coalesce(EXIBIR_NFCE, '-'), '') from "
                                                    "(select EXIBIR_NFCE from TB_EST_TIPO_ITEM_SIS order by "
                                                    "DESCRICAO)"));
    q.open();
    return q.field(0).asString();
}

void duploClique(QTableWidget *grade, int linha)
{
    const QRect r = grade->visualItemRect(grade->item(linha, 0));
    // Qt delivers a double click as a normal click followed by the double-click event, so both are
    // sent. They go to the viewport because visualItemRect gives its coordinates.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    // The next click is not a third one of this double click.
    QTest::mouseMove(grade->viewport(), r.center() + QPoint(0, 1), QApplication::doubleClickInterval() + 1);
}

} // namespace

TEST(DialogoTiposItem, DuploCliqueTrocaEOkGravaCadaLinha)
{
    app();
    auto hook = test::RecordingMessageHook::install();
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'S'"));
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = null where ID_TIPOITEM = 99"));
    TFrmExibirTipoItem dialogo(conexao());
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Tipos de Item"));
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    auto *grade = dialogo.findChild<QTableWidget *>(QStringLiteral("DBGrid1"));
    ASSERT_NE(grade, nullptr);
    ASSERT_GE(grade->rowCount(), 3);
    EXPECT_EQ(grade->horizontalHeaderItem(1)->text(), QStringLiteral("Exibe"));
    EXPECT_EQ(grade->item(0, 1)->checkState(), Qt::Checked);
    duploClique(grade, 0);
    EXPECT_EQ(grade->item(0, 1)->checkState(), Qt::Unchecked);
    duploClique(grade, 1);
    duploClique(grade, 1); // twice: back to the first mark
    EXPECT_EQ(grade->item(1, 1)->checkState(), Qt::Checked);
    grade->setFocus();
    grade->setCurrentCell(2, 0);
    QTest::keyClick(grade, Qt::Key_Space);
    const int linhas = grade->rowCount();
    // Must leave the row count as it is: the grid changes marks and does not delete types.
    QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grade->rowCount(), linhas);
    salvaTela(&dialogo, QStringLiteral("pos_tipos_item"));
    dialogo.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    QString esperado;
    for (const TTipoItemExibido &t : dialogo.tipos())
        esperado += t.marcado ? QLatin1Char('S') : QLatin1Char('N');
    // Row 0 was switched once (N), row 1 twice (S again), row 2 once by the space bar (N).
    EXPECT_EQ(esperado.left(3), QStringLiteral("NSN"));
    EXPECT_EQ(marcas(), esperado); // the empty value of type 99 became "S" or "N" too
    EXPECT_FALSE(marcas().contains(QLatin1Char('-')));
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'S'"));
}

TEST(DialogoTiposItem, FalhaNaTerceiraLinhaDeixaTodasComoEstavam)
{
    app();
    auto hook = test::RecordingMessageHook::install();
    executa(QStringLiteral("update TB_EST_TIPO_ITEM_SIS set EXIBIR_NFCE = 'S'"));
    TFrmExibirTipoItem dialogo(conexao());
    dialogo.show();
    auto *grade = dialogo.findChild<QTableWidget *>(QStringLiteral("DBGrid1"));
    executa(QStringLiteral("create exception E_TESTE_TIPO_JANELA 'recusado'"));
    executa(QStringLiteral(
                "create trigger TB_EST_TIPO_ITEM_TESTE_J for TB_EST_TIPO_ITEM_SIS active before update "
                "as begin if (new.ID_TIPOITEM = %1) then exception E_TESTE_TIPO_JANELA; end")
                .arg(dialogo.tipos()[2].idTipoItem));
    // Each row gets a changed mark, so the rows the trigger does not refuse have a change to undo
    // as well: had it been kept, marcas() would differ from the text taken before OK.
    for (int i = 0; i < grade->rowCount(); ++i)
        duploClique(grade, i);
    const QString antes = marcas();
    dialogo.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    // Removed before the first check, since a failed ASSERT would leave the trigger in the
    // database for later tests. The trigger goes first because it depends on the exception.
    executa(QStringLiteral("drop trigger TB_EST_TIPO_ITEM_TESTE_J"));
    executa(QStringLiteral("drop exception E_TESTE_TIPO_JANELA"));
    EXPECT_TRUE(dialogo.isVisible());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("Não foi possível gravar os tipos de item")));
    EXPECT_EQ(marcas(), antes);
    // Cancelar writes nothing.
    dialogo.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    EXPECT_EQ(marcas(), antes);
}
