// Fiscor's menu census: every item of the main window's menus and pop-up menu and every button of its bar
// either opens its window (closed again at once) or answers with a message, or is disabled with "Ainda não
// disponível nesta versão"; every item with what it did is the golden list menu_census.txt.
#include <iostream>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "issuer/ui/form_principal.h"
#include "platform/ui/image_button.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/focus_chain.h"
#include "support/menu_census.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::issuer;
using namespace tavil::test::emissor;

namespace {

QApplication &appCenso()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = qobject_cast<QApplication *>(QCoreApplication::instance())
                                 ? qobject_cast<QApplication *>(QCoreApplication::instance())
                                 : new QApplication(argc, argv);
    return *a;
}

} // namespace

TEST(CensoMenusFiscor, CadaItemAbreSuaJanelaOuEstaIndisponivel)
{
    appCenso();
    const QString golden =
        QFileInfo(QStringLiteral(TAVIL_SOURCE_DIR "/tests/issuer/ui/menu_census.txt"))
            .absoluteFilePath();
    auto &tdb = test::TestDatabase::instance();
    conexao();
    tdb.emptyTables({"TB_PARAMETRO", "TB_NFE_CCE", "TB_NFE_CANC", "TB_NFE", "TB_NFV_ITEM", "TB_NFVENDA"});
    auto hook = test::RecordingMessageHook::install();
    hook->defaultAnswer = platform::AnswerNo;
    const auto anterior = shared::setSolicitacaoTermino([] {});
    for (const auto &[chave, valor] : {std::pair{"NFE-NUMSERIE", "0A1B"},
                                       {"NFV_NOTAS_PENDENTES", "x"},
                                       {"NFE-AMBIENTE", "2"},
                                       {"NFE-VERSAO", "4.00"}})
        ASSERT_FALSE(shared::GravaParametro(conexao(), QString::fromLatin1(chave), QString::fromLatin1(valor),
                                            {}, 0, true));
    // one pending invoice selected, for the items that act on the selected one
    exec(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, DT_EMISSAO) "
        "values (1, 100, '1', '55', 'N', current_date)"));
    exec(QStringLiteral(
        "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, AMBIENTE, TIPO) values (1, 1, '2', '1')"));

    TFormPrincipal principal(conexao(), TArgumentosFiscor{}, QStringLiteral("2024.5.0.1"));
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    QList<QAction *> itens;
    for (QAction *a : principal.menuBar()->actions())
        if (a->menu())
            test::ItensMenu(a->menu(), itens);
    if (auto *popup = principal.findChild<QMenu *>(QStringLiteral("PopupMenu1")))
        test::ItensMenu(popup, itens);
    // "Sair" ends the program; the pop-up shares the menu's actions: each is counted once
    QList<QAction *> unicos;
    for (QAction *a : itens)
        if (!unicos.contains(a) && a->objectName() != QLatin1String("mniSair"))
            unicos << a;
    test::CensoMenus censo;
    // a new pending invoice after each item: an item that reads the list again shows it; the panel tells
    // what the status queries answered
    int proxima = 2;
    censo.depois = [&principal, &proxima] {
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                            "DT_EMISSAO) values (%1, %2, '1', '55', 'N', current_date)")
                 .arg(proxima)
                 .arg(100 + proxima));
        exec(QStringLiteral(
                 "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, AMBIENTE, TIPO) values (%1, %1, '2', '1')")
                 .arg(proxima));
        ++proxima;
        if (principal.DBGridNFe->rowCount() > 0)
            principal.DBGridNFe->selectRow(0);
    };
    censo.estado = [&principal] {
        return QStringLiteral("%1 linhas|%2")
            .arg(principal.DBGridNFe->rowCount())
            .arg(principal.StatusPainel1->text());
    };
    // nothing any window draws over anything, the main window at the store's screen size first
    principal.resize(1366, 728);
    QApplication::processEvents();
    QStringList sobreposicoes = test::SobreposicoesJanela(&principal);
    // and the keyboard walks every window with Tab and back
    QStringList foco;
    censo.aoAbrir = [&sobreposicoes, &foco](QWidget *w) {
        sobreposicoes << test::SobreposicoesJanela(w);
        foco << test::FaltasCadeiaDeFoco(w);
    };
    censo.depois();
    censo.percorre(unicos);
    QList<platform::ui::TImageButton *> botoes;
    for (auto *b : principal.findChildren<platform::ui::TImageButton *>())
        if (b->isVisibleTo(&principal))
            botoes << b;
    censo.percorreBotoes(botoes);
    std::cout << "Fiscor: " << censo.totais().toStdString() << std::endl;
    for (const QString &r : censo.resultados)
        std::cout << "  " << r.toStdString() << "\n";
    EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
    foco.removeDuplicates();
    EXPECT_TRUE(foco.isEmpty()) << foco.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(censo.semEfeito.isEmpty()) << "sem efeito:\n"
                                           << censo.semEfeito.join(QLatin1Char('\n')).toStdString();
    std::cout << "desabilitados pelo estado:\n  " << censo.semAviso.join(QStringLiteral("\n  ")).toStdString()
              << std::endl;
    EXPECT_EQ(censo.linhas.join(QLatin1Char('\n')).toStdString(),
              test::ComparaListaCenso(golden, censo.linhas).join(QLatin1Char('\n')).toStdString());
    principal.close();
    shared::setSolicitacaoTermino(anterior);
}
