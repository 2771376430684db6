// What the files of the sale invoice window share: the includes, the small field and button builders
// and the inline search panels.
#pragma once

#include "backoffice/documents/sale/rules/cadastros_nfvenda.h"
#include "backoffice/documents/sale/rules/impressora_serie.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/imports/devolucao_automatica.h"
#include "backoffice/documents/sale/imports/entrega_futura_nota.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/rules/regras_nfvenda.h"
#include "backoffice/documents/sale/ui/escolha_endereco_entrega_nfvenda.h"
#include "backoffice/documents/sale/ui/imports/form_entrega_futura.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "backoffice/documents/sale/ui/painel_exportacao_nfvenda.h"
#include "backoffice/documents/sale/ui/referencias_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_adicionais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_emissao_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_locais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_totais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_transporte_nfvenda.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/tax/ui/tax_lists.h"
#include "platform/core/format.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_error.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_copies.h"
#include "shared/routines/server_dates/server_dates.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/price_check_program.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/discount_gate.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice::sale {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::GridColumn;
using sale_form::TPainelPesquisa;

namespace {

inline QString TextoMoeda(const QVariant &v)
{
    const Currency c = v.isNull() ? Currency() : v.value<Currency>();
    return platform::FormatFloat(QStringLiteral("###,###,##0.00"), c);
}

inline Currency LeMoeda(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    return platform::StrToCurrDef(t, Currency());
}

inline QLineEdit *Edit(QWidget *pai, const char *nome, int largura = 0, bool soLeitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        e->setFixedWidth(largura);
    e->setReadOnly(soLeitura);
    return e;
}

inline QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// An inline search panel: the edit with its mode button over a grid that unfolds under it.
inline QWidget *PainelPesquisa(QWidget *pai, const char *nome, QLineEdit *&edit, const char *nomeEdit,
                               platform::ui::DBGrid *&grade, const char *nomeGrade, QMenu *menu)
{
    auto *painel = new QWidget(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    auto *coluna = new QVBoxLayout(painel);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    auto *linha = new QHBoxLayout;
    edit = Edit(painel, nomeEdit);
    auto *b = new QToolButton(painel);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Formas de pesquisa"));
    QObject::connect(b, &QToolButton::clicked, painel, [menu] { menu->popup(QCursor::pos()); });
    linha->addWidget(edit);
    linha->addWidget(b);
    coluna->addLayout(linha);
    grade = new platform::ui::DBGrid(painel);
    grade->setObjectName(QString::fromLatin1(nomeGrade));
    grade->setFixedHeight(71);
    grade->hide();
    coluna->addWidget(grade);
    return painel;
}

// The search modes of a panel's menu ("Campo inteiro", "Começando com", "Contendo"), one checked; choosing
// one checks it alone and tells.
inline QList<QAction *> ModosPesquisa(QMenu *menu, sale_form::TModoPesquisa inicial,
                                      const std::function<void(sale_form::TModoPesquisa)> &aoEscolher)
{
    QList<QAction *> acoes;
    for (auto [texto, modo] : {std::pair{"Campo inteiro", sale_form::TModoPesquisa::CampoInteiro},
                               std::pair{"Começando com", sale_form::TModoPesquisa::ComecandoCom},
                               std::pair{"Contendo", sale_form::TModoPesquisa::Contendo}}) {
        QAction *a = menu->addAction(QString::fromUtf8(texto));
        a->setCheckable(true);
        a->setChecked(modo == inicial);
        acoes << a;
    }
    for (int i = 0; i < acoes.size(); ++i)
        QObject::connect(acoes[i], &QAction::triggered, menu, [acoes, i, aoEscolher] {
            for (QAction *x : acoes)
                x->setChecked(false);
            acoes[i]->setChecked(true);
            aoEscolher(i == 0   ? sale_form::TModoPesquisa::CampoInteiro
                       : i == 1 ? sale_form::TModoPesquisa::ComecandoCom
                                : sale_form::TModoPesquisa::Contendo);
        });
    return acoes;
}

// Ticks the mode among the first three entries of a menu made by ModosPesquisa.
inline void MarcaModoPesquisa(QMenu *menu, sale_form::TModoPesquisa modo)
{
    const QList<QAction *> acoes = menu ? menu->actions() : QList<QAction *>();
    for (int i = 0; i < 3 && i < acoes.size(); ++i)
        acoes[i]->setChecked(i == int(modo));
}

// Quotes are not typed into a search ("Não é permitido digitar aspas"); true when the key was one.
inline bool RecusaAspas(const QKeyEvent &k)
{
    if (k.text() != QLatin1String("\"") && k.text() != QLatin1String("'"))
        return false;
    shared::MostraMensagem(QStringLiteral("Não é permitido digitar aspas"),
                           platform::MessageKind::Information);
    return true;
}

} // namespace

namespace {
// The current row of a dataset by column name.
inline QMap<QString, QVariant> RegistroAtual(const ClientDataSet &ds)
{
    QMap<QString, QVariant> r;
    if (!ds.active() || ds.isEmpty())
        return r;
    for (int i = 0; i < ds.fieldCount(); ++i)
        r.insert(ds.field(i).fieldName(), ds.field(i).value());
    return r;
}
} // namespace

} // namespace tavil::backoffice::sale
