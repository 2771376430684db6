// What the files of the purchase invoice window share: the includes and the window's measures and colours.
#pragma once

#include "backoffice/documents/purchase/model/calculo_dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/cadastros_nfcompra.h"
#include "backoffice/documents/purchase/rules/formatos_nfcompra.h"
#include "backoffice/documents/purchase/rules/padroes_nfcompra.h"
#include "backoffice/documents/purchase/ui/form_nfcompra.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/sale/rules/regras_nfvenda.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::purchase_form::tela {

inline constexpr int kAberta = 127;
inline constexpr int kLargura = 785;
inline constexpr int kAltura = 730;
inline const QColor kCorFundo(0xEB, 0xEB, 0xEB);    // 15461355
inline const QColor kCorDestaque(0x00, 0x80, 0xC0); // 12615680

// The window's small controls: a button whose work is not built, a bound edit, a label, a display edit.
inline QPushButton *BotaoIndisponivel(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setEnabled(false);
    b->setToolTip(shared::kTextoNaoDisponivel);
    return b;
}

inline platform::ui::DBEdit *Edit(const QString &nome, const QString &campo,
                                  platform::dataset::DataSource *ds, QWidget *pai, int x, int y, int largura)
{
    auto *e = new platform::ui::DBEdit(pai);
    e->setObjectName(nome);
    e->setDataSource(ds);
    e->setDataField(campo);
    e->setGeometry(x, y, largura, 21);
    return e;
}

// A label as wide as its text and one line high (15 pixels: the field under it starts there); one whose
// text comes later keeps the default size.
inline QLabel *Rotulo(const QString &texto, QWidget *pai, int x, int y)
{
    auto *l = new QLabel(texto, pai);
    if (texto.isEmpty())
        l->move(x, y);
    else
        l->setGeometry(x, y, l->sizeHint().width(), 15);
    return l;
}

inline QLineEdit *Exibicao(const QString &nome, QWidget *pai, int x, int y, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setEnabled(false);
    e->setGeometry(x, y, largura, 21);
    return e;
}

// The search-mode menu of a panel's search button: "Campo inteiro", "Começando com" (checked) and
// "Contendo", one checked at a time, each running `pesquisa` when chosen.
struct TMenuModos
{
    QMenu *menu = nullptr;
    QAction *campoInteiro = nullptr, *comecandoCom = nullptr, *contendo = nullptr;
};
inline TMenuModos MenuModosPesquisa(QToolButton *botao, const QString &nomeMenu,
                                    const char *const (&nomes)[3], const std::function<void()> &pesquisa)
{
    TMenuModos m;
    m.menu = new QMenu(botao);
    m.menu->setObjectName(nomeMenu);
    auto *grupo = new QActionGroup(m.menu);
    QAction **itens[] = {&m.campoInteiro, &m.comecandoCom, &m.contendo};
    const QString textos[] = {QStringLiteral("Campo inteiro"), QStringLiteral("Começando com"),
                              QStringLiteral("Contendo")};
    for (int i = 0; i < 3; ++i) {
        QAction *a = m.menu->addAction(textos[i]);
        a->setObjectName(QString::fromLatin1(nomes[i]));
        a->setCheckable(true);
        grupo->addAction(a);
        QObject::connect(a, &QAction::triggered, botao, pesquisa);
        *itens[i] = a;
    }
    m.comecandoCom->setChecked(true);
    return m;
}

} // namespace tavil::backoffice::purchase_form::tela
